#pragma once
#include <string>

namespace qe {

// A bone's setup pose, relative to its parent. Positions and length are already multiplied by
// the data scale the skeleton was read with; angles are in degrees, counter-clockwise.
struct BoneData {
    std::string name;
    int index = 0;
    int parentIndex = -1;  // always below `index`: parents come first
    float length = 0;
    float x = 0, y = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    float shearX = 0, shearY = 0;
};

}  // namespace qe
