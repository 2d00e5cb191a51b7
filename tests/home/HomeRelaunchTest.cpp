// The home played through the real host: what its scenario scripts change is what the saved
// profile holds afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Classes/Database/DBColor.h"
#include "Classes/Database/DBManager.h"
#include "engine/base/Array.h"
#include "extensions/JsonHelper/Number.h"
#include "tests/support/GameData.h"
#include "tests/support/HostLaunch.h"
#include "tests/support/HostStore.h"
#include "tests/support/TemporaryDirectory.h"

namespace {

constexpr int kHairCategory = 7;

int runScenario(const testsupport::TemporaryDirectory& dir, const std::string& script) {
    return testsupport::launchHost(dir, std::string(QUILLORA_TEST_SOURCE_DIR) + "/scenario/scripts/" + script,
                                   1767225600);
}

int member(qe::Dictionary* object, const char* key) {
    auto* number = object ? qe::as<Number<int>>(object->objectForKey(key)) : nullptr;
    return number ? number->getValue() : -999;
}

// The "color" of the worn item of that id, or -1 when she does not wear it.
int wornColour(qe::Dictionary* profile, const std::string& itemID) {
    auto* items = profile ? qe::as<qe::Array>(profile->objectForKey("EquipAvatarItemRoot")) : nullptr;
    if (!items) return -1;
    for (qe::Ref* object : *items) {
        auto* item = qe::as<qe::Dictionary>(object);
        auto* id = item ? qe::as<qe::String>(item->objectForKey("item_id")) : nullptr;
        if (id && id->getString() == itemID) return member(item, "color");
    }
    return -1;
}

TEST(HomeRelaunch, TheConfirmedHairColourAndTheSpentEnergyPointAreSaved) {
    testsupport::useBuiltGameData();
    testsupport::TemporaryDirectory dir;
    ASSERT_EQ(runScenario(dir, "home_closet_outfit.qs"), 0);
    // The script chose the third swatch of the hair's colours.
    qe::Array* colours = DBManager::shareInstance()->loadCategoryColor(kHairCategory);
    ASSERT_GT(colours->count(), 2u);
    const int third = qe::as<DBColor>(colours->objectAtIndex(2))->getColor();

    testsupport::HostStore store(dir.path() + "data");
    qe::Dictionary* profile = store.profile();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(member(profile, "energy"), 4);
    EXPECT_EQ(wornColour(profile, "hair_1"), third);
    EXPECT_NE(wornColour(profile, "top_2"), -1);  // the rest of the outfit is still worn
}

TEST(HomeRelaunch, TheTypedNameIsSaved) {
    testsupport::useBuiltGameData();
    testsupport::TemporaryDirectory dir;
    ASSERT_EQ(runScenario(dir, "home_rename.qs"), 0);
    testsupport::HostStore store(dir.path() + "data");
    qe::Dictionary* profile = store.profile();
    ASSERT_NE(profile, nullptr);
    auto* name = qe::as<qe::String>(profile->objectForKey("playerName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "MiaRose_20");
}

}  // namespace
