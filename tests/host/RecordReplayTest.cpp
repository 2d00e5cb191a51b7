// A session recorded with --record replays headless to the same end: the same scene dump and the
// same screenshot, pixel for pixel, whether the session was a script or a window played with the
// mouse; a recording cut short by a kill replays up to its last event; a replay whose screen no
// longer matches stops at the line of the mismatch.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/support/HostRun.h"
#include "tests/support/TemporaryDirectory.h"

namespace {

using testsupport::readTextFile;

const std::string kHost = QUILLORA_HOST_BINARY;

int run(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Records `script` driving the host with `options` in `dir`, into dir/session.qs.
int record(const testsupport::TemporaryDirectory& dir, const std::string& script, const std::string& options) {
    dir.writeFile("drive.qs", script);
    return run("cd '" + dir.path() + "' && mkdir -p original && SDL_AUDIODRIVER=dummy '" + kHost +
               "' --headless --abort-on-assert " + options +
               " --data original --script drive.qs --record session.qs 2> record-stderr.txt");
}

// Replays dir/session.qs on a new data directory, from dir/replay/; its shot and dump land there.
int replay(const testsupport::TemporaryDirectory& dir, std::string* errors = nullptr) {
    const int status = run("cd '" + dir.path() +
                           "' && rm -rf replay && mkdir -p replay/data && cd replay && "
                           "SDL_AUDIODRIVER=dummy '" +
                           kHost +
                           "' --headless --abort-on-assert --data data --script ../session.qs "
                           "2> stderr.txt");
    if (errors) *errors = readTextFile(dir.path() + "replay/stderr.txt");
    return status;
}

void expectSameEnd(const testsupport::TemporaryDirectory& dir) {
    const std::string dump = readTextFile(dir.path() + "session-end.json");
    ASSERT_FALSE(dump.empty()) << "the session writes its own end beside the recording";
    EXPECT_EQ(readTextFile(dir.path() + "replay/session-end.json"), dump);
    const std::string shot = readTextFile(dir.path() + "session-end.png");
    ASSERT_FALSE(shot.empty());
    EXPECT_TRUE(readTextFile(dir.path() + "replay/session-end.png") == shot) << "the screenshots differ";
}

TEST(RecordReplay, AScriptedTownSessionReplaysToTheSameDumpAndScreenshot) {
    testsupport::TemporaryDirectory dir;
    // Taps, a drag of the street, a back key, the app to the background and back, the clock moved.
    const std::string script =
        "wait 2\ndrag 300 420 40 420 0.5\nwait 1\ntap-image general/street_mark.png 1\nwait 2\n"
        "tap-image closet/icon_bottom_00.png\nwait 0.5\nback\nwait 0.5\nbackground\nwait 1\nforeground\n"
        "wait 0.5\nclock +30\ntap-image general/back_00.png\nwait 2\n";
    ASSERT_EQ(record(dir, script, "--no-sdk --frame 320x480 --lang en --clock 1767225600 --seed 1"), 0)
        << readTextFile(dir.path() + "record-stderr.txt");
    const std::string recording = readTextFile(dir.path() + "session.qs");
    EXPECT_NE(recording.find("# options: --frame 320x480 --lang en --clock 1767225600 --seed 1 --no-sdk"),
              std::string::npos)
        << recording;
    for (const char* line : {"\ntouch-down 300 420\n", "\nexpect-image closet/icon_bottom_00.png\ntap ", "\nback\n",
                             "\nbackground\n", "\nforeground\n", "\nclock +30\n"})
        EXPECT_NE(recording.find(line), std::string::npos) << line;

    std::string errors;
    ASSERT_EQ(replay(dir, &errors), 0) << errors;
    expectSameEnd(dir);
}

TEST(RecordReplay, TypedTextReplaysIntoTheSameField) {
    testsupport::TemporaryDirectory dir;
    const std::string script =
        "wait 0.2\ntap-text \"Tap me\"\nwait 0.2\ndrag 160 740 160 500 1\nwait 0.5\n"
        "tap-text \"Edit name\"\ntype Zoe\nwait 0.2\nback\nwait 0.2\n";
    ASSERT_EQ(record(dir, script, "--gallery --no-sdk --frame 640x960"), 0)
        << readTextFile(dir.path() + "record-stderr.txt");
    EXPECT_NE(readTextFile(dir.path() + "session.qs").find("\ntype Zoe\n"), std::string::npos);
    std::string errors;
    ASSERT_EQ(replay(dir, &errors), 0) << errors;
    expectSameEnd(dir);
    EXPECT_NE(readTextFile(dir.path() + "replay/session-end.json").find("Hello, Zoe"), std::string::npos);
}

TEST(RecordReplay, ARecordingCutShortByAKillReplaysUpToItsLastEvent) {
    testsupport::TemporaryDirectory dir;
    // A long session: taps, then a minute of waiting during which the host is killed.
    dir.writeFile("drive.qs", "wait 2\ntap-image general/setting_button_00.png\nwait 1\nback\nwait 60\n");
    const pid_t child = fork();
    if (child == 0) {
        chdir(dir.path().c_str());
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(kHost.c_str(), kHost.c_str(), "--headless", "--no-sdk", "--frame", "320x480", "--clock", "1767225600",
              "--data", "original", "--script", "drive.qs", "--record", "session.qs", static_cast<char*>(nullptr));
        _exit(127);
    }
    // Killed once the back key is on disk.
    bool sawBack = false;
    for (int i = 0; i < 600 && !sawBack; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        sawBack = readTextFile(dir.path() + "session.qs").find("\nback\n") != std::string::npos;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(sawBack);
    ASSERT_TRUE(WIFSIGNALED(status));

    const std::string recording = readTextFile(dir.path() + "session.qs");
    EXPECT_EQ(recording.back(), '\n') << "every line is written whole";
    EXPECT_EQ(recording.find("shot "), std::string::npos) << "a killed session never reached its end";
    std::string errors;
    EXPECT_EQ(replay(dir, &errors), 0) << errors;
}

TEST(RecordReplay, AReplayWhoseScreenNoLongerMatchesStopsAtThatLine) {
    testsupport::TemporaryDirectory dir;
    ASSERT_EQ(record(dir, "wait 2\ntap-image general/setting_button_00.png\nwait 1\n",
                     "--no-sdk --frame 320x480 --clock 1767225600"),
              0);
    std::string recording = readTextFile(dir.path() + "session.qs");
    const std::string check = "expect-image general/setting_button_00.png";
    const size_t at = recording.find(check);
    ASSERT_NE(at, std::string::npos) << recording;
    // The same session replayed on a screen whose settings button is drawn from another picture.
    recording.replace(at, check.size(), "expect-image general/setting_button_renamed.png");
    dir.writeFile("session.qs", recording);
    int line = 1;
    for (size_t i = 0; i < at; ++i) line += recording[i] == '\n';

    std::string errors;
    EXPECT_EQ(replay(dir, &errors), 2);
    EXPECT_NE(errors.find("session.qs:" + std::to_string(line) + ": expected to see"), std::string::npos) << errors;
}

// A real window under a virtual X display, played with generated mouse events.
TEST(RecordReplay, AWindowSessionPlayedWithTheMouseReplaysHeadlessToTheSameDump) {
    if (run("command -v xvfb-run >/dev/null && command -v xdotool >/dev/null") != 0)
        GTEST_SKIP() << "xvfb-run and xdotool are installed by scripts/setup.sh";
    testsupport::TemporaryDirectory dir;
    // Open the settings with the gear, close them with the back key, drag the street along.
    // The window's X11 and GL client libraries are loaded and unloaded by SDL itself, so the leak
    // checker cannot name what they keep for the process's life; it stays on for the replay.
    dir.writeFile(
        "play.sh",
        "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" '" + kHost +
            "' --no-sdk --frame 320x480 --lang en --data original --record session.qs "
            "2> record-stderr.txt &\n"
            "host=$!\n"
            "window=$(xdotool search --sync --onlyvisible --name Quillora | head -1)\n"
            "sleep 3\n"
            "xdotool mousemove --window \"$window\" 305 18 click 1\n"
            "sleep 1.5\n"
            "xdotool key --window \"$window\" Escape\n"
            "sleep 1.5\n"
            "xdotool mousemove --window \"$window\" 300 420 mousedown 1\n"
            "for x in 260 220 180 140 100 60; do sleep 0.05; xdotool mousemove --window \"$window\" $x 420; done\n"
            "xdotool mouseup 1\n"
            "sleep 3\n"
            "kill -TERM $host\n"
            "wait $host\n");
    ASSERT_EQ(run("cd '" + dir.path() +
                  "' && mkdir -p original && SDL_AUDIODRIVER=dummy timeout 120 "
                  "xvfb-run -a -s '-screen 0 800x600x24' sh play.sh"),
              0)
        << readTextFile(dir.path() + "record-stderr.txt");
    const std::string recording = readTextFile(dir.path() + "session.qs");
    EXPECT_NE(recording.find("\nback\n"), std::string::npos) << recording;
    EXPECT_NE(recording.find("touch-down"), std::string::npos) << recording;
    EXPECT_NE(recording.find("touch-move"), std::string::npos) << recording;
    std::string errors;
    ASSERT_EQ(replay(dir, &errors), 0) << errors << recording;
    EXPECT_EQ(readTextFile(dir.path() + "replay/session-end.json"), readTextFile(dir.path() + "session-end.json"));
}

}  // namespace
