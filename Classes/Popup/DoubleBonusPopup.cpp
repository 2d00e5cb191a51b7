/*
 * Stacks a heading and numbered text lines on a panel, placing each line by the measured height of
 * the one before, and closes on its single button.
 */
#include "Classes/Popup/DoubleBonusPopup.h"

#include "Classes/Popup/PopupLayout.h"
#include "engine/base/String.h"
#include "engine/ui/LabelTTF.h"
#include "extensions/TouchesMenu/TouchesMenu.h"

namespace {
const qe::Size kPanelSize(200, 230);
constexpr int kTextLines = 4;
constexpr float kFirstLineTop = 180;
constexpr float kLineGap = 8;
}  // namespace

bool DoubleBonusPopup::init() {
    if (!BasePopup::init()) return false;
    setAnimationTypeShow(BASEPOPUP_ANIMATION_MOVE_IN_LEFT);
    setAnimationTypeHide(BASEPOPUP_ANIMATION_MOVE_OUT_RIGHT);
    return true;
}

void DoubleBonusPopup::loadPopup() {
    qe::Node* panel = PopupLayout::createPanel(kPanelSize);
    addChild(panel);
    qe::LabelTTF* bubble = PopupLayout::createMessageLabel(PopupLayout::text("double_bonus_bubble_text"), 13, 164);
    bubble->setPosition(qe::Vec2(100, 210));
    panel->addChild(bubble);
    // Each line hangs 8 points below the one above, however many rows its text wraps to.
    float top = kFirstLineTop;
    // The number is part of the text key, from double_bonus_text_1 to double_bonus_text_4, so
    // changing kTextLines needs matching texts.
    for (int line = 1; line <= kTextLines; ++line) {
        qe::LabelTTF* text = PopupLayout::createMessageLabel(
            PopupLayout::text(qe::stringWithFormat("double_bonus_text_%d", line)), 11, 160);
        // Anchored at its top middle, the label grows downwards from `top` when it wraps.
        text->setAnchorPoint(qe::Vec2(0.5f, 1));
        text->setPosition(qe::Vec2(100, top));
        panel->addChild(text);
        top -= text->getContentSize().height + kLineGap;
    }
    TouchesMenu* menu = TouchesMenu::node();
    PopupLayout::addSingleButton(menu, PopupLayout::text("ok_text"),
                                 [this](qe::Ref* sender) { buttonPressed(sender); });
    panel->addChild(menu);
}

void DoubleBonusPopup::buttonPressed(qe::Ref*) { hide(); }
