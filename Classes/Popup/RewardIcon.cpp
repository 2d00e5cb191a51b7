/*
 * Builds reward pictures by attaching a coloured "+amount" label to the icon of the given kind, or
 * by asking a rewarded item for its own icon. It also puts numbers into localised texts with a
 * small scanner of its own.
 */
#include "Classes/Popup/RewardIcon.h"

#include "Classes/Item/Item.h"
#include "Classes/Object/RewardObject.h"
#include "Classes/SpriteHelper.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {
struct KindLook {
    const char* image;
    qe::Color3B color;
};
// Indexed directly by Kind, so the rows must stay in the order GEMS, COINS, EXPERIENCE.
const KindLook kLooks[] = {
    {"popup/quest_reward_icon_cash.png", qe::Color3B(0, 128, 33)},
    {"popup/quest_reward_icon_coins.png", qe::Color3B(176, 112, 48)},
    {"popup/quest_reward_icon_exp.png", qe::Color3B(0, 98, 128)},
};
const qe::Vec2 kAmountPosition(30, 15);
}  // namespace

qe::Node* RewardIcon::create(Kind kind, int amount) {
    const KindLook& look = kLooks[kind];
    qe::Sprite* icon = SpriteHelper::create(look.image);
    qe::LabelTTF* label = qe::LabelTTF::create(amountText(amount), "fonts/Futura.ttf", 12);
    label->setColor(look.color);
    label->setPosition(kAmountPosition);
    icon->addChild(label);
    return icon;
}

qe::Node* RewardIcon::createForItem(RewardObject* reward) {
    Item* item = reward ? reward->getItem() : nullptr;
    return item ? item->getItemIconNode(true) : nullptr;
}

std::string RewardIcon::amountText(int amount) { return "+" + std::to_string(amount); }

std::string RewardIcon::formatWithNumber(const std::string& text, int number) {
    std::string out;
    bool replaced = false;
    // With 7, "Get %d of %d, 50%%" becomes "Get 7 of %d, 50%". Each replacement skips the second
    // character of its pair, and a "%" at the very end is copied as it is.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size()) {
            if (text[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (text[i + 1] == 'd' && !replaced) {
                out += std::to_string(number);
                replaced = true;
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}
