/*
 * Turns progress into changes of a node's position, scale, rotation, opacity and colour, and
 * combines other actions in sequence, side by side or in repeats. startWithTarget() must come
 * before update(), because it reads the node's state from which the later values are worked out.
 * The combining actions retain their children and call startWithTarget(), update() and stop() on
 * them directly; RepeatForever instead passes frame time on through step(). A child therefore
 * belongs to one parent at a time, and clone() copies the children too.
 */
#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/Assert.h"
#include "engine/scene/Node.h"
#include "engine/scene/RGBAProtocol.h"

namespace qe {

namespace {
// Goes through initWithDuration(), so a duration of zero or less is stored as FLT_EPSILON and the
// action still ends.
template <class T, class... A>
T* make(float duration, A&&... args) {
    auto* action = new T(std::forward<A>(args)...);
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

// Called from the start methods only; the updates repeat the cast without the assertion, so an
// unsuitable node is reported per start and not per frame.
RGBAProtocol* rgbaOf(Node* target) {
    auto* rgba = dynamic_cast<RGBAProtocol*>(target);
    QE_ASSERT(rgba, "a colour action on a node without colour and opacity; ignored");
    return rgba;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

float clamp01(float v) { return std::max(0.0f, std::min(1.0f, v)); }
}  // namespace

// --- moves: MoveBy adds the motion to wherever the node is, so other actions can move it too.

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    MoveBy* a = make<MoveBy>(duration);
    a->delta_ = delta;
    return a;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    Vec2 current = target_->getPosition();
    // Any change since the last update came from elsewhere and is added to the start. With a delta
    // of 100 in x from 0, the node is at 50 at t = 0.5; if something moves it to 60, start_
    // becomes 10 and t = 0.6 gives 70.
    start_ += current - previous_;
    Vec2 next = start_ + delta_ * t;
    target_->setPosition(next);
    previous_ = next;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    MoveTo* a = make<MoveTo>(duration);
    a->end_ = position;
    return a;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Turns the absolute goal into a distance from where the node is now, so that MoveBy's update
    // can apply it. It must be worked out at start, since earlier actions may have moved the node
    // after create().
    delta_ = end_ - target->getPosition();
}

// --- scales

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    ScaleTo* a = make<ScaleTo>(duration);
    a->endX_ = scaleX;
    a->endY_ = scaleY;
    return a;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(startX_ + deltaX_ * t);
    target_->setScaleY(startY_ + deltaY_ * t);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    ScaleBy* a = make<ScaleBy>(duration);
    a->endX_ = scaleX;
    a->endY_ = scaleY;
    return a;
}

void ScaleBy::startWithTarget(Node* target) {
    // Not ScaleTo's start, which would aim at an absolute scale; the deltas here are relative.
    ActionInterval::startWithTarget(target);  // NOLINT(bugprone-parent-virtual-call)
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // endX_ and endY_ are factors here: a node at scale 2 with factor 1.5 gets a delta of 1 and
    // ends at 3.
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

// --- rotations

RotateBy* RotateBy::create(float duration, float degrees) {
    RotateBy* a = make<RotateBy>(duration);
    a->delta_ = degrees;
    return a;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    // Written from the start value each time, so unlike MoveBy it overrides rotation set by others
    // while it runs.
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    RotateTo* a = make<RotateTo>(duration);
    a->end_ = degrees;
    return a;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // Turn the short way round.
    float delta = std::fmod(end_ - start_, 360.0f);
    // fmod keeps the sign, so the difference lies between -360 and 360 and one correction is
    // enough. From 350 to 10 it is -340, which becomes 20; the node then ends at 370, the same
    // heading as 10.
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    delta_ = delta;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

// --- opacity and colour

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    FadeTo* a = make<FadeTo>(duration);
    a->to_ = opacity;
    return a;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (auto* rgba = rgbaOf(target)) from_ = rgba->getOpacity();
}

void FadeTo::update(float t) {
    // Rounded, because a product just under a whole number would otherwise lose a step of opacity;
    // halfway from 0 to 255 is 127.5 and gives 128.
    if (auto* rgba = dynamic_cast<RGBAProtocol*>(target_))
        rgba->setOpacity(static_cast<uint8_t>(std::lround(lerp(from_, to_, t))));
}

FadeIn* FadeIn::create(float duration) { return make<FadeIn>(duration); }

void FadeIn::startWithTarget(Node* target) {
    // The base start stores the node's current opacity in from_, so the fixed values must be set
    // after it. The fade then runs from 0 whatever the opacity was.
    FadeTo::startWithTarget(target);
    from_ = 0;
    to_ = 255;
}

FiniteTimeAction* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) { return make<FadeOut>(duration); }

void FadeOut::startWithTarget(Node* target) {
    // As in FadeIn, the fixed range replaces what the base start has read.
    FadeTo::startWithTarget(target);
    from_ = 255;
    to_ = 0;
}

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    TintTo* a = make<TintTo>(duration);
    a->to_ = Color3B(r, g, b);
    return a;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (auto* rgba = rgbaOf(target)) from_ = rgba->getColor();
}

