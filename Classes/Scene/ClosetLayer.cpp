/*
 * Fills three tables with categories, item rows and colour swatches, and turns taps on them into
 * notifications for the hosting screen. Choosing a category rebuilds the lists through initCloset;
 * choosing an item or a colour updates the selection that a purchase later uses. The tables ask
 * this layer for their cells, so the lists, the selected index, the colour index and the colour
 * kind must be up to date before a reload. A purchase runs from the cell's buy notification
 * through a confirmation popup to the payment.
 */
#include "Classes/Scene/ClosetLayer.h"

#include <algorithm>

#include "Classes/ColorSprite/ColorSpace.h"
#include "Classes/Database/DBAvatarItem.h"
#include "Classes/Database/DBCategory.h"
#include "Classes/Database/DBCategoryColor.h"
#include "Classes/Database/DBColor.h"
#include "Classes/Database/DBManager.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/PlayerNotifications.h"
#include "Classes/PlayerProfile.h"
#include "Classes/Popup/BasePopup.h"
#include "Classes/Popup/ConfirmPopup.h"
#include "Classes/Popup/NotEnoughPopup.h"
#include "Classes/ScreenPosition.h"
#include "Classes/Services/TessaraCaller.h"
#include "Classes/SoundManager.h"
#include "Classes/SpriteHelper.h"
#include "Classes/UI/BoxedInteger.h"
#include "Classes/UI/CatTable.h"
#include "Classes/UI/ClosetCatCell.h"
#include "Classes/UI/ClosetColorCell.h"
#include "Classes/UI/ClosetItemCell.h"
#include "Classes/UI/ClosetNotifications.h"
#include "Classes/UI/ColorTable.h"
#include "Classes/UI/ItemTable.h"
#include "Classes/UI/SelectColor.h"
#include "Localization/LocalizedString.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NotificationCenter.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "extensions/JsonHelper/Boolean.h"
#include "extensions/JsonHelper/Number.h"
#include "extensions/TouchesMenu/TouchesMenu.h"

// Rows carrying this ID have no catalogue item behind them, so cell drawing, taps and recolouring
// each test for it before they treat a row as something wearable.
const char* const ClosetLayer::kDressOffItemID = "dressoff";

namespace {
const char* const kClickSound = "sound/sfx/generic_click.mp3";
const qe::Size kCatCellSize(39, 38);
const qe::Size kItemCellSize(75, 98);
const qe::Size kColorCellSize(32, 32);
// The categories worn on the face and upper body: the hosting screen moves the camera closer.
const int kZoomInCategories[] = {1, 2, 3, 5, 6, 7, 8};
// Every category the player's own items can be in, in closet order.
const std::vector<int> kInventoryCategories = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

qe::Sprite* placedSprite(const char* path, const qe::Vec2& position) {
    qe::Sprite* sprite = SpriteHelper::create(path);
    sprite->setPosition(ScreenPosition::minimumBottomLeft() + position);
    return sprite;
}

// Gives -1 for a null row or a row of another type. Callers take a negative value to mean that
// there is no colour to apply or match.
int packedColorOf(qe::Ref* row) {
    auto* colour = dynamic_cast<DBColor*>(row);
    return colour ? colour->getColor() : -1;
}

int levelOfPlayer() { return PlayerProfile::shareInstance()->getLevel(); }
}  // namespace

