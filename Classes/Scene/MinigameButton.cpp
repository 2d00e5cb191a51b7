/*
 * Builds a menu holding one text item, adds it to the parent, and returns the item, from which a
 * caller reaches the menu through getParent.
 */
#include "Classes/Scene/MinigameButton.h"

#include "Localization/LocalizedString.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "extensions/TouchesMenu/TouchesMenu.h"

qe::MenuItemFont* MinigameButton::add(qe::Node* parent, const std::string& textKey, const qe::Vec2& position,
                                      std::function<void()> pressed, const qe::Color3B& colour, float fontSize) {
    // The default size is shared by font items made anywhere, so it is swapped only around the
    // create call and put back before the null check, even when creation fails.
    const float savedSize = qe::MenuItemFont::getDefaultFontSize();
    qe::MenuItemFont::setDefaultFontSize(fontSize);
    qe::MenuItemFont* item =
        qe::MenuItemFont::create(LocalizedString(textKey), [pressed = std::move(pressed)](qe::Ref*) { pressed(); });
    qe::MenuItemFont::setDefaultFontSize(savedSize);
    if (!item) return nullptr;
    item->setColor(colour);
    TouchesMenu* menu = TouchesMenu::createWithItem(item);
    menu->alignItemsVertically();
    menu->setPosition(position);
    parent->addChild(menu, kZOrder);
    return item;
}
