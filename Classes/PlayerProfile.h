#pragma once
#include <string>
#include <utility>
#include <vector>

#include "Classes/Database/MetadataWriter.h"
#include "engine/base/Ref.h"

namespace qe {
class Array;
}
class AvatarItem;
class BoyfriendObject;
class DBLevelup;
class RewardObject;

// The player's whole state: currencies, energy, experience and level, owned and worn items, one
// timed job per catalogue job and one present state per catalogue boyfriend. It applies every
// "REWARD_NOTIFICATION" addressed to its id, levels up by the level table, announces changes
// and saves itself as URL-encoded JSON in the metadata store under its id.
class PlayerProfile : public qe::Ref {
public:
    static constexpr int kMaxCurrency = 9999999;
    static constexpr int kMaxEnergy = 5;
    static constexpr int kMaxLevel = 200;

    // The profile "myProfile", created and cached on first use.
    static PlayerProfile* shareInstance();
    static PlayerProfile* createWithID(const std::string& profileID);
    // The cached profile of that id, or null.
    static PlayerProfile* getProfileWithID(const std::string& profileID);
    // Releases the cache and every profile only it holds.
    static void purgeInstance();
    void cacheProfile();
    void removeFromCache();

    ~PlayerProfile() override;

    // Seconds since 1970, in 64 bits like every wall-clock time the game stores.
    virtual long long getEnergyRecoverStartTime() const { return energyRecoverStartTime_; }
    virtual void setEnergyRecoverStartTime(long long time) { energyRecoverStartTime_ = time; }
    virtual const std::string& getProfileID() const { return profileID_; }
    virtual void setProfileID(const std::string& id) { profileID_ = id; }
    virtual const std::string& getPlayerName() const { return playerName_; }
    virtual void setPlayerName(const std::string& name) { playerName_ = name; }
    virtual int getLanguage() const { return language_; }
    virtual void setLanguage(int language) { language_ = language; }
    virtual qe::Array* getOwnAvatarItems() const { return ownAvatarItems_; }
    virtual qe::Array* getEquipAvatarItems() const { return equipAvatarItems_; }
    virtual qe::Array* getTaskObjectArray() const { return taskObjectArray_; }
    virtual qe::Array* getBfObjectArray() const { return bfObjectArray_; }
    // Level 1, the device's language when supported, empty item lists, the level table and one
    // idle job and boyfriend per catalogue row, in catalogue order.
    virtual bool initWithID(const std::string& profileID);

    // The starting player: money, energy, name, the default items and every colour of the
    // body and the rouge, and the first outfit. The caller saves.
    void newProfile();
    enum class LoadResult {
        Loaded,
        // No stored profile: a first run, unless the store was recovered from damage.
        Absent,
        // The stored text could not be read; it was kept under a recovery key.
        KeptAside,
        // Nothing could be read, or the unreadable text could not be kept aside: saving is refused
        // for this run, so the stored data stays as it is for the next launch to try again.
        Unavailable,
    };
    // Reads the stored profile, after making sure the item dictionary it needs is loaded.
    LoadResult loadStoredProfile();
    // True when a stored profile was found and read.
    bool loadProfile() { return loadStoredProfile() == LoadResult::Loaded; }
    // Queues one committed write of the profile, together with whatever was handed to
    // storeWithNextSave, for the save worker (ProfileSaveQueue); SaveKeeper hears how it went
    // once it is on disk or has failed. A failed save is kept as not saved yet (SaveKeeper
    // retries it and tells the player). For callers with nothing else to do on a failure.
    void saveChanges() { static_cast<void>(queueSave()); }
    // saveChanges, then waits for it: true once it is on disk, false when the store did not
    // take it. For a save whose answer decides what the game does next.
    [[nodiscard]] bool saveProfile();
    // Rows that must be stored in the same transaction as the profile (the first run's welcome
    // keys); kept until a save stores them.
    void storeWithNextSave(MetadataWriter::Row row);
    std::string parseProfileToJson() const;
    // parseProfileToJson's text URL-encoded (in the same pass), as the store keeps it.
    std::string storedText() const;
    // Sets the profile from JSON text; answers false (changing nothing) unless it is an object.
    // Missing members keep their fresh values; jobs and boyfriends follow the catalogue.
    bool parseJsonToProfile(const std::string& text);
    static std::string urlEncode(const std::string& text);
    static std::string urlDecode(const std::string& text);
    // Key under which an unreadable stored profile is kept.
    std::string getRecoveryKey() const { return profileID_ + "_recovery"; }

