#pragma once
#include <string>
#include <vector>

#include "engine/scene/LayerColor.h"
#include "engine/ui/TableView.h"

namespace qe {
class Array;
class Sprite;
}  // namespace qe
class AvatarItem;
class CatTable;
class ColorTable;
class ConfirmPopup;
class DBAvatarItem;
class DBCategory;
class ItemTable;
class ClosetItemCell;

enum CLOSET_MODE : int {
    CLOSET_MODE_SHOP = 0,
    CLOSET_MODE_INVENTORY = 1,
};

// The dressing panel laid over an avatar: categories, the items of the chosen one and colour
// swatches. It never dresses the avatar itself; it tells the hosting screen what the player
// picked through notifications. In a shop it also sells the chosen item for coins or gems.
class ClosetLayer : public qe::LayerColor, public qe::TableViewDataSource, public qe::TableViewDelegate {
public:
    // The tag of the confirmation the closet asks before a purchase.
    static constexpr int kBuyConfirmTag = 18;
    // How the colours of a category are offered.
    enum ColorKind : int {
        COLOR_KIND_COPY = 0,      // every colour of an item is its own list entry, no swatches
        COLOR_KIND_CATEGORY = 1,  // one swatch row for the whole category
        COLOR_KIND_ITEM = 2,      // the swatches are the chosen item's own colours
    };
    // The pseudo-row that takes the category's item off.
    static const char* const kDressOffItemID;

    static ClosetLayer* createWithClosetMode(int mode, int shopID);
    ~ClosetLayer() override;

    bool initWithClosetMode(int mode, int shopID);
    void initCloset();
    void zoomPressed(qe::Ref* sender);
    void confirmPressed(qe::Ref* sender);
    void buyButtonPressed(qe::Ref* object);
    void popupDidDisappear(qe::Ref* object);

    void setVisible(bool visible) override;
    void onEnter() override;
    void onExit() override;

    // Data source and delegate of the three tables.
    qe::TableViewCell* tableCellAtIndex(qe::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(qe::TableView* table) override;
    qe::Size cellSizeForTable(qe::TableView* table) override;
    void tableCellTouched(qe::TableView* table, qe::TableViewCell* cell) override;
    void tableCellHighlight(qe::TableView*, qe::TableViewCell*) override {}
    void tableCellUnhighlight(qe::TableView*, qe::TableViewCell*) override {}
    void tableCellWillRecycle(qe::TableView*, qe::TableViewCell*) override {}
    void scrollViewDidScroll(qe::ScrollView*) override {}
    void scrollViewDidZoom(qe::ScrollView*) override {}

    virtual qe::Array* getDBAvatarItems() const { return dbAvatarItems_; }
    virtual void setDBAvatarItems(qe::Array* items);
    virtual qe::Array* getColorItems() const { return colorItems_; }
    virtual void setColorItems(qe::Array* items);
    virtual qe::Array* getCopyByColorArray() const { return copyByColorArray_; }
    virtual void setCopyByColorArray(qe::Array* colours);
    virtual int getClosetMode() const { return closetMode_; }
    virtual void setClosetMode(int mode) { closetMode_ = mode; }
    virtual int getCurrentCatID() const { return currentCatID_; }
    virtual void setCurrentCatID(int categoryID) { currentCatID_ = categoryID; }
    virtual int getCurrentColorIndex() const { return currentColorIndex_; }
    virtual void setCurrentColorIndex(int index) { currentColorIndex_ = index; }

    int getShopID() const { return shopID_; }
    qe::Array* getCategoryIDs() const { return categoryIDs_; }
    int getColorKind() const { return colorKind_; }
    AvatarItem* getSelectedItem() const { return selectedItem_; }
    const std::string& getSelectedItemID() const { return selectedItemID_; }
    int getSelectedIndex() const { return selectedIndex_; }
    int getEquippedIndex() const { return equippedIndex_; }
    const std::vector<int>& getBuyIndexList() const { return buyIndexList_; }
    bool isZoomed() const { return zoomed_; }
    CatTable* getCatTable() const { return catTable_; }
    ItemTable* getItemTable() const { return itemTable_; }
    ColorTable* getColorTable() const { return colorTable_; }
    bool isSwatchRowShown() const { return swatchRowShown_; }
    // The layer's answers to taps, as the tables deliver them (also what tests and the host's
    // scripts drive).
    void chooseCategory(int categoryID);
    void chooseItem(unsigned int index);
    void chooseColor(unsigned int index);

    std::string getDescription() const override { return "ClosetLayer"; }

private:
    ClosetLayer() = default;
    DBCategory* currentCategory() const;
    DBAvatarItem* itemRowAt(unsigned int index) const;
    // The packed colour of copy-list entry i, or -1 when the entry has none.
    int copyColorFor(unsigned int index) const;
    bool isLockedForPlayer(DBAvatarItem* row) const;
    bool isInBuyList(int index) const;
    void fillItemCell(ClosetItemCell* cell, unsigned int index);
    void drawItemIcon(ClosetItemCell* cell, DBAvatarItem* row, unsigned int index);
    void showSwatchRow(bool shown);
    void buildColorCopyList(DBCategory* category, AvatarItem* equipped);
    void buildItemList(DBCategory* category, AvatarItem* equipped);
    qe::Array* candidateItems(int categoryID) const;
    void completePurchase();

    int closetMode_ = CLOSET_MODE_SHOP;
    int shopID_ = 0;
    qe::Array* categoryIDs_ = nullptr;
    int currentCatID_ = 0;
    qe::Array* dbAvatarItems_ = nullptr;
    qe::Array* colorItems_ = nullptr;
    qe::Array* copyByColorArray_ = nullptr;
    int colorKind_ = COLOR_KIND_CATEGORY;
    int currentColorIndex_ = 0;
    AvatarItem* selectedItem_ = nullptr;
    std::string selectedItemID_;
    int selectedIndex_ = -1;
    int equippedIndex_ = -1;
    std::vector<int> buyIndexList_;
    bool zoomed_ = false;
    bool swatchRowShown_ = false;
    ConfirmPopup* pendingConfirm_ = nullptr;

    CatTable* catTable_ = nullptr;
    ItemTable* itemTable_ = nullptr;
    ColorTable* colorTable_ = nullptr;
    qe::Sprite* swatchRowBackground_ = nullptr;
};
