// The try-on room: anything of the catalogue can be worn, locked items too, in any colour; the
// profile never changes, and the next visit shows the equipped outfit again.
#include <gtest/gtest.h>

#include <string>

#include "Classes/ColorSprite/ColorSpace.h"
#include "Classes/Database/DBAvatarItem.h"
#include "Classes/FemaleAvatar.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/Scene/ClosetLayer.h"
#include "Classes/Scene/WardrobeScene.h"
#include "Classes/UI/ClosetNotifications.h"
#include "Classes/UI/ItemTable.h"
#include "Classes/UI/SelectColor.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/MessageBox.h"
#include "engine/ui/TableViewCell.h"
#include "tests/support/TownTestBase.h"

namespace {

class WardrobeTest : public TownTestBase {
protected:
    // Replaces the running scene, so a second call is a new visit with a new room. The room has to
    // be the scene's first child; with anything else there the cast gives null, which the callers
    // assert against.
    static WardrobeScene* open() {
        qe::Director::getInstance()->replaceScene(WardrobeScene::scene());
        frames(2);
        return dynamic_cast<WardrobeScene*>(
            qe::Director::getInstance()->getRunningScene()->getChildren()->objectAtIndex(0));
    }
    // An empty string means that no AvatarItem is worn in the category.
    static std::string worn(WardrobeScene* room, int category) {
        auto* item = dynamic_cast<AvatarItem*>(
            room->getAvatar()->getAvatarItemDict()->objectForKey(static_cast<long>(category)));
        return item ? item->getItemID() : std::string();
    }
    // Joins the IDs in array order, each followed by a space, so a swapped order counts as a
    // change just as an added or missing item does.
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
    ClosetLayer* closet = room->getClosetLayer();
    ASSERT_NE(closet, nullptr);

    // The first shown item a new player (level 1) could not buy yet.
    AvatarItem* chosen = nullptr;
    // Touches row after row until an item asks for a higher level than the player has: at level 1,
    // an item for level 1 is passed over and one for level 2 ends the search. Resetting the choice
    // after each unsuitable row leaves it null when the table runs out of cells, which the ASSERT
    // below reports.
    for (unsigned row = 0; qe::TableViewCell* cell = closet->getItemTable()->cellAtIndex(row); ++row) {
        closet->tableCellTouched(closet->getItemTable(), cell);
        frames(1);
        chosen = closet->getSelectedItem();
        if (chosen && chosen->getDBAvatarItem()->getRequireLevel() > profile()->getLevel()) break;
        chosen = nullptr;
    }
    ASSERT_NE(chosen, nullptr) << "the room shows locked items";
    const int category = chosen->getDBAvatarItem()->getCategoryID();
    EXPECT_EQ(worn(room, category), chosen->getItemID()) << "a locked item can be tried on";

    // A swatch recolours the worn choice; another kind of object is ignored.
    qe::NotificationCenter::getInstance()->postNotification(CLOSET_SELECT_COLOR_NOTIFICATION,
                                                            SelectColor::create(category, 0xf00));
    auto* wornItem =
        dynamic_cast<AvatarItem*>(room->getAvatar()->getAvatarItemDict()->objectForKey(static_cast<long>(category)));
    ASSERT_NE(wornItem, nullptr);
    // One hex digit for each channel: red f, green 0, blue 0.
    EXPECT_EQ(wornItem->getCurrentColor(), int444ToColor3B(0xf00));
    // Copied into a string of its own, since it is compared again after the room has been left.
    const std::string chosenID = chosen->getItemID();
    qe::NotificationCenter::getInstance()->postNotification(CLOSET_AVATAR_ITEM_SELECTED_NOTIFICATION, profile());
    EXPECT_EQ(worn(room, category), chosenID);

    EXPECT_EQ(equippedText(), equippedBefore) << "trying on must not touch the profile";
    room->exitPressed();
    frames(2);
    EXPECT_TRUE(qe::MessageBox::log().empty());

    WardrobeScene* again = open();
    ASSERT_NE(again, nullptr);
    // This also holds when the new avatar wears nothing in the category, since worn() then gives
    // an empty string.
    EXPECT_NE(worn(again, category), chosenID) << "a new visit shows the equipped outfit";
    EXPECT_EQ(equippedText(), equippedBefore);
}

}  // namespace
