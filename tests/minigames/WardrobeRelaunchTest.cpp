// The try-on room through the real host: everything tried on there is forgotten, so the saved
// profile after a visit is byte for byte the profile before it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/base/String.h"
#include "tests/support/GameData.h"
#include "tests/support/HostStore.h"
#include "tests/support/TemporaryDirectory.h"

namespace {

int launch(const testsupport::TemporaryDirectory& dir, const std::string& scriptPath) {
    const std::string command = "cd '" + dir.path() + "' && SDL_AUDIODRIVER=dummy '" + QUILLORA_HOST_BINARY +
                                "' --headless --no-sdk --all-screens --frame 320x480 --lang en --data '" + dir.path() +
                                "data' --clock 1767225600 --seed 1 --script '" + scriptPath + "' 2>> stderr.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string storedProfile(const testsupport::TemporaryDirectory& dir) {
    testsupport::HostStore store(dir.path() + "data");
    qe::String* stored = store->getStringFromKey("myProfile");
    return stored ? stored->getString() : std::string();
}

TEST(WardrobeRelaunch, AVisitLeavesTheSavedProfileAsItWas) {
    testsupport::useBuiltGameData();
    testsupport::TemporaryDirectory dir;
    dir.writeFile("start.qs", "wait 2\nquit\n");
    ASSERT_EQ(launch(dir, dir.path() + "start.qs"), 0);
    const std::string before = storedProfile(dir);
    ASSERT_FALSE(before.empty());

    ASSERT_EQ(launch(dir, std::string(QUILLORA_TEST_SOURCE_DIR) + "/scenario/scripts/wardrobe_try_on.qs"), 0)
        << "see stderr.txt in " << dir.path();
    EXPECT_EQ(storedProfile(dir), before);
}

}  // namespace
