/*
 * Turns keyboard input into changes of a label's text, asking the optional delegate before each
 * change. Attaching and detaching go through the shared IMEDispatcher, while the can… methods turn
 * the delegate's "refuse" answer into a permission. Edits work on whole UTF-8 characters, and what
 * is drawn switches between placeholder and text by whether the string is empty.
 */
#include "engine/ui/TextFieldTTF.h"

#include "engine/ui/Utf8.h"

namespace qe {

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                                     float fontSize) {
    return textFieldWithPlaceHolder(placeholder, Size(), TextHAlignment::CENTER, fontName, fontSize);
}

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                     TextHAlignment alignment, const std::string& fontName,
                                                     float fontSize) {
    auto* field = new TextFieldTTF();
    if (!field->initWithPlaceHolder(placeholder, dimensions, alignment, fontName, fontSize)) {
        // Not yet autoreleased here, so the failed field has to be deleted by hand.
        delete field;
        return nullptr;
    }
    field->autorelease();
    return field;
}

// The dispatcher is told first, so it does not keep a pointer to a destroyed field.
TextFieldTTF::~TextFieldTTF() { IMEDispatcher::getInstance().removeDelegate(this); }

bool TextFieldTTF::initWithPlaceHolder(const std::string& placeholder, const Size& dimensions, TextHAlignment alignment,
                                       const std::string& fontName, float fontSize) {
    // Stored before the label is initialised with an empty string, because textToDraw answers the
    // placeholder from then on.
    placeholder_ = placeholder;
    return initWithString("", fontName, fontSize, dimensions, alignment);
}

bool TextFieldTTF::attachWithIME() { return IMEDispatcher::getInstance().attachDelegate(this); }

bool TextFieldTTF::detachWithIME() { return IMEDispatcher::getInstance().detachDelegate(this); }

bool TextFieldTTF::canAttachWithIME() { return !(delegate_ && delegate_->onTextFieldAttachWithIME(this)); }

bool TextFieldTTF::canDetachWithIME() { return !(delegate_ && delegate_->onTextFieldDetachWithIME(this)); }

void TextFieldTTF::setPlaceHolder(const std::string& placeholder) {
    if (placeholder == placeholder_) return;
    placeholder_ = placeholder;
    // With text present the placeholder is not on screen, so there is nothing to redraw.
    if (getString().empty()) refresh();
}

size_t TextFieldTTF::getCharCount() const { return utf8::length(getString()); }

void TextFieldTTF::insertText(const std::string& utf8) {
    std::string text = utf8;
    const size_t newline = text.find('\n');
    // Everything from the first newline on is dropped: "ab\ncd" appends "ab" and then counts as
    // one press of the return key.
    if (newline != std::string::npos) text.erase(newline);
    if (!text.empty()) {
        if (delegate_ && delegate_->onTextFieldInsertText(this, text.c_str(), static_cast<int>(text.size()))) return;
        setString(getString() + text);
    }
    if (newline == std::string::npos) return;
    // The return key: the delegate may keep the keyboard open.
    if (delegate_ && delegate_->onTextFieldInsertText(this, "\n", 1)) return;
    detachWithIME();
}

void TextFieldTTF::deleteBackward() {
    const std::string& text = getString();
    if (text.empty()) return;
    const std::string kept = utf8::dropLast(text);
    // The delegate gets the bytes of the whole removed character, so `length` is 2 for "é" and not
    // 1.
    const std::string deleted = text.substr(kept.size());
    if (delegate_ && delegate_->onTextFieldDeleteBackward(this, deleted.c_str(), static_cast<int>(deleted.size())))
        return;
    setString(kept);
}

void TextFieldTTF::keyboardDidHide() {
    if (delegate_) delegate_->onKeyboardDidHide(this);
}

Color4B TextFieldTTF::textColour() const {
    if (!getString().empty()) return getDrawColor();
    const uint8_t opacity = getDisplayedOpacity();
    // Premultiplies the colour by the opacity: 127 at opacity 128 gives 127 * 128 / 255 = 63. The
    // product is computed as int, so it does not overflow a byte.
    auto scaled = [opacity](uint8_t c) { return static_cast<uint8_t>(c * opacity / 255); };
    return Color4B(scaled(placeholderColour_.r), scaled(placeholderColour_.g), scaled(placeholderColour_.b), opacity);
}

}  // namespace qe
