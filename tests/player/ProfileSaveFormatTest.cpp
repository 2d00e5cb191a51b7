/*
 * Checks the text a profile is saved as and what a profile becomes when it reads such a text back,
 * be it whole, old, damaged or naming unknown items. Values set on a profile turn into JSON in
 * parseProfileToJson; saveProfile stores that text encoded under the profile's id, and loadProfile
 * or parseJsonToProfile brings it back. Where a test must prove that a value came from the store,
 * reload() reads it into a second object of the same id. The tests lean on shared state: the
 * game's store, the message box log and the count of running jobs, which is reset before a load
 * whose count is checked.
 */
#include <random>
#include <string>
#include <vector>

#include "Classes/ColorSprite/ColorSpace.h"
#include "Classes/Database/DBAvatarItem.h"
#include "Classes/Database/DBBoyfriend.h"
#include "Classes/Database/DBTask.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/Object/BoyfriendObject.h"
#include "Classes/Object/RewardObject.h"
#include "Classes/Object/TaskObject.h"
#include "Localization/LocalizedString.h"
#include "engine/base/Array.h"
#include "tests/support/ExpectedMessages.h"
#include "tests/support/ProfileFixture.h"

namespace {

class ProfileSaveFormatTest : public ProfileFixture {
protected:
    // The catalogue's rows come in the order in which a fresh profile lists its own jobs and
    // boyfriends, so the tests use one index for both.
    static qe::Array* jobs() { return DBManager::shareInstance()->loadGameJob(); }
    static qe::Array* boyfriends() { return DBManager::shareInstance()->loadBoyfriend(); }
    static TaskObject* taskAt(PlayerProfile* profile, size_t i) {
        return static_cast<TaskObject*>(profile->getTaskObjectArray()->objectAtIndex(i));
    }
    static BoyfriendObject* boyfriendAt(PlayerProfile* profile, size_t i) {
        return static_cast<BoyfriendObject*>(profile->getBfObjectArray()->objectAtIndex(i));
    }
    // Stores the text exactly as given, without encoding it. A failed ASSERT_TRUE leaves only this
    // helper, and the calling test goes on.
    static void store(const std::string& text) {
        ASSERT_TRUE(DBManager::shareInstance()->setValueForKey(text, "myProfile"));
    }
    // A second profile of the same id reading what the first one stored.
    static PlayerProfile* reload() {
        PlayerProfile* loaded = PlayerProfile::createWithID("myProfile");
        // EXPECT_TRUE, since ASSERT_TRUE cannot be used in a function that returns a value. The
        // object is returned even when the load failed.
        EXPECT_TRUE(loaded->loadProfile());
        return loaded;
    }
    // Builds the item list as the save writes it: {{0, "top_2"}} gives
    // [{"color":0,"item_id":"top_2"}] and no items give []. Ids are not escaped, so they must not
    // hold quotes or backslashes.
    static std::string itemsText(const std::vector<std::pair<int, const char*>>& items) {
        std::string text;
        for (const auto& item : items)
            text += std::string(text.empty() ? "" : ",") + "{\"color\":" + std::to_string(item.first) +
                    ",\"item_id\":\"" + item.second + "\"}";
        return "[" + text + "]";
    }
};

TEST_F(ProfileSaveFormatTest, WritesTheMembersInOrderAsCompactJson) {
    PlayerProfile* profile = PlayerProfile::shareInstance();
    profile->setCoin(5);
    profile->setEnergy(3);
    profile->setGem(7);
    profile->setLevel(2);
    profile->setEnergyRecoverStartTime(1699999000);
    profile->setLanguage(8);
    profile->setBuyItemCount(4);
    profile->setPlayerName("Quillora");
    // Starting the job gives it status 1 and the test clock's time, kStart; the other jobs keep 0
    // for both.
    taskAt(profile, 0)->startTask();
    boyfriendAt(profile, 0)->lovePercentage = 37.5f;
    AvatarItem* top = AvatarItem::createWithItemID("top_2");
    profile->getOwnAvatarItems()->addObject(top);
    AvatarItem* body = AvatarItem::createWithItemID("body_1");
    profile->getEquipAvatarItems()->addObject(body);

    // The text is put together by hand in the order the members must have. The "exp" of 0 and
    // "bf_id" of -1 are those of a profile on which neither was set.
    std::string expected =
        R"({"coin":5,"energy":3,"gem":7,"level":2,"exp":0,"energy_recover":1699999000,"bf_id":-1,"lang":8,)"
        R"("buy_item_count":4,"profileID":"myProfile","playerName":"Quillora","taskObjRoot":{)";
    for (size_t i = 0; i < jobs()->count(); ++i)
        expected += std::string(i ? "," : "") + "\"" + static_cast<DBTask*>(jobs()->objectAtIndex(i))->getNameKey() +
                    "\":{\"startTime\":" + (i ? "0" : std::to_string(kStart)) + ",\"status\":" + (i ? "0" : "1") + "}";
    expected += "},\"bfObjRoot\":{";
    // Boyfriends are keyed by their number and jobs by their name key. The percentage is written
    // with two decimals, so 37.5 becomes 37.50 and an untouched one 0.00.
    for (size_t i = 0; i < boyfriends()->count(); ++i)
        expected += std::string(i ? "," : "") + "\"" +
                    std::to_string(static_cast<DBBoyfriend*>(boyfriends()->objectAtIndex(i))->getBfID()) +
                    "\":{\"startTime\":0,\"remainTime\":0,\"status\":0,\"flirtPercent\":" + (i ? "0.00" : "37.50") +
                    ",\"index\":0}";
    // A colour is packed into one number by color3BToint444, and an item without colours is
    // written with 0.
    expected += "},\"InventoryAvatarItemRoot\":" +
                itemsText({{top->gethasColor() ? color3BToint444(top->getCurrentColor()) : 0, "top_2"}}) +
                ",\"EquipAvatarItemRoot\":" + itemsText({{color3BToint444(body->getCurrentColor()), "body_1"}}) + "}";
    EXPECT_EQ(profile->parseProfileToJson(), expected);

    EXPECT_TRUE(profile->saveProfile());
    qe::String* stored = DBManager::shareInstance()->getStringFromKey("myProfile");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->getString(), PlayerProfile::urlEncode(expected));
    // These twenty characters stand for {"coin":5, with lower-case hex digits. They are spelled
    // out because the comparison above uses urlEncode on its expected side and would not notice a
    // change in urlEncode itself.
    EXPECT_EQ(stored->getString().compare(0, 20, "%7b%22coin%22%3a5%2c"), 0);
    EXPECT_NE(stored->getString().find("%22Quillora%22"), std::string::npos);
    // A space has to be stored as %20 and not as a plus sign.
    profile->setPlayerName("Miss Q");
    ASSERT_TRUE(profile->saveProfile());
    EXPECT_NE(DBManager::shareInstance()->getStringFromKey("myProfile")->getString().find("%22Miss%20Q%22"),
              std::string::npos);
}

