/*
 * Declares actions that change a node over a duration: moves, scales, rotations, fades, tints and
 * waits, plus wrappers that run other actions in turn, together or repeatedly. A create function
 * takes the duration with the goal values or the inner actions, startWithTarget is given the node,
 * and update is given the progress as a float. The inline clone methods pass the stored goal back
 * through create, so a copy carries nothing over from a run in progress. The inline reverse
 * methods do the same with negated or inverted values, or with the opposite class.
 */
#pragma once
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace qe {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override { return create(duration_, delta_); }
    // A move by (10, 0) over 2 seconds gives a new move by (-10, 0) over the same 2 seconds.
    MoveBy* reverse() const override { return create(duration_, -delta_); }

protected:
    // clone and reverse read this at any moment, so it has to stay the whole offset of the move
    // and not shrink to what is left of it.
    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;
};

// Inherits update from MoveBy, so the movement itself is offset-based here too. The destination is
// kept apart in end_ because an offset fits only one starting point, while clone has to reach the
// same place from wherever its own target stands.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override { return create(duration_, end_); }

private:
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override { return create(duration_, endX_, endY_); }

protected:
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1, deltaX_ = 0, deltaY_ = 0;
};

// clone and reverse hand endX_ and endY_ to create as factors, so startWithTarget has to leave
// factors in them and not the absolute scale to be reached.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override { return create(duration_, endX_, endY_); }
    // Factors 2 and 0.5 become 0.5 and 2, which undoes the scaling. Both factors must be non-zero,
    // as each one is a divisor here.
    ScaleBy* reverse() const override { return create(duration_, 1 / endX_, 1 / endY_); }
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override { return create(duration_, delta_); }
    RotateBy* reverse() const override { return create(duration_, -delta_); }

private:
    float delta_ = 0, start_ = 0;
};

class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override { return create(duration_, end_); }

private:
    // Only end_ goes into a clone; start_ and delta_ depend on the node a run was started on.
    float end_ = 0, start_ = 0, delta_ = 0;
};

// Opacity to a value; the target must have the colour-and-opacity protocol.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override { return create(duration_, to_); }

protected:
    uint8_t from_ = 255, to_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    void startWithTarget(Node* target) override;
    FadeIn* clone() const override { return create(duration_); }
    // Has no inline body because FadeOut is declared only further down and could not be created at
    // this point.
    FiniteTimeAction* reverse() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    void startWithTarget(Node* target) override;
    FadeOut* clone() const override { return create(duration_); }
    // The return type is the common base because a FadeIn is not a FadeOut, so a narrower FadeOut*
    // would not fit.
    FiniteTimeAction* reverse() const override { return FadeIn::create(duration_); }
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override { return create(duration_, to_.r, to_.g, to_.b); }

private:
    Color3B from_, to_;
};

// Changes nothing on the target: update is empty and only the duration counts. Played backwards a
// wait is the same wait, so reverse equals clone.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float) override {}
    DelayTime* clone() const override { return create(duration_); }
    DelayTime* reverse() const override { return create(duration_); }
};

// Runs actions one after the other; the whole duration is the sum of theirs.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::vector<FiniteTimeAction*> actions);
    // Lets callers list actions of different classes directly: each pointer converts to
    // FiniteTimeAction* inside the braces, in argument order, and no closing null is needed.
    template <class... A>
    static Sequence* create(A*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

private:
    std::vector<FiniteTimeAction*> actions_;
    // For actions of 1 and 3 seconds the total is 4, so the entries are 0.25 and 1.
    std::vector<float> ends_;  // cumulative end time of each action, as a fraction of the total
    // The initial -1 is no valid index into actions_, so it cannot be mistaken for the first
    // action.
    int current_ = -1;
    float currentLocal_ = 0;
};

// Runs actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::vector<FiniteTimeAction*> actions);
    template <class... A>
    static Spawn* create(A*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;

private:
    std::vector<FiniteTimeAction*> actions_;
};

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // Completion is decided by counting runs, not by elapsed time. The test is for equality, so
    // total_ must not step past times_; with times_ at 0 the action is done from the start.
    bool isDone() const override { return total_ == times_; }
    Repeat* clone() const override;

private:
    FiniteTimeAction* inner_ = nullptr;
    unsigned int times_ = 1;
    unsigned int total_ = 0;
};

// Work has to happen in step, since update is empty. isDone never turns true, so the action ends
// only when something outside stops it.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float) override {}
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;

private:
    ActionInterval* inner_ = nullptr;
};

}  // namespace qe
