#pragma once
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "host/ScriptRunner.h"

namespace qhost {

// A seeded random player for the test suite: taps, drags, back keys, trips to the background and
// jumps of the wall clock, all over the screen, for a fixed number of actions. It fails on an
// assertion box, and on a screen it cannot leave: one whose identity (the screen and the popups
// on it) stays the same through a long stretch of game time, back keys included. Crashes and
// sanitizer reports end the process on their own. The same seed plays the same game.
class Monkey {
public:
    struct Setup {
        unsigned int seed = 1;
        int actions = 2000;
        float windowWidth = 320;
        float windowHeight = 480;
        // Game frames a screen may keep its identity before it counts as a trap: longer than
        // the longest wait the game itself imposes (a services wait gives up after 30 s).
        int stuckFrames = 60 * 45;
    };
    struct Point {
        float x, y;
    };
    // `identity` names what is on screen; `buttons` gives the window pixels of the buttons drawn
    // now (a random finger seldom finds a small OK button); `assertions` counts the assertion
    // boxes shown so far.
    Monkey(ScriptTarget& target, Setup setup, std::function<std::string()> identity,
           std::function<std::vector<Point>()> buttons, std::function<size_t()> assertions);

    // True when every action ran without a fault; otherwise `error` says what and after which action.
    bool run(std::string& error);

private:
    void act();
    void frames(int count);
    float uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    ScriptTarget& target_;
    Setup setup_;
    std::function<std::string()> identity_;
    std::function<std::vector<Point>()> buttons_;
    std::function<size_t()> assertions_;
    std::mt19937 random_;
    bool inBackground_ = false;
    std::string lastIdentity_;
    int framesOnIdentity_ = 0;
};

}  // namespace qhost
