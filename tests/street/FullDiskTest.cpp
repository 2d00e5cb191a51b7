// The town played through the real host on a disk that takes no more bytes: the shell's file-size
// limit of 0 (SIGXFSZ ignored) makes every write that grows a file fail, as a full disk does, for
// root too and without a special mount. The game must still play from its package, say once in
// words that it cannot save, and never show developer boxes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "extensions/JsonHelper/Number.h"
#include "tests/support/GameData.h"
#include "tests/support/HostStore.h"
#include "tests/support/TemporaryDirectory.h"

namespace {

constexpr int kLaunchTime = 1767225600;

// Runs the host headless on the directory's data; the limit applies to the host only (its output
// goes through a pipe to a file written outside the limit). Answers the exit status and fills
// `output` with what the host wrote to standard error.
int launch(const testsupport::TemporaryDirectory& dir, const std::string& script, bool fullDisk, std::string& output) {
    dir.writeFile("script.qs", script);
    const std::string limit = fullDisk ? "trap '' XFSZ; ulimit -f 0; " : "";
    std::string command = "cd '" + dir.path() + "' && (" + limit + "SDL_AUDIODRIVER=dummy '" + QUILLORA_HOST_BINARY +
                          "' --headless --no-sdk --abort-on-assert --frame 320x480 --lang en --data '" + dir.path() +
                          "data' --clock " + std::to_string(kLaunchTime) +
                          " --script script.qs 2>&1 >/dev/null; echo \"exit $?\") | cat > output.txt";
    if (std::system(command.c_str()) != 0) return -1;
    std::ifstream in(dir.path() + "output.txt");
    output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    size_t exitAt = output.rfind("exit ");
    return exitAt == std::string::npos ? -1 : std::atoi(output.c_str() + exitAt + 5);
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

const char* const kCannotSave = "[message box] Saved game: Your progress cannot be saved yet";

TEST(FullDisk, AFirstLaunchPlaysFromThePackageWithTheGirlAndOneMessage) {
    testsupport::TemporaryDirectory dir;
    std::string output;
    ASSERT_EQ(launch(dir,
                     "wait 2\nexpect-box \"Saved game\" \"cannot be saved yet\"\nexpect-image "
                     "scene_bg/street_1.png\nexpect-text 15000\ndump /dev/stderr\nquit\n",
                     true, output),
              0)
        << output;
    EXPECT_NE(output.find("\"ColorSkeleton\""), std::string::npos);  // she stands in the street
    EXPECT_EQ(count(output, kCannotSave), 1) << output;
    EXPECT_EQ(count(output, "Assert error"), 0) << output;
    // The reason is in the log beside the message.
    EXPECT_NE(output.find("database dynamic_table: openDatabase failed"), std::string::npos) << output;
}

TEST(FullDisk, AReturningPlayerPlaysHerSavedGameAndIsToldOnceThatItCannotBeSaved) {
    testsupport::useBuiltGameData();
    testsupport::TemporaryDirectory dir;
    std::string output;
    ASSERT_EQ(launch(dir, "wait 1\nquit\n", false, output), 0) << output;
    {
        testsupport::HostStore store(dir.path() + "data");
        qe::Dictionary* profile = store.profile();
        ASSERT_NE(profile, nullptr);
        profile->setObject(Number<int>::numberWithValue(777), "coin");
        ASSERT_TRUE(store.saveProfile(profile));
        // Offered two hours ago: the street's entry offers it again and stores the time, which a
        // full disk refuses.
        ASSERT_TRUE(store->setValueForKey(static_cast<long long>(kLaunchTime - 7200), "ADS_FEATURE_TIME_DB_KEY"));
    }
    ASSERT_EQ(launch(dir,
                     "wait 2\nexpect-box \"Saved game\" \"cannot be saved yet\"\nexpect-image "
                     "scene_bg/street_1.png\nexpect-text 777\nquit\n",
                     true, output),
              0)
        << output;
    EXPECT_EQ(count(output, kCannotSave), 1) << output;
    EXPECT_EQ(count(output, "Assert error"), 0) << output;
    EXPECT_NE(output.find("extended code"), std::string::npos) << output;
    testsupport::HostStore store(dir.path() + "data");
    auto* coin = qe::as<Number<int>>(store.profile()->objectForKey("coin"));
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->getValue(), 777);
}

}  // namespace