    int getCoin() const { return coin_; }
    void setCoin(int coin);
    int getGem() const { return gem_; }
    void setGem(int gem);
    int getEnergy() const { return energy_; }
    void setEnergy(int energy);
    int getLevel() const { return level_; }
    void setLevel(int level);
    int getExp() const { return exp_; }
    // Adds levels while `exp` covers the current band's need, collecting each left band's
    // rewards into `levelReward`.
    void setExp(int exp, RewardObject* levelReward);
    int getBuyItemCount() const { return buyItemCount_; }
    void setBuyItemCount(int count) { buyItemCount_ = count; }
    int getCurrentBFID() const { return currentBFID_; }
    // Invites a boyfriend home (-1: none): the previous one's present pauses, his starts.
    void setCurrentBFID(int bfID);

    DBLevelup* findDBLevel(int level) const;
    // Experience the current level needs to rise. A level no band covers takes the nearest band
    // (the level table should cover 1 to 200, but a gap must not stop levelling or read a band
    // that is not there); 0 when the table is empty.
    int getRequireExp() const;

    bool isOwnAvatarItem(AvatarItem* item) const;
    void unlockAvatarItem(AvatarItem* item);
    void equipAvatarItem(AvatarItem* item);
    AvatarItem* getAvatarItemFromEquipByCategory(int categoryID) const;
    // New arrays, in owned order.
    qe::Array* getAvatarItemFromInventoryByCategory(int categoryID) const;
    qe::Array* getDBAvatarItemFromInventoryByCategory(int categoryID) const;

    BoyfriendObject* getBoyfriendObjectByID(int bfID) const;

    // The "REWARD_NOTIFICATION" handler.
    void onRewardReceive(qe::Ref* object);

    std::string getLanguageString() const;

private:
    PlayerProfile();
    void setFreshValues();
    // The band of the level, or else the band nearest to it; null only for an empty table.
    DBLevelup* nearestDBLevel(int level) const;
    void buildTimedObjectsFromCatalogue();
    void readTimedObjects(qe::Ref* tasks, qe::Ref* boyfriends);
    // An item the dictionary does not know, kept as it was read so a save never drops it.
    using UnknownItem = std::pair<std::string, int>;
    void readItems(qe::Ref* list, qe::Array* into, std::vector<UnknownItem>& unknown);
    void wearStartingOutfit();
    void clampReadValues();
    template <typename Writer>
    void writeJson(Writer& writer) const;
    // False when nothing was queued (saving refused, or the store cannot write: SaveKeeper knows).
    bool queueSave();
    // On the main thread, once the save queued with `serial` and the first `companions` of
    // companionWrites_ is on disk or has failed.
    void saveDone(bool stored, long long serial, size_t companions);
    // False when the copy could not be stored.
    bool keepUnreadableText(const std::string& storedText);

    std::string profileID_;
    std::string playerName_;
    int language_ = 1;
    int coin_ = 0;
    int gem_ = 0;
    int exp_ = 0;
    int level_ = 0;
    int energy_ = 0;
    long long energyRecoverStartTime_ = 0;
    int buyItemCount_ = 0;
    int currentBFID_ = -1;
    qe::Array* ownAvatarItems_ = nullptr;
    qe::Array* equipAvatarItems_ = nullptr;
    qe::Array* taskObjectArray_ = nullptr;
    qe::Array* bfObjectArray_ = nullptr;
    qe::Array* levelTable_ = nullptr;
    std::vector<UnknownItem> unknownOwned_;
    std::vector<UnknownItem> unknownWorn_;
    std::vector<MetadataWriter::Row> companionWrites_;
    // Counts every row ever handed to storeWithNextSave, and those of them stored since.
    size_t companionsAdded_ = 0;
    size_t companionsStored_ = 0;
    bool lastSaveStored_ = false;
    bool savingRefused_ = false;
};
