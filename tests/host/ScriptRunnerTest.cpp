#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostOptions.h"
#include "host/ScriptRunner.h"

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
    bool locateImage(const std::string& path, int n, float& x, float& y) override {
        log.push_back("find-image " + path + " " + std::to_string(n));
        x = 10;
        y = 20;
        return path == "shown.png";
    }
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
    bool saveScreenshot(const std::string& path, std::string&) override {
        log.push_back("shot " + path);
        return true;
    }
    bool saveDump(const std::string& path, std::string& error) override {
        error = "disk full";
        return path != "fails.json";
    }
    static std::string pos(float x, float y) { return std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)); }
    std::vector<std::string> log;
};

TEST(ScriptRunner, RunsCommandsAndSkipsCommentsAndBlankLines) {
    FakeTarget target;
    ScriptRunner runner(target);
    std::string error;
    ASSERT_TRUE(runner.run("# a comment\n\nwait 0.5\nclock +360\ntap 100 200   # trailing comment\nback\nshot a.png\n", error))
        << error;
    EXPECT_EQ(target.log, (std::vector<std::string>{"frames 30", "clock 360", "down 100,200", "frames 1", "up 100,200",
                                                    "frames 1", "back", "frames 1", "shot a.png"}));
}

TEST(ScriptRunner, TextAndImageTargetsTakeAnOptionalIndexOrAQuotedText) {
    FakeTarget target;
    ScriptRunner runner(target);
    std::string error;
    ASSERT_TRUE(runner.run("tap-text Buy 2\ntap-text \"Buy 2\"\ntap-image shown.png 3\n", error)) << error;
    EXPECT_EQ(target.log[0], "find-text Buy 2");
    EXPECT_EQ(target.log[1], "down 30,40");
    EXPECT_EQ(target.log[5], "find-text Buy 2 1");
    EXPECT_EQ(target.log[10], "find-image shown.png 3");
}

TEST(ScriptRunner, DragMovesInFramesFromStartToEnd) {
    FakeTarget target;
    ScriptRunner runner(target);
    std::string error;
    ASSERT_TRUE(runner.run("drag 0 0 60 30 0.05\n", error)) << error;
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
        {"tap-image missing.png\n", "1: no visible image 'missing.png' on screen"},
        {"dump fails.json\n", "1: dump fails.json: disk full"},
        {"tap-text \"open\n", "1: unterminated quote"},
        {"expect-sound silent.mp3\n", "1: expected the sound 'silent.mp3' to have played"},
        {"open-popup UnknownPopup\n", "1: no popup class 'UnknownPopup'"},
        {"open-popup\n", "1: usage: open-popup CLASS"},
    };
    for (const Case& c : cases) {
        FakeTarget target;
        ScriptRunner runner(target);
        std::string error;
        EXPECT_FALSE(runner.run(c.script, error)) << c.script;
        EXPECT_EQ(error, c.error) << c.script;
    }
}

TEST(ScriptRunner, OpenPopupOpensARegisteredPopupAndRunsAFrame) {
    FakeTarget target;
    ScriptRunner runner(target);
    std::string error;
    ASSERT_TRUE(runner.run("open-popup KnownPopup\n", error)) << error;
    EXPECT_EQ(target.log, (std::vector<std::string>{"popup KnownPopup", "frames 1"}));
}

TEST(ScriptRunner, QuitEndsTheScriptSuccessfully) {
    FakeTarget target;
    ScriptRunner runner(target);
    std::string error;
    EXPECT_TRUE(runner.run("wait 1\nquit\nunknown-after-quit\n", error));
    EXPECT_TRUE(runner.quitRequested());
    EXPECT_EQ(target.log.size(), 1u);
}

TEST(HostOptions, ParsesEveryOptionAndRejectsBadOnes) {
    const char* good[] = {"quillora", "--headless", "--frame", "320x480", "--data", "/tmp/q", "--lang", "fr",
                          "--clock", "1700000000", "--seed", "7", "--script", "s.txt", "--no-sdk", "--all-screens"};
    HostOptions options;
    std::string error;
    ASSERT_FALSE(options.allScreens) << "the shipped game's screens without an entry stay closed by default";
    ASSERT_TRUE(parseHostOptions(16, good, options, error)) << error;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frameWidth, 320);
    EXPECT_EQ(options.frameHeight, 480);
    EXPECT_EQ(options.dataDirectory, "/tmp/q");
    EXPECT_EQ(options.languageCode, "fr");
    EXPECT_EQ(*options.clockStart, 1700000000.0);
    EXPECT_EQ(*options.seed, 7u);
    EXPECT_EQ(options.scriptPath, "s.txt");
    EXPECT_TRUE(options.noSdk);
    EXPECT_TRUE(options.allScreens);

    const std::vector<std::vector<const char*>> bad = {
        {"quillora", "--frame", "320"},     {"quillora", "--frame", "0x480"}, {"quillora", "--frame", "320x480x2"},
        {"quillora", "--frame", "99999x2"}, {"quillora", "--clock", "soon"},  {"quillora", "--seed", "-3"},
        {"quillora", "--bogus"},            {"quillora", "--data"},
    };
    for (const auto& args : bad) {
        HostOptions o;
        std::string e;
        EXPECT_FALSE(parseHostOptions(static_cast<int>(args.size()), args.data(), o, e)) << args.back();
        EXPECT_FALSE(e.empty());
    }
}

}  // namespace
