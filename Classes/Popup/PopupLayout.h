#pragma once
#include <string>

#include "engine/base/Types.h"
#include "engine/ui/MenuItem.h"

namespace qe {
class LabelTTF;
class Menu;
class MenuItemSprite;
class Node;
}  // namespace qe

// The pieces every game dialog is made of, so the panels, buttons and texts of all popups look
// and read alike.
class PopupLayout {
public:
    static constexpr const char* kPanelImage = "popup/popup_bg.png";
    static constexpr const char* kConfirmButtonImage = "general/button_blue.png";
    static constexpr const char* kRefuseButtonImage = "general/button_red.png";
    static constexpr const char* kButtonFont = "fonts/TrebuchetMS-Bold.ttf";
    static constexpr float kButtonFontSize = 12;
    static const qe::Color3B kMessageColor;
    // The panel of the short dialogues and where their message and buttons sit in it.
    static const qe::Size kSmallPanelSize;
    static const qe::Vec2 kMessagePosition;
    static const qe::Vec2 kConfirmButtonPosition;
    static const qe::Vec2 kRefuseButtonPosition;
    static const qe::Vec2 kSingleButtonPosition;
    static const qe::Color3B kPressedTextColor;

    // A button label's colour: white when normal, pale yellow while pressed.
    static qe::Color3B buttonTextColor(bool pressed);
    // The text of a key in the player's language.
    static std::string text(const std::string& key);

    // The nine-slice panel of that size, centred on the visible area; a missing picture is
    // reported like any missing picture and an empty node of the size stands in.
    static qe::Node* createPanel(const qe::Size& size);

    // A button showing `image` in both states, its label white when normal and pale yellow while
    // pressed; `tag` is what the popup reports as its answer.
    static qe::MenuItemSprite* createButton(const std::string& image, const std::string& label, int tag,
                                            qe::MenuItem::Callback callback);
    // The same button carrying any content of its own instead of a label (made twice, once per state).
    static qe::MenuItemSprite* createButtonWith(const std::string& image, int tag,
                                                const std::function<void(qe::Node* face, bool pressed)>& decorate,
                                                qe::MenuItem::Callback callback);

    // The blue confirming button (tag 0) and the red refusing one (tag 1) side by side, or the
    // blue one alone in the middle, added to `menu` at (0, 0).
    static void addAnswerButtons(qe::Menu* menu, const std::string& confirm, const std::string& refuse,
                                 const qe::MenuItem::Callback& callback);
    static void addSingleButton(qe::Menu* menu, const std::string& label, const qe::MenuItem::Callback& callback);

    // Draws a one-line label smaller when it is wider than `width`, so a long translation or a
    // store's title stays on the button or tag it is written on.
    static void fitToWidth(qe::LabelTTF* label, float width);
    // A label in the popups' bold font.
    static qe::LabelTTF* createLabel(const std::string& text, float size, const qe::Color3B& color);
    // A message wrapped at `width` and centred, in the message colour.
    static qe::LabelTTF* createMessageLabel(const std::string& text, float size, float width);
};
