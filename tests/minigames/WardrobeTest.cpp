// The try-on room: anything of the catalogue can be worn, locked items too, in any colour; the
// profile never changes, and the next visit shows the equipped outfit again.
#include <gtest/gtest.h>

#include <string>

#include "Classes/Database/DBAvatarItem.h"
#include "Classes/FemaleAvatar.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/Scene/WardrobeScene.h"
#include "Classes/ColorSprite/ColorSpace.h"
#include "Classes/UI/ClosetNotifications.h"
#include "Classes/UI/SelectColor.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/MessageBox.h"
#include "tests/support/TownTestBase.h"

namespace {

// A top the shop offers only from level 10; a new player is level 1.
const std::string kLockedItem = "top_9";

class WardrobeTest : public TownTestBase {
protected:
    static WardrobeScene* open() {
        qe::Director::getInstance()->replaceScene(WardrobeScene::scene());
        frames(2);
        return dynamic_cast<WardrobeScene*>(
            qe::Director::getInstance()->getRunningScene()->getChildren()->objectAtIndex(0));
    }
    static std::string worn(WardrobeScene* room, int category) {
        auto* item = dynamic_cast<AvatarItem*>(room->getAvatar()->getAvatarItemDict()->objectForKey(static_cast<long>(category)));
        return item ? item->getItemID() : std::string();
    }
    static std::string equippedText() {
        std::string ids;
        for (qe::Ref* object : *profile()->getEquipAvatarItems())
            if (auto* item = dynamic_cast<AvatarItem*>(object)) ids += item->getItemID() + " ";
        return ids;
    }
};

TEST_F(WardrobeTest, ALockedItemIsWornInTheChosenColourAndThenForgotten) {
    const std::string equippedBefore = equippedText();
    WardrobeScene* room = open();
    ASSERT_NE(room, nullptr);
    ASSERT_NE(room->getAvatar(), nullptr);
    ASSERT_NE(room->getClosetLayer(), nullptr);

    AvatarItem* locked = AvatarItem::createWithItemID(kLockedItem);
    ASSERT_NE(locked, nullptr);
    ASSERT_GT(locked->getDBAvatarItem()->getRequireLevel(), profile()->getLevel());
    const int category = locked->getDBAvatarItem()->getCategoryID();
    qe::NotificationCenter::getInstance()->postNotification(CLOSET_AVATAR_ITEM_SELECTED_NOTIFICATION, locked);
    EXPECT_EQ(worn(room, category), kLockedItem);

    // A swatch recolours the worn item of its category; another kind of object is ignored.
    qe::NotificationCenter::getInstance()->postNotification(CLOSET_SELECT_COLOR_NOTIFICATION,
                                                            SelectColor::create(category, 0xf00));
    auto* wornItem = dynamic_cast<AvatarItem*>(room->getAvatar()->getAvatarItemDict()->objectForKey(static_cast<long>(category)));
    ASSERT_NE(wornItem, nullptr);
    EXPECT_EQ(wornItem->getCurrentColor(), int444ToColor3B(0xf00));
    qe::NotificationCenter::getInstance()->postNotification(CLOSET_AVATAR_ITEM_SELECTED_NOTIFICATION, profile());
    EXPECT_EQ(worn(room, category), kLockedItem);

    EXPECT_EQ(equippedText(), equippedBefore) << "trying on must not touch the profile";
    room->exitPressed();
    frames(2);
    EXPECT_TRUE(qe::MessageBox::log().empty());

    WardrobeScene* again = open();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(worn(again, category), kLockedItem) << "a new visit shows the equipped outfit";
    EXPECT_EQ(equippedText(), equippedBefore);
}

}  // namespace
