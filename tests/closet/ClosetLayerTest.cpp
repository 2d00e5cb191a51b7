/*
 * Drives a complete closet layer inside a scene, from opening a shop or the home closet to a
 * bought item being worn and saved. A typical test opens the closet on a category, finds an entry
 * by item id, scrolls to it and chooses it, then presses its buy button and answers the popup in
 * front. Results are read from the visible cells, the player profile and recorded notifications.
 * When a test changes the level with the closet already open, it calls initCloset afterwards so
 * that the cells are built again for the new level.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "Classes/ColorSprite/ColorSpace.h"
#include "Classes/ColorSprite/ColorSpriteByShader.h"
#include "Classes/ColorSprite/ColorSpriteExt.h"
#include "Classes/Database/DBCategoryColor.h"
#include "Classes/Database/DBManager.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/Popup/ConfirmPopup.h"
#include "Classes/Popup/NotEnoughPopup.h"
#include "Classes/Scene/ClosetLayer.h"
#include "Classes/UI/ClosetColorCell.h"
#include "Classes/UI/ClosetItemCell.h"
#include "Classes/UI/ClosetNotifications.h"
#include "Classes/UI/ColorTable.h"
#include "Classes/UI/ItemTable.h"
#include "Classes/UI/SelectColor.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItemSprite.h"
#include "extensions/JsonHelper/Number.h"
#include "host/SceneInspector.h"
#include "tests/support/TownTestBase.h"

namespace {

// Catalogue ids of the categories under test. The category of the bottoms, 10, is written out
// where it is used.
constexpr int kTop = 9, kEyeShadow = 3, kRouge = 6, kShoes = 12;

class ClosetLayerTest : public TownTestBase {
protected:
    // Switches category only if the closet did not open on the wanted one, so its opening state is
    // kept where possible. EXPECT is used because gtest's ASSERT macros return without a value and
    // cannot stand in a function that returns a pointer.
    ClosetLayer* openCloset(int mode, int shopID, int categoryID) {
        ClosetLayer* closet = ClosetLayer::createWithClosetMode(mode, shopID);
        EXPECT_NE(closet, nullptr);
        scene_->addChild(closet);
        if (closet->getCurrentCatID() != categoryID) closet->chooseCategory(categoryID);
        return closet;
    }
    // Returns the first match, or -1 if the id is not listed. In a shop that lists an item once
    // per colour, that is the item's first offered colour.
    static int indexOfItem(ClosetLayer* closet, const std::string& itemID) {
        for (size_t i = 0; i < closet->getDBAvatarItems()->count(); ++i)
            if (static_cast<DBAvatarItem*>(closet->getDBAvatarItems()->objectAtIndex(i))->getItemID() == itemID)
                return static_cast<int>(i);
        return -1;
    }
    // Gives null for a row that has no cell at the moment, such as one scrolled out of sight; the
    // swatch test uses this to skip such rows.
    static ClosetItemCell* cellAt(ClosetLayer* closet, int index) {
        return dynamic_cast<ClosetItemCell*>(closet->getItemTable()->cellAtIndex(static_cast<unsigned int>(index)));
    }
    // Brings item `index` into sight and chooses it, as a tap would.
    static ClosetItemCell* choose(ClosetLayer* closet, int index) {
        closet->getItemTable()->setContentOffset(qe::Vec2(0, 0));
        qe::TableView* table = closet->getItemTable();
        const float top = table->minContainerOffset().y;
        // The lowest offset shows the start of the list, and each index raises it by 98 points, so
        // index 3 sits 294 above it. The cap at the highest offset keeps the last rows from
        // scrolling past the end.
        table->setContentOffset(qe::Vec2(0, std::min(table->maxContainerOffset().y, top + 98.0f * index)));
        // The cell is fetched after choosing, so the caller gets the one that stands for the index
        // now and not one from before a reload.
        closet->chooseItem(static_cast<unsigned int>(index));
        return cellAt(closet, index);
    }
    // Lets the front popup finish showing, answers it with the button of that tag and lets it go.
    static void answerFrontPopup(int buttonTag) {
        frames(60);
        auto* popup = dynamic_cast<ConfirmPopup*>(PopupManager::getFront());
        // A failed ASSERT leaves this helper but not the calling test, whose later expectations
        // still run.
        ASSERT_NE(popup, nullptr);
        // A bare menu item carrying the wanted tag acts as the sender, which works because the
        // popup tells its buttons apart by tag.
        auto* button = qe::MenuItemSprite::create(qe::Sprite::create(), nullptr);
        button->setTag(buttonTag);
        popup->buttonPressed(button);
        frames(60);
    }
    int storedCoins() {
        // Loads a separate profile object from storage, so the result shows what was saved and not
        // what the live profile holds in memory. A failed load gives -1, which no expected balance
        // equals.
        PlayerProfile* stored = PlayerProfile::createWithID("myProfile");
        return stored && stored->loadProfile() ? stored->getCoin() : -1;
    }
};

TEST_F(ClosetLayerTest, LockedShopItemShowsItsLevelAndCannotBeTriedOrBought) {
    auto& tried = record(CLOSET_AVATAR_ITEM_SELECTED_NOTIFICATION);
    ClosetLayer* closet = openCloset(CLOSET_MODE_SHOP, 1, kTop);
    const int locked = indexOfItem(closet, "top_6");  // needs level 6
    ASSERT_GE(locked, 0);
    ClosetItemCell* cell = choose(closet, locked);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->isLockShown());
    EXPECT_EQ(cell->getLevelLabel()->getString(), "LV 6");
    EXPECT_EQ(cell->getPriceTag(), nullptr);
    EXPECT_FALSE(cell->isBuyButtonShown());
    // The selection notification is what tries an item on, so choosing a locked item must not post
    // it.
    EXPECT_TRUE(tried.empty());

    // The level reached, the same item is offered with its price and tried on.
    profile()->setLevel(6);
    closet->initCloset();
    // The index found earlier still fits, because a new level changes the locks and not the order
    // of the list.
    cell = choose(closet, locked);
    EXPECT_FALSE(cell->isLockShown());
    EXPECT_NE(cell->getPriceTag(), nullptr);
    EXPECT_TRUE(cell->isBuyButtonShown());
    // Exactly one posting also shows that rebuilding the closet does not announce a selection by
    // itself; only the choice does.
    ASSERT_EQ(tried.size(), 1u);
    EXPECT_EQ(static_cast<AvatarItem*>(tried[0])->getItemID(), "top_6");
}

TEST_F(ClosetLayerTest, ColourCopyShopOffersEachColourOfEachItemButNotOwnedOnes) {
    DBManager* catalogue = DBManager::shareInstance();
    qe::Array* colours = catalogue->loadCategoryColor(kRouge);
    ASSERT_GT(colours->count(), 1u);
    const int firstColour = static_cast<DBCategoryColor*>(colours->objectAtIndex(0))->getColor();
    // The player owns rouge_2 in the first colour only.
    AvatarItem* owned = AvatarItem::createWithItemID("rouge_2");
    ASSERT_NE(owned, nullptr);
    owned->setCurrentColor(int444ToColor3B(firstColour));
    // Added before the closet opens, so that the list is built with this item and colour already
    // owned.
    profile()->getOwnAvatarItems()->addObject(owned);

    ClosetLayer* closet = openCloset(CLOSET_MODE_SHOP, 2, kRouge);
    // In this shop the colours are spread over the list as separate entries, which is why no
    // swatch row is shown.
    EXPECT_EQ(closet->getColorKind(), ClosetLayer::COLOR_KIND_COPY);
    EXPECT_FALSE(closet->isSwatchRowShown());
    qe::Array* items = closet->getDBAvatarItems();
    // The two arrays run in parallel: the colour of list entry i is at index i of the copy array.
    // A difference in length would pair items with wrong colours.
    ASSERT_EQ(closet->getCopyByColorArray()->count(), items->count());

    std::set<std::pair<std::string, int>> offered;
    for (size_t i = 0; i < items->count(); ++i) {
        auto* row = static_cast<DBAvatarItem*>(items->objectAtIndex(i));
        const int colour = static_cast<DBCategoryColor*>(closet->getCopyByColorArray()->objectAtIndex(i))->getColor();
        // The second member of insert's result is false when the pair is already in the set, so a
        // repeated item and colour is caught here.
        EXPECT_TRUE(offered.insert({row->getItemID(), colour}).second) << row->getItemID() << " offered twice";
    }
    const size_t shopItems = catalogue->loadAvatarItemByCategoryIDAndShopID(kRouge, 2)->count();
    // Every shop item appears once per colour, less the one owned pair: 4 items in 6 colours would
    // give 24 - 1 = 23 entries.
    EXPECT_EQ(items->count(), shopItems * colours->count() - 1);
    EXPECT_EQ(offered.count({"rouge_2", firstColour}), 0u);
    // Owning one item's colour does not hide that colour of the other items.
    EXPECT_EQ(offered.count({"rouge_3", firstColour}), 1u);

    // Choosing an entry tries the item on in that entry's colour.
    auto& tried = record(CLOSET_AVATAR_ITEM_SELECTED_NOTIFICATION);
    // A high level keeps locks out of the way, since a locked entry would not be tried on.
    profile()->setLevel(50);
    closet->initCloset();
    const int entry = indexOfItem(closet, "rouge_3");
    choose(closet, entry);
    ASSERT_EQ(tried.size(), 1u);
    const int entryColour =
        static_cast<DBCategoryColor*>(closet->getCopyByColorArray()->objectAtIndex(entry))->getColor();
    // The worn colour is packed back into an int to compare it with the catalogue value at the
    // same index.
    EXPECT_EQ(color3BToint444(static_cast<AvatarItem*>(tried[0])->getCurrentColor()), entryColour);
}

TEST_F(ClosetLayerTest, HomeClosetStartsWithTheSelectedDressOffCellWhenNothingIsWorn) {
    // The premise of the test: the selection of index 0 below holds because no eye shadow is worn.
    ASSERT_EQ(profile()->getAvatarItemFromEquipByCategory(kEyeShadow), nullptr);
    auto& dressOff = record(CLOSET_CATEGORY_DRESS_OFF_NOTIFICATION);
    ClosetLayer* closet = openCloset(CLOSET_MODE_INVENTORY, 0, kEyeShadow);
    ASSERT_GT(closet->getDBAvatarItems()->count(), 0u);
    // The dress-off cell is an entry of the same list with a reserved item id, so the real items
    // start at index 1.
    EXPECT_EQ(static_cast<DBAvatarItem*>(closet->getDBAvatarItems()->objectAtIndex(0))->getItemID(), "dressoff");
    EXPECT_EQ(closet->getSelectedIndex(), 0);
    ClosetItemCell* cell = cellAt(closet, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_NE(cell->getIcon()->getImageFile().find("closet/undress_icon.png"), std::string::npos);
    EXPECT_EQ(cell->getPriceTag(), nullptr);

    closet->chooseItem(0);
    // Undressing posts the boxed category id and not an item, since there is no item to name; the
    // selected item id stays empty for the same reason.
    ASSERT_EQ(dressOff.size(), 1u);
    int categoryID = 0;
    auto* boxed = dynamic_cast<Number<int>*>(dressOff[0]);
    ASSERT_NE(boxed, nullptr);
    categoryID = boxed->getValue();
    EXPECT_EQ(categoryID, kEyeShadow);
    EXPECT_TRUE(closet->getSelectedItemID().empty());

    // A category that cannot be undressed has no such cell.
    closet->chooseCategory(kTop);
    ASSERT_GT(closet->getDBAvatarItems()->count(), 0u);
    EXPECT_NE(static_cast<DBAvatarItem*>(closet->getDBAvatarItems()->objectAtIndex(0))->getItemID(), "dressoff");
}

TEST_F(ClosetLayerTest, SwatchRecoloursEveryVisibleItemIconOfACategoryColourCategory) {
    auto& chosen = record(CLOSET_SELECT_COLOR_NOTIFICATION);
    profile()->setLevel(200);
    ClosetLayer* closet = openCloset(CLOSET_MODE_SHOP, 1, kShoes);
    ASSERT_EQ(closet->getColorKind(), ClosetLayer::COLOR_KIND_CATEGORY);
    ASSERT_TRUE(closet->isSwatchRowShown());
    ASSERT_GT(closet->getColorItems()->count(), 2u);
    closet->chooseColor(2);
    const int packed = static_cast<DBCategoryColor*>(closet->getColorItems()->objectAtIndex(2))->getColor();

    ASSERT_EQ(chosen.size(), 1u);
    // The posted object carries the category along with the packed colour, so a listener can tell
    // which part of the outfit to recolour.
    auto* selection = dynamic_cast<SelectColor*>(chosen[0]);
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->getCategoryID(), kShoes);
    EXPECT_EQ(selection->getSelectedColor(), packed);
    EXPECT_EQ(closet->getCurrentColorIndex(), 2);

    int visible = 0;
    for (unsigned int i = 0; i < closet->getDBAvatarItems()->count(); ++i) {
        ClosetItemCell* cell = cellAt(closet, static_cast<int>(i));
        // Rows out of sight have no cell and are skipped. The count after the loop makes sure that
        // at least two cells were really checked.
        if (!cell) continue;
        ++visible;
        // The colour sits in the target colours of the picture inside the icon, not in the icon's
        // own tint, which locking uses.
        auto* picture = dynamic_cast<ColorSpriteExt*>(cell->getIcon()->getChildByTag(AvatarItem::kIconPictureTag));
        ASSERT_NE(picture, nullptr) << "cell " << i;
        ASSERT_FALSE(picture->getTargetColors().empty());
        EXPECT_EQ(color3BToint444(picture->getTargetColors()[0]), packed) << "cell " << i;
    }
    EXPECT_GT(visible, 1);
}

// The ring of the chosen swatch must be whole: centred on the swatch and inside the colour
// table, which clips everything outside its 32-point-high view.
TEST_F(ClosetLayerTest, ChosenSwatchShowsAWholeRingCentredOnIt) {
    ClosetLayer* closet = openCloset(CLOSET_MODE_SHOP, 1, kShoes);
    ASSERT_TRUE(closet->isSwatchRowShown());
    // Table, swatch and ring have different parents, so all are measured in world coordinates
    // before they are compared.
    const qe::Rect table = qhost::SceneInspector::worldRect(closet->getColorTable());
    for (unsigned int chosen : {0u, 1u}) {
        SCOPED_TRACE("swatch " + std::to_string(chosen));
        closet->chooseColor(chosen);
        auto* cell = dynamic_cast<ClosetColorCell*>(closet->getColorTable()->cellAtIndex(chosen));
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(cell->isClickImageShown());
        const qe::Rect swatch = qhost::SceneInspector::worldRect(cell->getSwatch());
        int rings = 0;
        for (qe::Ref* child : *cell->getChildren()) {
            auto* node = static_cast<qe::Node*>(child);
            // Each visible child besides the swatch counts as a ring, so a stray extra node breaks
            // the count of one below.
            if (node == cell->getSwatch() || !node->isVisible()) continue;
            ++rings;
            EXPECT_EQ(node->getImageFile().find("color_select01"), std::string::npos) << "the item cells' frame";
            const qe::Rect ring = qhost::SceneInspector::worldRect(node);
            EXPECT_NEAR(ring.getMidX(), swatch.getMidX(), 0.5f);
            EXPECT_NEAR(ring.getMidY(), swatch.getMidY(), 0.5f);
            // The ring may be somewhat smaller than the swatch but not shrunken: for a swatch 30
            // points wide it must measure at least 24.
            EXPECT_GE(ring.size.width, swatch.size.width * 0.8f);
            // With two opposite corners inside the table, the whole upright rectangle is inside
            // and nothing of the ring is clipped.
            EXPECT_TRUE(table.containsPoint(ring.origin) &&
                        table.containsPoint(qe::Vec2(ring.getMaxX(), ring.getMaxY())))
                << "ring " << ring.origin.x << "," << ring.origin.y << " " << ring.size.width << "x" << ring.size.height
                << " outside the table " << table.origin.x << "," << table.origin.y;
        }
        EXPECT_EQ(rings, 1);
        // The swatch chosen before has lost its ring.
        if (chosen > 0) {
            EXPECT_FALSE(
                dynamic_cast<ClosetColorCell*>(closet->getColorTable()->cellAtIndex(chosen - 1))->isClickImageShown());
        }
    }
}

TEST_F(ClosetLayerTest, DeclinedPurchaseChangesNothingAndHidesTheBuyButtonUntilTheListIsRebuilt) {
    ClosetLayer* closet = openCloset(CLOSET_MODE_SHOP, 1, kTop);
    const int index = indexOfItem(closet, "top_1");
    ASSERT_GE(index, 0);
    ClosetItemCell* cell = choose(closet, index);
    ASSERT_TRUE(cell->isBuyButtonShown());
    cell->buyButtonPressed(nullptr);
    // Pressing the button enters the index in the buy list at once, before the question is
    // answered.
    EXPECT_EQ(closet->getBuyIndexList(), std::vector<int>{index});
    auto* question = dynamic_cast<ConfirmPopup*>(PopupManager::getFront());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getTag(), ClosetLayer::kBuyConfirmTag);
    EXPECT_EQ(question->getPopupType(), CONFIRM_POPUP_TYPE_YES_NO);

    answerFrontPopup(ConfirmPopup::kNoTag);
    // The profile starts with 15000 coins and 100 gems, so these values mean that nothing was
    // charged.
    EXPECT_EQ(profile()->getCoin(), 15000);
    EXPECT_EQ(profile()->getGem(), 100);
    EXPECT_FALSE(profile()->isOwnAvatarItem(closet->getSelectedItem()));

    cell = choose(closet, index);
    // Choosing the row again does not bring the button back after a No. Going to another category
    // and returning builds the list anew, and then it is offered again.
    EXPECT_FALSE(cell->isBuyButtonShown());
    closet->chooseCategory(10);
    closet->chooseCategory(kTop);
    cell = choose(closet, index);
    EXPECT_TRUE(cell->isBuyButtonShown());
}

TEST_F(ClosetLayerTest, ConfirmedCoinPurchaseTakesThePriceEquipsSavesAndAnnounces) {
    auto& status = record("PLAYER_STATUS_UPDATE_NOTIFICATION");
    ClosetLayer* closet = openCloset(CLOSET_MODE_SHOP, 1, kTop);
    const int index = indexOfItem(closet, "top_1");  // 200 coins
    ClosetItemCell* cell = choose(closet, index);
    cell->buyButtonPressed(nullptr);
    answerFrontPopup(ConfirmPopup::kYesTag);

    // 15000 - 200 = 14800, with the gems untouched.
    EXPECT_EQ(profile()->getCoin(), 14800);
    EXPECT_EQ(profile()->getGem(), 100);
    AvatarItem* worn = profile()->getAvatarItemFromEquipByCategory(kTop);
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->getItemID(), "top_1");
    EXPECT_TRUE(profile()->isOwnAvatarItem(worn));
    // Read from storage, so the purchase must have been saved without any further call from the
    // test.
    EXPECT_EQ(storedCoins(), 14800);
    ASSERT_FALSE(status.empty());
    // Only the last posting is examined, since the number of status updates during a purchase is
    // not fixed here.
    EXPECT_EQ(status.back(), profile());
    // The cell is fetched again, because the purchase may have refreshed the table and given the
    // row another cell.
    cell = cellAt(closet, index);
    EXPECT_TRUE(cell->isClickImageShown());
    EXPECT_EQ(cell->getPriceTag(), nullptr);
    EXPECT_FALSE(cell->isBuyButtonShown());
}

TEST_F(ClosetLayerTest, ItemWithAGemPriceIsPaidInGemsAndAShortfallChangesNothing) {
    profile()->setLevel(5);
    ClosetLayer* closet = openCloset(CLOSET_MODE_SHOP, 1, kTop);
    const int index = indexOfItem(closet, "top_5");  // 800 coins and 6 gems
    ASSERT_GE(index, 0);
    ClosetItemCell* cell = choose(closet, index);
    ASSERT_NE(cell->getPriceTag(), nullptr);
    // With both prices set, the gem price is the one shown and charged: 100 - 6 leaves 94 gems and
    // all 15000 coins.
    EXPECT_NE(cell->getPriceTag()->getImageFile().find("price_tag_gem.png"), std::string::npos);
    cell->buyButtonPressed(nullptr);
    answerFrontPopup(ConfirmPopup::kYesTag);
    EXPECT_EQ(profile()->getGem(), 94);
    EXPECT_EQ(profile()->getCoin(), 15000);

    // Five gems left: the next gem item opens the gem shortfall popup and nothing changes.
    profile()->setGem(5);
    closet->chooseCategory(10);
    const int bottom = indexOfItem(closet, "bottom_5");  // 6 gems, level 6
    profile()->setLevel(6);
    closet->initCloset();
    cell = choose(closet, bottom);
    cell->buyButtonPressed(nullptr);
    answerFrontPopup(ConfirmPopup::kYesTag);
    // The shortfall appears only after Yes to the purchase question, so it is the second popup in
    // this sequence.
    auto* shortfall = dynamic_cast<NotEnoughPopup*>(PopupManager::getFront());
    ASSERT_NE(shortfall, nullptr);
    EXPECT_EQ(shortfall->getPopupType(), NOT_ENOUGH_POPUP_TYPE_GEM);
    EXPECT_EQ(profile()->getGem(), 5);
    EXPECT_EQ(profile()->getCoin(), 15000);
    // The starting outfit already has a bottom, so there is a worn item whose id can be compared.
    EXPECT_NE(profile()->getAvatarItemFromEquipByCategory(10)->getItemID(), "bottom_5");
}

TEST_F(ClosetLayerTest, OtherPopupsAndHiddenClosetsLeaveThePurchaseAlone) {
    ClosetLayer* closet = openCloset(CLOSET_MODE_SHOP, 1, kTop);
    choose(closet, indexOfItem(closet, "top_1"));
    // A tag-18 confirmation this closet did not ask is not its answer.
    ConfirmPopup* stranger = ConfirmPopup::createWithType(CONFIRM_POPUP_TYPE_YES_NO);
    // The tag equals that of the closet's own question, but no buy button was pressed. A closet
    // that went by the tag alone would charge 200 coins for the selected top_1.
    stranger->setTag(ClosetLayer::kBuyConfirmTag);
    stranger->show();
    answerFrontPopup(ConfirmPopup::kYesTag);
    EXPECT_EQ(profile()->getCoin(), 15000);

    closet->setVisible(false);
    // The item table has to follow the closet's visibility both ways, when it is hidden and when
    // it is shown again.
    EXPECT_FALSE(closet->getItemTable()->isVisible());
    closet->setVisible(true);
    EXPECT_TRUE(closet->getItemTable()->isVisible());
}

}  // namespace
