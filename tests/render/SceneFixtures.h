#pragma once
#include <string>

#include "engine/base/Types.h"
#include "tests/support/GLTest.h"

namespace qtest {

// A GL test with its own resource directory holding small pictures:
//   "quadrants.png" 16 × 16: top left red, top right green, bottom left blue, bottom right white;
//   "white.png"     8 × 8 opaque white;
//   "panel.png"     15 × 15 nine-slice art: corners red, edges green, the centre pixel blue.
class SceneTest : public GLTest {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string dir_;
};

}  // namespace qtest
