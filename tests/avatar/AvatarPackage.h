#pragma once
#include <string>

#include "engine/base/Types.h"

// A scratch package for the whole test binary: a small catalogue (eye shape 5, tops 9, bottoms 10,
// one-pieces 11, necklaces 12) and skeleton files for the girl and two boyfriends, installed
// before the first test because the database facade opens its files once per process.
//
// On the girl's 64 × 64 stage every item part has a rectangle of its own, except that tops and
// one-piece chests share one, as do bottoms and one-piece waists.
namespace avatarpackage {

struct Placement {
    const char* attachment;
    float x, y, width, height;
};
// The rectangle (centre x, y, width, height) of an item part's attachment on the girl.
const Placement& placementOf(const std::string& attachment);
// Counts "Assert error" boxes since the log was last cleared.
int assertBoxes();

}  // namespace avatarpackage
