#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "Classes/DataNotices.h"
#include "Classes/Database/DBManager.h"
#include "Classes/Object/TaskObject.h"
#include "Classes/PendingPurchases.h"
#include "Classes/PlayerProfile.h"
#include "Classes/SaveKeeper.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/MessageBox.h"
#include "engine/base/Scheduler.h"
#include "engine/base/String.h"
#include "extensions/JsonHelper/JsonHelper.h"
#include "extensions/JsonHelper/Number.h"
#include "tests/support/GameData.h"

// For tests of the player model: the real catalogue, an empty metadata store, no profile yet and
// the clock pinned, so every timer moves only when the test moves the clock and runs a frame.
class ProfileFixture : public ::testing::Test {
protected:
    static constexpr int kStart = 1700000000;

    void SetUp() override {
        testsupport::clearMetadata();
        PlayerProfile::purgeInstance();
        TaskObject::resetConcurrentTotalTask();
        qe::MessageBox::clearLog();
        DataNotices::forgetAll();
        SaveKeeper::forgetAll();
        PendingPurchases::getInstance().forget();
        qe::Clock::setManual(kStart);
    }
    void TearDown() override {
        PlayerProfile::purgeInstance();
        qe::AutoreleasePool::getInstance().drain();
        qe::Clock::setReal();
    }

    // Runs `body` in a process of its own (gtest runs the binary again for it), for what lasts a
    // whole run: the director's cached keys, the store's start-up checks, a storage fault.
    static void inFreshRun(const std::function<void()>& body) {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_EXIT(
            {
                body();
                // What is still autoreleased would be lost when the process exits here.
                PlayerProfile::purgeInstance();
                qe::AutoreleasePool::getInstance().drain();
                std::exit(::testing::Test::HasFailure() ? 1 : 0);
            },
            ::testing::ExitedWithCode(0), "");
    }

    static int now() { return static_cast<int>(qe::Clock::nowSeconds()); }
    // One frame: every timed object ticks.
    static void frame() { qe::Scheduler::getInstance().update(1.0f / 60); }
    static void later(int seconds) {
        qe::Clock::advance(seconds);
        frame();
    }
    // The stored profile, decoded.
    static qe::Dictionary* storedProfile() {
        testsupport::waitForSaves();
        qe::String* stored = DBManager::shareInstance()->getStringFromKey("myProfile");
        return stored ? JsonToDictionary(PlayerProfile::urlDecode(stored->getString())) : nullptr;
    }
    static qe::Ref* storedMember(const char* root, const std::string& key, const char* member) {
        qe::Dictionary* profile = storedProfile();
        auto* objects = profile ? qe::as<qe::Dictionary>(profile->objectForKey(root)) : nullptr;
        auto* state = objects ? qe::as<qe::Dictionary>(objects->objectForKey(key)) : nullptr;
        return state ? state->objectForKey(member) : nullptr;
    }
};
