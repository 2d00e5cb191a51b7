/*
 * Checks the icon nodes of avatar items and currency packs: the frame, the picture on it, the
 * stars for rarity and the quantity label. The fixture writes small single-colour pictures into
 * the scratch package, so that file names, positions and rendered pixels can be predicted. Two
 * helpers then search an icon's children for the star batch or for a node of a given type, and one
 * test also draws the icon and reads pixels back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Classes/ColorSprite/ColorSpace.h"
#include "Classes/ColorSprite/ColorSpriteExt.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/Item/CurrencyItem.h"
#include "engine/base/MessageBox.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/ui/LabelTTF.h"
#include "tests/item/ItemCatalogueFixture.h"
#include "tests/support/ExpectedMessages.h"
#include "tests/support/GLTest.h"
#include "tests/support/IndexedPng.h"

using qe::Color3B;
using qe::Color4B;
using qe::Vec2;

namespace {

class ItemIconTest : public qtest::GLTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, before the pictures are written and the items are
        // loaded.
        GLTest::SetUp();
        const std::string& root = itemfixture::packageRoot();
        for (const char* folder :
             {"avatar/female/items_icon/top", "avatar/female/items_icon/necklace", "closet", "iap", "minigame/gacha"})
            std::filesystem::create_directories(root + folder);
        // Frames are 80 by 80, the size behind the positions expected below: (40, 40) is the
        // middle of a frame.
        for (const char* frame : {"avatar/female/items_icon/top/icon_top.png",
                                  "avatar/female/items_icon/necklace/icon_necklace.png", "closet/item_icon_empty.png"})
            qtest::writeSolidPNG(root + frame, 80, 80, Color4B(255, 255, 255, 255));
        // The picture for "bag_1" sits in the necklace folder because a test below asks for that
        // id under the category "necklace".
        for (const char* picture : {"iap/iap_coin_lv1.png", "iap/iap_coin_lv2.png", "iap/iap_money_lv0.png",
                                    "avatar/female/items_icon/necklace/icon_necklace_2.png",
                                    "avatar/female/items_icon/necklace/icon_bag_1.png"})
            qtest::writeSolidPNG(root + picture, 40, 40, Color4B(0, 0, 255, 255));
        qtest::writeSolidPNG(root + "minigame/gacha/items_rarity.png", 10, 10, Color4B(255, 255, 0, 255));
        // The quantity labels need the game's fonts (an existing link from an earlier test is kept).
        std::error_code exists;
        std::filesystem::create_directory_symlink(QUILLORA_BUILD_RESOURCES_DIR "/fonts", root + "fonts", exists);
        // A 2 by 2 indexed picture whose four pixels all use the single palette entry, grey 128.
        // Recolouring works on the palette, so a plain true-colour picture would not serve here.
        testsupport::IndexedPng grey{2, 2, {Color3B(128, 128, 128)}, {}, {0, 0, 0, 0}};
        ASSERT_TRUE(testsupport::writeBytes(root + "avatar/female/items_icon/top/icon_top_1.png",
                                            testsupport::encodeIndexedPng(grey)));
        AvatarItem::loadAllAvatarItem();
        qe::MessageBox::clearLog();
    }

    // Positions of the stars in the icon's star batch; empty when it has none.
    static std::vector<Vec2> starPositions(qe::Node* icon) {
        std::vector<Vec2> positions;
        for (qe::Ref* child : *icon->getChildren()) {
            auto* batch = qe::as<qe::SpriteBatchNode>(child);
            // The cast gives null for the picture and the label, which are passed over.
            if (!batch) continue;
            EXPECT_NE(batch->getImageFile().find("minigame/gacha/items_rarity.png"), std::string::npos);
            for (qe::Ref* star : *batch->getChildren()) positions.push_back(qe::as<qe::Node>(star)->getPosition());
        }
        return positions;
    }

    // Returns the first child whose description is exactly the given text, or null. The exact
    // match keeps "Sprite" from finding a label or some other kind of node.
    static qe::Node* childOfType(qe::Node* icon, const std::string& description) {
        for (qe::Ref* child : *icon->getChildren()) {
            auto* node = qe::as<qe::Node>(child);
            if (node->getDescription() == description) return node;
        }
        return nullptr;
    }
};

}  // namespace

TEST_F(ItemIconTest, ColouredItemShowsItsRecolouredPictureOnTheCategoryFrame) {
    AvatarItem* top = AvatarItem::createWithItemID("top_1");
    ASSERT_NE(top, nullptr);
    qe::Node* icon = top->getItemIconNode(true);
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon->getImageFile().find("items_icon/top/icon_top.png"), std::string::npos);

    auto* picture = qe::as<ColorSpriteExt>(icon->getChildByTag(AvatarItem::kIconPictureTag));
    ASSERT_NE(picture, nullptr);
    // Anchored at its corner, the tiny picture covers the frame's lower left, where the pixel
    // check below looks for it.
    EXPECT_EQ(picture->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(picture->getColorMode(), GRAYSCALE_PLTE);
    EXPECT_EQ(picture->getTargetColors(), std::vector<Color3B>{int444ToColor3B(0x123456)});
    // Rarity 2 gives two stars, listed from right to left: they stand 10 apart and the last one is
    // at x 8.
    EXPECT_EQ(starPositions(icon), (std::vector<Vec2>{Vec2(18, 68), Vec2(8, 68)}));

    // The picture's grey 128 is shaded around the item's colour (0x12, 0x34, 0x56).
    icon->setAnchorPoint(Vec2(0, 0));
    beginFrame(Color4B(0, 0, 0, 255));
    icon->visit(qe::Renderer::getInstance(), qe::AffineTransform::identity());
    endFrame();
    // The item's colour is (18, 52, 86) in decimal, and grey 128 comes out one step brighter in
    // each channel. The second pixel lies outside the 2 by 2 picture and shows the white frame.
    EXPECT_TRUE(qtest::colorNear(pixelAt(1, 1), Color4B(19, 53, 87, 255)));
    EXPECT_TRUE(qtest::colorNear(pixelAt(40, 30), Color4B(255, 255, 255, 255)));

    EXPECT_TRUE(starPositions(top->getItemIconNode(false)).empty());
}

TEST_F(ItemIconTest, ItemWithoutColourShowsThePlainPictureAndItsStars) {
    AvatarItem* plain = AvatarItem::createWithItemID("necklace_2");
    ASSERT_NE(plain, nullptr);
    qe::Node* icon = plain->getItemIconNode(true);
    qe::Node* picture = icon->getChildByTag(AvatarItem::kIconPictureTag);
    ASSERT_NE(picture, nullptr);
    // The same tag holds an ordinary sprite here, since an item without colour needs no
    // recolouring.
    EXPECT_EQ(qe::as<ColorSpriteExt>(picture), nullptr);
    EXPECT_NE(picture->getImageFile().find("icon_necklace_2.png"), std::string::npos);
    EXPECT_EQ(starPositions(icon), std::vector<Vec2>{Vec2(8, 68)});

    // This form takes category and id separately: the category picks the folder and the frame, the
    // id picks the picture and the rarity. "bag_1" has rarity 3 from its later row, hence three
    // stars.
    qe::Node* three = AvatarItem::getItemIconNode("necklace", "bag_1", {}, true);
    EXPECT_EQ(starPositions(three), (std::vector<Vec2>{Vec2(28, 68), Vec2(18, 68), Vec2(8, 68)}));
}

TEST_F(ItemIconTest, UnknownItemStillGetsAnIconWithoutStars) {
    // One call is expected to cause three reports: the failed item lookup, the engine's error for
    // the absent picture, and the sprite helper's own box.
    qtest::ExpectMessageBox unknown("Assert error", "function:createWithItemID ", 1);
    qtest::ExpectEngineError noPicture("icon_no_such_item.png", 1);
    qtest::ExpectMessageBox reported("SpriteHelper::create", "icon_no_such_item.png", 1);
    qe::Node* icon = AvatarItem::getItemIconNode("top", "no_such_item", {}, true);
    // The frame depends on the category alone, so an icon still comes back. With no item there is
    // no rarity, and so no stars.
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(starPositions(icon).empty());
    EXPECT_EQ(itemfixture::assertBoxesNaming("createWithItemID"), 1);
}

TEST_F(ItemIconTest, CurrencyIconShowsPackPictureQuantityAndStars) {
    struct Case {
        CurrencyItem* item;
        const char* picture;
        const char* quantity;
        Color3B labelColour;
        size_t stars;
    };
    // The number in the picture name is the pack's rarity, not its quantity: the made-up pack of
    // 120 coins with rarity 2 shows "iap_coin_lv2". Gem packs use the "iap_money_lv" pictures and
    // another label colour.
    const Case cases[] = {
        {CurrencyItem::createWithItemID("coin_1"), "iap/iap_coin_lv1.png", "500", Color3B(176, 112, 48), 1},
        {CurrencyItem::createWithItemID("gem_0"), "iap/iap_money_lv0.png", "1", Color3B(0, 128, 33), 0},
        {CurrencyItem::createWithValue(120, 2, CURRENCY_TYPE_COIN), "iap/iap_coin_lv2.png", "120",
         Color3B(176, 112, 48), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        ASSERT_NE(c.item, nullptr);
        qe::Node* icon = c.item->getItemIconNode(true);
        EXPECT_NE(icon->getImageFile().find("closet/item_icon_empty.png"), std::string::npos);
        auto* label = qe::as<qe::LabelTTF>(childOfType(icon, "LabelTTF"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.quantity);
        EXPECT_EQ(label->getColor(), c.labelColour);
        // x 40 centres the label on the 80 wide frame, and y 10 puts it near the bottom edge,
        // below the picture's centre.
        EXPECT_EQ(label->getPosition(), Vec2(40, 10));
        EXPECT_EQ(label->getFontSize(), 12);
        qe::Node* picture = childOfType(icon, "Sprite");
        ASSERT_NE(picture, nullptr);
        EXPECT_NE(picture->getImageFile().find(c.picture), std::string::npos) << picture->getImageFile();
        EXPECT_EQ(picture->getPosition(), Vec2(40, 40));
        // The star count equals the rarity, so "gem_0" checks that rarity 0 gives none.
        EXPECT_EQ(starPositions(icon).size(), c.stars);
    }
}
