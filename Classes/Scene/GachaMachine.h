#pragma once
#include <string>
#include <unordered_map>
#include <vector>

namespace qe {
class Array;
}
class DBGachaItem;
class Item;
class CurrencyItem;
class PlayerProfile;

// The rules of a gacha machine, apart from how the screen shows them: its contents as the
// catalogue lists them, checked once; the shuffle before each spin; the draw by rarity; the
// currency pack that replaces an item the player owns already.
//
// Draws take their numbers from the C library's generator (std::rand), which the host seeds, so a
// seeded run draws the same prizes; the shuffle takes them from the 48-bit generator seeded with
// the wall clock's second. The two streams are apart, so the shuffle never moves the draws.
class GachaMachine {
public:
    static constexpr int kPrice = 100;  // gems per spin
    static constexpr int kRarest = 3, kRare = 2, kCommon = 1;

    // Over the machine's rows (DBGachaItem, retained). Rows that name an unknown item type, or an
    // item or pack the catalogue lacks, are kept out of the contents and listed.
    explicit GachaMachine(qe::Array* rows);
    ~GachaMachine();
    GachaMachine(const GachaMachine&) = delete;
    GachaMachine& operator=(const GachaMachine&) = delete;

    // The rows that can be drawn, in their current order.
    qe::Array* getGachaItems() const { return gachaItems_; }
    // The item ids of the rows left out, in catalogue order.
    const std::vector<std::string>& getUnknownItemIDs() const { return unknownItemIDs_; }
    // A machine spins only when it has contents and every row named something real: a broken
    // catalogue must not take gems for a draw it cannot promise.
    bool isInOrder() const;

    // Rarity of a roll 0..99: below 10 the rarest, 10 to 29 rare, 30 and above common.
    static int rarityForRoll(int roll);
    // The catalogue rarity of a row of the contents; 0 for a row that is not one.
    int rarityOf(DBGachaItem* row) const;

    // Reorders the contents with the 48-bit generator seeded with `seed`.
    void shuffle(long seed);
    // One prize (a new autoreleased AvatarItem or CurrencyItem) for the player, or null when the
    // catalogue cannot give the pack the draw asked for; nothing is paid here.
    Item* drawPrize(const PlayerProfile* profile) const;
    // The coin or the gem pack of a rarity, by one more random number (even: coins); null when
    // the catalogue lacks it.
    static CurrencyItem* packOfRarity(int rarity);
    // Index in the contents of the first row that is the prize (the same avatar item, or the
    // same pack id); -1 when the machine does not hold it.
    int indexOfPrize(const Item* prize) const;

    // Counts a spin that was paid in the metadata store and reports it and its prize to the
    // services: "gacha_start" with the new total, "gacha_result" with the prize's item id.
    static void recordSpin(const Item* prize);

private:
    qe::Array* gachaItems_ = nullptr;
    std::unordered_map<const DBGachaItem*, int> rarities_;
    std::vector<std::string> unknownItemIDs_;
};
