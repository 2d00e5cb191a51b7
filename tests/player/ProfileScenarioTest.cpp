// Two launches of the real host, the wall clock moved on between them, reading the player's store
// back the way the game reads it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Classes/Database/DBManager.h"
#include "Classes/Database/DBTask.h"
#include "Classes/Database/Database.h"
#include "Classes/PlayerProfile.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"
#include "extensions/JsonHelper/Boolean.h"
#include "extensions/JsonHelper/JsonHelper.h"
#include "extensions/JsonHelper/Number.h"
#include "tests/support/GameData.h"
#include "tests/support/HostStore.h"
#include "tests/support/TemporaryDirectory.h"

namespace {

// Both launches get their clock from this, so the times checked below do not depend on the day the
// test runs.
constexpr int kFirstLaunch = 1767225600;

using testsupport::HostStore;

// Runs the host in the temporary directory, where it finds its script and leaves stderr.txt. The
// path stands in single quotes, so it must not contain one. Returns the exit code, or -1 if the
// host was ended by a signal, as a failed assertion may do.
int launch(const testsupport::TemporaryDirectory& dir, int clock) {
    // A second and a half lets the game run frames and save before it quits. The two seconds
    // allowed for the job's start time at the end depend on this wait.
    dir.writeFile("launch.qs", "wait 1.5\nquit\n");
    std::string command = "cd '" + dir.path() + "' && SDL_AUDIODRIVER=dummy '" + QUILLORA_HOST_BINARY +
                          "' --headless --no-sdk --abort-on-assert --frame 320x480 --data '" + dir.path() +
                          "data' --clock " + std::to_string(clock) + " --script launch.qs 2> stderr.txt";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A missing object, a missing member and one of another type all give -999, which no check here
// expects, so the comparison fails instead of a null being followed.
int member(qe::Dictionary* object, const char* key) {
    auto* number = object ? qe::as<Number<int>>(object->objectForKey(key)) : nullptr;
    return number ? number->getValue() : -999;
}

// Gives null when the list or the job is missing, which member() accepts; the profile itself must
// not be null.
qe::Dictionary* jobState(qe::Dictionary* profile, const std::string& nameKey) {
    auto* jobs = qe::as<qe::Dictionary>(profile->objectForKey("taskObjRoot"));
    return jobs ? qe::as<qe::Dictionary>(jobs->objectForKey(nameKey)) : nullptr;
}

TEST(ProfileScenario, FirstLaunchCreatesTheProfileAndALaterOneFinishesTheJobStartedBefore) {
    testsupport::useBuiltGameData();
    DBTask* job = static_cast<DBTask*>(DBManager::shareInstance()->loadGameJob()->objectAtIndex(0));
    const std::string jobKey = job->getNameKey();
    // The second launch's clock is worked out from this, so the test follows the catalogue if the
    // job's length changes.
    const int duration = job->getDuration();
    testsupport::TemporaryDirectory dir;

    ASSERT_EQ(launch(dir, kFirstLaunch), 0);
    {
        // This store lives only inside the block, so it is gone before the second launch opens the
        // same data.
        HostStore store(dir.path() + "data");
        qe::Dictionary* profile = store.profile();
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(member(profile, "coin"), 15000);
        EXPECT_EQ(member(profile, "gem"), 100);
        EXPECT_EQ(member(profile, "energy"), 5);
        EXPECT_EQ(member(profile, "level"), 1);
        auto* name = qe::as<qe::String>(profile->objectForKey("playerName"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getString(), "Quillora");
        EXPECT_EQ(member(jobState(profile, jobKey), "status"), 0);
        ASSERT_NE(store->getIntFromKey("welcomebonus_start"), nullptr);
        EXPECT_EQ(store->getIntFromKey("welcomebonus_start")->getValue(), kFirstLaunch);
        ASSERT_NE(store->getBoolFromKey("welcomebonus_flag"), nullptr);
        EXPECT_FALSE(store->getBoolFromKey("welcomebonus_flag")->getBoolean());

        // The player starts the first job just before closing the game.
        auto* state = jobState(profile, jobKey);
        ASSERT_NE(state, nullptr);
        // Start time and status 1 are what a job started at the first launch's clock would have.
        // The text is encoded like a real save, so the next launch reads it the usual way.
        state->setObject(Number<int>::numberWithValue(kFirstLaunch), "startTime");
        state->setObject(Number<int>::numberWithValue(1), "status");
        ASSERT_TRUE(store->setValueForKey(PlayerProfile::urlEncode(DictionaryToJson(profile)), "myProfile"));
    }

    // The job ends at kFirstLaunch + duration, so it has been over for 600 seconds when the second
    // launch begins.
    const int secondLaunch = kFirstLaunch + duration + 600;
    ASSERT_EQ(launch(dir, secondLaunch), 0);
    HostStore store(dir.path() + "data");
    qe::Dictionary* profile = store.profile();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(member(profile, "coin"), 15000);  // read back, not made anew
    qe::Dictionary* state = jobState(profile, jobKey);
    EXPECT_EQ(member(state, "status"), 2);
    // The collection window opened when the running game saw the job finish.
    EXPECT_GE(member(state, "startTime"), secondLaunch);
    EXPECT_LE(member(state, "startTime"), secondLaunch + 2);
    // The later launch must keep the bonus's first start and not begin it again.
    EXPECT_EQ(store->getIntFromKey("welcomebonus_start")->getValue(), kFirstLaunch);
}

}  // namespace
