#include "Classes/Scene/MinigameButton.h"

#include "Localization/LocalizedString.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"

namespace {
const qe::Color3B kRed(255, 0, 0);
}

qe::MenuItemFont* MinigameButton::add(qe::Node* parent, const std::string& textKey, const qe::Vec2& position,
                                      std::function<void()> pressed) {
    const float savedSize = qe::MenuItemFont::getDefaultFontSize();
    qe::MenuItemFont::setDefaultFontSize(kFontSize);
    qe::MenuItemFont* item =
        qe::MenuItemFont::create(LocalizedString(textKey), [pressed = std::move(pressed)](qe::Ref*) { pressed(); });
    qe::MenuItemFont::setDefaultFontSize(savedSize);
    if (!item) return nullptr;
    item->setColor(kRed);
    qe::Menu* menu = qe::Menu::createWithItem(item);
    menu->alignItemsVertically();
    menu->setPosition(position);
    parent->addChild(menu, kZOrder);
    return item;
}
