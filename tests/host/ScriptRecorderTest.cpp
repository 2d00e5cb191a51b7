// The recorder writes what it is told as the script that replays it: clicks as `tap` after a
// check of what was under them, everything else touch by touch, and `wait`s that make the replay's
// frames the session's, counting the frames commands run on their own. Every line is on disk as
// soon as it is written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ScriptRecorder.h"
#include "tests/support/HostRun.h"
#include "tests/support/TemporaryDirectory.h"

namespace {

using qhost::ScriptRecorder;

class ScriptRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(recorder.open(path(), "# options: --frame 320x480", error)) << error;
        recorder.setLandmarkFinder([](float x, float) { return x < 100 ? "expect-image left.png" : ""; });
        recorder.frameRan();  // the frame a replay runs before its first command
    }
    std::string path() const { return dir.path() + "session.qs"; }
    // The lines on disk now, without the header.
    std::vector<std::string> written() const {
        std::vector<std::string> lines;
        const std::string text = testsupport::readTextFile(path());
        size_t start = 0;
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        if (!lines.empty()) lines.erase(lines.begin());
        return lines;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) recorder.frameRan();
    }

    testsupport::TemporaryDirectory dir;
    ScriptRecorder recorder;
};

TEST_F(ScriptRecorderTest, AClickOneFrameLongIsATapAfterACheckOfWhatWasUnderIt) {
    frames(3);
    recorder.touchDown(50, 60);
    frames(1);
    recorder.touchUp(50, 60);
    frames(4);
    recorder.backKey();
    frames(2);
    recorder.finish();
    // The tap and the back key each run one frame of their own on replay.
    EXPECT_EQ(written(),
              (std::vector<std::string>{"wait 0.050000", "expect-image left.png", "tap 50 60", "wait 0.050000", "back",
                                        "wait 0.016667", "shot session-end.png", "dump session-end.json"}));
}

TEST_F(ScriptRecorderTest, HeldPressesAndDragsAreWrittenTouchByTouchWithTheirFrames) {
    struct Case {
        const char* name;
        int framesHeld;
        bool moves;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"held three frames", 3, false, {"touch-down 200 10", "wait 0.050000", "touch-up 200 10", "wait 0.033333"}},
        {"released within the frame", 0, false, {"touch-down 200 10", "touch-up 200 10", "wait 0.033333"}},
        {"dragged",
         1,
         true,
         {"touch-down 200 10", "wait 0.016667", "touch-move 150.5 10", "wait 0.016667", "touch-up 150.5 10",
          "wait 0.033333"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TemporaryDirectory caseDir;
        ScriptRecorder one;
        std::string error;
        ASSERT_TRUE(one.open(caseDir.path() + "s.qs", "", error));
        one.frameRan();
        one.touchDown(200, 10);
        for (int i = 0; i < c.framesHeld; ++i) one.frameRan();
        if (c.moves) {
            one.touchMove(150.5f, 10);
            one.frameRan();
        }
        one.touchUp(c.moves ? 150.5f : 200, 10);
        one.frameRan();
        one.frameRan();
        one.finish();
        std::vector<std::string> lines;
        const std::string text = testsupport::readTextFile(caseDir.path() + "s.qs");
        size_t start = 0;
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        lines.resize(lines.size() - 2);  // the closing shot and dump
        EXPECT_EQ(lines, c.expected) << c.name;
    }
}

TEST_F(ScriptRecorderTest, EveryEventIsOnDiskBeforeTheNextOneHappens) {
    recorder.touchDown(10, 10);
    frames(1);
    recorder.touchUp(10, 10);
    frames(1);
    recorder.typeText("Lily");
    // Not closed, not flushed by a destructor: what a kill would leave.
    EXPECT_EQ(written(), (std::vector<std::string>{"expect-image left.png", "tap 10 10", "type Lily"}));
    frames(1);  // the frame `type` runs of its own
    recorder.insertText("x");
    recorder.deleteBackward();
    recorder.closeKeyboard();
    frames(1);
    recorder.enterBackground();
    frames(1);
    recorder.enterForeground();
    frames(1);
    recorder.clockForward(30);
    EXPECT_EQ(recorder.messageBoxShown("Assert error"), "session-box1.json");
    EXPECT_EQ(written(), (std::vector<std::string>{"expect-image left.png", "tap 10 10", "type Lily", "insert-text x",
                                                   "delete-backward", "close-keyboard", "wait 0.016667", "background",
                                                   "foreground", "clock +30", "expect-box \"Assert error\"",
                                                   "dump session-box1.json"}));
}

TEST(ScriptRecorder, AFileThatCannotBeWrittenIsAnError) {
    ScriptRecorder recorder;
    std::string error;
    EXPECT_FALSE(recorder.open("/nonexistent-folder/session.qs", "", error));
    EXPECT_NE(error.find("/nonexistent-folder/session.qs"), std::string::npos);
    EXPECT_FALSE(recorder.isOpen());
}

}  // namespace