void TintTo::update(float t) {
    if (auto* rgba = dynamic_cast<RGBAProtocol*>(target_))
        rgba->setColor(Color3B(static_cast<uint8_t>(lerp(from_.r, to_.r, t)),
                               static_cast<uint8_t>(lerp(from_.g, to_.g, t)),
                               static_cast<uint8_t>(lerp(from_.b, to_.b, t))));
}

DelayTime* DelayTime::create(float duration) { return make<DelayTime>(duration); }

// --- sequence

Sequence* Sequence::create(std::vector<FiniteTimeAction*> actions) {
    // Null entries are dropped, so a caller may pass optional actions; with none left there is no
    // sequence and the result is null.
    actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    if (actions.empty()) return nullptr;
    float total = 0;
    std::vector<float> ends;
    for (auto* a : actions) {
        a->retain();
        total += a->getDuration();
        // Running end times: durations 1, 2 and 0.5 give ends 1, 3 and 3.5, the last being the
        // total.
        ends.push_back(total);
    }
    Sequence* s = make<Sequence>(total);
    s->actions_ = std::move(actions);
    s->ends_ = std::move(ends);
    return s;
}

Sequence::~Sequence() {
    for (auto* a : actions_) a->release();
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No child is started yet. update() starts each one when its turn comes, so that it reads the
    // node's state as the child before left it.
    current_ = -1;
    currentLocal_ = 0;
}

void Sequence::stop() {
    // A child that reached progress 1 was already stopped in update(), and later ones have not
    // started.
    if (current_ >= 0 && currentLocal_ < 1) actions_[static_cast<size_t>(current_)]->stop();
    ActionInterval::stop();
}

void Sequence::update(float t) {
    if (!target_) return;
    float time = t * duration_;
    size_t wanted = actions_.size() - 1;
    // Picks the first child whose end lies after the clock. With ends 1, 1 and 3 at time 1 that is
    // index 2, so the zero-length child at index 1 is run by the loop below. At the very end no
    // child matches and the last one stays chosen.
    for (size_t i = 0; i < actions_.size(); ++i)
        if (ends_[i] > time) {
            wanted = i;
            break;
        }
    // Finish every action the clock has passed, even ones jumped over within one frame, so each
    // ends exactly once at its final state (call-function actions run exactly once).
    while (current_ < static_cast<int>(wanted)) {
        if (current_ >= 0 && currentLocal_ < 1) {
            actions_[static_cast<size_t>(current_)]->update(1);
            actions_[static_cast<size_t>(current_)]->stop();
        }
        ++current_;
        currentLocal_ = 0;
        actions_[static_cast<size_t>(current_)]->startWithTarget(target_);
        if (!target_) return;  // an action removed this sequence's node
    }
    // The current child has finished and been stopped, so it must not be updated again.
    if (currentLocal_ >= 1) return;
    FiniteTimeAction* action = actions_[static_cast<size_t>(current_)];
    float start = current_ == 0 ? 0 : ends_[static_cast<size_t>(current_) - 1];
    float d = action->getDuration();
    // Progress within the child: with ends 1 and 3, time 2 is halfway through the second. A
    // zero-length child goes straight to 1, which also avoids dividing by zero.
    float local = d > 0 ? clamp01((time - start) / d) : 1.0f;
    // Stored before the child runs, so a stop() reached from inside its last update does not stop
    // the child a second time.
    currentLocal_ = local;
    action->update(local);
    if (local >= 1) action->stop();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    // Children hold their target and run state, so the copy needs its own.
    for (auto* a : actions_) copies.push_back(a->clone());
    return create(std::move(copies));
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        // One child without a reverse makes the whole sequence irreversible.
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return create(std::move(reversed));
}

