/*
 * Builds the shared parts of dialogs: a stretched panel, buttons with two faces, labels, and ready
 * arrangements of one or two buttons. Everything here is static and keeps no state between calls;
 * the caller adds the returned nodes to its own tree. The button helpers form a chain: an
 * arrangement calls createButton, which hands a label-drawing function to createButtonWith, where
 * picture, tag and callback are joined.
 */
#include "Classes/Popup/PopupLayout.h"

#include <algorithm>

#include "Classes/PlayerProfile.h"
#include "Classes/ScreenPosition.h"
#include "Classes/SpriteHelper.h"
#include "Localization/LocalizedString.h"
#include "engine/base/MessageBox.h"
#include "engine/base/String.h"
#include "engine/scene/NodeRGBA.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/Scale9Sprite.h"

const qe::Color3B PopupLayout::kMessageColor(121, 116, 120);
const qe::Color3B PopupLayout::kPressedTextColor(230, 230, 142);
const qe::Size PopupLayout::kSmallPanelSize(200, 130);
const qe::Vec2 PopupLayout::kMessagePosition(100, 76);
// The two answers stand 39 points either side of x = 100, the middle of the 200-point small panel.
// On a panel of another width they would be off centre.
const qe::Vec2 PopupLayout::kConfirmButtonPosition(61, 24);
const qe::Vec2 PopupLayout::kRefuseButtonPosition(139, 24);
const qe::Vec2 PopupLayout::kSingleButtonPosition(100, 24);

namespace {
// The margin a button label keeps from each end of its button.
constexpr float kButtonLabelMargin = 3;
// The panel picture's slices: a 15-point square whose one-point centre stretches.
const qe::Rect kPanelRect(0, 0, 15, 15);
const qe::Rect kPanelCapInsets(7, 7, 1, 1);
// Where a button's label sits on its picture.
const qe::Vec2 kButtonLabelPosition(26, 10);
}  // namespace

qe::Color3B PopupLayout::buttonTextColor(bool pressed) {
    return pressed ? kPressedTextColor : qe::Color3B(255, 255, 255);
}

// The language is read from the profile on every call, so a text requested after a language change
// asks for the new one, while labels already built keep their string.
std::string PopupLayout::text(const std::string& key) {
    return LocalizedString(key, PlayerProfile::shareInstance()->getLanguageString());
}

qe::Node* PopupLayout::createPanel(const qe::Size& size) {
    qe::Node* panel = qe::Scale9Sprite::create(kPanelImage, kPanelRect, kPanelCapInsets);
    if (!panel) {
        qe::MessageBox::show(qe::stringWithFormat("Failed to load %s", kPanelImage), "SpriteHelper::create");
        // The dialog still opens without its picture: this node takes the same size and position
        // below, and the centre anchor makes it cover the area the panel would have covered.
        panel = qe::NodeRGBA::create();
        panel->setAnchorPoint(qe::Vec2(0.5f, 0.5f));
    }
    panel->setContentSize(size);
    panel->setPosition(ScreenPosition::visibleCenter());
    return panel;
}

qe::MenuItemSprite* PopupLayout::createButton(const std::string& image, const std::string& label, int tag,
                                              qe::MenuItem::Callback callback) {
    // The decorator holds `label` by reference. That works because createButtonWith runs it before
    // returning; keeping the function for later would leave the reference dangling.
    return createButtonWith(
        image, tag,
        [&label](qe::Node* face, bool pressed) {
            qe::LabelTTF* text = createLabel(label, kButtonFontSize, buttonTextColor(pressed));
            text->setPosition(kButtonLabelPosition);
            // Centred at the label position: it may reach as far on each side as the nearer end.
            const float room = std::min(kButtonLabelPosition.x, face->getContentSize().width - kButtonLabelPosition.x);
            // A picture 48 wide gives room = min(26, 22) = 22, so the label may be 2 * (22 - 3) =
            // 38 wide. With room of 3 or less the limit would be zero or negative, so the label is
            // left unscaled.
            if (room > kButtonLabelMargin) fitToWidth(text, 2 * (room - kButtonLabelMargin));
            face->addChild(text);
        },
        std::move(callback));
}

qe::MenuItemSprite* PopupLayout::createButtonWith(const std::string& image, int tag,
                                                  const std::function<void(qe::Node*, bool)>& decorate,
                                                  qe::MenuItem::Callback callback) {
    qe::Sprite* normal = SpriteHelper::create(image);
    qe::Sprite* selected = SpriteHelper::create(image);
    // The two states are separate nodes, so the decorator must build new children on each call and
    // not share one between the faces.
    decorate(normal, false);
    decorate(selected, true);
    qe::MenuItemSprite* button = qe::MenuItemSprite::create(normal, selected, std::move(callback));
    button->setTag(tag);
    return button;
}

// A label 76 wide with a limit of 38 gets scale 0.5. One that fits is set to 1, never enlarged,
// which also undoes an earlier reduction. The check for a positive natural width keeps an empty
// label from causing a division by zero.
void PopupLayout::fitToWidth(qe::LabelTTF* label, float width) {
    const float natural = label->getContentSize().width;
    label->setScale(natural > width && natural > 0 ? width / natural : 1.0f);
}

qe::LabelTTF* PopupLayout::createLabel(const std::string& text, float size, const qe::Color3B& color) {
    qe::LabelTTF* label = qe::LabelTTF::create(text, kButtonFont, size);
    label->setColor(color);
    return label;
}

qe::LabelTTF* PopupLayout::createMessageLabel(const std::string& text, float size, float width) {
    qe::LabelTTF* label = qe::LabelTTF::create(text, kButtonFont, size, qe::Size(width, 0), qe::TextHAlignment::CENTER);
    label->setColor(kMessageColor);
    return label;
}

void PopupLayout::addAnswerButtons(qe::Menu* menu, const std::string& confirm, const std::string& refuse,
                                   const qe::MenuItem::Callback& callback) {
    // Both buttons receive a copy of the same callback, so the receiver must tell the answers
    // apart by tag.
    qe::MenuItemSprite* yes = createButton(kConfirmButtonImage, confirm, 0, callback);
    yes->setPosition(kConfirmButtonPosition);
    qe::MenuItemSprite* no = createButton(kRefuseButtonImage, refuse, 1, callback);
    no->setPosition(kRefuseButtonPosition);
    menu->addChild(yes);
    menu->addChild(no);
    menu->setPosition(qe::Vec2());
}

void PopupLayout::addSingleButton(qe::Menu* menu, const std::string& label, const qe::MenuItem::Callback& callback) {
    qe::MenuItemSprite* ok = createButton(kConfirmButtonImage, label, 0, callback);
    ok->setPosition(kSingleButtonPosition);
    menu->addChild(ok);
    menu->setPosition(qe::Vec2());
}
