/*
 * Checks the items that createWithItemID hands out from prototypes built out of the scratch
 * catalogue: their colours, parts, independence from each other, identity and error reports. The
 * fixture reloads the prototypes and empties the message log before each test, so box counts start
 * from zero. It drains the autorelease pool afterwards, so no item pointer may be kept from one
 * test to the next.
 */
#include <gtest/gtest.h>

#include "Classes/ColorSprite/ColorSpace.h"
#include "Classes/Database/DBAvatarItem.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/Item/AvatarItemParts.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MessageBox.h"
#include "tests/item/ItemCatalogueFixture.h"
#include "tests/support/ExpectedMessages.h"

using qe::Color3B;

namespace {

class AvatarItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        AvatarItem::loadAllAvatarItem();
        // Cleared after the load, so that a box raised while loading is not counted by a test.
        qe::MessageBox::clearLog();
    }
    void TearDown() override { qe::AutoreleasePool::getInstance().drain(); }

    // Keeps the order of the parts array, so the expected lists must name the parts in that order
    // too.
    static std::vector<std::pair<std::string, std::string>> partNames(const AvatarItem* item) {
        std::vector<std::pair<std::string, std::string>> names;
        for (qe::Ref* object : *item->getParts()) {
            auto* part = qe::as<AvatarItemParts>(object);
            names.emplace_back(part->getSlotName(), part->getAttachmentName());
        }
        return names;
    }
};

}  // namespace

TEST_F(AvatarItemTest, PrototypesCarryCatalogueColoursAndDerivedParts) {
    AvatarItem* top = AvatarItem::createWithItemID("top_1");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getItemType(), GAME_ITEM_TYPE_AVATAR);
    EXPECT_EQ(top->getDBAvatarItem()->getRarity(), 2);
    // A shared-colour category takes the category's list, not the item's own row.
    EXPECT_EQ(top->colorList, (std::vector<Color3B>{int444ToColor3B(0x123456), int444ToColor3B(0xFF8000)}));
    EXPECT_TRUE(top->gethasColor());
    // A new item starts on the first colour of its list.
    EXPECT_EQ(top->getCurrentColor(), int444ToColor3B(0x123456));
    // The category's rows for "top" carry method 2 and then 1, so 1 is left. The item's own row,
    // also with method 2, plays no part.
    EXPECT_EQ(top->getColorMethod(), 1) << "the last colour row's method wins";
    EXPECT_EQ(partNames(top), (std::vector<std::pair<std::string, std::string>>{{"top_chest", "top/3/top_chest_1"},
                                                                                {"top_l_arm", "top/3/top_l_arm_1"}}));

    // Independent colours: the item's own rows; a category outside the multi-part names keeps
    // the sub id out of the attachment, and a part name without "_" is its own slot.
    AvatarItem* necklace = AvatarItem::createWithItemID("necklace_1");
    ASSERT_NE(necklace, nullptr);
    EXPECT_EQ(necklace->colorList, std::vector<Color3B>{int444ToColor3B(0xABCDEF)});
    // The item's own row says 3 while the category's row for the same colour says 2, so this value
    // shows which table was read.
    EXPECT_EQ(necklace->getColorMethod(), 3);
    EXPECT_EQ(partNames(necklace),
              (std::vector<std::pair<std::string, std::string>>{{"necklace.png", "necklace/necklace"}}));
}

TEST_F(AvatarItemTest, IndependentColourItemWithoutRowsHasNoColour) {
    // The necklace category does have a colour row, but an independent-colour item does not fall
    // back on it.
    AvatarItem* plain = AvatarItem::createWithItemID("necklace_2");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->gethasColor());
    EXPECT_TRUE(plain->colorList.empty());
    EXPECT_EQ(plain->getCurrentColor(), Color3B());
    EXPECT_EQ(plain->getParts()->count(), 0u);
}

TEST_F(AvatarItemTest, LaterCatalogueRowWithTheSameIdReplacesTheEarlier) {
    // The catalogue lists "bag_1" twice, with rarity 1 and then 3. The id must end up with the
    // later row and with one part, not the same part twice.
    AvatarItem* bag = AvatarItem::createWithItemID("bag_1");
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->getDBAvatarItem()->getRarity(), 3);
    EXPECT_EQ(partNames(bag), (std::vector<std::pair<std::string, std::string>>{{"bag_hand", "bag/bag_hand_1"}}));
}

