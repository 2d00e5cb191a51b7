#pragma once
#include <string>

#include "engine/ui/IMEDispatcher.h"
#include "engine/ui/LabelTTF.h"

namespace qe {

class TextFieldTTF;

// What a screen decides about its text field. Each on…WithIME / on…Text answers true to REFUSE:
// the keyboard opening or closing, an insertion, a deletion.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool onTextFieldAttachWithIME(TextFieldTTF*) { return false; }
    virtual bool onTextFieldDetachWithIME(TextFieldTTF*) { return false; }
    // `text` is what is about to be appended: a run of characters without a newline, or "\n"
    // alone (the return key, which closes the keyboard unless refused).
    virtual bool onTextFieldInsertText(TextFieldTTF*, const char* /*text*/, int /*length*/) { return false; }
    virtual bool onTextFieldDeleteBackward(TextFieldTTF*, const char* /*deletedText*/, int /*length*/) { return false; }
    // The soft keyboard has closed (whoever closed it).
    virtual void onKeyboardDidHide(TextFieldTTF*) {}
};

// A TTF label that edits its text through the soft keyboard. attachWithIME opens the keyboard for
// it; typed text is appended, the delete key removes the last character, the return key closes
// the keyboard. While the text is empty the placeholder shows, in the placeholder colour.
class TextFieldTTF : public LabelTTF, public IMEDelegate {
public:
    static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                                  float fontSize);
    static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                  TextHAlignment alignment, const std::string& fontName,
                                                  float fontSize);
    ~TextFieldTTF() override;
    bool initWithPlaceHolder(const std::string& placeholder, const Size& dimensions, TextHAlignment alignment,
                             const std::string& fontName, float fontSize);

    // Answer whether the keyboard is now open for / closed from this field.
    virtual bool attachWithIME();
    virtual bool detachWithIME();
    bool isAttachedWithIME() const { return IMEDispatcher::getInstance().getAttachedDelegate() == this; }

    void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }
    TextFieldDelegate* getDelegate() const { return delegate_; }
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setColorSpaceHolder(const Color3B& colour) { placeholderColour_ = colour; }
    const Color3B& getColorSpaceHolder() const { return placeholderColour_; }
    // Characters (not bytes) of the text.
    size_t getCharCount() const;

    void insertText(const std::string& utf8) override;
    void deleteBackward() override;
    void keyboardDidHide() override;

    std::string getDisplayedText() const override { return getString().empty() ? placeholder_ : getString(); }
    std::string getDescription() const override { return "TextFieldTTF"; }

protected:
    TextFieldTTF() = default;
    const std::string& textToDraw() const override { return getString().empty() ? placeholder_ : getString(); }
    Color4B textColour() const override;
    bool canAttachWithIME() override;
    bool canDetachWithIME() override;

private:
    TextFieldDelegate* delegate_ = nullptr;
    std::string placeholder_;
    Color3B placeholderColour_ = Color3B(127, 127, 127);
};

}  // namespace qe