TEST_F(ProfileSaveFormatTest, RoundTripKeepsEveryFieldItemAndTimer) {
    PlayerProfile* profile = PlayerProfile::shareInstance();
    profile->newProfile();
    profile->setExp(37, RewardObject::createWithID("myProfile"));
    profile->setBuyItemCount(9);
    profile->setEnergyRecoverStartTime(kStart - 100);
    taskAt(profile, 0)->startTask();
    taskAt(profile, 1)->startTask();
    // This job gets its time and status through the setters, so it is already finished when saved,
    // with a start that differs from that of the two running jobs.
    taskAt(profile, 2)->setStartTime(kStart - 50);
    taskAt(profile, 2)->setStatus(TASK_STATUS_FINISH);
    taskAt(profile, 3)->setStatus(TASK_STATUS_EXPIRE);
    BoyfriendObject* counting = boyfriendAt(profile, 1);
    counting->lovePercentage = 100;
    counting->setCurrentPresentIndex(PRESENT_SECOND);
    // Two decimals are all the text keeps, so 42.346 is written as 42.35 and must come back as
    // that.
    boyfriendAt(profile, 0)->lovePercentage = 42.346f;
    boyfriendAt(profile, 2)->lovePercentage = 99.5f;  // stored as "99.50", read as complete
    boyfriendAt(profile, 3)->lovePercentage = 99.0f;
    // Making him the current boyfriend starts his present at kStart. This has to happen before the
    // clock moves on, as the checks below expect that start and not the time of the load.
    profile->setCurrentBFID(counting->getDBBoyfriend()->getBfID());  // saves
    qe::Clock::advance(100);
    // Taken after the clock has moved and before anything is loaded, so that it can be compared
    // with the loaded profile's text at the end.
    std::string before = profile->parseProfileToJson();
    ASSERT_TRUE(profile->saveProfile());

    // The count is shared between profiles, so the jobs started on the first one must not add to
    // those the load finds in process.
    TaskObject::resetConcurrentTotalTask();
    PlayerProfile* loaded = reload();
    EXPECT_EQ(loaded->getCoin(), 15000);
    EXPECT_EQ(loaded->getGem(), 100);
    EXPECT_EQ(loaded->getEnergy(), 5);
    EXPECT_EQ(loaded->getExp(), 37);
    EXPECT_EQ(loaded->getLevel(), 1);
    EXPECT_EQ(loaded->getBuyItemCount(), 9);
    EXPECT_EQ(loaded->getEnergyRecoverStartTime(), kStart - 100);
    EXPECT_EQ(loaded->getPlayerName(), "Quillora");
    EXPECT_EQ(loaded->getLanguage(), profile->getLanguage());
    EXPECT_EQ(loaded->getCurrentBFID(), counting->getDBBoyfriend()->getBfID());

    EXPECT_EQ(TaskObject::getConcurrentTotalTask(), 2);  // two in process, one finished
    EXPECT_EQ(taskAt(loaded, 0)->status, TASK_STATUS_IN_PROCESS);
    EXPECT_EQ(taskAt(loaded, 0)->getStartTime(), kStart);
    EXPECT_EQ(taskAt(loaded, 2)->status, TASK_STATUS_FINISH);
    EXPECT_EQ(taskAt(loaded, 2)->getStartTime(), kStart - 50);
    EXPECT_EQ(taskAt(loaded, 3)->status, TASK_STATUS_EXPIRE);

    EXPECT_FLOAT_EQ(boyfriendAt(loaded, 0)->lovePercentage, 42.35f);
    EXPECT_EQ(boyfriendAt(loaded, 2)->lovePercentage, 100.0f);
    EXPECT_EQ(boyfriendAt(loaded, 2)->getPresentPercentage(PRESENT_FIRST), 100.0f);
    // At 99.0 the present is not complete and its share is 0, while the 99.5 above counts as 100:
    // the step between the two lies above 99.0.
    EXPECT_EQ(boyfriendAt(loaded, 3)->getPresentPercentage(PRESENT_FIRST), 0.0f);
    BoyfriendObject* resumed = boyfriendAt(loaded, 1);
    EXPECT_EQ(resumed->presentStatus, PRESENT_STATUS_COUNTING);
    EXPECT_EQ(resumed->getStartTime(), kStart);
    EXPECT_EQ(resumed->getDuration(), 7200);  // rebuilt by startPresent, not saved

    // Asserted and not merely expected, because the loop below uses one index for both lists.
    ASSERT_EQ(loaded->getOwnAvatarItems()->count(), profile->getOwnAvatarItems()->count());
    for (size_t i = 0; i < profile->getOwnAvatarItems()->count(); ++i) {
        auto* a = static_cast<AvatarItem*>(profile->getOwnAvatarItems()->objectAtIndex(i));
        auto* b = static_cast<AvatarItem*>(loaded->getOwnAvatarItems()->objectAtIndex(i));
        EXPECT_EQ(a->getItemID(), b->getItemID()) << i;
        // Only items with colours are compared here, since an item without them is saved as 0 and
        // reads back as black whatever it held before.
        if (a->gethasColor()) {
            EXPECT_EQ(a->getCurrentColor(), b->getCurrentColor()) << i;
        }
    }
    // The same text again, but the love percentage that became 100.
    std::string after = loaded->parseProfileToJson();
    std::string expected = before;
    // The 5 is the length of "99.50". The first match is the right one because no other boyfriend
    // here has that percentage: they stand at 42.35, 100.00 and 99.00, the rest at zero.
    expected.replace(expected.find("99.50"), 5, "100.00");
    EXPECT_EQ(after, expected);

    // The remaining time is worked out in a frame: 7200 seconds of duration less the 100 the clock
    // has moved since kStart leave 7100.
    frame();
    EXPECT_EQ(resumed->getRemainTime(), 7100);
}