TEST_F(AvatarItemTest, CopiesAreIndependentInColourAndShareTheirParts) {
    AvatarItem* a = AvatarItem::createWithItemID("top_1");
    AvatarItem* b = AvatarItem::createWithItemID("top_1");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // Changes both the current colour and the list of one copy; the other copy and a freshly made
    // third one must still show the catalogue's values.
    a->setCurrentColorByIndex(1);
    a->colorList.clear();
    EXPECT_EQ(b->getCurrentColor(), int444ToColor3B(0x123456));
    EXPECT_EQ(b->colorList.size(), 2u);
    EXPECT_EQ(AvatarItem::createWithItemID("top_1")->getCurrentColor(), int444ToColor3B(0x123456))
        << "the prototype must not change with a copy";
    // These compare pointers: both copies hold the same part objects and the same database row, so
    // a change made to either through one copy would show in the other.
    ASSERT_EQ(a->getParts()->count(), 2u);
    EXPECT_EQ(a->getParts()->objectAtIndex(0), b->getParts()->objectAtIndex(0));
    EXPECT_EQ(a->getDBAvatarItem(), b->getDBAvatarItem());

    // initWithItem fills an empty item from another item instead of from an id, and must carry
    // over the id, the method and the whole colour list.
    AvatarItem* copy = AvatarItem::create();
    ASSERT_TRUE(copy->initWithItem(b));
    EXPECT_EQ(copy->getItemID(), "top_1");
    EXPECT_EQ(copy->getColorMethod(), 1);
    EXPECT_EQ(copy->colorList, b->colorList);
}

TEST_F(AvatarItemTest, UnknownIdAnswersNullWithTheAssertionBox) {
    // Two boxes are expected in this scope: one for the unknown id, and one for a known id asked
    // for after the purge.
    qtest::ExpectMessageBox reported("Assert error", "function:createWithItemID ", 2);
    EXPECT_EQ(AvatarItem::createWithItemID("no_such_item"), nullptr);
    EXPECT_EQ(itemfixture::assertBoxesNaming("createWithItemID"), 1);

    AvatarItem::purgeAllAvatarItem();
    EXPECT_EQ(AvatarItem::createWithItemID("top_1"), nullptr) << "nothing before the items are loaded";
    EXPECT_EQ(itemfixture::assertBoxesNaming("createWithItemID"), 2);
    AvatarItem::loadAllAvatarItem();
    EXPECT_NE(AvatarItem::createWithItemID("top_1"), nullptr);
}

TEST_F(AvatarItemTest, ColourIndexOutsideTheListLeavesTheColour) {
    AvatarItem* top = AvatarItem::createWithItemID("top_1");
    top->setCurrentColorByIndex(1);
    EXPECT_EQ(top->getCurrentColor(), int444ToColor3B(0xFF8000));
    {
        // The list holds two colours, so index 2 is the first one outside it. The call reports an
        // assertion and keeps the colour chosen before.
        qtest::ExpectMessageBox reported("Assert error", "function:setCurrentColorByIndex ", 1);
        top->setCurrentColorByIndex(2);
    }
    EXPECT_EQ(top->getCurrentColor(), int444ToColor3B(0xFF8000));
    EXPECT_EQ(itemfixture::assertBoxesNaming("setCurrentColorByIndex"), 1);
}

TEST_F(AvatarItemTest, IdentityComparesColourOnlyInCopyByColourCategories) {
    struct Case {
        const char* a;
        const char* b;
        bool recolourB;
        bool identical;
    };
    // In the catalogue "top" has copy_by_color 1 and "bag" has 0, which is why the same
    // recolouring separates two tops but not two bags.
    const Case cases[] = {
        {"top_1", "top_1", false, true},
        {"top_1", "top_1", true, false},  // copy by colour: another colour is another item
        {"bag_1", "bag_1", true, true},   // other categories ignore the colour
        {"bag_1", "top_1", false, false},
    };
    for (const auto& c : cases) {
        AvatarItem* a = AvatarItem::createWithItemID(c.a);
        AvatarItem* b = AvatarItem::createWithItemID(c.b);
        // This colour is in neither category's list, so it surely differs from the one the item
        // started with.
        if (c.recolourB) b->setCurrentColor(Color3B(1, 2, 3));
        EXPECT_EQ(AvatarItem::isItemIdentical(a, b), c.identical) << c.a << " " << c.b << " " << c.recolourB;
    }
    // A null item is a permitted argument and is identical to no real item.
    EXPECT_FALSE(AvatarItem::isItemIdentical(AvatarItem::createWithItemID("top_1"), nullptr));
}

TEST(AvatarItemMultiParts, ExactlyTheNineCategories) {
    for (const char* name : {"hair", "eye_shape", "body", "top", "bottom", "one_piece", "leggings", "shoes", "wings"})
        EXPECT_TRUE(AvatarItem::isMultiParts(name)) << name;
    // The whole name must match, including its case: "Top" fails although "top" passes, and
    // "eye_ball" gains nothing from sharing a beginning with "eye_shape".
    for (const char* name : {"necklace", "bag", "eye_ball", "lip", "Top", ""})
        EXPECT_FALSE(AvatarItem::isMultiParts(name)) << name;
}
