#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Types.h"
#include "engine/render/GLView.h"

namespace qe {
class Image;
}  // namespace qe

namespace qtest {

// One headless GL context and frame for the whole test binary (contexts are slow to make and a
// process should hold one). The frame is kFrameSide × kFrameSide pixels showing as many design
// points, so a point is a pixel and positions in tests read directly as pixel positions.
class GLTest : public ::testing::Test {
public:
    static constexpr int kFrameSide = 64;
    // The shared view; null when this machine gives no headless context.
    static qe::GLView* view();

protected:
    void SetUp() override;
    void TearDown() override;

    // Starts a frame cleared to the colour (0-255 channels), design size = frame size.
    void beginFrame(const qe::Color4B& clear = qe::Color4B(0, 0, 0, 255));
    // Ends it and keeps its pixels for pixelAt().
    void endFrame();
    // The pixel covering the design point (x, y), origin bottom left, of the frame last ended.
    qe::Color4B pixelAt(int x, int y) const;

    qe::Image* lastFrame_ = nullptr;
};

// Each channel within `tolerance` levels.
::testing::AssertionResult colorNear(const qe::Color4B& actual, const qe::Color4B& expected, int tolerance = 1);

// A directory of the running test's own under the build tree for files it writes, emptied first.
std::string freshTestDirectory(const std::string& name);

// Writes a PNG of w × h pixels of one straight-alpha colour; answers the path.
std::string writeSolidPNG(const std::string& path, int width, int height, const qe::Color4B& colour);

}  // namespace qtest