TEST_F(ProfileSaveFormatTest, AnItemWithoutColourIsSavedWithColourZero) {
    PlayerProfile* profile = PlayerProfile::shareInstance();
    // The first catalogue item without colours.
    AvatarItem* plain = nullptr;
    // The item is searched for and not named, so the test holds for any catalogue that has at
    // least one item without colours; the assertion after the loop stops it if there is none.
    for (qe::Ref* row : *DBManager::shareInstance()->loadAvatarItem()) {
        AvatarItem* item = AvatarItem::createWithItemID(static_cast<DBAvatarItem*>(row)->getItemID());
        if (!item->gethasColor()) {
            plain = item;
            break;
        }
    }
    ASSERT_NE(plain, nullptr);
    profile->getOwnAvatarItems()->addObject(plain);
    std::string text = profile->parseProfileToJson();
    EXPECT_NE(text.find("{\"color\":0,\"item_id\":\"" + plain->getItemID() + "\"}"), std::string::npos);
    // Reading into the same profile replaces its lists, so the item at place 0 below is the one
    // made from the text and not plain itself.
    ASSERT_TRUE(profile->parseJsonToProfile(text));
    auto* read = static_cast<AvatarItem*>(profile->getOwnAvatarItems()->objectAtIndex(0));
    EXPECT_EQ(read->getCurrentColor(), qe::Color3B(0, 0, 0));
}

