#pragma once
#include <gtest/gtest.h>

#include <string>

#include "Classes/Database/DBBoyfriend.h"
#include "Classes/Database/DBManager.h"
#include "Classes/GameDirector.h"
#include "Classes/Object/BoyfriendObject.h"
#include "Classes/PlayerProfile.h"
#include "Classes/Popup/ConfirmPopup.h"
#include "engine/base/Clock.h"
#include "engine/base/MessageBox.h"
#include "engine/base/String.h"
#include "tests/support/GameScreenTest.h"

// For the club and the boyfriends' popups: a new player's profile (15000 coins, 100 gems, level 1)
// over the real catalogue, a running scene, the clock pinned. Any message box fails the test.
class ClubFixture : public qtest::GameScreenTest {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        profile()->newProfile();
        ASSERT_TRUE(profile()->saveProfile());
    }
    void TearDown() override {
        for (const qe::MessageBoxEntry& box : qe::MessageBox::log()) ADD_FAILURE() << box.title << ": " << box.text;
        GameScreenTest::TearDown();
    }
    static PlayerProfile* profile() { return PlayerProfile::shareInstance(); }
    static BoyfriendObject* boyfriend(int bfID) { return profile()->getBoyfriendObjectByID(bfID); }
    static int tierOf(int bfID) { return boyfriend(bfID)->getDBBoyfriend()->getTierID(); }
    // Moves the wall clock and lets every timed object see it.
    void later(int seconds) {
        qe::Clock::advance(seconds);
        runFrames(1);
    }
    // Answers the confirmation in front (yes or no) and lets it slide away, but not a scene
    // change it may start.
    void answerFront(int tag) {
        auto* question = frontAs<ConfirmPopup>();
        ASSERT_NE(question, nullptr);
        question->buttonPressed(findItem(question, tag));
        runFrames(kSlideFrames);
    }
    // A popup's slide in or out, and the frame that ends it.
    static constexpr int kSlideFrames = 20;
    // A scene type with no screen: a scene change to it shows and hides the curtain and stays.
    static constexpr SCENE_TYPE kNowhere = static_cast<SCENE_TYPE>(42);
    // Any curtain still running ends without replacing the test's scene.
    static void leaveForNowhere() { GameDirector::getInstance()->goScene(kNowhere, false); }
    // The profile as the next launch reads it: dropped, then loaded from the store.
    static void relaunchProfile() {
        PlayerProfile::purgeInstance();
        ASSERT_TRUE(profile()->loadProfile());
    }
};
