/*
 * Builds the street and shop scenes inside the running test scene and drives them by calling their
 * handlers directly, with a null sender where one is expected. The street tests cover the
 * remembered scroll offset, the row of pictures and doors, the club popup, the bonus countdown and
 * a missing picture. The shop tests try items on through notifications or the closet layer and
 * then read what the avatar wears. Anything animated or timed needs frames() to run before its
 * result can be read, and the countdown also needs the clock moved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Classes/ColorSprite/ColorSpace.h"
#include "Classes/CustomNodes/CustomScrollView.h"
#include "Classes/Database/DBCategoryColor.h"
#include "Classes/FemaleAvatar.h"
#include "Classes/GameDirector.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/Popup/ConfirmPopup.h"
#include "Classes/Scene/ClosetLayer.h"
#include "Classes/Scene/MainStreetScene.h"
#include "Classes/Scene/ShopScene.h"
#include "Classes/UI/ClosetNotifications.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItem.h"
#include "tests/support/ExpectedMessages.h"
#include "tests/support/TownTestBase.h"

namespace {

class StreetTest : public TownTestBase {
protected:
    void SetUp() override {
        TownTestBase::SetUp();
        // The saved offset is static and outlives any street, so without this reset a test would
        // open where an earlier one left off.
        MainStreetScene::setSavedStreetPosition(qe::Vec2(0, 0));
    }
    // Hands the street to scene_ and leaves earlier ones in place, so a test may hold several at
    // once. The check is an EXPECT because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    MainStreetScene* openStreet() {
        MainStreetScene* street = MainStreetScene::create();
        EXPECT_NE(street, nullptr);
        scene_->addChild(street);
        return street;
    }
    // Answers the ID of the item worn in a category, or an empty string when the category holds
    // nothing or something other than an AvatarItem.
    static std::string wornItem(FemaleAvatar* avatar, int category) {
        auto* item = dynamic_cast<AvatarItem*>(avatar->getAvatarItemDict()->objectForKey(static_cast<long>(category)));
        return item ? item->getItemID() : std::string();
    }
};

TEST_F(StreetTest, StreetOffsetSurvivesAJobCentreVisitButNotTheCashMachineOrClub) {
    MainStreetScene* street = openStreet();
    street->getStreetView()->setContentOffset(qe::Vec2(-1500, 0));
    street->jobScene(nullptr);
    EXPECT_EQ(MainStreetScene::getSavedStreetPosition(), qe::Vec2(-1500, 0));

    // Back from the job centre: the new street opens where the player left.
    MainStreetScene* again = openStreet();
    EXPECT_EQ(again->getStreetView()->getContentOffset(), qe::Vec2(-1500, 0));

    // Moved away from the saved -1500 first, so that a save by either handler would show up as
    // -900.
    again->getStreetView()->setContentOffset(qe::Vec2(-900, 0));
    again->atmPopup(nullptr);
    again->clubScene(nullptr);
    EXPECT_EQ(MainStreetScene::getSavedStreetPosition(), qe::Vec2(-1500, 0));
}

// Walks the container's sprites in child order with x as a running sum of widths: each picture
// must start exactly where the one before it ends, and the final sum must equal the scrollable
// width. Children that are not sprites are skipped.
TEST_F(StreetTest, StreetIsEightImagesSideBySideWithSevenDoorsOnIt) {
    MainStreetScene* street = openStreet();
    qe::Node* container = street->getStreetView()->getContainer();
    float x = 0;
    int images = 0;
    for (qe::Ref* object : *container->getChildren()) {
        auto* image = dynamic_cast<qe::Sprite*>(object);
        if (!image) continue;
        EXPECT_EQ(image->getPosition().x, x) << "image " << images;
        x += image->getContentSize().width;
        ++images;
    }
    EXPECT_EQ(images, MainStreetScene::kStreetImageCount);
    EXPECT_EQ(street->getStreetView()->getContentSize().width, x);
    const qe::Vec2 doors[] = {{144, 197}, {528, 179}, {855, 179}, {1083, 183}, {1396, 165}, {1789, 189}, {2068, 172}};
    for (int i = 0; i < MainStreetScene::kDoorCount; ++i) {
        SCOPED_TRACE("door " + std::to_string(i));
        EXPECT_EQ(street->getDoor(i)->getPosition(), doors[i]);
        EXPECT_EQ(street->getDoor(i)->getContentSize(), qe::Size(50, 50));
    }
    // The markers bob: a second and a bit later the first one has moved.
    qe::Node* marker = static_cast<qe::Node*>(street->getDoor(0)->getChildren()->objectAtIndex(0));
    // Copied before the frames run, to compare with the marker's later position.
    const qe::Vec2 start = marker->getPosition();
    frames(20);
    EXPECT_GT(marker->getPosition().y, start.y);
}

TEST_F(StreetTest, ClubDoorOnlySaysComingSoon) {
    MainStreetScene* street = openStreet();
    frames(60);  // the enter curtain has gone
    street->clubScene(nullptr);
    auto* popup = dynamic_cast<ConfirmPopup*>(PopupManager::getFront());
    ASSERT_NE(popup, nullptr) << (PopupManager::getFront() ? PopupManager::getFront()->getDescription() : "none");
    EXPECT_EQ(popup->getTag(), MainStreetScene::kClubConfirmTag);
    EXPECT_EQ(popup->getPopupType(), CONFIRM_POPUP_TYPE_OK);
    EXPECT_EQ(popup->getString(), "Coming soon!");
    // A scene change could take some frames to show, so the running scene is only checked after
    // time has passed.
    frames(60);
    EXPECT_EQ(qe::Director::getInstance()->getRunningScene(), scene_);
}

TEST_F(StreetTest, BubbleCountsTheWelcomeBonusDownAndGoesWhenItEnds) {
    // With the stored metadata gone, loading the profile starts the offer afresh, so the countdown
    // begins at a full 24 hours.
    testsupport::clearMetadata();
    GameDirector::getInstance()->handleAppStartLoadProfile();
    ASSERT_TRUE(GameDirector::getInstance()->checkDoubleRewardEnable());
    MainStreetScene* street = openStreet();
    EXPECT_TRUE(street->getDoubleBonusItem()->isVisible());
    // One hour, one minute and one second: 24:00:00 less 1:01:01 leaves the 22:58:59 expected
    // below. The label is refreshed by the frame, not by the clock call.
    qe::Clock::advance(3600 + 61);
    frames(1);
    EXPECT_EQ(street->getDoubleBonusTimeLabel()->getString(), "22:58:59");

    // Together with the first step this makes 90061 seconds, past the 86400 of the offer.
    qe::Clock::advance(86400);
    frames(1);
    EXPECT_FALSE(street->getDoubleBonusItem()->isVisible());
    // A street built after the offer has ended never shows it.
    EXPECT_FALSE(openStreet()->getDoubleBonusItem()->isVisible());
}

TEST_F(StreetTest, MissingStreetImageIsReportedAndLeavesNoGap) {
    namespace fs = std::filesystem;
    // The built resources, linked piece by piece, with only the third street picture left out.
    const std::string root = qtest::freshTestDirectory("street_images");
    const fs::path built = QUILLORA_BUILD_RESOURCES_DIR;
    const std::string missing = "scene_bg/street_3.png";
    // Links each entry of one directory except the one named by keep. A directory on the way to
    // the missing picture has to be a real one, made by the next call, since a link to it would
    // lead straight into the built resources with nothing left out.
    auto linkAllBut = [](const fs::path& from, const fs::path& to, const std::string& keep) {
        fs::create_directories(to);
        for (const auto& entry : fs::directory_iterator(from))
            if (entry.path().filename() != keep) fs::create_symlink(entry.path(), to / entry.path().filename());
    };
    linkAllBut(built, root, "sd");
    linkAllBut(built / "sd", fs::path(root) / "sd", "scene_bg");
    linkAllBut(built / "sd/scene_bg", fs::path(root) / "sd/scene_bg", "street_3.png");
    qe::FileUtils::getInstance().setResourceRoot(root);
    MainStreetScene* street = nullptr;
    {
        // The inner scope limits both expectations to the building of this one street.
        qtest::ExpectEngineError notFound("no image file \"" + missing + "\"", 1);
        qtest::ExpectMessageBox reported("SpriteHelper::create", "Failed to load " + missing, 1);
        street = openStreet();
    }
    // The resource root is shared by the whole process. It is put back before the first ASSERT,
    // which could otherwise end the test with the incomplete directory still in use.
    qe::FileUtils::getInstance().setResourceRoot(QUILLORA_BUILD_RESOURCES_DIR);
    ASSERT_NE(street, nullptr);

    bool reported = false;
    for (const auto& box : qe::MessageBox::log()) reported = reported || box.text == "Failed to load " + missing;
    EXPECT_TRUE(reported);
    std::vector<qe::Sprite*> images;
    for (qe::Ref* object : *street->getStreetView()->getContainer()->getChildren())
        if (auto* image = dynamic_cast<qe::Sprite*>(object)) images.push_back(image);
    // The missing picture keeps its place in the row as a sprite of width 0, so the count is still
    // eight and the fourth picture starts where the second ends. The count is asserted because the
    // lines below index into the list.
    ASSERT_EQ(images.size(), 8u);
    EXPECT_EQ(images[2]->getContentSize().width, 0);
    EXPECT_EQ(images[3]->getPosition().x, images[1]->getPosition().x + images[1]->getContentSize().width);
}

// Zero and negative IDs both fall back to the bar picture. The scene's first child is its
// background, and the file name is searched for instead of compared because it may carry a leading
// path.
TEST_F(StreetTest, ShopBackgroundFollowsTheShopAndShopZeroShowsTheBar) {
    EXPECT_EQ(ShopScene::backgroundForShop(1), "scene_bg/shop_1.png");
    EXPECT_EQ(ShopScene::backgroundForShop(2), "scene_bg/shop_2.png");
    EXPECT_EQ(ShopScene::backgroundForShop(0), "scene_bg/bar_bg.png");
    EXPECT_EQ(ShopScene::backgroundForShop(-3), "scene_bg/bar_bg.png");
    ShopScene* shop = ShopScene::createWithShopID(0);
    ASSERT_NE(shop, nullptr);
    auto* background = dynamic_cast<qe::Sprite*>(shop->getChildren()->objectAtIndex(0));
    ASSERT_NE(background, nullptr);
    EXPECT_NE(background->getImageFile().find("scene_bg/bar_bg.png"), std::string::npos);
}

// Category 9 holds the top and 12 the shoes. Both try-ons must go when category 10 is chosen,
// although neither belongs to it, and the avatar returns to top_2 and shoes_1.
TEST_F(StreetTest, ChangingCategoryInAShopDropsEveryTryOn) {
    ShopScene* shop = ShopScene::createWithShopID(1);
    ASSERT_NE(shop, nullptr);
    scene_->addChild(shop);
    ASSERT_NE(shop->getAvatar(), nullptr);
    const std::string equippedTop = wornItem(shop->getAvatar(), 9);
    ASSERT_EQ(equippedTop, "top_2");

    qe::NotificationCenter* centre = qe::NotificationCenter::getInstance();
    centre->postNotification(CLOSET_AVATAR_ITEM_SELECTED_NOTIFICATION, AvatarItem::createWithItemID("top_1"));
    centre->postNotification(CLOSET_AVATAR_ITEM_SELECTED_NOTIFICATION, AvatarItem::createWithItemID("shoes_2"));
    EXPECT_EQ(wornItem(shop->getAvatar(), 9), "top_1");
    // Objects of the wrong kind are ignored.
    centre->postNotification(CLOSET_AVATAR_ITEM_SELECTED_NOTIFICATION, qe::Array::create());

    shop->getClosetLayer()->chooseCategory(10);
    EXPECT_EQ(wornItem(shop->getAvatar(), 9), equippedTop);
    EXPECT_EQ(wornItem(shop->getAvatar(), 12), "shoes_1");
}

// A swatch colours the item chosen in the closet, never what the girl came in with.
TEST_F(StreetTest, ShopSwatchRecoloursOnlyTheChosenItem) {
    constexpr int kShoes = 12;
    ShopScene* shop = ShopScene::createWithShopID(1);
    ASSERT_NE(shop, nullptr);
    scene_->addChild(shop);
    ClosetLayer* closet = shop->getClosetLayer();
    closet->chooseCategory(kShoes);
    ASSERT_TRUE(closet->isSwatchRowShown());
    // The swatches used below go up to index 3, so at least four are needed.
    ASSERT_GT(closet->getColorItems()->count(), 3u);
    // Looks the item up anew on each call, because trying something on can put another object in
    // the dictionary and a kept pointer would then be out of date.
    const auto worn = [&] {
        return dynamic_cast<AvatarItem*>(
            shop->getAvatar()->getAvatarItemDict()->objectForKey(static_cast<long>(kShoes)));
    };
    ASSERT_NE(worn(), nullptr);
    const std::string ownShoes = worn()->getItemID();
    const qe::Color3B ownColour = worn()->getCurrentColor();

    // Nothing chosen yet: her own shoes keep their colour whichever swatch is tapped.
    for (unsigned int swatch : {2u, 3u}) {
        SCOPED_TRACE("swatch " + std::to_string(swatch));
        closet->chooseColor(swatch);
        ASSERT_NE(worn(), nullptr);
        EXPECT_EQ(worn()->getItemID(), ownShoes);
        EXPECT_EQ(worn()->getCurrentColor(), ownColour);
    }

    // A pair chosen and tried on takes the swatch's colour.
    closet->chooseItem(0);
    ASSERT_NE(closet->getSelectedItem(), nullptr);
    ASSERT_EQ(worn()->getItemID(), closet->getSelectedItemID());
    closet->chooseColor(1);
    // The expected colour comes from the same list entry that chooseColor(1) picked, converted
    // from its stored integer. Both the worn item and the closet's selected item must carry it.
    const qe::Color3B second =
        int444ToColor3B(static_cast<DBCategoryColor*>(closet->getColorItems()->objectAtIndex(1))->getColor());
    EXPECT_EQ(worn()->getCurrentColor(), second);
    EXPECT_EQ(closet->getSelectedItem()->getCurrentColor(), second);
}

}  // namespace
