// The job centre played through the real host on data that outlives the run: jobs started in one
// run are found finished or expired in the next as their windows say, and the saved profile
// agrees with what the screen showed.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Dictionary.h"
#include "extensions/JsonHelper/Number.h"
#include "tests/support/GameData.h"
#include "tests/support/HostLaunch.h"
#include "tests/support/HostStore.h"
#include "tests/support/TemporaryDirectory.h"

namespace {

constexpr long kFirstLaunch = 1767225600;
const std::string kScripts = std::string(QUILLORA_TEST_SOURCE_DIR) + "/jobs/scripts/";

int member(qe::Dictionary* object, const char* key) {
    auto* number = object ? qe::as<Number<int>>(object->objectForKey(key)) : nullptr;
    return number ? number->getValue() : -999;
}

// The saved status of a job, by its name key.
int jobStatus(qe::Dictionary* profile, const char* nameKey) {
    auto* tasks = profile ? qe::as<qe::Dictionary>(profile->objectForKey("taskObjRoot")) : nullptr;
    return member(tasks ? qe::as<qe::Dictionary>(tasks->objectForKey(nameKey)) : nullptr, "status");
}

class JobCentreRelaunch : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::useBuiltGameData();
        dir_.writeFile("first.qs", "wait 2\nquit\n");
        ASSERT_EQ(testsupport::launchHost(dir_, dir_.path() + "first.qs", kFirstLaunch), 0);
    }
    // Rewrites what the first run saved, as a player further on would have it.
    void prepareProfile(int level, int gems) {
        testsupport::HostStore store(dir_.path() + "data");
        qe::Dictionary* profile = store.profile();
        ASSERT_NE(profile, nullptr);
        profile->setObject(Number<int>::numberWithValue(level), "level");
        profile->setObject(Number<int>::numberWithValue(gems), "gem");
        ASSERT_TRUE(store.saveProfile(profile));
    }
    void expectCleanRuns() {
        const std::string errors = testsupport::hostErrors(dir_);
        EXPECT_EQ(errors.find("Failed to load"), std::string::npos) << errors;
        EXPECT_EQ(errors.find("Assert error"), std::string::npos) << errors;
    }
    testsupport::TemporaryDirectory dir_;
};

TEST_F(JobCentreRelaunch, ThreeJobsStartedAreFoundFinishedOrExpiredAnHourLater) {
    prepareProfile(10, 100);
    ASSERT_EQ(testsupport::launchHost(dir_, kScripts + "three_jobs.qs", kFirstLaunch), 0)
        << testsupport::hostErrors(dir_);
    {
        testsupport::HostStore store(dir_.path() + "data");
        qe::Dictionary* profile = store.profile();
        EXPECT_EQ(jobStatus(profile, "job_flyer_girl"), 2);
        EXPECT_EQ(jobStatus(profile, "job_cafe_waitress"), 1);
        EXPECT_EQ(jobStatus(profile, "job_shop_assistant"), 1);
        EXPECT_EQ(jobStatus(profile, "job_dog_walker"), 0);
        EXPECT_EQ(jobStatus(profile, "job_hair_model"), 0);
    }
    ASSERT_EQ(testsupport::launchHost(dir_, kScripts + "three_jobs_later.qs", kFirstLaunch + 3800), 0)
        << testsupport::hostErrors(dir_);
    testsupport::HostStore store(dir_.path() + "data");
    qe::Dictionary* profile = store.profile();
    // The expired job was cleared for nothing, the second collected, the third still waits.
    EXPECT_EQ(jobStatus(profile, "job_flyer_girl"), 0);
    EXPECT_EQ(jobStatus(profile, "job_cafe_waitress"), 0);
    EXPECT_EQ(jobStatus(profile, "job_shop_assistant"), 2);
    EXPECT_EQ(member(profile, "coin"), 15250);
    EXPECT_EQ(member(profile, "exp"), 15);
    expectCleanRuns();
}

TEST_F(JobCentreRelaunch, SkippingWithTooFewGemsTakesNothingAndTheJobKeepsRunning) {
    prepareProfile(1, 2);
    ASSERT_EQ(testsupport::launchHost(dir_, kScripts + "skip_short_of_gems.qs", kFirstLaunch), 0)
        << testsupport::hostErrors(dir_);
    testsupport::HostStore store(dir_.path() + "data");
    qe::Dictionary* profile = store.profile();
    EXPECT_EQ(member(profile, "gem"), 2);
    EXPECT_EQ(member(profile, "coin"), 15000);
    EXPECT_EQ(jobStatus(profile, "job_cafe_waitress"), 1);
    expectCleanRuns();
}

}  // namespace
