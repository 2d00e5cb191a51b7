#include "Classes/PendingPurchases.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "Classes/Database/DBManager.h"
#include "Classes/Database/StorageFile.h"
#include "engine/platform/FileUtils.h"
#include "extensions/JsonHelper/Number.h"

PendingPurchases& PendingPurchases::getInstance() {
    static PendingPurchases purchases;
    return purchases;
}

std::string PendingPurchases::journalPath() {
    std::string directory = qe::FileUtils::getInstance().getWritablePath();
    if (!directory.empty() && directory.back() != '/') directory += '/';
    return directory + "database/pending_purchases";
}

void PendingPurchases::open() {
    if (opened_) return;
    opened_ = true;
    DBManager* store = DBManager::shareInstance();
    if (Number<long long>* saved = store->getInt64FromKey(kSavedSerialKey)) savedSerial_ = saved->getValue();
    lastSerial_ = std::max(lastSerial_, savedSerial_);
    // Nothing is made in the data directory while the catalogue cannot be read.
    if (store->isCatalogueReadable() && !StorageFile::reserve(journalPath(), kJournalSize))
        std::fprintf(stderr, "saved data: no room for the purchase journal; purchases wait in memory\n");
    // One purchase a line: "serial coin gem bonus".
    std::istringstream lines(StorageFile::readText(journalPath()));
    Purchase purchase;
    int bonus = 0;
    while (lines >> purchase.serial >> purchase.coin >> purchase.gem >> bonus) {
        purchase.spentBonus = bonus != 0;
        lastSerial_ = std::max(lastSerial_, purchase.serial);
        bool known = std::any_of(unsaved_.begin(), unsaved_.end(),
                                 [&](const Purchase& p) { return p.serial == purchase.serial; });
        if (purchase.serial > savedSerial_ && !known) unsaved_.push_back(purchase);
    }
    std::sort(unsaved_.begin(), unsaved_.end(),
              [](const Purchase& a, const Purchase& b) { return a.serial < b.serial; });
}

void PendingPurchases::record(int coin, int gem, bool spentBonus) {
    unsaved_.push_back(Purchase{++lastSerial_, coin, gem, spentBonus});
    writeJournal();
}

std::vector<PendingPurchases::Purchase> PendingPurchases::unsaved() const { return unsaved_; }

void PendingPurchases::profileStored(long long serial) {
    savedSerial_ = std::max(savedSerial_, serial);
    // A purchase recorded while the save was on its way is not in its text: it stays.
    auto stored = std::remove_if(unsaved_.begin(), unsaved_.end(),
                                 [&](const Purchase& purchase) { return purchase.serial <= savedSerial_; });
    if (stored == unsaved_.end()) return;
    unsaved_.erase(stored, unsaved_.end());
    writeJournal();
}

void PendingPurchases::writeJournal() {
    std::string text;
    for (const Purchase& purchase : unsaved_)
        text += std::to_string(purchase.serial) + " " + std::to_string(purchase.coin) + " " +
                std::to_string(purchase.gem) + " " + (purchase.spentBonus ? "1" : "0") + "\n";
    // Made here when start-up did not (the catalogue could not be read): a payment is the one
    // thing worth writing then. A journal that cannot be written (no room, a read-only storage)
    // leaves the purchase in memory: it is still stored by the first save that works this run.
    if (!StorageFile::reserve(journalPath(), kJournalSize) || !StorageFile::writeInPlace(journalPath(), text))
        std::fprintf(stderr, "saved data: the purchase journal could not be written\n");
}

void PendingPurchases::forget() {
    unsaved_.clear();
    savedSerial_ = lastSerial_ = 0;
    opened_ = false;
}
