// The settings played through the real host: music switched off in one run is stored, and the
// next run of the game on the same data shows it off while the effects stay on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Classes/Database/DBManager.h"
#include "Classes/Database/Database.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "extensions/JsonHelper/Boolean.h"
#include "tests/support/GameData.h"
#include "tests/support/HostLaunch.h"
#include "tests/support/TemporaryDirectory.h"

namespace {

// Runs the host headless on the directory's data with the script text; answers its exit status.
int launch(const testsupport::TemporaryDirectory& dir, const std::string& name, const std::string& script) {
    if (!dir.writeFile(name, script)) return -1;
    return testsupport::launchHost(dir, dir.path() + name, 1767225600);
}

// A switch as the host stored it; -1 when it was never written.
int storedSwitch(const std::string& dataDirectory, const char* key) {
    qe::FileUtils& files = qe::FileUtils::getInstance();
    const std::string previous = files.getWritablePath();
    files.setWritablePath(dataDirectory);
    int value = -1;
    {
        DBManager store(Database::create("dynamic_table", true), nullptr);
        if (Boolean* stored = store.getBoolFromKey(key)) value = stored->getBoolean() ? 1 : 0;
    }
    files.setWritablePath(previous);
    qe::AutoreleasePool::getInstance().drain();
    return value;
}

// Opens the settings from the status bar of the main street; the effects switch is the first
// "On"/"Off" button, the music switch the second.
const std::string kOpenSettings =
    "wait 2\ntap-image general/setting_button_00.png\nwait 1\n"
    "expect-image setting/setting_popup.png\n";

}  // namespace

TEST(SettingsRelaunch, MusicSwitchedOffIsStoredAndShownOffAfterARelaunch) {
    testsupport::useBuiltGameData();
    testsupport::TemporaryDirectory dir;
    ASSERT_EQ(launch(dir, "off.qs", kOpenSettings + "tap-text On 2\nwait 0.5\nexpect-text Off\nquit\n"), 0);
    EXPECT_EQ(storedSwitch(dir.path() + "data", "isMusicOn"), 0);
    EXPECT_NE(storedSwitch(dir.path() + "data", "isEffectOn"), 0) << "the effects were not touched";

    ASSERT_EQ(launch(dir, "again.qs",
                     kOpenSettings + "expect-text Off\nexpect-text On\ntap-text Off\nwait 0.5\n"
                                     "expect-no-text Off\nquit\n"),
              0);
    EXPECT_EQ(storedSwitch(dir.path() + "data", "isMusicOn"), 1) << "switched on again";
}