TEST_F(ProfileSaveFormatTest, NoStoredProfileChangesNothing) {
    PlayerProfile* profile = PlayerProfile::shareInstance();
    // The 12 is a mark: a load that finds nothing must return false and must not reset the profile
    // to fresh values first.
    profile->setCoin(12);
    EXPECT_FALSE(profile->loadProfile());
    EXPECT_EQ(profile->getCoin(), 12);
}

TEST_F(ProfileSaveFormatTest, AnUnreadableStoredProfileIsKeptAsideAndReported) {
    // The first text decodes to {"coin":5 without its closing brace. The others include sound
    // JSON, such as [1,2,3], the encoded [] and a bare string, which still cannot be a profile
    // because a profile has to be an object.
    const std::string damaged[] = {"%7b%22coin%22%3a5", "[1,2,3]", "%5b%5d", "", "\"text\""};
    std::vector<std::string> keys;
    for (const std::string& text : damaged) {
        SCOPED_TRACE(testing::PrintToString(text));
        // Emptied for each text, so that the single box expected further down can only come from
        // this load.
        qe::MessageBox::clearLog();
        DataNotices::forgetAll();  // each text as in a launch of its own
        store(text);
        SCOPED_TRACE(text);
        qtest::ExpectMessageBox told(LocalizedString("data_notice_title"),
                                     LocalizedString("data_save_damaged_kept_text"), 1);
        PlayerProfile* profile = PlayerProfile::createWithID("myProfile");
        // Shows that a refused text leaves the profile as it was, with its 3 coins.
        profile->setCoin(3);
        EXPECT_EQ(profile->loadStoredProfile(), PlayerProfile::LoadResult::KeptAside);
        EXPECT_EQ(profile->getCoin(), 3);
        // Told in words, in her language.
        ASSERT_EQ(qe::MessageBox::log().size(), 1u);
        EXPECT_EQ(qe::MessageBox::log()[0].title, LocalizedString("data_notice_title"));
        EXPECT_EQ(qe::MessageBox::log()[0].text, LocalizedString("data_save_damaged_kept_text"));
    }
    // Every copy under a key of its own, none replaced by a later one.
    const char* recoveryKeys[] = {"myProfile_recovery", "myProfile_recovery_2", "myProfile_recovery_3",
                                  "myProfile_recovery_4", "myProfile_recovery_5"};
    // The first copy takes the key without a number and later ones count from 2, so damaged[0] is
    // under myProfile_recovery and damaged[4] under myProfile_recovery_5. Each is kept as it was
    // stored, still encoded.
    for (size_t i = 0; i < 5; ++i) {
        qe::String* kept = DBManager::shareInstance()->getStringFromKey(recoveryKeys[i]);
        ASSERT_NE(kept, nullptr) << recoveryKeys[i];
        EXPECT_EQ(kept->getString(), damaged[i]);
    }
}

