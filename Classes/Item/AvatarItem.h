#pragma once
#include <string>
#include <vector>

#include "Classes/Item/Item.h"
#include "engine/base/Types.h"

namespace qe {
class Array;
class Dictionary;
}  // namespace qe

class AvatarItemParts;
class DBAvatarItem;
class DBManager;

// A wearable catalogue item with its colour state and skeleton parts. One prototype per catalogue
// item is built at start-up; everything else in the game holds a private copy of a prototype,
// so each copy may carry its own colour.
class AvatarItem : public Item {
public:
    // Builds the item dictionary from the whole catalogue unless it exists already.
    static void loadAllAvatarItem();
    // Every catalogue item as a prototype by item id, in catalogue order (a later row with the same
    // id replaces an earlier one): the whole work of loadAllAvatarItem(), read in one transaction
    // (AvatarItemCatalogue). Autoreleased.
    static qe::Dictionary* createItemDictionary(DBManager* catalogue);
    // Forgets the prototypes, so the next loadAllAvatarItem() reads the catalogue again.
    static void purgeAllAvatarItem();
    // A new autoreleased copy of the prototype; null, with the assertion box, when the items were
    // not loaded or the id is unknown.
    static AvatarItem* createWithItemID(const std::string& itemID);
    // Whether createWithItemID(itemID) would answer an item; asks without the assertion box, for
    // callers that check catalogue references before they use them.
    static bool hasItemID(const std::string& itemID);
    static AvatarItem* create();

    // True for the categories whose parts sit in a sub id folder.
    static bool isMultiParts(const std::string& categoryName);
    // Copy-by-colour categories tell items apart by id and current colour, others by id alone.
    static bool isItemIdentical(const AvatarItem* a, const AvatarItem* b);
    // Tag of the item picture inside its icon.
    static constexpr int kIconPictureTag = 1;
    // The icon of any item in the given colours (none: the plain picture): the category's frame,
    // the item's picture on it and, when asked, the item's rarity stars. Autoreleased.
    static qe::Node* getItemIconNode(const std::string& categoryName, const std::string& itemID,
                                     const std::vector<qe::Color3B>& colours, bool showRarity);

    ~AvatarItem() override;

    // Copies `other`: same id, row, colour state and colour list; the part objects are shared.
    bool initWithItem(const AvatarItem* other);
    void setCurrentColorByIndex(size_t index);
    void addParts(AvatarItemParts* part);
    qe::Array* getParts() const { return parts_; }

    qe::Node* getItemIconNode(bool showRarity) override;

    virtual DBAvatarItem* getDBAvatarItem() const { return dbAvatarItem_; }
    virtual void setDBAvatarItem(DBAvatarItem* row);
    virtual bool gethasColor() const { return hasColor_; }
    virtual void sethasColor(bool hasColor) { hasColor_ = hasColor; }
    virtual const qe::Color3B& getCurrentColor() const { return currentColor_; }
    virtual void setCurrentColor(const qe::Color3B& colour) { currentColor_ = colour; }
    virtual int getColorMethod() const { return colorMethod_; }
    virtual void setColorMethod(int method) { colorMethod_ = method; }

    // The colours the item may take, read by the closet.
    std::vector<qe::Color3B> colorList;

private:
    AvatarItem();

    DBAvatarItem* dbAvatarItem_ = nullptr;
    bool hasColor_ = false;
    qe::Color3B currentColor_;
    int colorMethod_ = 0;
    qe::Array* parts_;
};
