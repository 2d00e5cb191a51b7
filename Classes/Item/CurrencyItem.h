#pragma once
#include <string>

#include "Classes/Item/Item.h"

class DBCurrencyItem;

enum CURRENCY_TYPE : int {
    CURRENCY_TYPE_COIN = 0,
    CURRENCY_TYPE_GEM = 1,
};

// An amount of coins or gems, as a gacha prize or a reward.
class CurrencyItem : public Item {
public:
    // The catalogue pack stored under the id; its currency follows the id's "coin" or "gem"
    // prefix. Null, with the assertion box, for an unknown id or one with neither prefix.
    static CurrencyItem* createWithItemID(const std::string& itemID);
    // Whether createWithItemID(itemID) would answer a pack, asked without the assertion box.
    static bool hasItemID(const std::string& itemID);
    // A pack made up on the spot (not in the catalogue), with an empty id.
    static CurrencyItem* createWithValue(int quantity, int rarity, CURRENCY_TYPE type);

    ~CurrencyItem() override;

    qe::Node* getItemIconNode(bool showRarity) override;

    virtual DBCurrencyItem* getDBCurrencyItem() const { return dbCurrencyItem_; }
    virtual void setDBCurrencyItem(DBCurrencyItem* row);
    virtual CURRENCY_TYPE getCurrencyType() const { return currencyType_; }
    virtual void setCurrencyType(CURRENCY_TYPE type) { currencyType_ = type; }

private:
    CurrencyItem() : Item(GAME_ITEM_TYPE_CURRENCY) {}
    static CurrencyItem* createWithRow(DBCurrencyItem* row, CURRENCY_TYPE type);

    DBCurrencyItem* dbCurrencyItem_ = nullptr;
    CURRENCY_TYPE currencyType_ = CURRENCY_TYPE_COIN;
};
