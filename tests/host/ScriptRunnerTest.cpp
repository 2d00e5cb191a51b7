/*
 * Checks the script runner and the parsing of the host's options without starting the host. A fake
 * target logs the calls a script causes and gives fixed answers to its lookups, so most runner
 * tests compare that log, or the error string with its line number, against what is expected.
 * Message boxes are the exception: they go through a counter shared by the process, which is why
 * those tests set up their expectation before a box is shown. The option tests parse argument
 * arrays, check script paths on the real file system, and send recorded options through a file and
 * back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/HostOptions.h"
#include "host/ScriptRunner.h"
#include "tests/support/ExpectedMessages.h"
#include "tests/support/HostRun.h"
#include "tests/support/TemporaryDirectory.h"

using namespace qhost;

namespace {

// Records what a script asks of the host.
class FakeTarget : public ScriptTarget {
public:
    void runFrames(int frames) override { log.push_back("frames " + std::to_string(frames)); }
    void advanceClock(double seconds) override { log.push_back("clock " + std::to_string(static_cast<int>(seconds))); }
    void touchDown(float x, float y) override { log.push_back("down " + pos(x, y)); }
    void touchMove(float x, float y) override { log.push_back("move " + pos(x, y)); }
    void touchUp(float x, float y) override { log.push_back("up " + pos(x, y)); }
    void backKey() override { log.push_back("back"); }
    void typeText(const std::string& text) override { log.push_back("type " + text); }
    void enterBackground() override { log.push_back("background"); }
    void enterForeground() override { log.push_back("foreground"); }
    // Writes the lookup down before answering, so failed searches are in the log too. The position
    // is set whether or not the image is found; only the return value tells the two apart. Asking
    // for "shown.png" with n = 3 succeeds and with n = 4 fails, which the index tests rely on.
    bool locateImage(const std::string& path, int n, float& x, float& y) override {
        log.push_back("find-image " + path + " " + std::to_string(n));
        x = 10;
        y = 20;
        // Three nodes show it.
        return path == "shown.png" && n <= 3;
    }
    // Answers to both "Buy" and "Buy 2" and ignores the index, so a tap succeeds however the
    // runner splits the words. Which split it made shows in the log alone.
    bool locateText(const std::string& text, int n, float& x, float& y) override {
        log.push_back("find-text " + text + " " + std::to_string(n));
        x = 30;
        y = 40;
        return text == "Buy 2" || text == "Buy";
    }
    void openTestPopup() override { log.push_back("test-popup"); }
    bool openGamePopup(const std::string& className) override {
        log.push_back("popup " + className);
        return className == "KnownPopup";
    }
    bool wasSoundPlayed(const std::string& path) override { return path == "played.mp3"; }
    // Compares the pattern as plain text and expands no wildcard, so this shows only that the
    // runner hands the pattern over unchanged.
    bool hasWritableFile(const std::string& pattern) override { return pattern == "album/*.png"; }
    bool saveScreenshot(const std::string& path, std::string&) override {
        log.push_back("shot " + path);
        return true;
    }
    // The error is filled in even when the dump succeeds, so a caller has to go by the return
    // value. Dumps are not logged.
    bool saveDump(const std::string& path, std::string& error) override {
        error = "disk full";
        return path != "fails.json";
    }
    static std::string pos(float x, float y) {
        return std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
    }
    std::vector<std::string> log;
};

TEST(ScriptRunner, RunsCommandsAndSkipsCommentsAndBlankLines) {
    FakeTarget target;
    ScriptRunner runner(target);
    std::string error;
    ASSERT_TRUE(
        runner.run("# a comment\n\nwait 0.5\nclock +360\ntap 100 200   # trailing comment\nback\nshot a.png\n", error))
        << error;
    // Half a second is 30 frames at 60 a second. A tap keeps the finger down for one frame and
    // runs another after lifting it, the back key runs one, and moving the clock runs none.
    EXPECT_EQ(target.log, (std::vector<std::string>{"frames 30", "clock 360", "down 100,200", "frames 1", "up 100,200",
                                                    "frames 1", "back", "frames 1", "shot a.png"}));
}

TEST(ScriptRunner, TextAndImageTargetsTakeAnOptionalIndexOrAQuotedText) {
    FakeTarget target;
    ScriptRunner runner(target);
    std::string error;
    ASSERT_TRUE(runner.run("tap-text Buy 2\ntap-text \"Buy 2\"\ntap-image shown.png 3\n", error)) << error;
    // Without quotes the trailing 2 is taken as the index: the text is "Buy" and n is 2. The
    // quoted form further down looks for the text "Buy 2" with the default index 1, hence
    // "find-text Buy 2 1".
    EXPECT_EQ(target.log[0], "find-text Buy 2");
    EXPECT_EQ(target.log[1], "down 30,40");
    // Each tap on a target logs five entries: the search, the press, a frame, the release and a
    // frame. The second search is therefore entry 5 and the third entry 10.
    EXPECT_EQ(target.log[5], "find-text Buy 2 1");
    EXPECT_EQ(target.log[10], "find-image shown.png 3");
}

TEST(ScriptRunner, DragMovesInFramesFromStartToEnd) {
    FakeTarget target;
    ScriptRunner runner(target);
    std::string error;
    ASSERT_TRUE(runner.run("drag 0 0 60 30 0.05\n", error)) << error;
    // 0.05 seconds make three frames, so each move covers a third of the way: 20,10, then 40,20,
    // then 60,30. The last move lands exactly on the end point before the finger lifts there.
    EXPECT_EQ(target.log, (std::vector<std::string>{"down 0,0", "frames 1", "move 20,10", "frames 1", "move 40,20",
                                                    "frames 1", "move 60,30", "frames 1", "up 60,30", "frames 1"}));
}

TEST(ScriptRunner, FirstFailureStopsWithItsLineNumber) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"wait 1\njump 3\nwait 1\n", "2: unknown command 'jump'"},
        {"tap 10\n", "1: usage: tap X Y"},
        {"wait -1\n", "1: usage: wait SECONDS"},
        {"clock 30\n", "1: usage: clock +SECONDS"},
        {"\n\nexpect-text Sell\n", "3: expected to see 'Sell'"},
        {"expect-no-text Buy\n", "1: expected not to see 'Buy'"},
        {"expect-no-image shown.png\n", "1: expected not to see 'shown.png'"},
        {"expect-image shown.png 3\nexpect-image shown.png 4\n", "2: expected to see 'shown.png' 4 times"},
        {"expect-no-image shown.png 4\nexpect-no-image shown.png 3\n", "2: expected not to see 'shown.png' 3 times"},
        {"tap-image missing.png\n", "1: no visible image 'missing.png' on screen"},
        {"dump fails.json\n", "1: dump fails.json: disk full"},
        {"tap-text \"open\n", "1: unterminated quote"},
        {"expect-sound silent.mp3\n", "1: expected the sound 'silent.mp3' to have played"},
        // Numbers beyond what a frame count, a drag or a coordinate holds are refused, not run
        // as nothing (a wrapped count) or for ever.
        {"wait 3.6e7\n", "1: wait takes at most 3600 seconds; move the clock further with clock +SECONDS"},
        {"wait 1\nwait 3600.1\n", "2: wait takes at most 3600 seconds; move the clock further with clock +SECONDS"},
        {"wait inf\n", "1: usage: wait SECONDS"},
        {"wait nan\n", "1: usage: wait SECONDS"},
        {"drag 1 1 2 2 1e7\n", "1: a drag takes at most 60 seconds"},
        {"drag 1 1 2 1e300\n", "1: usage: drag X1 Y1 X2 Y2 [SECONDS]"},
        {"tap 1e300 5\n", "1: usage: tap X Y"},
        {"tap -inf 5\n", "1: usage: tap X Y"},
        {"clock +1e300\n", "1: clock moves at most a hundred years (3162240000 seconds) at a time"},
        {"clock +nan\n", "1: usage: clock +SECONDS"},
        {"expect-image hidden.png\n", "1: expected to see 'hidden.png'"},
        {"expect-file album/*.jpg\n", "1: expected a file 'album/*.jpg' in the data directory"},
        {"expect-file /etc/passwd\n", "1: expect-file wants a path inside the data directory"},
        {"expect-file ../other/snap.png\n", "1: expect-file wants a path inside the data directory"},
        {"expect-file\n", "1: usage: expect-file PATTERN"},
        {"open-popup UnknownPopup\n", "1: no popup class 'UnknownPopup'"},
        {"open-popup\n", "1: usage: open-popup CLASS"},
    };
    for (const Case& c : cases) {
        // A new target and runner for each row keep one failure from affecting the next.
        FakeTarget target;
        ScriptRunner runner(target);
        std::string error;
        EXPECT_FALSE(runner.run(c.script, error)) << c.script;
        EXPECT_EQ(error, c.error) << c.script;
    }
}

TEST(ScriptRunner, TheLongestAllowedWaitAndDragRunTheirFrames) {
    FakeTarget target;
    ScriptRunner runner(target);
    std::string error;
    ASSERT_TRUE(runner.run("wait 3600\ndrag 0 0 10 10 60\n", error)) << error;
    // 3600 seconds at 60 frames a second, asked for in a single call and so logged as one entry.
    EXPECT_EQ(target.log.front(), "frames 216000");
    // The drag steps frame by frame: 60 seconds give 3600 moves with a frame each, plus one frame
    // after the press and one after the release. The long wait is not counted, since whole entries
    // are compared.
    EXPECT_EQ(std::count(target.log.begin(), target.log.end(), "frames 1"), 3600 + 2);
}

TEST(ScriptRunner, AScriptThatIsADirectoryIsRefused) {
    FakeTarget target;
    ScriptRunner runner(target);
    std::string error;
    EXPECT_FALSE(runner.runFile("/tmp", error));
    EXPECT_EQ(error, "0: the script '/tmp' is a directory");
    EXPECT_FALSE(runner.runFile("/nonexistent/script.qs", error));
    EXPECT_EQ(error, "0: cannot read script '/nonexistent/script.qs'");
    EXPECT_TRUE(target.log.empty());
}

TEST(ScriptRunner, AbsentImagesAndWrittenFilesCanBeExpected) {
    FakeTarget target;
    ScriptRunner runner(target);
    std::string error;
    // The fake finds no "hidden.png", and for this command a failed search is the success.
    EXPECT_TRUE(runner.run("expect-no-image hidden.png\nexpect-file album/*.png\n", error)) << error;
}

TEST(ScriptRunner, OpenPopupOpensARegisteredPopupAndRunsAFrame) {
    FakeTarget target;
    ScriptRunner runner(target);
    std::string error;
    ASSERT_TRUE(runner.run("open-popup KnownPopup\n", error)) << error;
    // The class name reaches the target as written, and the frame comes after the popup is opened.
    EXPECT_EQ(target.log, (std::vector<std::string>{"popup KnownPopup", "frames 1"}));
}

TEST(ScriptRunner, QuitEndsTheScriptSuccessfully) {
    FakeTarget target;
    ScriptRunner runner(target);
    std::string error;
    // The last line would fail as an unknown command if it were reached, so success shows that
    // quit stops the reading there.
    EXPECT_TRUE(runner.run("wait 1\nquit\nunknown-after-quit\n", error));
    EXPECT_TRUE(runner.quitRequested());
    // The one entry is the wait's; quit itself runs no frame.
    EXPECT_EQ(target.log.size(), 1u);
}

// A target whose test popup shows a box, as a game screen with a fault would.
class BoxingTarget : public FakeTarget {
public:
    // Replaces the logging version, so the box comes up while the runner is still inside the
    // test-popup command and counts as that command's.
    void openTestPopup() override { qe::MessageBox::show("the popup's fault", "Assert error"); }
};

TEST(ScriptRunner, EveryMessageBoxMustBeClaimedByAnExpectBoxLineAfterItsCommand) {
    struct Case {
        const char* script;
        int boxes;
        const char* error;  // "" when the script passes
    };
    // The tail that follows the line number in each report of an unclaimed box. It quotes the
    // title and the text shown by the target above, so the three have to change together.
    const char* unexpected =
        ": an unexpected message box \"Assert error\": the popup's fault (a script that means to show it says "
        "expect-box \"Assert error\" on the next line)";
    const Case cases[] = {
        {"test-popup\nexpect-box \"Assert error\"\nwait 1\n", 1, ""},
        {"test-popup\nexpect-box \"Assert error\" fault\nquit\n", 1, ""},
        {"test-popup\nexpect-box \"Assert error\"\ntest-popup\nwait 1\n", 2, "3"},
        {"test-popup\n# a comment is no command\n\nwait 1\n", 1, "1"},
        {"wait 1\ntest-popup\n", 1, "2"},
        {"test-popup\nquit\n", 1, "1"},
        {"wait 1\nexpect-box \"Assert error\"\n", 0,
         "2: expected a message box \"Assert error\" from the command before"},
        {"test-popup\nexpect-box \"Assert error\" other\n", 1,
         "2: expected a message box \"Assert error\" saying \"other\" from the command before"},
        {"test-popup\nexpect-box Saved\n", 1, "2: expected a message box \"Saved\" from the command before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Set up ahead of the run, so that the expectation is in place when the popup shows its
        // box. The count is for the whole script: two for the row that opens the popup twice.
        qtest::ExpectMessageBox shown("Assert error", "the popup's fault", c.boxes);
        BoxingTarget target;
        ScriptRunner runner(target);
        std::string error;
        const bool passed = runner.run(c.script, error);
        // A one-character error is shorthand for a line number and gets the common tail: "3"
        // becomes "3: an unexpected message box ...". Longer errors are compared as they stand,
        // and an empty one means that the script passes. A line number of two digits would not be
        // expanded.
        const std::string expected = std::string(c.error).size() == 1 ? c.error + std::string(unexpected) : c.error;
        EXPECT_EQ(passed, expected.empty());
        EXPECT_EQ(error, expected);
    }
}

TEST(ScriptRunner, BoxesShownBeforeTheScriptBelongToItsFirstLine) {
    // Taken before the box is shown. A runner given this count treats whatever was shown since as
    // still to be claimed, even though the runner itself is made later.
    const uint64_t before = qe::MessageBox::shownCount();
    qtest::ExpectMessageBox shown("Saved game", "cannot be saved yet", 1);
    qe::MessageBox::show("Your progress cannot be saved yet", "Saved game");
    FakeTarget target;
    std::string error;
    EXPECT_TRUE(ScriptRunner(target, before).run("expect-box \"Saved game\"\nwait 1\n", error)) << error;
    // Starts from the same old count, so the box claimed by the previous runner is open again for
    // this one, and its first line does not claim it.
    EXPECT_FALSE(ScriptRunner(target, before).run("wait 1\n", error));
    EXPECT_EQ(error.find("1: an unexpected message box \"Saved game\""), 0u) << error;
    // A runner made afterwards counts only what comes after it.
    EXPECT_TRUE(ScriptRunner(target).run("wait 1\n", error)) << error;
}

TEST(HostOptions, ParsesEveryOptionAndRejectsBadOnes) {
    // Laid out like a command line, with the program's name first. The parse below passes the
    // length, 17, by hand, so adding an option here means changing that number too.
    const char* good[] = {"quillora", "--headless", "--frame",  "320x480",       "--data",           "/tmp/q",
                          "--lang",   "fr",         "--clock",  "1700000000",    "--seed",           "7",
                          "--script", "s.txt",      "--no-sdk", "--all-screens", "--abort-on-assert"};
    HostOptions options;
    std::string error;
    ASSERT_FALSE(options.allScreens) << "the shipped game's screens without an entry stay closed by default";
    ASSERT_FALSE(options.abortOnAssert) << "the shipped game goes on after an engine assertion";
    ASSERT_TRUE(parseHostOptions(17, good, options, error)) << error;
    EXPECT_TRUE(options.abortOnAssert);
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frameWidth, 320);
    EXPECT_EQ(options.frameHeight, 480);
    EXPECT_EQ(options.dataDirectory, "/tmp/q");
    EXPECT_EQ(options.languageCode, "fr");
    // The start time and the seed are read through a dereference, which needs them to be set; the
    // assertion on the parse ends the test first if it failed.
    EXPECT_EQ(*options.clockStart, 1700000000.0);
    EXPECT_EQ(*options.seed, 7u);
    EXPECT_EQ(options.scriptPath, "s.txt");
    EXPECT_TRUE(options.noSdk);
    EXPECT_TRUE(options.allScreens);

    // Each row is wrong in one way: a malformed size, a value that is no finite number, one out of
    // range, an unknown option, or a value that is missing or empty. The faulty option is always
    // the second element, because the loop below looks for that element in the error.
    const std::vector<std::vector<const char*>> bad = {
        {"quillora", "--frame", "320"},
        {"quillora", "--frame", "0x480"},
        {"quillora", "--frame", "320x480x2"},
        {"quillora", "--frame", "99999x2"},
        {"quillora", "--clock", "soon"},
        {"quillora", "--seed", "-3"},
        {"quillora", "--bogus"},
        {"quillora", "--data"},
        {"quillora", "--clock", "inf"},
        {"quillora", "--clock", "nan"},
        {"quillora", "--clock", "1e300"},
        {"quillora", "--clock", "-inf"},
        {"quillora", "--clock", "253402300800"},
        {"quillora", "--seed", "nan"},
        {"quillora", "--data", ""},
        {"quillora", "--script", ""},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(testing::PrintToString(std::vector<std::string>(args.begin() + 1, args.end())));
        HostOptions o;
        std::string e;
        EXPECT_FALSE(parseHostOptions(static_cast<int>(args.size()), args.data(), o, e));
        EXPECT_NE(e.find(args[1]), std::string::npos) << "the reason names the option: " << e;
    }
    // The largest start time accepted, one second below the 253402300800 refused above. Together
    // the two fix the limit exactly.
    const char* latest[] = {"quillora", "--clock", "253402300799"};
    HostOptions o;
    ASSERT_TRUE(parseHostOptions(3, latest, o, error)) << error;
    EXPECT_EQ(*o.clockStart, 253402300799.0);
}

TEST(HostOptions, AScriptMustBeAReadableRegularFile) {
    // The path is put straight into the options, so the file check is tested apart from the
    // parser. /dev/null can be opened and read but is a device, which shows that being readable is
    // not enough.
    struct Case {
        const char* path;
        const char* reason;  // empty: accepted
    } cases[] = {
        {"/tmp", "not a regular file"},
        {"/nonexistent/s.qs", "No such file or directory"},
        {"/dev/null", "not a regular file"},
        {QUILLORA_TEST_SOURCE_DIR "/scenario/scripts/popup_back_key.qs", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HostOptions options;
        options.scriptPath = c.path;
        std::string error;
        EXPECT_EQ(checkHostFiles(options, error), *c.reason == '\0');
        // For the accepted script the reason is empty and is found in any text, so that row rests
        // on the check above.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    HostOptions noScript;
    std::string error;
    // With no script path set there is nothing to check, and that is no error.
    EXPECT_TRUE(checkHostFiles(noScript, error));
}

}  // namespace

namespace {

TEST(HostOptions, AReplayLineParsesBackToTheOptionsThatMatterAndScriptsCarryTheirOwn) {
    const char* recorded[] = {"quillora",      "--frame",    "640x1136", "--lang",   "ja",
                              "--clock",       "1767225600", "--seed",   "42",       "--no-sdk",
                              "--all-screens", "--data",     "/tmp/q",   "--record", "r.qs"};
    HostOptions options;
    std::string error;
    ASSERT_TRUE(parseHostOptions(15, recorded, options, error)) << error;

    testsupport::TemporaryDirectory dir;
    // The options travel as text in a script file, the way a recording carries them, and are not
    // copied from one structure to the other.
    dir.writeFile("r.qs", replayOptionsLine(options) + "\nwait 1\n# options: --headless\n");
    std::vector<std::string> words = scriptHeaderOptions(dir.path() + "r.qs");
    // Rebuilds a command line from the words, with a program name in front as the parser expects.
    // The pointers refer to the strings inside words, so that vector must stay alive and unchanged
    // until the parse is done.
    std::vector<const char*> argv = {"quillora"};
    for (const std::string& word : words) argv.push_back(word.c_str());
    HostOptions replayed;
    ASSERT_TRUE(parseHostOptions(static_cast<int>(argv.size()), argv.data(), replayed, error)) << error;
    EXPECT_EQ(replayed.frameWidth, 640);
    EXPECT_EQ(replayed.frameHeight, 1136);
    EXPECT_EQ(replayed.languageCode, "ja");
    EXPECT_EQ(*replayed.clockStart, 1767225600.0);
    EXPECT_EQ(*replayed.seed, 42u);
    EXPECT_TRUE(replayed.noSdk);
    EXPECT_TRUE(replayed.allScreens);
    EXPECT_TRUE(replayed.headless);
    // Where the player's data was, and the recording itself, are not part of the replay.
    EXPECT_TRUE(replayed.dataDirectory.empty());
    EXPECT_TRUE(replayed.recordPath.empty());
    // A file that cannot be read gives no options and no error.
    EXPECT_TRUE(scriptHeaderOptions(dir.path() + "missing.qs").empty());
}

}  // namespace

namespace {

TEST(ScriptRunner, EveryCommandIsInTheHelpAndInTheDocumentationAndRunsByItsName) {
    const std::string help = ScriptRunner::commandHelp();
    const std::string docs = testsupport::readTextFile(std::string(QUILLORA_TEST_SOURCE_DIR) + "/../docs/SCRIPTS.md");
    ASSERT_FALSE(docs.empty());
    // Goes through the runner's own table, so a command added there fails this test until the help
    // and the documentation have it too.
    for (const ScriptRunner::Command& command : ScriptRunner::commands()) {
        // The help puts two spaces before each usage and at least one after it. Searching with
        // them keeps a usage from matching inside a longer one.
        EXPECT_NE(help.find(std::string("  ") + command.usage + " "), std::string::npos) << command.name;
        // Looks for a full table cell with the usage in backquotes, so the wording in the document
        // has to equal the usage string character for character.
        EXPECT_NE(docs.find(std::string("| `") + command.usage + "` |"), std::string::npos)
            << command.name << " is not described in docs/SCRIPTS.md";
        // Known by its name: a wrong form is answered with the usage, not "unknown command".
        FakeTarget target;
        ScriptRunner runner(target);
        std::string error;
        // Six empty arguments are a wrong form for commands that take fewer or need real values.
        // Whether the run passes is left unchecked, since only the kind of error matters here.
        runner.run(std::string(command.name) + " \"\" \"\" \"\" \"\" \"\" \"\"\n", error);
        EXPECT_EQ(error.find("unknown command"), std::string::npos) << command.name << ": " << error;
    }
}

}  // namespace
