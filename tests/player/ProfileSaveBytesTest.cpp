// The saved profile's exact bytes. The fixtures under save_fixtures/ are the texts the game wrote
// when it still built an engine dictionary and a RapidJSON document before the text; every
// writer since must give the same bytes for the same profile, so older game versions and the
// recovery copies read them alike. Then each profile goes through load -> save -> load.
#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

#include "Classes/Database/DBBoyfriend.h"
#include "Classes/Database/DBTask.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/Object/BoyfriendObject.h"
#include "Classes/Object/TaskObject.h"
#include "engine/base/Array.h"
#include "tests/support/ProfileFixture.h"
#include "tests/support/VeteranItems.h"

namespace {

// The name a case carries in kCases is also its fixture's file name without the extension, so
// renaming one means renaming the other.
std::string fixturePath(const std::string& name) {
    return std::string(QUILLORA_TEST_SOURCE_DIR) + "/player/save_fixtures/" + name + ".json";
}

// Binary mode keeps line ends and control bytes as they are on disk, which a byte comparison
// needs. A file that cannot be opened gives an empty string and no error, so the save test checks
// for that before it compares.
std::string readFixture(const std::string& name) {
    std::ifstream in(fixturePath(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The cast is unchecked, so the entry at this place has to be a TaskObject. repeatsAndStrays puts
// a string at place 1, and from then on this must not be asked for that place.
TaskObject* taskAt(PlayerProfile* profile, size_t i) {
    return static_cast<TaskObject*>(profile->getTaskObjectArray()->objectAtIndex(i));
}

BoyfriendObject* boyfriendAt(PlayerProfile* profile, size_t i) {
    return static_cast<BoyfriendObject*>(profile->getBfObjectArray()->objectAtIndex(i));
}

// The language is set after newProfile so that the written "lang" is a fixed 1, whatever
// newProfile leaves there.
PlayerProfile* newPlayer(const std::string& id) {
    PlayerProfile* profile = PlayerProfile::createWithID(id);
    profile->newProfile();
    profile->setLanguage(1);
    return profile;
}

// 2,000 owned items in their colours, every job in process, every boyfriend's present under way.
PlayerProfile* veteran(const std::string& id) {
    PlayerProfile* profile = newPlayer(id);
    testsupport::ownCatalogueItems(profile, 2000);
    profile->setCoin(8123456);
    profile->setGem(54321);
    profile->setLevel(137);
    profile->setEnergy(2);
    profile->setEnergyRecoverStartTime(1699999321);
    profile->setBuyItemCount(1999);
    profile->setPlayerName("Quillora the veteran");
    for (size_t i = 0; i < profile->getTaskObjectArray()->count(); ++i) {
        taskAt(profile, i)->setStatus(TASK_STATUS_IN_PROCESS);
        // Start times lie 97 seconds apart, 1699990000 for the first job and 1699990097 for the
        // second, so two jobs whose states were swapped would show in the text.
        taskAt(profile, i)->setStartTime(1699990000 + static_cast<long long>(i) * 97);
    }
    for (size_t i = 0; i < profile->getBfObjectArray()->count(); ++i) {
        BoyfriendObject* boyfriend = boyfriendAt(profile, i);
        // Multiples of 0.25 are exact both in a float and in two decimals (1.50, 9.75, 18.00),
        // which this case needs to read back unchanged. Index 11 gives 92.25; index 12 would give
        // 100.5 and be clamped on reading.
        boyfriend->lovePercentage = static_cast<float>(i * 8.25 + 1.5);
        // The steps of two here and three below give different pairs of present and status: place
        // 0 counts on the third present, 1 is paused on the second, 2 is paused on the third, 3
        // counts on the second.
        boyfriend->setCurrentPresentIndex(i % 2 ? PRESENT_SECOND : PRESENT_THIRD);
        boyfriend->presentStatus = i % 3 ? PRESENT_STATUS_PAUSED : PRESENT_STATUS_COUNTING;
        boyfriend->setStartTime(1699980000 + static_cast<long long>(i));
        boyfriend->setRemainTime(1234 + static_cast<int>(i) * 60);
    }
    return profile;
}

// Texts that need escaping, unicode, numbers at the ends of their types, reals that round,
// items the catalogue does not know.
PlayerProfile* oddValues(const std::string& id) {
    PlayerProfile* profile = PlayerProfile::createWithID(id);
    const std::string job = taskAt(profile, 0)->getDBTask()->getNameKey();
    const int bf = boyfriendAt(profile, 1)->getDBBoyfriend()->getBfID();
    // Reading comes before the setters because members missing from the text take fresh values,
    // which would undo whatever had been set. Colour 4095 is the highest a colour of three 4-bit
    // parts can have, while -1 and 2147483647 lie outside that range and belong to items without a
    // catalogue row.
    EXPECT_TRUE(profile->parseJsonToProfile(
        R"({"exp":2147483647,"bf_id":)" + std::to_string(bf) +
        R"(,"InventoryAvatarItemRoot":[{"color":4095,"item_id":"top_2"},{"color":-1,"item_id":"gone \"1\" é"},)"
        R"({"color":2147483647,"item_id":"gone_2"}],"EquipAvatarItemRoot":[{"color":7,"item_id":"雪_hat"}]})"));
    profile->setCoin(PlayerProfile::kMaxCurrency);
    profile->setGem(0);
    profile->setEnergy(-3);
    profile->setLevel(PlayerProfile::kMaxLevel);
    // This is 2^53 + 1, the first whole number a double cannot hold. A writer that passed it
    // through a double would end it in 992 instead of 993.
    profile->setEnergyRecoverStartTime(9007199254740993LL);
    profile->setBuyItemCount(INT_MAX);
    profile->setLanguage(-7);
    // The spaces after the hex escapes end them: without one, \x7f would swallow the letters of
    // "bad" as more hex digits. The NUL is added as a separate string because building from a
    // plain literal stops at the first NUL.
    profile->setPlayerName(std::string("Zoë \"雪\" 🌸 back\\slash/ tab\t new\nline \x01\x1f del\x7f bad\xff\xfe end") +
                           std::string(1, '\0') + "after nul");
    taskAt(profile, 0)->setStartTime(LLONG_MAX);
    taskAt(profile, 0)->setStatus(TASK_STATUS_FINISH);
    taskAt(profile, 1)->setStartTime(LLONG_MIN);
    taskAt(profile, 1)->setStatus(TASK_STATUS_EXPIRE);
    taskAt(profile, 2)->setStartTime(-1);
    // Each value tries the two-decimal writing in another way. As floats, 0.005f lies just under
    // its decimal value and 99.995f just over it, while 0.125f is exactly halfway between 0.12 and
    // 0.13. NaN and the infinities have no JSON number of their own.
    const float loves[] = {0.005f,
                           99.995f,
                           33.333f,
                           -0.0f,
                           std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(),
                           1e30f,
                           12.345f,
                           0.125f,
                           100.0f,
                           -42.5f};
    for (size_t i = 0; i < profile->getBfObjectArray()->count(); ++i) {
        BoyfriendObject* boyfriend = boyfriendAt(profile, i);
        // The remainder starts the values over when there are more boyfriends than values. With
        // fewer boyfriends the last values are not reached.
        boyfriend->lovePercentage = loves[i % (sizeof loves / sizeof loves[0])];
        boyfriend->setRemainTime(i % 2 ? INT_MIN : INT_MAX);
        boyfriend->setStartTime(i % 2 ? LLONG_MIN : 1);
    }
    return profile;
}

// Nothing in any list, an empty name and id.
PlayerProfile* emptyLists(const std::string& id) {
    PlayerProfile* profile = PlayerProfile::createWithID(id);
    profile->setLanguage(1);
    profile->setPlayerName("");
    // createWithID has already filled both lists from the catalogue, so they have to be emptied by
    // hand.
    profile->getTaskObjectArray()->removeAllObjects();
    profile->getBfObjectArray()->removeAllObjects();
    return profile;
}

// Lists holding what a save leaves out or names twice: a job or boyfriend twice (its first place,
// its last state), objects of other kinds and timed objects without a catalogue row.
PlayerProfile* repeatsAndStrays(const std::string& id) {
    PlayerProfile* profile = newPlayer(id);
    qe::Array* tasks = profile->getTaskObjectArray();
    // Sharing the fourth job's catalogue row gives the copy the same name key. The row is fetched
    // before the string goes in at place 1, which moves every later job up by one.
    TaskObject* repeated = TaskObject::createWithDBTask(taskAt(profile, 3)->getDBTask());
    repeated->setStartTime(77);
    tasks->addObject(repeated);
    tasks->insertObject(qe::String::create("not a job"), 1);
    qe::Array* boyfriends = profile->getBfObjectArray();
    BoyfriendObject* twin = BoyfriendObject::create();
    twin->setDBBoyfriend(boyfriendAt(profile, 0)->getDBBoyfriend());
    // The twin's 55.55 differs from the first entry's percentage, so the text shows which of the
    // two states was written.
    twin->lovePercentage = 55.55f;
    boyfriends->addObject(twin);
    boyfriends->addObject(BoyfriendObject::create());
    profile->getOwnAvatarItems()->addObject(qe::String::create("not an item"));
    // This needs newProfile to have dressed the player in at least one item.
    profile->getEquipAvatarItems()->addObject(profile->getEquipAvatarItems()->objectAtIndex(0));
    return profile;
}

// One profile to build and the fixture it must match. The id is both the profile's id and the key
// its text is stored under.
struct ProfileCase {
    const char* name;
    const char* id;
    std::function<PlayerProfile*(const std::string&)> make;
    // Reading it back keeps every value (nothing to clamp, nobody's present to restart).
    bool readsBackUnchanged;
};

// The last three cases change on their first read: numbers out of range are clamped, and jobs and
// boyfriends missing from the lists are filled in from the catalogue.
const ProfileCase kCases[] = {
    {"new_player", "myProfile", newPlayer, true},
    {"veteran", "myProfile", veteran, true},
    {"odd_values", "odd \"id\" ü/\\", oddValues, false},
    {"empty_lists", "", emptyLists, false},
    {"repeats_and_strays", "myProfile", repeatsAndStrays, false},
};

class ProfileSaveBytesTest : public ProfileFixture {};

TEST_F(ProfileSaveBytesTest, WritesTheBytesTheGameAlwaysWrote) {
    for (const ProfileCase& c : kCases) {
        const std::string expected = readFixture(c.name);
        ASSERT_FALSE(expected.empty()) << "no fixture " << fixturePath(c.name);
        PlayerProfile* profile = c.make(c.id);
        EXPECT_EQ(profile->parseProfileToJson(), expected) << c.name;
        ASSERT_TRUE(profile->saveProfile()) << c.name;
        qe::String* stored = DBManager::shareInstance()->getStringFromKey(c.id);
        ASSERT_NE(stored, nullptr) << c.name;
        // The store holds the percent-encoded form of the text, so the fixtures are encoded before
        // they are compared with it.
        EXPECT_EQ(stored->getString(), PlayerProfile::urlEncode(expected)) << c.name;
        // Releases what this case left in the pool before the next one is built; stored must not
        // be used after this.
        qe::AutoreleasePool::getInstance().drain();
    }
}

// Starts from the fixtures, not from the builders, so what is loaded is the text itself and not an
// object that could hold more than the text does.
TEST_F(ProfileSaveBytesTest, LoadSaveLoadGivesTheSameProfile) {
    for (const ProfileCase& c : kCases) {
        ASSERT_TRUE(DBManager::shareInstance()->setValueForKey(PlayerProfile::urlEncode(readFixture(c.name)), c.id));
        // The count of running jobs is shared by all profiles and loading adds to it, so each load
        // starts it from zero.
        TaskObject::resetConcurrentTotalTask();
        PlayerProfile* first = PlayerProfile::createWithID(c.id);
        ASSERT_EQ(first->loadStoredProfile(), PlayerProfile::LoadResult::Loaded) << c.name;
        const std::string read = first->parseProfileToJson();
        if (c.readsBackUnchanged) {
            EXPECT_EQ(read, readFixture(c.name)) << c.name;
        }
        ASSERT_TRUE(first->saveProfile()) << c.name;
        TaskObject::resetConcurrentTotalTask();
        PlayerProfile* second = PlayerProfile::createWithID(c.id);
        ASSERT_EQ(second->loadStoredProfile(), PlayerProfile::LoadResult::Loaded) << c.name;
        // Compared with the first load's text and not with the fixture: clamping may change a
        // profile on the first read, but a second read must change nothing more.
        EXPECT_EQ(second->parseProfileToJson(), read) << c.name;
        qe::AutoreleasePool::getInstance().drain();
    }
}

}  // namespace