TEST_F(ProfileSaveFormatTest, MissingMembersTakeFreshValuesAndNewCatalogueEntriesStartIdle) {
    PlayerProfile* profile = PlayerProfile::shareInstance();
    profile->newProfile();
    taskAt(profile, 0)->startTask();
    taskAt(profile, 1)->startTask();
    boyfriendAt(profile, 0)->lovePercentage = 50;
    boyfriendAt(profile, 1)->lovePercentage = 60;
    // Going through a dictionary lets single members be taken out of an otherwise real save.
    qe::Dictionary* saved = JsonToDictionary(profile->parseProfileToJson());
    // An older save: no purchase count, no coins member, and the catalogue has since gained the
    // first job and the second boyfriend.
    saved->removeObjectForKey("buy_item_count");
    saved->removeObjectForKey("coin");
    static_cast<qe::Dictionary*>(saved->objectForKey("taskObjRoot"))
        ->removeObjectForKey(static_cast<DBTask*>(jobs()->objectAtIndex(0))->getNameKey());
    static_cast<qe::Dictionary*>(saved->objectForKey("bfObjRoot"))
        ->removeObjectForKey(std::to_string(static_cast<DBBoyfriend*>(boyfriends()->objectAtIndex(1))->getBfID()));
    // Without this the count would be 0 already and the check below would prove nothing; now the
    // read has to bring it from 5 back to 0.
    profile->setBuyItemCount(5);

    TaskObject::resetConcurrentTotalTask();
    ASSERT_TRUE(profile->parseJsonToProfile(DictionaryToJson(saved)));
    EXPECT_EQ(profile->getBuyItemCount(), 0);
    // A missing "coin" reads as 0, not as the 15000 a new player starts with, while the gems still
    // in the text stay at 100.
    EXPECT_EQ(profile->getCoin(), 0);
    EXPECT_EQ(profile->getGem(), 100);
    EXPECT_EQ(profile->getPlayerName(), "Quillora");
    EXPECT_EQ(taskAt(profile, 0)->status, TASK_STATUS_IDLE);
    EXPECT_EQ(taskAt(profile, 1)->status, TASK_STATUS_IN_PROCESS);
    // Only the second job is counted, as the first is missing from the text and starts idle
    // although it was running on this profile before the read.
    EXPECT_EQ(TaskObject::getConcurrentTotalTask(), 1);
    EXPECT_EQ(boyfriendAt(profile, 0)->lovePercentage, 50.0f);
    EXPECT_EQ(boyfriendAt(profile, 1)->lovePercentage, 0.0f);
    EXPECT_EQ(profile->getOwnAvatarItems()->count() > 0, true);

    // An empty object is still a profile. Jobs and boyfriends are filled in from the catalogue
    // again, but the item lists stay empty, as nothing takes the place of missing items.
    ASSERT_TRUE(profile->parseJsonToProfile("{}"));
    EXPECT_EQ(profile->getLevel(), 1);
    EXPECT_EQ(profile->getCurrentBFID(), -1);
    EXPECT_EQ(profile->getOwnAvatarItems()->count(), 0u);
    EXPECT_EQ(profile->getTaskObjectArray()->count(), jobs()->count());
    EXPECT_EQ(profile->getBfObjectArray()->count(), boyfriends()->count());
}

