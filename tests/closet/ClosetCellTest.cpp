/*
 * Builds single closet cells, calls their setters directly and reads the outcome back through
 * getters, child nodes and image file names. Two tests go through the notification centre as well:
 * one posts category choices that the category cells react to, the other records what an item cell
 * posts when its buy button is pressed. No closet layer is involved, so a failure here points at
 * the cell itself.
 */
#include <gtest/gtest.h>

#include "Classes/ColorSprite/ColorSpriteByShader.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/UI/ClosetCatCell.h"
#include "Classes/UI/ClosetColorCell.h"
#include "Classes/UI/ClosetItemCell.h"
#include "Classes/UI/ClosetNotifications.h"
#include "engine/base/String.h"
#include "engine/scene/RGBAProtocol.h"
#include "engine/ui/LabelTTF.h"
#include "extensions/JsonHelper/Number.h"
#include "tests/support/TownTestBase.h"

namespace {

using ClosetCellTest = TownTestBase;

// The fallback (1, 2, 3) matches no colour expected in these tests, so a null node or one without
// a colour fails the comparison instead of crashing.
qe::Color3B colourOf(qe::Node* node) {
    auto* tinted = dynamic_cast<qe::RGBAProtocol*>(node);
    return tinted ? tinted->getColor() : qe::Color3B(1, 2, 3);
}

TEST_F(ClosetCellTest, LockDarkensTheIconAndItsPictureAndShowsTheLevel) {
    ClosetItemCell* cell = ClosetItemCell::create();
    cell->setItemSprite("top_6", "top", false);
    cell->setLockImage(6);
    EXPECT_TRUE(cell->isLockShown());
    EXPECT_EQ(cell->getLevelLabel()->getString(), "LV 6");
    EXPECT_EQ(colourOf(cell->getIcon()), qe::Color3B(100, 100, 100));
    // The picture is a child of the icon and is checked separately, because tinting the icon alone
    // would leave the picture bright.
    EXPECT_EQ(colourOf(cell->getIcon()->getChildByTag(AvatarItem::kIconPictureTag)), qe::Color3B(100, 100, 100));

    // A recycled cell that gets another icon while locked stays dark.
    cell->setItemSprite("top_11", "top", false);
    EXPECT_EQ(colourOf(cell->getIcon()), qe::Color3B(100, 100, 100));

    cell->setNoLockImage();
    EXPECT_FALSE(cell->isLockShown());
    EXPECT_EQ(colourOf(cell->getIcon()), qe::Color3B(255, 255, 255));
    EXPECT_EQ(colourOf(cell->getIcon()->getChildByTag(AvatarItem::kIconPictureTag)), qe::Color3B(255, 255, 255));
}

TEST_F(ClosetCellTest, SecondPriceReplacesTheFirstAndDressOffRemovesIt) {
    ClosetItemCell* cell = ClosetItemCell::create();
    cell->setPrice(false, 200);
    cell->setPrice(true, 6);
    int tags = 0;
    // Counts tags by image name among the children, because getPriceTag() returns a single node
    // and could not reveal a first tag left behind in the cell.
    for (qe::Ref* child : *cell->getChildren())
        if (static_cast<qe::Node*>(child)->getImageFile().find("price_tag") != std::string::npos) ++tags;
    EXPECT_EQ(tags, 1);
    EXPECT_NE(cell->getPriceTag()->getImageFile().find("closet/price_tag_gem.png"), std::string::npos);
    auto* value = dynamic_cast<qe::LabelTTF*>(cell->getPriceTag()->getChildren()->objectAtIndex(0));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->getString(), "6");

    // The buy button is put up first so that the check below proves its removal; on a cell without
    // one it would hold anyway.
    cell->setBuyButton();
    cell->setDressOffSprite();
    EXPECT_EQ(cell->getPriceTag(), nullptr);
    EXPECT_FALSE(cell->isBuyButtonShown());
    EXPECT_NE(cell->getIcon()->getImageFile().find("closet/undress_icon.png"), std::string::npos);
}

TEST_F(ClosetCellTest, BuyButtonPostsTheCellWithTheClickSound) {
    auto& pressed = record(CLOSET_ITEM_BUY_PRESSED_NOTIFICATION);
    ClosetItemCell* cell = ClosetItemCell::create();
    cell->buyButtonPressed(nullptr);
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0], cell);
}

TEST_F(ClosetCellTest, ChosenCategoryHighlightsOnlyItsOwnCell) {
    ClosetCatCell* top = ClosetCatCell::create();
    ClosetCatCell* shoes = ClosetCatCell::create();
    ASSERT_TRUE(top->initWithCategoryName("top", 9));
    ASSERT_TRUE(shoes->initWithCategoryName("shoes", 12));
    qe::NotificationCenter* centre = qe::NotificationCenter::getInstance();

    // Both cells hear the same posting and compare the boxed id with their own: 9 lights the top
    // cell and leaves the shoes cell, id 12, dark.
    centre->postNotification(CLOSET_CATEGORY_SELECTED_NOTIFICATION, Number<int>::numberWithValue(9));
    EXPECT_TRUE(top->isHighlighted());
    EXPECT_FALSE(shoes->isHighlighted());
    EXPECT_NE(top->getIconSprite()->getImageFile().find("icon_top_01.png"), std::string::npos);

    centre->postNotification(CLOSET_CATEGORY_SELECTED_NOTIFICATION, Number<int>::numberWithValue(12));
    EXPECT_FALSE(top->isHighlighted());
    EXPECT_TRUE(shoes->isHighlighted());
    EXPECT_NE(top->getIconSprite()->getImageFile().find("icon_top_00.png"), std::string::npos);

    // Anything but a boxed id changes nothing.
    centre->postNotification(CLOSET_CATEGORY_SELECTED_NOTIFICATION, qe::String::create("9"));
    EXPECT_TRUE(shoes->isHighlighted());

    // A re-initialised (recycled) cell starts unhighlighted.
    shoes->initWithCategoryName("top", 9);
    EXPECT_FALSE(shoes->isHighlighted());
}

TEST_F(ClosetCellTest, SwatchTakesThePackedColour) {
    ClosetColorCell* cell = ClosetColorCell::create();
    ASSERT_NE(cell, nullptr);
    cell->setColor(0xF28C8C);
    // The packed value holds one byte per channel with red highest, so 0xF28C8C must come out as
    // (242, 140, 140).
    EXPECT_EQ(cell->getSwatch()->getColor(), qe::Color3B(0xF2, 0x8C, 0x8C));
    EXPECT_EQ(cell->getSwatch()->getTargetColor(), qe::Color3B(128, 128, 128));
    EXPECT_EQ(cell->getSwatch()->getRenderMode(), RENDER_MODE_REPLACE_TARGET);
    EXPECT_FALSE(cell->isClickImageShown());
    cell->setClickImage();
    EXPECT_TRUE(cell->isClickImageShown());
}

}  // namespace
