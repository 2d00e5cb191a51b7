#pragma once
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace qe {

// One finger on the screen. Locations are in design points with the origin at the lower left
// (the GL view converts from window pixels).
class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);
    int getID() const { return id_; }
    const Vec2& getLocation() const { return location_; }
    const Vec2& getPreviousLocation() const { return previous_; }
    const Vec2& getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    void moveTo(const Vec2& location) {
        previous_ = location_;
        location_ = location;
    }

private:
    Touch(int id, const Vec2& location) : id_(id), location_(location), previous_(location), start_(location) {}
    int id_;
    Vec2 location_, previous_, start_;
};

// Carried alongside touches for handler signatures; holds nothing the game reads.
class Event {};

// A receiver of single touches: it claims a touch by answering true in ccTouchBegan and then gets
// that touch's moves and end.
class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;
    virtual bool ccTouchBegan(Touch* touch, Event* event) = 0;
    virtual void ccTouchMoved(Touch*, Event*) {}
    virtual void ccTouchEnded(Touch*, Event*) {}
    virtual void ccTouchCancelled(Touch*, Event*) {}
};

// A receiver of every touch that no swallowing targeted receiver took.
class StandardTouchDelegate {
public:
    virtual ~StandardTouchDelegate() = default;
    virtual void ccTouchesBegan(Touch*, Event*) {}
    virtual void ccTouchesMoved(Touch*, Event*) {}
    virtual void ccTouchesEnded(Touch*, Event*) {}
    virtual void ccTouchesCancelled(Touch*, Event*) {}
};

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    // The Android back key.
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

}  // namespace qe