TEST_F(ProfileSaveFormatTest, ItemsTheCatalogueDoesNotKnowAreKeptInTheSavedTextWithoutABox) {
    PlayerProfile* profile = PlayerProfile::shareInstance();
    // Two ids the catalogue knows, two it does not, and one element with no id at all. The worn
    // list repeats one of the unknown ids, so each list has to keep its own.
    std::string text = R"({"InventoryAvatarItemRoot":[{"color":0,"item_id":"top_2"},{"color":0,"item_id":"gone_1"},)"
                       R"({"color":0,"item_id":"hair_1"},{"color":0},{"color":0,"item_id":"gone_2"}],)"
                       R"("EquipAvatarItemRoot":[{"color":0,"item_id":"gone_1"},{"color":0,"item_id":"hair_1"}]})";
    ASSERT_TRUE(profile->parseJsonToProfile(text));
    std::vector<std::string> owned, worn;
    for (qe::Ref* item : *profile->getOwnAvatarItems()) owned.push_back(static_cast<AvatarItem*>(item)->getItemID());
    for (qe::Ref* item : *profile->getEquipAvatarItems()) worn.push_back(static_cast<AvatarItem*>(item)->getItemID());
    // Unknown items do not enter the profile's lists, so code that walks them meets only items
    // with a catalogue row.
    EXPECT_EQ(owned, (std::vector<std::string>{"top_2", "hair_1"}));
    EXPECT_EQ(worn, std::vector<std::string>{"hair_1"});
    EXPECT_TRUE(qe::MessageBox::log().empty());
    // Saved back with what was read: a catalogue that lacks them now may have them again later.
    ASSERT_TRUE(profile->saveProfile());
    auto idsOf = [](const char* root) {
        std::vector<std::string> ids;
        for (qe::Ref* element : *qe::as<qe::Array>(storedProfile()->objectForKey(root))) {
            auto* id = qe::as<qe::String>(static_cast<qe::Dictionary*>(element)->objectForKey("item_id"));
            ids.push_back(id->getString());
        }
        return ids;
    };
    // Unknown items are written after the known ones and not at their old places, in the order
    // they were read. The element without an id is dropped.
    EXPECT_EQ(idsOf("InventoryAvatarItemRoot"), (std::vector<std::string>{"top_2", "hair_1", "gone_1", "gone_2"}));
    EXPECT_EQ(idsOf("EquipAvatarItemRoot"), (std::vector<std::string>{"hair_1", "gone_1"}));
}

TEST_F(ProfileSaveFormatTest, DamagedValuesAreReadAsSoundOnes) {
    PlayerProfile* profile = PlayerProfile::shareInstance();
    std::string job = static_cast<DBTask*>(jobs()->objectAtIndex(0))->getNameKey();
    std::string bf = std::to_string(static_cast<DBBoyfriend*>(boyfriends()->objectAtIndex(0))->getBfID());
    // Each value is wrong in its own way: a word for a number, numbers far outside an int, a
    // fraction, and statuses and an index outside their ranges.
    std::string text = R"({"coin":"lots","gem":1e30,"exp":-5000000000,"level":12.7,"profileID":"elsewhere",)"
                       R"("taskObjRoot":{")" +
                       job +
                       R"(":{"status":9,"startTime":"x"}},)"
                       R"("bfObjRoot":{")" +
                       bf + R"(":{"status":-1,"index":8,"flirtPercent":1e300}}})";
    // The read still succeeds, since bad members are mended one by one: the word becomes 0, 1e30
    // the highest currency allowed, the negative exp 0, and 12.7 is cut to 12. Bad statuses become
    // idle, and index 8 the first present.
    ASSERT_TRUE(profile->parseJsonToProfile(text));
    EXPECT_EQ(profile->getCoin(), 0);
    EXPECT_EQ(profile->getGem(), PlayerProfile::kMaxCurrency);
    EXPECT_EQ(profile->getExp(), 0);
    EXPECT_EQ(profile->getLevel(), 12);
    EXPECT_EQ(profile->getProfileID(), "myProfile");  // later saves stay under the key it was read from
    EXPECT_EQ(taskAt(profile, 0)->status, TASK_STATUS_IDLE);
    EXPECT_EQ(boyfriendAt(profile, 0)->presentStatus, PRESENT_STATUS_IDLE);
    EXPECT_EQ(boyfriendAt(profile, 0)->getCurrentPresentIndex(), PRESENT_FIRST);
    EXPECT_EQ(boyfriendAt(profile, 0)->lovePercentage, 100.0f);
}