// --- spawn

Spawn* Spawn::create(std::vector<FiniteTimeAction*> actions) {
    actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    if (actions.empty()) return nullptr;
    float longest = 0;
    for (auto* a : actions) {
        a->retain();
        // The spawn lasts as long as its longest child: lengths 1 and 3 give 3.
        longest = std::max(longest, a->getDuration());
    }
    Spawn* s = make<Spawn>(longest);
    s->actions_ = std::move(actions);
    return s;
}

Spawn::~Spawn() {
    for (auto* a : actions_) a->release();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (auto* a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (auto* a : actions_) a->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    float time = t * duration_;
    for (auto* a : actions_) {
        float d = a->getDuration();
        // Each child's progress is measured against its own length: at 0.5 seconds a child of 1
        // second gets 0.5 and one of 2 seconds gets 0.25.
        a->update(d > 0 ? clamp01(time / d) : 1.0f);
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (auto* a : actions_) copies.push_back(a->clone());
    return create(std::move(copies));
}

// --- repeats

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    // Zero rounds gives null, so the other methods can rely on at least one round and on inner_
    // being set.
    if (!action || times == 0) return nullptr;
    Repeat* r = make<Repeat>(action->getDuration() * static_cast<float>(times));
    action->retain();
    r->inner_ = action;
    r->times_ = times;
    return r;
}

Repeat::~Repeat() { releaseAndNull(inner_); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    total_ = 0;
    inner_->startWithTarget(target);
}

void Repeat::stop() {
    // After the last round update() has already stopped the inner action.
    if (total_ < times_) inner_->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!target_) return;
    // Time counted in rounds: with 3 rounds, t = 0.5 gives 1.5, so one round is completed and the
    // second is updated to 0.5. A long frame may complete several rounds in this loop.
    float time = t * static_cast<float>(times_);
    while (total_ < times_ && (time >= static_cast<float>(total_ + 1) || t >= 1)) {
        inner_->update(1);
        inner_->stop();
        ++total_;
        // Starting again makes the inner action read the node afresh, so a relative move goes on
        // from where the last round ended.
        if (total_ < times_) inner_->startWithTarget(target_);
        if (t >= 1 && total_ == times_) return;
    }
    if (total_ < times_) inner_->update(clamp01(time - static_cast<float>(total_)));
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    // Stored as FLT_EPSILON. step() below does not advance this action's own elapsed_, which stays
    // at 0, so the inherited isDone() test remains false.
    RepeatForever* r = make<RepeatForever>(0);
    action->retain();
    r->inner_ = action;
    return r;
}

RepeatForever::~RepeatForever() { releaseAndNull(inner_); }

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    if (inner_->isDone() && target_) {
        // Carry the time past the end into the next round, so the loop does not drift.
        float overflow = inner_->getElapsed() - inner_->getDuration();
        // A fresh start ignores the time given to its first step, so step(0) uses that one up and
        // the next adds the overflow. An inner action of 1 second that reached 1.25 begins its new
        // round at 0.25.
        inner_->startWithTarget(target_);
        inner_->step(0);
        inner_->step(overflow);
    }
}

RepeatForever* RepeatForever::clone() const { return create(static_cast<ActionInterval*>(inner_->clone())); }

}  // namespace qe
