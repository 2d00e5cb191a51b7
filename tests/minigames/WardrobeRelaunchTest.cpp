// The try-on room through the real host: everything tried on there is forgotten, so the saved
// profile after a visit is byte for byte the profile before it.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/String.h"
#include "tests/support/GameData.h"
#include "tests/support/HostLaunch.h"
#include "tests/support/HostStore.h"
#include "tests/support/TemporaryDirectory.h"

namespace {

constexpr long kLaunch = 1767225600;

std::string storedProfile(const testsupport::TemporaryDirectory& dir) {
    testsupport::HostStore store(dir.path() + "data");
    qe::String* stored = store->getStringFromKey("myProfile");
    return stored ? stored->getString() : std::string();
}

TEST(WardrobeRelaunch, AVisitLeavesTheSavedProfileAsItWas) {
    testsupport::useBuiltGameData();
    testsupport::TemporaryDirectory dir;
    dir.writeFile("start.qs", "wait 2\nquit\n");
    ASSERT_EQ(testsupport::launchHost(dir, dir.path() + "start.qs", kLaunch, "--all-screens"), 0);
    const std::string before = storedProfile(dir);
    ASSERT_FALSE(before.empty());

    ASSERT_EQ(
        testsupport::launchHost(dir, std::string(QUILLORA_TEST_SOURCE_DIR) + "/scenario/scripts/wardrobe_try_on.qs",
                                kLaunch, "--all-screens"),
        0)
        << "see stderr.txt in " << dir.path();
    EXPECT_EQ(storedProfile(dir), before);
}

}  // namespace