// Any profile the game can hold reads back as the same profile: the same text again.
TEST_F(ProfileSaveFormatTest, RandomProfilesSurviveSaveAndLoad) {
    // The seed is fixed and mt19937 gives the same numbers with every standard library, as does
    // the plain remainder in pick; the library's distributions may differ between platforms.
    std::mt19937 random(8);
    // Gives 0 to n - 1. n must be above zero, as the remainder by zero is undefined.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 25; ++round) {
        // All rounds draw from one generator, so a failing round can only be repeated by running
        // those before it as well.
        SCOPED_TRACE("round " + std::to_string(round));
        // Without this the shared profile would carry the items of earlier rounds into the next
        // one.
        PlayerProfile::purgeInstance();
        PlayerProfile* profile = PlayerProfile::shareInstance();
        qe::Array* catalogueItems = DBManager::shareInstance()->loadAvatarItem();
        profile->setCoin(pick(10000000));
        profile->setGem(pick(10000000));
        profile->setEnergy(pick(6));
        profile->setLevel(1 + pick(200));
        profile->setExp(pick(1000), RewardObject::createWithID("myProfile"));
        profile->setEnergyRecoverStartTime(pick(2) ? 0 : kStart - pick(3600));
        profile->setBuyItemCount(pick(5000));
        // One bit out of twelve, so the value is a power of two from 1 to 2048.
        profile->setLanguage(1 << pick(12));
        std::string name;
        // Bytes from 1 to 255 bring in quotes, backslashes, control characters and broken UTF-8,
        // all of which have to survive the escaping.
        for (int i = pick(12); i > 0; --i) name += static_cast<char>(1 + pick(255));  // any bytes but NUL
        profile->setPlayerName(name);
        for (qe::Ref* object : *profile->getTaskObjectArray()) {
            auto* task = static_cast<TaskObject*>(object);
            task->setStartTime(kStart - pick(100000));
            task->setStatus(static_cast<TaskStatus>(pick(4)));
        }
        for (qe::Ref* object : *profile->getBfObjectArray()) {
            auto* boyfriend = static_cast<BoyfriendObject*>(object);
            boyfriend->setStartTime(pick(2) ? 0 : kStart - pick(43200));
            boyfriend->setRemainTime(pick(43201));
            boyfriend->presentStatus = pick(4);
            boyfriend->setCurrentPresentIndex(static_cast<BoyfriendPresentIndex>(pick(4)));
            // Four times in five this is 0.00 to 99.00 in steps of a hundredth, and otherwise 100.
            // The values between are left out because one such as 99.5 reads back as 100 and would
            // change the text.
            boyfriend->lovePercentage = pick(5) ? static_cast<float>(pick(9901)) / 100 : 100.0f;
        }
        for (qe::Array* list : {profile->getOwnAvatarItems(), profile->getEquipAvatarItems()}) {
            // The length is drawn once, when the loop starts: up to 59 owned items and up to 7
            // worn ones.
            for (int i = pick(list == profile->getOwnAvatarItems() ? 60 : 8); i > 0; --i) {
                auto* row = static_cast<DBAvatarItem*>(
                    catalogueItems->objectAtIndex(pick(static_cast<int>(catalogueItems->count()))));
                AvatarItem* item = AvatarItem::createWithItemID(row->getItemID());
                // An item without colours must not reach pick, which would then divide by zero.
                if (!item->colorList.empty())
                    item->setCurrentColorByIndex(pick(static_cast<int>(item->colorList.size())));
                list->addObject(item);
            }
        }
        // No one at home, so loading starts no present and the text must come back unchanged.
        std::string text = profile->parseProfileToJson();
        ASSERT_TRUE(profile->saveProfile());
        PlayerProfile* loaded = reload();
        ASSERT_EQ(loaded->parseProfileToJson(), text);
        // Frees the round's loaded profile and items, so 25 rounds do not pile up in memory.
        qe::AutoreleasePool::getInstance().drain();
    }
}

}  // namespace
