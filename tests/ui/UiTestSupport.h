#pragma once
#include <string>

#include "engine/platform/FileUtils.h"

namespace uitest {

// The fonts the build installs, under the names the game uses.
inline void useBuiltResources() { qe::FileUtils::getInstance().setResourceRoot(QUILLORA_BUILD_RESOURCES_DIR); }

}  // namespace uitest

#include "engine/input/TouchDispatcher.h"

namespace uitest {

// One finger driven through the touch dispatcher, in design points.
class Finger {
public:
    explicit Finger(int id = 1) : id_(id) {}
    ~Finger() {
        if (touch_) touch_->release();
    }
    void down(float x, float y) {
        if (touch_) touch_->release();
        touch_ = qe::Touch::create(id_, qe::Vec2(x, y));
        touch_->retain();
        qe::TouchDispatcher::getInstance().touchBegan(touch_);
    }
    void move(float x, float y) {
        touch_->moveTo(qe::Vec2(x, y));
        qe::TouchDispatcher::getInstance().touchMoved(touch_);
    }
    void up() { qe::TouchDispatcher::getInstance().touchEnded(touch_); }
    void cancel() { qe::TouchDispatcher::getInstance().touchCancelled(touch_); }
    void tap(float x, float y) {
        down(x, y);
        up();
    }

private:
    int id_;
    qe::Touch* touch_ = nullptr;
};

}  // namespace uitest
