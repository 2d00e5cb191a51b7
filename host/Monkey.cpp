/*
 * Plays random actions on a ScriptTarget until they are used up or a check fails. run() calls
 * act() once per action, then compares the screen's identity and looks for assertion boxes. The
 * two share framesOnIdentity_, which frames() raises and run() sets back to 0 when the identity
 * changes. Every random choice is drawn from the one seeded generator, so adding, dropping or
 * reordering a draw changes the rest of the game a seed plays.
 */
#include "host/Monkey.h"

namespace qhost {

namespace {
// How the actions are mixed, in percent: mostly taps, as a player's fingers go.
constexpr int kTapShare = 56;
constexpr int kDragShare = 10;
constexpr int kBackShare = 14;
constexpr int kWaitShare = 12;
constexpr int kClockShare = 5;  // the rest goes to and from the background
// Of the taps, those aimed at a button drawn on screen (the others land anywhere).
constexpr int kAimedTapShare = 50;
}  // namespace

Monkey::Monkey(ScriptTarget& target, Setup setup, std::function<std::string()> identity,
               std::function<std::vector<Point>()> buttons, std::function<size_t()> assertions)
    : target_(target),
      setup_(setup),
      identity_(std::move(identity)),
      buttons_(std::move(buttons)),
      assertions_(std::move(assertions)),
      random_(setup.seed) {}

// Every frame the monkey plays goes through here; one run on the target directly would be missed
// by the stuck check.
void Monkey::frames(int count) {
    target_.runFrames(count);
    framesOnIdentity_ += count;
}

void Monkey::act() {
    // The shares add up to cut 0 to 99 into ranges: 0-55 tap, 56-65 drag, 66-79 back key, 80-91
    // wait, 92-96 clock, 97-99 background.
    const int roll = between(0, 99);
    const float w = setup_.windowWidth, h = setup_.windowHeight;
    if (inBackground_) {
        // Nothing reaches a game in the background: it comes back first.
        target_.enterForeground();
        inBackground_ = false;
        frames(1);
    } else if (roll < kTapShare) {
        float x = uniform(0, w), y = uniform(0, h);
        if (between(0, 99) < kAimedTapShare) {
            const std::vector<Point> buttons = buttons_();
            if (!buttons.empty()) {
                const Point& p = buttons[static_cast<size_t>(between(0, static_cast<int>(buttons.size()) - 1))];
                x = p.x;
                y = p.y;
            }
        }
        target_.touchDown(x, y);
        frames(1);
        target_.touchUp(x, y);
        frames(1);
    } else if (roll < kTapShare + kDragShare) {
        // Separate declarators fix the order of the draws; as arguments of one call their order
        // would be unspecified.
        const float x1 = uniform(0, w), y1 = uniform(0, h), x2 = uniform(0, w), y2 = uniform(0, h);
        const int steps = between(2, 12);
        target_.touchDown(x1, y1);
        frames(1);
        // t ends at 1, so the last move is at the point of release. With 4 steps the drag lasts 6
        // frames.
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / steps;
            target_.touchMove(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
            frames(1);
        }
        target_.touchUp(x2, y2);
        frames(1);
    } else if (roll < kTapShare + kDragShare + kBackShare) {
        target_.backKey();
        frames(1);
    } else if (roll < kTapShare + kDragShare + kBackShare + kWaitShare) {
        frames(between(5, 90));
    } else if (roll < kTapShare + kDragShare + kBackShare + kWaitShare + kClockShare) {
        // Mostly minutes to hours (energy, jobs), now and then a day or a week.
        const int scale = between(0, 9);
        // Of the ten values, 0-6 give 30 seconds to 2 hours, 7 and 8 a day, and 9 a week. The
        // stuck check counts only the one frame that follows.
        target_.advanceClock(scale < 7 ? between(30, 7200) : scale < 9 ? 86400 : 7 * 86400);
        frames(1);
    } else {
        target_.enterBackground();
        inBackground_ = true;
        frames(1);
    }
}

bool Monkey::run(std::string& error) {
    lastIdentity_ = identity_();
    for (int action = 1; action <= setup_.actions; ++action) {
        act();
        const std::string identity = identity_();
        if (identity != lastIdentity_) {
            lastIdentity_ = identity;
            framesOnIdentity_ = 0;
        }
        if (assertions_() > 0) {
            error = "an assertion box after action " + std::to_string(action) + " on " + identity;
            return false;
        }
        // With the default of 2700 frames this fails at 2701 or more, reported as 45 seconds at 60
        // frames each.
        if (framesOnIdentity_ > setup_.stuckFrames) {
            error = "no way out of " + identity + " for " + std::to_string(framesOnIdentity_ / 60) +
                    " seconds of play, at action " + std::to_string(action);
            return false;
        }
    }
    if (inBackground_) target_.enterForeground();
    return true;
}

}  // namespace qhost