// Returns null when initialisation fails, after giving up the half-built layer. On success the
// layer is autoreleased, so the caller has to add it to a parent or retain it to keep it.
ClosetLayer* ClosetLayer::createWithClosetMode(int mode, int shopID) {
    auto* layer = new ClosetLayer();
    if (!layer->initWithClosetMode(mode, shopID)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// The observers go first, so that the notification centre no longer holds a pointer to this layer.
// Only the retained fields are released here; the tables and the swatch background were added as
// children and are not owned through their pointers.
ClosetLayer::~ClosetLayer() {
    qe::NotificationCenter::getInstance()->removeObserver(this, CLOSET_ITEM_BUY_PRESSED_NOTIFICATION);
    qe::NotificationCenter::getInstance()->removeObserver(this, POPUP_DID_DISAPPEAR);
    qe::releaseAndNull(categoryIDs_);
    qe::releaseAndNull(dbAvatarItems_);
    qe::releaseAndNull(colorItems_);
    qe::releaseAndNull(copyByColorArray_);
    qe::releaseAndNull(selectedItem_);
    qe::releaseAndNull(pendingConfirm_);
}

bool ClosetLayer::initWithClosetMode(int mode, int shopID) {
    if (!qe::LayerColor::initWithColor(qe::Color4B(0, 0, 0, 0))) return false;

    addChild(placedSprite("closet/closet_catalog_roll.png", qe::Vec2(199, 244)), 0, kInvalidTag);
    addChild(placedSprite("closet/closet_roll_bg.png", qe::Vec2(270, 242)), 0, kInvalidTag);
    swatchRowBackground_ = placedSprite("closet/closet_colour_select_roll.png", qe::Vec2(242, 50));
    addChild(swatchRowBackground_, 0, kInvalidTag);

    const qe::Vec2 origin = ScreenPosition::minimumBottomLeft();
    catTable_ = CatTable::create(this, qe::Size(40, 328));
    itemTable_ = ItemTable::create(this, qe::Size(75, 340));
    colorTable_ = ColorTable::create(this, qe::Size(140, 32));
    // Failing here makes createWithClosetMode return null, so the later methods can use the three
    // tables without checking them.
    if (!catTable_ || !itemTable_ || !colorTable_) return false;
    catTable_->setPosition(origin + qe::Vec2(181, 80));
    catTable_->setVerticalFillOrder(qe::TableViewFillOrder::TOP_DOWN);
    itemTable_->setPosition(origin + qe::Vec2(236, 76));
    itemTable_->setVerticalFillOrder(qe::TableViewFillOrder::TOP_DOWN);
    colorTable_->setPosition(origin + qe::Vec2(176, 33));
    colorTable_->setDirection(qe::ScrollViewDirection::HORIZONTAL);
    // The tables take z orders 1, 2 and 3, above the backgrounds at 0 and below the menu at 4.
    // Their reload here makes no cells, since the layer is not running yet.
    int z = 1;
    for (qe::TableView* table : {static_cast<qe::TableView*>(catTable_), static_cast<qe::TableView*>(itemTable_),
                                 static_cast<qe::TableView*>(colorTable_)}) {
        table->setDelegate(this);
        addChild(table, z++, kInvalidTag);
        table->reloadData();
    }

    auto* confirm =
        qe::MenuItemImage::create("closet/closet_00.png", "closet/closet_01.png", this, &ClosetLayer::confirmPressed);
    confirm->setPosition(origin + qe::Vec2(37, 36));
    // Confirming belongs to the inventory; in a shop an item is taken through its cell's buy
    // button instead.
    confirm->setVisible(mode != CLOSET_MODE_SHOP);
    auto* zoom =
        qe::MenuItemImage::create("closet/btn_zoom00.png", "closet/btn_zoom01.png", this, &ClosetLayer::zoomPressed);
    zoom->setPosition(origin + qe::Vec2(37, 85));
    TouchesMenu* menu = TouchesMenu::create(confirm, zoom);
    menu->setPosition(qe::Vec2(0, 0));
    addChild(menu, 4, kInvalidTag);

    // Mode and shop must be stored before initCloset runs, because candidateItems and the list
    // builders read them to decide which rows to load.
    closetMode_ = mode;
    shopID_ = shopID;
    currentColorIndex_ = 0;
    selectedIndex_ = -1;
    selectedItemID_.clear();

    // A shop lists the categories the catalogue gives for its ID, while the inventory starts from
    // the fixed list of categories above.
    DBManager* catalogue = DBManager::shareInstance();
    qe::Dictionary* categories = mode == CLOSET_MODE_SHOP ? catalogue->loadCategoryByShopID(shopID)
                                                          : catalogue->loadCategoryByArray(kInventoryCategories);
    qe::Array* ids = qe::Array::create();
    for (const auto& entry : *categories) ids->addObject(Number<int>::numberWithValue(static_cast<int>(entry.intKey)));
    qe::assignRetained(categoryIDs_, ids);
    // The closet opens on the first category the dictionary yielded. If that entry can't be read
    // as an integer, currentCatID_ keeps its earlier value.
    int first = 0;
    if (boxedIntegerValue(categoryIDs_->objectAtIndex(0), first)) currentCatID_ = first;

    qe::NotificationCenter* centre = qe::NotificationCenter::getInstance();
    centre->addObserver(this, &ClosetLayer::buyButtonPressed, CLOSET_ITEM_BUY_PRESSED_NOTIFICATION);
    centre->addObserver(this, &ClosetLayer::popupDidDisappear, POPUP_DID_DISAPPEAR);
    // This comes last because it needs the tables, the mode and the current category to be in
    // place.
    initCloset();
    return true;
}

void ClosetLayer::setDBAvatarItems(qe::Array* items) { qe::assignRetained(dbAvatarItems_, items); }
void ClosetLayer::setColorItems(qe::Array* items) { qe::assignRetained(colorItems_, items); }
void ClosetLayer::setCopyByColorArray(qe::Array* colours) { qe::assignRetained(copyByColorArray_, colours); }

DBCategory* ClosetLayer::currentCategory() const {
    return dynamic_cast<DBCategory*>(
        DBManager::shareInstance()->loadCategory()->objectForKey(static_cast<long>(currentCatID_)));
}

// Null when there is no list yet or the entry is not an item row, so callers that can be handed a
// stray index check the result.
DBAvatarItem* ClosetLayer::itemRowAt(unsigned int index) const {
    return dbAvatarItems_ ? dynamic_cast<DBAvatarItem*>(dbAvatarItems_->objectAtIndex(index)) : nullptr;
}

// A shop ID of 0 stands for the category's whole catalogue, and another ID narrows it to that
// shop's stock. Outside shop mode the rows come from what the player has in the inventory.
qe::Array* ClosetLayer::candidateItems(int categoryID) const {
    DBManager* catalogue = DBManager::shareInstance();
    if (closetMode_ == CLOSET_MODE_SHOP)
        return shopID_ != 0 ? catalogue->loadAvatarItemByCategoryIDAndShopID(categoryID, shopID_)
                            : catalogue->loadAvatarItemByCategoryID(categoryID);
    return PlayerProfile::shareInstance()->getDBAvatarItemFromInventoryByCategory(categoryID);
}

// Rebuilds everything that depends on the current category. The selection, the equipped index and
// the buy list hold row positions, which would point at other items once the lists change, so they
// are reset before the new lists are built. The category table is left alone.
void ClosetLayer::initCloset() {
    currentColorIndex_ = 0;
    selectedItemID_.clear();
    qe::releaseAndNull(selectedItem_);
    selectedIndex_ = -1;
    equippedIndex_ = -1;
    buyIndexList_.clear();

    DBCategory* category = currentCategory();
    AvatarItem* equipped = PlayerProfile::shareInstance()->getAvatarItemFromEquipByCategory(currentCatID_);
    // Fresh empty arrays are set first, so a category that is not found, or one without colours,
    // leaves empty lists instead of those of the category shown before.
    setDBAvatarItems(qe::Array::create());
    setColorItems(qe::Array::create());
    setCopyByColorArray(qe::Array::create());
    if (category && category->getIsCopyByColor())
        buildColorCopyList(category, equipped);
    else if (category)
        buildItemList(category, equipped);

    // The take-off row goes in front of the list after the builders have set equippedIndex_, so
    // that index moves by one. A worn item at 2 ends up at 3; with nothing worn, -1 becomes 0 and
    // the take-off row itself is the selected one. The copy list gets no matching entry, which
    // copyColorFor allows for.
    if (closetMode_ == CLOSET_MODE_INVENTORY && category && category->getCanUndress()) {
        DBAvatarItem* dressOff = DBAvatarItem::create();
        dressOff->setItemID(kDressOffItemID);
        dressOff->setCategoryID(currentCatID_);
        dbAvatarItems_->insertObject(dressOff, 0);
        ++equippedIndex_;
    }
    // The inventory opens with the worn item marked, while a shop starts with no selection and
    // keeps -1.
    if (closetMode_ == CLOSET_MODE_INVENTORY) selectedIndex_ = equippedIndex_;

    itemTable_->reloadData();
    colorTable_->reloadData();
    // The take-off row counts as a row here, so an undressable category with swatches still shows
    // them when the player owns nothing in it.
    showSwatchRow(colorKind_ != COLOR_KIND_COPY && !colorItems_->empty() && !dbAvatarItems_->empty());
}

// Every colour of a colour-copy item is its own entry, so copyByColorArray runs parallel to the
// item list: entry i is the colour of item entry i. A shop leaves out each item's colours the
// player already owns of that same item.
void ClosetLayer::buildColorCopyList(DBCategory* category, AvatarItem* equipped) {
    // The kind has to be set before the tables reload, because drawItemIcon chooses its source of
    // colour by it.
    colorKind_ = COLOR_KIND_COPY;
    PlayerProfile* profile = PlayerProfile::shareInstance();
    DBManager* catalogue = DBManager::shareInstance();
    qe::Array* categoryColours = catalogue->loadCategoryColor(category->getCategoryID());
    if (closetMode_ == CLOSET_MODE_SHOP) {
        // Each candidate is paired with each category colour, the same row object being added once
        // per colour. Two items and three colours give six entries; if the player owns one of
        // those pairs, a shop with a non-zero ID lists five.
        qe::Array* candidates = candidateItems(category->getCategoryID());
        for (qe::Ref* object : *candidates) {
            auto* row = dynamic_cast<DBAvatarItem*>(object);
            if (!row) continue;
            for (qe::Ref* colourRow : *categoryColours) {
                bool owned = false;
                // Ownership is only looked up for a non-zero shop ID; with shop 0 the full set of
                // pairs stays listed.
                if (shopID_ != 0)
                    for (qe::Ref* ownedObject : *profile->getOwnAvatarItems()) {
                        auto* item = dynamic_cast<AvatarItem*>(ownedObject);
                        owned = owned || (item && item->getItemID() == row->getItemID() &&
                                          color3BToint444(item->getCurrentColor()) == packedColorOf(colourRow));
                    }
                if (owned) continue;
                // Row and colour are added together or not at all, which is what keeps both lists
                // the same length and in the same order.
                dbAvatarItems_->addObject(row);
                copyByColorArray_->addObject(colourRow);
            }
        }
        return;
    }
    if (closetMode_ != CLOSET_MODE_INVENTORY) return;
    // The rows and the owned items come from two separate profile calls, and the copy list is
    // filled from the second. Entry i describes the same item in both only as long as the two
    // calls return the items in the same order.
    setDBAvatarItems(profile->getDBAvatarItemFromInventoryByCategory(category->getCategoryID()));
    for (qe::Ref* object : *profile->getAvatarItemFromInventoryByCategory(category->getCategoryID())) {
        auto* item = dynamic_cast<AvatarItem*>(object);
        // Colours are compared in packed form, the form packedColorOf returns for the catalogue's
        // rows. An entry that is not an avatar item gets -1.
        const int packed = item ? color3BToint444(item->getCurrentColor()) : -1;
        qe::Ref* match = nullptr;
        for (qe::Ref* colourRow : *categoryColours)
            if (packedColorOf(colourRow) == packed) {
                match = colourRow;
                break;
            }
        // A colour the category no longer lists still keeps the copy list parallel to the items.
        if (!match) {
            DBCategoryColor* ownColour = DBCategoryColor::create();
            ownColour->setColor(packed);
            match = ownColour;
        }
        copyByColorArray_->addObject(match);
    }
    if (!equipped) return;
    // The same item can be listed once per colour, so the ID alone would stop at the first copy.
    // Both ID and colour must match to find the one being worn.
    const int wornColour = color3BToint444(equipped->getCurrentColor());
    for (size_t i = 0; i < copyByColorArray_->count(); ++i) {
        auto* row = itemRowAt(static_cast<unsigned int>(i));
        if (row && row->getItemID() == equipped->getItemID() &&
            packedColorOf(copyByColorArray_->objectAtIndex(i)) == wornColour) {
            equippedIndex_ = static_cast<int>(i);
            break;
        }
    }
}

void ClosetLayer::buildItemList(DBCategory* category, AvatarItem* equipped) {
    const int categoryID = category->getCategoryID();
    DBManager* catalogue = DBManager::shareInstance();
    PlayerProfile* profile = PlayerProfile::shareInstance();
    // Categories with independent colours show the swatches of the chosen item; the others share
    // one row of swatches.
    colorKind_ = category->getIsIndependentColor() ? COLOR_KIND_ITEM : COLOR_KIND_CATEGORY;

    // The candidates are copied into a new array, so that removing owned items below, and
    // inserting the take-off row later, changes this closet's list and not the array that was
    // handed over.
    qe::Array* items = qe::Array::create();
    if (qe::Array* candidates = candidateItems(categoryID)) items->addObjectsFromArray(candidates);
    // Walking from the end keeps the remaining indices valid while rows are removed. With rows 0
    // to 4, removing 3 moves only row 4, which has been checked already. Here an owned item is
    // dropped whatever its colour, since the swatches and not the rows carry the colours.
    if (closetMode_ == CLOSET_MODE_SHOP && shopID_ != 0)
        for (size_t i = items->count(); i-- > 0;) {
            auto* row = dynamic_cast<DBAvatarItem*>(items->objectAtIndex(i));
            bool owned = false;
            for (qe::Ref* ownedObject : *profile->getOwnAvatarItems()) {
                auto* item = dynamic_cast<AvatarItem*>(ownedObject);
                owned = owned || (item && row && item->getItemID() == row->getItemID());
            }
            if (owned) items->removeObjectAtIndex(i);
        }
    setDBAvatarItems(items);

    // This reads the first row through itemRowAt, so the item list must be set before it. Until
    // the player picks something, the swatches are those of the first item; with no item, the
    // empty colour list from initCloset stays.
    if (colorKind_ == COLOR_KIND_ITEM) {
        auto* first = itemRowAt(0);
        if (first) setColorItems(catalogue->loadItemColor(first->getItemID()));
    } else {
        setColorItems(catalogue->loadCategoryColor(categoryID));
    }
    if (closetMode_ != CLOSET_MODE_INVENTORY || !equipped) return;
    for (size_t i = 0; i < dbAvatarItems_->count(); ++i)
        if (itemRowAt(static_cast<unsigned int>(i))->getItemID() == equipped->getItemID()) {
            equippedIndex_ = static_cast<int>(i);
            break;
        }
    // Only a shared swatch row can open on the worn colour. Item swatches belong to the first row
    // at this point, which need not be the worn item, so their index stays 0.
    if (colorKind_ != COLOR_KIND_CATEGORY || equippedIndex_ < 0) return;
    const int wornColour = color3BToint444(equipped->getCurrentColor());
    for (size_t i = 0; i < colorItems_->count(); ++i)
        if (packedColorOf(colorItems_->objectAtIndex(i)) == wornColour) {
            currentColorIndex_ = static_cast<int>(i);
            break;
        }
}

// The wish is remembered apart from what is on screen. If the row is turned on while the closet is
// hidden, the table stays hidden but swatchRowShown_ is true, and the next setVisible(true) brings
// it up.
void ClosetLayer::showSwatchRow(bool shown) {
    swatchRowShown_ = shown;
    swatchRowBackground_->setVisible(shown);
    colorTable_->setVisible(shown && isVisible());
}

void ClosetLayer::setVisible(bool visible) {
    qe::LayerColor::setVisible(visible);
    // The tables take touches on their own, so a hidden closet must hide them too.
    if (catTable_) catTable_->setVisible(visible);
    if (itemTable_) itemTable_->setVisible(visible);
    if (colorTable_) colorTable_->setVisible(visible && swatchRowShown_);
}

// Reloads made before the layer was running got a count of 0 from numberOfCellsInTableView, so
// this is where the tables first receive their cells.
void ClosetLayer::onEnter() {
    qe::LayerColor::onEnter();
    catTable_->reloadData();
    itemTable_->reloadData();
    colorTable_->reloadData();
}

void ClosetLayer::onExit() {
    qe::LayerColor::onExit();
    // The textures are dropped after the base class has handled the exit; those still in use
    // elsewhere stay cached.
    qe::TextureCache::getInstance().removeUnusedTextures();
}

unsigned int ClosetLayer::numberOfCellsInTableView(qe::TableView* table) {
    // Cells load pictures: none are made before the closet is on screen.
    if (!isRunning()) return 0;
    qe::Array* entries = nullptr;
    if (table == catTable_) entries = categoryIDs_;
    if (table == itemTable_) entries = dbAvatarItems_;
    if (table == colorTable_) entries = colorItems_;
    return entries ? static_cast<unsigned int>(entries->count()) : 0;
}

qe::Size ClosetLayer::cellSizeForTable(qe::TableView* table) {
    if (table == catTable_) return kCatCellSize;
    if (table == colorTable_) return kColorCellSize;
    return kItemCellSize;
}

template <class Cell>
static Cell* reusedOrNewCell(qe::TableView* table) {
    // A cell waiting for reuse may be missing or of another type. In both cases the cast gives
    // null and a new cell is made.
    if (auto* cell = dynamic_cast<Cell*>(table->dequeueCell())) return cell;
    return Cell::create();
}

qe::TableViewCell* ClosetLayer::tableCellAtIndex(qe::TableView* table, unsigned int idx) {
    if (table == catTable_) {
        auto* cell = reusedOrNewCell<ClosetCatCell>(table);
        // The ID stays 0 if the entry can't be read as an integer, and the name is then looked up
        // for 0.
        int categoryID = 0;
        boxedIntegerValue(categoryIDs_->objectAtIndex(idx), categoryID);
        cell->initWithCategoryName(DBManager::shareInstance()->getCategoryNameByID(categoryID), categoryID);
        if (categoryID == currentCatID_) cell->setCellHighlight();
        return cell;
    }
    if (table == colorTable_) {
        auto* cell = reusedOrNewCell<ClosetColorCell>(table);
        if (!cell) return nullptr;
        cell->setColor(packedColorOf(colorItems_->objectAtIndex(idx)));
        if (static_cast<int>(idx) == currentColorIndex_)
            cell->setClickImage();
        else
            cell->setNoClickImage();
        return cell;
    }
    auto* cell = reusedOrNewCell<ClosetItemCell>(table);
    if (cell) fillItemCell(cell, idx);
    return cell;
}

// Translates a table row into a copy-list entry. When the take-off row is present the list is one
// shorter than the table, so row 3 reads entry 2 and row 0 has no colour; otherwise row 3 reads
// entry 3.
int ClosetLayer::copyColorFor(unsigned int index) const {
    DBCategory* category = currentCategory();
    const bool dressOffFirst = closetMode_ == CLOSET_MODE_INVENTORY && category && category->getCanUndress();
    if (dressOffFirst && index == 0) return -1;
    return packedColorOf(copyByColorArray_->objectAtIndex(dressOffFirst ? index - 1 : index));
}

// Reaching the required level is enough: with a requirement of 5, a player at level 5 may have the
// item and one at level 4 may not.
bool ClosetLayer::isLockedForPlayer(DBAvatarItem* row) const { return levelOfPlayer() < row->getRequireLevel(); }

bool ClosetLayer::isInBuyList(int index) const {
    return std::find(buyIndexList_.begin(), buyIndexList_.end(), index) != buyIndexList_.end();
}

// The colour comes from the chosen swatch for a shared row, from the item's first own colour for
// independent ones, and from the parallel copy list otherwise. A negative result draws the picture
// without a colour.
void ClosetLayer::drawItemIcon(ClosetItemCell* cell, DBAvatarItem* row, unsigned int index) {
    const std::string categoryName = DBManager::shareInstance()->getCategoryNameByID(row->getCategoryID());
    int packed = -1;
    if (colorKind_ == COLOR_KIND_CATEGORY) {
        packed = packedColorOf(colorItems_->objectAtIndex(static_cast<size_t>(currentColorIndex_)));
    } else if (colorKind_ == COLOR_KIND_ITEM) {
        packed = packedColorOf(DBManager::shareInstance()->loadItemColor(row->getItemID())->objectAtIndex(0));
    } else {
        packed = copyColorFor(index);
    }
    if (packed < 0)
        cell->setItemSprite(row->getItemID(), categoryName, false);
    else
        cell->setItemSprite(row->getItemID(), categoryName, int444ToColor3B(packed), false);
}

void ClosetLayer::fillItemCell(ClosetItemCell* cell, unsigned int index) {
    DBAvatarItem* row = itemRowAt(index);
    if (!row) return;
    // Cells are reused while scrolling, so marks left by the previous row are cleared before the
    // new ones are set. A mark added to this method needs its own reset here.
    cell->setNoLockImage();
    cell->setNoClickImage();
    cell->setNoBuyButton();
    cell->setNoPrice();
    if (row->getItemID() == kDressOffItemID) {
        cell->setDressOffSprite();
        return;
    }
    drawItemIcon(cell, row, index);
    const int i = static_cast<int>(index);
    if (closetMode_ == CLOSET_MODE_SHOP) {
        // A locked row shows the level it needs in place of a price, and returning here also keeps
        // the buy button and the highlight off it.
        if (isLockedForPlayer(row)) {
            cell->setLockImage(row->getRequireLevel());
            return;
        }
        // A gem price wins when both are set: 5 gems and 100 coins is shown as 5 gems.
        // completePurchase chooses the currency by the same test, so the two must change together.
        if (row->getRequireGem() > 0)
            cell->setPrice(true, row->getRequireGem());
        else
            cell->setPrice(false, row->getRequireCoin());
        if (i == selectedIndex_ && shopID_ != 0 && !isInBuyList(i)) cell->setBuyButton();
        // In a shop the highlight marks the last entry of the buy list, not the tapped row, which
        // gets the buy button.
        if (!buyIndexList_.empty() && buyIndexList_.back() == i) cell->setClickImage();
    } else if (closetMode_ == CLOSET_MODE_INVENTORY) {
        if (i == selectedIndex_) cell->setClickImage();
    }
}

void ClosetLayer::tableCellTouched(qe::TableView* table, qe::TableViewCell* cell) {
    if (table == catTable_) {
        if (auto* catCell = dynamic_cast<ClosetCatCell*>(cell)) chooseCategory(catCell->getCategoryID());
    } else if (table == itemTable_) {
        chooseItem(cell->getIdx());
    } else if (table == colorTable_) {
        chooseColor(cell->getIdx());
    }
}

void ClosetLayer::chooseCategory(int categoryID) {
    currentCatID_ = categoryID;
    // The lists are rebuilt before the notifications go out, so a listener that asks this layer
    // about its items sees the new category.
    initCloset();
    qe::NotificationCenter* centre = qe::NotificationCenter::getInstance();
    Number<int>* boxed = Number<int>::numberWithValue(categoryID);
    centre->postNotification(CLOSET_CATEGORY_SELECTED_NOTIFICATION, boxed);
    const bool zoomIn = std::find(std::begin(kZoomInCategories), std::end(kZoomInCategories), categoryID) !=
                        std::end(kZoomInCategories);
    centre->postNotification(
        zoomIn ? CLOSET_CATEGORY_SHOULD_ZOOM_IN_NOTIFICATION : CLOSET_CATEGORY_SHOULD_ZOOM_OUT_NOTIFICATION, boxed);
    // By now the item rows of the previous category have been replaced, so pictures that only they
    // used can leave the cache.
    qe::TextureCache::getInstance().removeUnusedTextures();
}

void ClosetLayer::chooseItem(unsigned int index) {
    DBAvatarItem* row = itemRowAt(index);
    if (!row) return;
    // The earlier cell may be scrolled away, in which case there is nothing to clear: fillItemCell
    // draws the marks from selectedIndex_ when the row comes back.
    if (selectedIndex_ != -1)
        if (auto* previous =
                dynamic_cast<ClosetItemCell*>(itemTable_->cellAtIndex(static_cast<unsigned int>(selectedIndex_)))) {
            previous->setNoBuyButton();
            previous->setNoClickImage();
        }
    auto* cell = dynamic_cast<ClosetItemCell*>(itemTable_->cellAtIndex(index));
    const int i = static_cast<int>(index);
    qe::NotificationCenter* centre = qe::NotificationCenter::getInstance();

    // Taking an item off names only the category. Clearing the selected ID means that the next tap
    // on an item with its own colours reloads its swatches, even if it is the same item as before.
    if (row->getItemID() == kDressOffItemID) {
        selectedItemID_.clear();
        centre->postNotification(CLOSET_CATEGORY_DRESS_OFF_NOTIFICATION, Number<int>::numberWithValue(currentCatID_));
        selectedIndex_ = i;
        return;
    }
    // Must run before selectedItemID_ is overwritten below. A different item starts at its first
    // colour, since an index into the old swatches has no meaning for it; tapping the same item
    // again keeps the colour chosen so far.
    if (colorKind_ == COLOR_KIND_ITEM && row->getItemID() != selectedItemID_) {
        currentColorIndex_ = 0;
        setColorItems(DBManager::shareInstance()->loadItemColor(row->getItemID()));
        showSwatchRow(!colorItems_->empty());
        colorTable_->reloadData();
    }
    selectedItemID_ = row->getItemID();
    AvatarItem* item = AvatarItem::createWithItemID(row->getItemID());
    // For copy categories the colour belongs to the tapped entry, so it is set directly. In the
    // other kinds it is the position of the current swatch.
    if (item && item->gethasColor()) {
        if (colorKind_ == COLOR_KIND_COPY) {
            const int packed = copyColorFor(index);
            if (packed >= 0) item->setCurrentColor(int444ToColor3B(packed));
        } else {
            item->setCurrentColorByIndex(static_cast<size_t>(currentColorIndex_));
        }
    }
    // This is the object completePurchase pays for and equips. It is replaced even when the new
    // item is null, and a purchase then stops at its first check.
    qe::assignRetained(selectedItem_, item);

    const bool locked = isLockedForPlayer(row);
    if (closetMode_ == CLOSET_MODE_SHOP || closetMode_ == CLOSET_MODE_INVENTORY) {
        // A locked item in a shop with a non-zero ID is not announced, so the host is not told to
        // show it. With shop 0 it is announced at any level, but gets no buy button.
        const bool offered = closetMode_ == CLOSET_MODE_INVENTORY || shopID_ == 0 || !locked;
        if (item && offered) centre->postNotification(CLOSET_AVATAR_ITEM_SELECTED_NOTIFICATION, item);
        if (cell) {
            const bool noBuy = closetMode_ == CLOSET_MODE_INVENTORY || shopID_ == 0 || locked || isInBuyList(i);
            if (noBuy)
                cell->setNoBuyButton();
            else
                cell->setBuyButton();
            if (closetMode_ == CLOSET_MODE_INVENTORY) cell->setClickImage();
        }
    } else if (cell) {
        cell->setNoBuyButton();
    }
    // Set only after the previous cell was cleared through the old value at the top.
    selectedIndex_ = i;
}

void ClosetLayer::chooseColor(unsigned int index) {
    if (!colorItems_ || index >= colorItems_->count()) return;
    // The old swatch is unmarked before the new one is marked. In the other order, tapping the
    // current swatch again would leave it without its mark.
    if (auto* previous =
            dynamic_cast<ClosetColorCell*>(colorTable_->cellAtIndex(static_cast<unsigned int>(currentColorIndex_))))
        previous->setNoClickImage();
    if (auto* chosen = dynamic_cast<ClosetColorCell*>(colorTable_->cellAtIndex(index))) chosen->setClickImage();
    currentColorIndex_ = static_cast<int>(index);
    const int packed = packedColorOf(colorItems_->objectAtIndex(index));
    // The item the player would buy is the one in the colour now shown.
    if (selectedItem_ && selectedItem_->gethasColor()) selectedItem_->setCurrentColorByIndex(index);
    qe::NotificationCenter::getInstance()->postNotification(CLOSET_SELECT_COLOR_NOTIFICATION,
                                                            SelectColor::create(currentCatID_, packed));
    // Each copy entry is drawn in its own colour, so one swatch colour must not be spread over the
    // rows.
    if (colorKind_ == COLOR_KIND_COPY) return;
    const std::string categoryName = DBManager::shareInstance()->getCategoryNameByID(currentCatID_);
    // Only cells the table currently has are recoloured. With a shared swatch row, rows that
    // scroll in later pick up the same colour from currentColorIndex_ in drawItemIcon. For
    // independent colours only rows of the chosen item change.
    for (unsigned int i = 0; i < dbAvatarItems_->count(); ++i) {
        auto* cell = dynamic_cast<ClosetItemCell*>(itemTable_->cellAtIndex(i));
        DBAvatarItem* row = itemRowAt(i);
        if (!cell || row->getItemID() == kDressOffItemID) continue;
        if (colorKind_ == COLOR_KIND_ITEM && row->getItemID() != selectedItemID_) continue;
        cell->setItemSprite(row->getItemID(), categoryName, int444ToColor3B(packed), false);
    }
}

void ClosetLayer::zoomPressed(qe::Ref*) {
    SoundManager::getInstance()->playEffect(kClickSound);
    // The flag is flipped before posting, so listeners receive the new state: the first press
    // sends true, the second false.
    zoomed_ = !zoomed_;
    qe::NotificationCenter::getInstance()->postNotification(CLOSET_LAYER_ZOOM_PRESSED_NOTIFICATION,
                                                            Boolean::createWithBool(zoomed_));
}

void ClosetLayer::confirmPressed(qe::Ref*) {
    SoundManager::getInstance()->playEffect(kClickSound);
    // The layer passes itself along, so the listener can read the chosen item and mode from it.
    qe::NotificationCenter::getInstance()->postNotification(CLOSET_LAYER_CONFIRM_PRESSED_NOTIFICATION, this);
}

void ClosetLayer::buyButtonPressed(qe::Ref* object) {
    auto* cell = dynamic_cast<ClosetItemCell*>(object);
    // Only this closet's own cells buy through it.
    if (!cell || cell->getParent() == nullptr || itemTable_->cellAtIndex(cell->getIdx()) != cell) return;
    buyIndexList_.push_back(static_cast<int>(cell->getIdx()));
    ConfirmPopup* popup = ConfirmPopup::createWithType(CONFIRM_POPUP_TYPE_YES_NO);
    if (!popup) return;
    popup->setTag(kBuyConfirmTag);
    popup->setString(LocalizedString("buy_confirm_text"));
    // The popup is kept so that popupDidDisappear can tell this closet's question from another
    // popup with the same tag.
    qe::assignRetained(pendingConfirm_, popup);
    popup->show();
}

void ClosetLayer::popupDidDisappear(qe::Ref* object) {
    auto* popup = dynamic_cast<ConfirmPopup*>(object);
    // The notification is not tied to one popup, so type, tag and identity are all checked before
    // an answer counts as consent to buy.
    if (!popup || popup->getTag() != kBuyConfirmTag || popup != pendingConfirm_) return;
    // The popup framework still uses the popup after this notification: let it go at the end of
    // the frame, not now.
    pendingConfirm_->autorelease();
    // The reference taken when the popup was shown now belongs to the autorelease pool. The local
    // pointer therefore stays usable for reading the pressed button below.
    pendingConfirm_ = nullptr;
    if (popup->getPressedTag() != ConfirmPopup::kYesTag) return;
    completePurchase();
}

void ClosetLayer::completePurchase() {
    // The item bought is the one currently selected, in its current colour, so a missing selection
    // ends the purchase before any money moves.
    if (!selectedItem_ || !selectedItem_->getDBAvatarItem()) return;
    DBAvatarItem* row = selectedItem_->getDBAvatarItem();
    const bool inGems = row->getRequireGem() > 0;
    const int price = inGems ? row->getRequireGem() : row->getRequireCoin();
    // A row with no gem price and a coin price below 1 has no price at all, and it is not handed
    // out for free.
    if (!inGems && price < 1) return;

    PlayerProfile* profile = PlayerProfile::shareInstance();
    const int balance = inGems ? profile->getGem() : profile->getCoin();
    // A balance equal to the price is enough and leaves 0. With too little, the matching popup
    // appears and the profile stays unchanged.
    if (balance < price) {
        if (NotEnoughPopup* shortfall =
                NotEnoughPopup::createWithType(inGems ? NOT_ENOUGH_POPUP_TYPE_GEM : NOT_ENOUGH_POPUP_TYPE_COIN))
            shortfall->show();
        return;
    }
    // Payment, equipping and unlocking are all applied before the single save, so the stored
    // profile holds the cost and the item together.
    if (inGems)
        profile->setGem(balance - price);
    else
        profile->setCoin(balance - price);
    profile->equipAvatarItem(selectedItem_);
    profile->unlockAvatarItem(selectedItem_);
    profile->saveChanges();

    // Moves the highlight from the purchase before to this one. With a buy list of 2 and 5, row 2
    // loses its mark and row 5 gets it, along with losing its price and buy button. Cells that are
    // scrolled away are skipped.
    if (buyIndexList_.size() > 1)
        if (auto* before = dynamic_cast<ClosetItemCell*>(
                itemTable_->cellAtIndex(static_cast<unsigned int>(buyIndexList_[buyIndexList_.size() - 2]))))
            before->setNoClickImage();
    if (!buyIndexList_.empty())
        if (auto* bought = dynamic_cast<ClosetItemCell*>(
                itemTable_->cellAtIndex(static_cast<unsigned int>(buyIndexList_.back())))) {
            bought->setClickImage();
            bought->setNoPrice();
            bought->setNoBuyButton();
        }
    // Posted after the save, so listeners that redraw the balance read the amounts left after the
    // purchase.
    qe::NotificationCenter::getInstance()->postNotification(PLAYER_STATUS_UPDATE_NOTIFICATION, profile);
    qe::Dictionary* params = qe::Dictionary::create();
    params->setObject(qe::String::create(selectedItem_->getItemID()), "item");
    TessaraCaller::reportTessaraAppEvent("purchase_item_event", params);
}
