/*
 * Runs the monkey, which plays seeded random actions on a ScriptTarget, against a fake that writes
 * those actions down as strings. One helper builds the fake, gives the monkey its view of the
 * screen, the buttons and the assertion count through lambdas, and returns the verdict, the error
 * and the log. The tests then compare whole logs between seeds, and check the error text for a
 * screen that stays the same and for an assertion box.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/Monkey.h"

using namespace qhost;

namespace {

// Counts frames and logs the actions; the screen changes on the back key when asked to.
class RecordingTarget : public ScriptTarget {
public:
    void runFrames(int frames) override { this->frames += frames; }
    void advanceClock(double seconds) override { log.push_back("clock " + std::to_string(static_cast<long>(seconds))); }
    void touchDown(float x, float y) override { log.push_back("down " + pos(x, y)); }
    void touchMove(float, float) override {}
    void touchUp(float x, float y) override { log.push_back("up " + pos(x, y)); }
    void backKey() override {
        log.push_back("back");
        // The monkey sees the screen only as "screen N", so a new number is a new screen: the
        // first back key leads from "screen 0" to "screen 1". With the flag off the name stays
        // "screen 0" for the whole run.
        if (backChangesScreen) ++screen;
    }
    void typeText(const std::string&) override {}
    void enterBackground() override { log.push_back("background"); }
    void enterForeground() override { log.push_back("foreground"); }
    bool locateImage(const std::string&, int, float&, float&) override { return false; }
    bool locateText(const std::string&, int, float&, float&) override { return false; }
    void openTestPopup() override {}
    bool wasSoundPlayed(const std::string&) override { return false; }
    bool saveScreenshot(const std::string&, std::string&) override { return true; }
    bool saveDump(const std::string&, std::string&) override { return true; }
    static std::string pos(float x, float y) {
        return std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
    }

    std::vector<std::string> log;
    long frames = 0;
    int screen = 0;
    bool backChangesScreen = true;
};

struct Outcome {
    bool ok;
    std::string error;
    std::vector<std::string> log;
};

Outcome play(unsigned seed, bool backChangesScreen, size_t assertionsAfter = 0) {
    RecordingTarget target;
    target.backChangesScreen = backChangesScreen;
    Monkey::Setup setup;
    setup.seed = seed;
    setup.actions = 600;
    // Counts the calls of the last lambda below, which reports 1 from call number assertionsAfter
    // onwards. With 40, calls 1 to 39 give 0 and call 40 gives 1; with 0 it reports nothing at
    // all.
    int actions = 0;
    Monkey monkey(
        target, setup, [&] { return "screen " + std::to_string(target.screen); },
        [] {
            return std::vector<Monkey::Point>{{300, 20}};
        },
        [&] { return assertionsAfter > 0 && static_cast<size_t>(++actions) >= assertionsAfter ? 1u : 0u; });
    Outcome outcome;
    outcome.ok = monkey.run(outcome.error);
    outcome.log = target.log;
    // Every trip to the background comes back, so the game is left in the foreground.
    int away = 0;
    // Adds one for each departure and takes one off for each return, so zero means as many of one
    // as of the other.
    for (const std::string& line : target.log) away += line == "background" ? 1 : line == "foreground" ? -1 : 0;
    EXPECT_EQ(away, 0) << seed;
    return outcome;
}

TEST(Monkey, PlaysTheSameGameForTheSameSeedAndAnotherForAnother) {
    Outcome a = play(7, true), b = play(7, true), c = play(8, true);
    ASSERT_TRUE(a.ok) << a.error;
    EXPECT_EQ(a.log, b.log);
    EXPECT_NE(a.log, c.log);
    // Its mix holds every kind of action, and some taps aim at the buttons it is given.
    for (const char* kind : {"down ", "back", "clock ", "background"})
        EXPECT_TRUE(std::any_of(a.log.begin(), a.log.end(), [&](const std::string& l) {
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a prefix test: "down " matches "down 300,20".
            return l.rfind(kind, 0) == 0;
        })) << kind;
    EXPECT_TRUE(std::find(a.log.begin(), a.log.end(), "down 300,20") != a.log.end());
}

TEST(Monkey, FailsOnAScreenWithNoWayOutAndOnAnAssertionBox) {
    struct Case {
        const char* name;
        bool backChangesScreen;
        size_t assertionsAfter;
        const char* error;  // empty: passes
    } cases[] = {
        {"a screen the back key leaves", true, 0, ""},
        {"a screen nothing leaves", false, 0, "no way out of screen 0"},
        {"an assertion box", true, 40, "an assertion box after action 40"},
    };
    for (const Case& c : cases) {
        Outcome outcome = play(3, c.backChangesScreen, c.assertionsAfter);
        EXPECT_EQ(outcome.ok, *c.error == '\0') << c.name;
        // An empty expected text is found in every string, so for the passing case only the check
        // above decides.
        EXPECT_NE(outcome.error.find(c.error), std::string::npos) << c.name << ": " << outcome.error;
    }
}

}  // namespace
