// The town played through the real host: a purchase in a shop is still worn and paid for after
// the game is closed and started again on the same data, and a purchase the player cannot afford
// changes nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/base/Array.h"
#include "extensions/JsonHelper/Number.h"
#include "tests/support/GameData.h"
#include "tests/support/HostLaunch.h"
#include "tests/support/HostStore.h"
#include "tests/support/TemporaryDirectory.h"

namespace {

constexpr int kFirstLaunch = 1767225600;

// Runs the host headless on the directory's data with a script; answers its exit status.
int launch(const testsupport::TemporaryDirectory& dir, const std::string& script, const std::string& scriptText = "") {
    std::string scriptPath = script;
    if (!scriptText.empty()) {
        dir.writeFile(script, scriptText);
        scriptPath = dir.path() + script;
    }
    return testsupport::launchHost(dir, scriptPath, kFirstLaunch);
}

int member(qe::Dictionary* object, const char* key) {
    auto* number = object ? qe::as<Number<int>>(object->objectForKey(key)) : nullptr;
    return number ? number->getValue() : -999;
}

bool holdsItem(qe::Dictionary* profile, const char* root, const std::string& itemID) {
    auto* items = profile ? qe::as<qe::Array>(profile->objectForKey(root)) : nullptr;
    if (!items) return false;
    for (qe::Ref* object : *items) {
        auto* item = qe::as<qe::Dictionary>(object);
        auto* id = item ? qe::as<qe::String>(item->objectForKey("item_id")) : nullptr;
        if (id && id->getString() == itemID) return true;
    }
    return false;
}

const std::string kPurchaseScript = std::string(QUILLORA_TEST_SOURCE_DIR) + "/scenario/scripts/shop_purchase.qs";

TEST(TownRelaunch, BoughtSkirtAndBalanceAreThereAfterARelaunch) {
    testsupport::useBuiltGameData();
    testsupport::TemporaryDirectory dir;
    ASSERT_EQ(launch(dir, kPurchaseScript), 0);
    {
        testsupport::HostStore store(dir.path() + "data");
        qe::Dictionary* profile = store.profile();
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(member(profile, "coin"), 14650);
        EXPECT_TRUE(holdsItem(profile, "EquipAvatarItemRoot", "bottom_2"));
        EXPECT_TRUE(holdsItem(profile, "InventoryAvatarItemRoot", "bottom_2"));
        EXPECT_FALSE(holdsItem(profile, "EquipAvatarItemRoot", "bottom_1"));
    }
    ASSERT_EQ(launch(dir, "relaunch.qs",
                     "wait 2\nexpect-image scene_bg/street_1.png\nexpect-text 14650\n"
                     "expect-no-text 15000\nquit\n"),
              0);
    testsupport::HostStore store(dir.path() + "data");
    EXPECT_TRUE(holdsItem(store.profile(), "EquipAvatarItemRoot", "bottom_2"));
}

TEST(TownRelaunch, GemItemWithoutEnoughGemsOpensTheGemShortfallAndChangesNothing) {
    testsupport::useBuiltGameData();
    testsupport::TemporaryDirectory dir;
    ASSERT_EQ(launch(dir, "first.qs", "wait 2\nquit\n"), 0);
    {
        // A player of level 6 with 5 gems: the bottoms of 6 gems are offered but too dear.
        testsupport::HostStore store(dir.path() + "data");
        qe::Dictionary* profile = store.profile();
        ASSERT_NE(profile, nullptr);
        profile->setObject(Number<int>::numberWithValue(6), "level");
        profile->setObject(Number<int>::numberWithValue(5), "gem");
        ASSERT_TRUE(store.saveProfile(profile));
    }
    ASSERT_EQ(launch(dir, std::string(QUILLORA_TEST_SOURCE_DIR) + "/street/scripts/gem_shortfall.qs"), 0);
    testsupport::HostStore store(dir.path() + "data");
    qe::Dictionary* profile = store.profile();
    EXPECT_EQ(member(profile, "gem"), 5);
    EXPECT_EQ(member(profile, "coin"), 15000);
    EXPECT_FALSE(holdsItem(profile, "InventoryAvatarItemRoot", "bottom_5"));
}

}  // namespace
