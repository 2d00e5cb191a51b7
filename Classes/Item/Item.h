#pragma once
#include <string>

#include "engine/base/Ref.h"

namespace qe {
class Node;
}

enum GAME_ITEM_TYPE : int {
    GAME_ITEM_TYPE_CURRENCY = 0,
    GAME_ITEM_TYPE_AVATAR = 1,
};

// Everything the player can own, wear or receive: an avatar item or an amount of currency.
class Item : public qe::Ref {
public:
    virtual const std::string& getItemID() const { return itemID_; }
    virtual void setItemID(const std::string& itemID) { itemID_ = itemID; }
    // The small picture lists, rewards and the gacha show; autoreleased.
    virtual qe::Node* getItemIconNode(bool showRarity) = 0;
    virtual GAME_ITEM_TYPE getItemType() const { return itemType_; }
    virtual void setItemType(GAME_ITEM_TYPE type) { itemType_ = type; }

protected:
    explicit Item(GAME_ITEM_TYPE type) : itemType_(type) {}
    // Rarity stars along the icon's top edge, one to three; any other count adds none.
    static void addRarityStars(qe::Node* base, int rarity);

private:
    std::string itemID_;
    GAME_ITEM_TYPE itemType_;
};
