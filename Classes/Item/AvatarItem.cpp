/*
 * Makes wearable items as private copies of shared prototypes and draws their icons.
 * loadAllAvatarItem() fills one file-wide dictionary, and createWithItemID() looks an id up there
 * and copies the hit through initWithItem(), so loading has to come first. A copy has its own
 * colour state and parts array but points at the same catalogue row as its prototype. Icons are
 * drawn from a category name, an id and colours, and need the prototypes only for the rarity
 * stars.
 */
#include "Classes/Item/AvatarItem.h"

#include "Classes/ColorSprite/ColorSpace.h"
#include "Classes/ColorSprite/ColorSpriteExt.h"
#include "Classes/Database/DBAvatarItem.h"
#include "Classes/Database/DBCategory.h"
#include "Classes/Database/DBManager.h"
#include "Classes/Item/AvatarItemCatalogue.h"
#include "Classes/Item/AvatarItemParts.h"
#include "Classes/SpriteHelper.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/SoftAssert.h"
#include "engine/base/String.h"
#include "engine/scene/Sprite.h"

namespace {

// Item id -> prototype, built once at start-up.
qe::Dictionary* itemDictionary = nullptr;

const char* const kMultiPartCategories[] = {"hair",      "eye_shape", "body",  "top",  "bottom",
                                            "one_piece", "leggings",  "shoes", "wings"};

}  // namespace

// The parts array is retained here and released in the destructor, so it exists for the item's
// whole life and addParts() needs no null check on it.
AvatarItem::AvatarItem() : Item(GAME_ITEM_TYPE_AVATAR), parts_(qe::Array::create()) { parts_->retain(); }

AvatarItem::~AvatarItem() {
    qe::releaseAndNull(dbAvatarItem_);
    qe::releaseAndNull(parts_);
}

AvatarItem* AvatarItem::create() {
    auto* item = new AvatarItem();
    item->autorelease();
    return item;
}

void AvatarItem::setDBAvatarItem(DBAvatarItem* row) { qe::assignRetained(dbAvatarItem_, row); }

void AvatarItem::loadAllAvatarItem() {
    if (itemDictionary) return;
    // The dictionary comes back autoreleased; without the retain below it would go with the pool
    // and leave this pointer dangling. purgeAllAvatarItem() gives that reference back and nulls
    // the pointer, which is what lets a later load run again.
    itemDictionary = createItemDictionary(DBManager::shareInstance());
    itemDictionary->retain();
}

qe::Dictionary* AvatarItem::createItemDictionary(DBManager* catalogue) {
    return AvatarItemCatalogue::createPrototypes(catalogue);
}

void AvatarItem::purgeAllAvatarItem() { qe::releaseAndNull(itemDictionary); }

AvatarItem* AvatarItem::createWithItemID(const std::string& itemID) {
    if (!QE_SOFT_ASSERT(itemDictionary)) return nullptr;
    auto* prototype = qe::as<AvatarItem>(itemDictionary->objectForKey(itemID));
    if (!QE_SOFT_ASSERT(prototype)) return nullptr;
    AvatarItem* item = create();
    item->initWithItem(prototype);
    return item;
}

bool AvatarItem::hasItemID(const std::string& itemID) {
    // Items not loaded yet answer false here, where createWithItemID() would raise the assertion.
    return itemDictionary && qe::as<AvatarItem>(itemDictionary->objectForKey(itemID));
}

bool AvatarItem::initWithItem(const AvatarItem* other) {
    if (!other) return false;
    setItemID(other->getItemID());
    setDBAvatarItem(other->dbAvatarItem_);
    hasColor_ = other->hasColor_;
    currentColor_ = other->currentColor_;
    colorMethod_ = other->colorMethod_;
    // Parts are appended, while the other fields are overwritten, so the target should be a fresh
    // item, as in createWithItemID(); one that already had parts would keep them as well.
    parts_->addObjectsFromArray(other->parts_);
    colorList = other->colorList;
    return true;
}

void AvatarItem::setCurrentColorByIndex(size_t index) {
    // An index past the end, which includes any index into an empty list, leaves the current
    // colour as it was.
    if (!QE_SOFT_ASSERT(index < colorList.size())) return;
    currentColor_ = colorList[index];
}

void AvatarItem::addParts(AvatarItemParts* part) {
    if (part) parts_->addObject(part);
}

bool AvatarItem::isMultiParts(const std::string& categoryName) {
    for (const char* name : kMultiPartCategories) {
        if (categoryName == name) return true;
    }
    return false;
}

bool AvatarItem::isItemIdentical(const AvatarItem* a, const AvatarItem* b) {
    // Null is identical to nothing, not even to another null.
    if (!a || !b) return false;
    if (a->getItemID() != b->getItemID()) return false;
    // Only the first item's row is consulted, since equal ids have been established by now;
    // without a row the id alone decides.
    if (!a->dbAvatarItem_) return true;
    auto* category = qe::as<DBCategory>(
        DBManager::shareInstance()->loadCategory()->objectForKey(long(a->dbAvatarItem_->getCategoryID())));
    if (!category || !category->getIsCopyByColor()) return true;
    // Compared in the converted form, so two colours that color3BToInt444() maps to the same
    // number count as one.
    return color3BToint444(a->currentColor_) == color3BToint444(b->currentColor_);
}

qe::Node* AvatarItem::getItemIconNode(bool showRarity) {
    // An item without colour passes an empty list, which selects the plain picture in the static
    // overload, whatever currentColor_ holds.
    std::vector<qe::Color3B> colours;
    if (hasColor_) colours.push_back(currentColor_);
    const int categoryID = dbAvatarItem_ ? dbAvatarItem_->getCategoryID() : 0;
    return getItemIconNode(DBManager::shareInstance()->getCategoryNameByID(categoryID), getItemID(), colours,
                           showRarity);
}

qe::Node* AvatarItem::getItemIconNode(const std::string& categoryName, const std::string& itemID,
                                      const std::vector<qe::Color3B>& colours, bool showRarity) {
    auto iconPath = [&](const std::string& name, const char* suffix) {
        return qe::stringWithFormat("avatar/female/items_icon/%s/icon_%s%s.png", categoryName.c_str(), name.c_str(),
                                    suffix);
    };
    qe::Sprite* base = SpriteHelper::create(iconPath(categoryName, ""));
    const std::string picturePath = iconPath(itemID, "");
    qe::Sprite* picture = nullptr;
    if (!colours.empty()) {
        picture =
            ColorSpriteExt::createWithFileAndColor(picturePath, iconPath(itemID, "_mask"), colours, GRAYSCALE_PLTE);
    }
    // Uncoloured, or a picture that could not be recoloured: shown as drawn (or reported missing).
    if (!picture) picture = SpriteHelper::create(picturePath);
    // Anchored at its lower left corner, the picture lines up with the frame's origin instead of
    // being centred on it.
    picture->setAnchorPoint(qe::Vec2(0, 0));
    picture->setTag(kIconPictureTag);
    base->addChild(picture);
    if (showRarity) {
        // Only the id is known here, so a temporary copy is made to reach the catalogue row that
        // holds the rarity. An unknown id or a missing row gives an icon without stars.
        AvatarItem* copy = createWithItemID(itemID);
        if (copy && copy->getDBAvatarItem()) addRarityStars(base, copy->getDBAvatarItem()->getRarity());
    }
    return base;
}
