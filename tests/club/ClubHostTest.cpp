// The club and the boyfriends' presents played through the real host with --all-screens, reading
// the saved profile back after each launch: a player short of coins and gems changes nothing by
// flirting; the boyfriend at home gives his first present at once, the second not before its
// two hours and after a relaunch once they have passed, and the list sends him away. (Flirting
// to full love and the invitation are walked by tests/scenario/scripts/club_flirt_invite.qs.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "extensions/JsonHelper/Number.h"
#include "tests/support/GameData.h"
#include "tests/support/HostLaunch.h"
#include "tests/support/HostStore.h"
#include "tests/support/TemporaryDirectory.h"

namespace {

constexpr long kFirstLaunch = 1767225600;

// Runs the host headless with --all-screens on the directory's data; answers its exit status.
int launch(const testsupport::TemporaryDirectory& dir, long clock, const std::string& name, const std::string& script) {
    dir.writeFile(name, script);
    return testsupport::launchHost(dir, dir.path() + name, clock, "--all-screens");
}

std::string readFile(const std::string& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

// From the street's start to the club's floor 1.
std::string toFloorOne() {
    std::string s = "wait 2\n";
    for (int i = 0; i < 7; ++i) s += "drag 315 300 5 300 0.2\nwait 0.3\n";
    return s + "tap-image general/street_mark.png 1\nwait 1.2\ntap-text Enter\nwait 1\n";
}

double number(qe::Dictionary* object, const char* key) {
    qe::Ref* value = object ? object->objectForKey(key) : nullptr;
    if (auto* i = qe::as<Number<int>>(value)) return i->getValue();
    if (auto* f = qe::as<Number<float>>(value)) return f->getValue();
    if (auto* d = qe::as<Number<double>>(value)) return d->getValue();
    return -999;
}

qe::Dictionary* boyfriendState(qe::Dictionary* profile, int bfID) {
    auto* all = profile ? qe::as<qe::Dictionary>(profile->objectForKey("bfObjRoot")) : nullptr;
    return all ? qe::as<qe::Dictionary>(all->objectForKey(std::to_string(bfID))) : nullptr;
}

bool owns(qe::Dictionary* profile, const std::string& itemID) {
    auto* items = profile ? qe::as<qe::Array>(profile->objectForKey("InventoryAvatarItemRoot")) : nullptr;
    if (!items) return false;
    for (qe::Ref* object : *items) {
        auto* item = qe::as<qe::Dictionary>(object);
        auto* id = item ? qe::as<qe::String>(item->objectForKey("item_id")) : nullptr;
        if (id && id->getString() == itemID) return true;
    }
    return false;
}

TEST(ClubHost, PresentsComeAcrossRelaunchesUntilHeIsSentAwayAndFlirtingWithoutMoneyChangesNothing) {
    testsupport::useBuiltGameData();
    testsupport::TemporaryDirectory dir;
    ASSERT_EQ(launch(dir, kFirstLaunch, "new.qs", "wait 2\nquit\n"), 0) << readFile(dir.path() + "stderr.txt");
    {
        // Lucas (boyfriend 2, floor 1) was won and lives at home; the player is short of money.
        testsupport::HostStore store(dir.path() + "data");
        qe::Dictionary* profile = store.profile();
        ASSERT_NE(profile, nullptr);
        ASSERT_NE(boyfriendState(profile, 2), nullptr);
        boyfriendState(profile, 2)->setObject(Number<float>::numberWithValue(100), "flirtPercent");
        profile->setObject(Number<int>::numberWithValue(2), "bf_id");
        profile->setObject(Number<int>::numberWithValue(499), "coin");
        profile->setObject(Number<int>::numberWithValue(4), "gem");
        ASSERT_TRUE(store.saveProfile(profile));
    }

    // On floor 1 (he is won, so another boyfriend is met) neither cheers nor flirt can be paid.
    // At home the first present comes at once; with the clock moved on by nearly two hours the
    // second is still on its way.
    const long collectFirst = kFirstLaunch + 1000;
    ASSERT_EQ(
        launch(
            dir, collectFirst, "first.qs",
            toFloorOne() +
                "tap-image club/cheers.png\nwait 0.5\nexpect-text Not enough coins. Get more?\nexpect-text 0:\n"
                "tap-text Later\nwait 0.5\ntap-image club/flirt.png\nwait 0.5\nexpect-text Not enough gems. Get more?\n"
                "tap-text Later\nwait 0.5\nexpect-text 0:\nexpect-text 499\n"
                "open-popup BfGiftPopup\nwait 0.5\ntap-text Collect\nwait 0.6\nexpect-text You earned\n"
                "tap 160 240\nwait 0.5\nexpect-text Finish now\nexpect-text -40\n"
                "clock +7000\nwait 0.1\nexpect-text Finish now\nexpect-no-text Collect\nquit\n"),
        0)
        << readFile(dir.path() + "stderr.txt");
    {
        testsupport::HostStore store(dir.path() + "data");
        qe::Dictionary* profile = store.profile();
        EXPECT_EQ(number(profile, "coin"), 499);
        EXPECT_EQ(number(profile, "gem"), 4);
        for (int id : {1, 3}) EXPECT_EQ(number(boyfriendState(profile, id), "flirtPercent"), 0) << id;
        EXPECT_EQ(number(boyfriendState(profile, 2), "index"), 1);
        EXPECT_TRUE(owns(profile, "bag_17"));
    }

    // Relaunched once its two hours are over: the second present (800 coins) is ready; then the
    // list sends him away.
    ASSERT_EQ(launch(dir, collectFirst + 7300, "second.qs",
                     "wait 2\nopen-popup BfGiftPopup\nwait 0.5\ntap-text Collect\nwait 0.6\nexpect-text 1299\n"
                     "tap 160 240\nwait 0.5\ntap-image general/close_00.png\nwait 0.5\n"
                     "open-popup BfListPopop\nwait 0.5\nexpect-text Lucas\ntap-image home/bf_ui/bf_list_leave00.png\n"
                     "wait 0.5\nexpect-no-text Lucas\nquit\n"),
              0)
        << readFile(dir.path() + "stderr.txt");
    testsupport::HostStore store(dir.path() + "data");
    qe::Dictionary* profile = store.profile();
    EXPECT_EQ(number(boyfriendState(profile, 2), "index"), 2);
    EXPECT_EQ(number(profile, "coin"), 499 + 800);
    EXPECT_EQ(number(profile, "gem"), 4);
    EXPECT_EQ(number(profile, "bf_id"), -1);
    EXPECT_EQ(number(boyfriendState(profile, 2), "status"), 1) << "his present paused";
}

}  // namespace
