#pragma once
#include "engine/base/Ref.h"

namespace qe {

// The engine's boxed integer, used as a container value and a notification object.
class Integer : public Ref {
public:
    static Integer* create(int value) {
        auto* i = new Integer(value);
        i->autorelease();
        return i;
    }
    int getValue() const { return value_; }

private:
    explicit Integer(int value) : value_(value) {}
    int value_;
};

}  // namespace qe
