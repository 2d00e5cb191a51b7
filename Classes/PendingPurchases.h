#pragma once
#include <string>
#include <vector>

// Store purchases that were delivered and credited but whose credit is not stored yet. Each gets
// a serial number and a line in a small journal file next to the save file, reserved at its full
// size while there is room, so it can still be written when the disk has filled up. The profile
// stores "purchase_saved_serial" (the highest serial its text includes) in the same transaction
// as itself; a journal line at or below the stored serial is done with. At start-up, lines above
// it are credited again: a delivered purchase is never lost, and never credited twice.
class PendingPurchases {
public:
    struct Purchase {
        long long serial = 0;
        int coin = 0;
        int gem = 0;
        // It spent the welcome bonus, which the next launch must not offer again either.
        bool spentBonus = false;
    };

    static constexpr const char* kSavedSerialKey = "purchase_saved_serial";
    static constexpr size_t kJournalSize = 4096;

    static PendingPurchases& getInstance();

    // Reserves the journal and reads what an earlier run left in it.
    void open();
    // "<files directory>/database/pending_purchases".
    static std::string journalPath();

    // Remembers a delivered purchase before it is credited.
    void record(int coin, int gem, bool spentBonus);
    // Purchases the stored profile does not include yet.
    std::vector<Purchase> unsaved() const;

    // The serial a profile saved now includes (every purchase recorded so far), and whether the
    // store may lack it; the profile's save stores it in the same transaction as its text.
    long long includedSerial() const { return lastSerial_; }
    bool needsSerialStored() const { return lastSerial_ != savedSerial_; }
    // After a profile save that included `serial` committed: those purchases are stored.
    void profileStored(long long serial);

    // Empties the in-memory state (tests that run several launches in one process).
    void forget();

private:
    void writeJournal();

    std::vector<Purchase> unsaved_;
    long long savedSerial_ = 0;
    long long lastSerial_ = 0;
    bool opened_ = false;
};
