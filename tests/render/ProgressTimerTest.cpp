/*
 * Checks which part of a picture a progress timer shows, for bar and radial types. Tests take a
 * timer that fills the 64 × 64 frame with white, set its type and percentage, draw it over black
 * and probe single pixels as lit or dark. Probes sit a few pixels away from the expected edge, so
 * rounding at the boundary does not matter.
 */
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ProgressTimer.h"
#include "tests/render/SceneFixtures.h"

using namespace qe;
using qtest::colorNear;

namespace {

const Color4B kWhite(255, 255, 255, 255), kBlack(0, 0, 0, 255);

class ProgressTimerTest : public qtest::SceneTest {
protected:
    // A white 8 × 8 picture scaled to fill the 64 × 64 frame.
    ProgressTimer* fullFrameTimer() {
        // The picture's anchor goes to its lower left corner, so that scaling by 8 from the origin
        // covers x and y from 0 to 64.
        ProgressTimer* timer = ProgressTimer::create(Sprite::create("white.png"));
        EXPECT_NE(timer, nullptr);
        timer->setAnchorPoint(Vec2(0, 0));
        timer->setScale(8);
        return timer;
    }
    void drawFrame(Node* root) {
        beginFrame(kBlack);
        root->visit(Renderer::getInstance(), AffineTransform::identity());
        endFrame();
    }
    bool lit(int x, int y) { return colorNear(pixelAt(x, y), kWhite); }
    bool dark(int x, int y) { return colorNear(pixelAt(x, y), kBlack); }
};

// The midpoint is where the bar starts, in fractions of the picture. The rate says which axes
// follow the percentage: 1 lets an axis grow, 0 keeps it at full extent.
struct BarCase {
    const char* name;
    Vec2 midpoint, rate;
    float percentage;
    // Pixels that must be lit and pixels that must stay dark.
    std::vector<std::pair<int, int>> lit, dark;
};

TEST_F(ProgressTimerTest, BarFillsFromTheMidpointAlongTheChangingAxes) {
    // With 25 percent of 64 pixels the bar is 16 wide: x 0 to 15 from the left, 48 to 63 from the
    // right. Growing both ways from the centre at 50 percent leaves a square from 16 to 48, so 18
    // and 46 are lit while 10 and 54 are dark.
    const BarCase cases[] = {
        {"left to right", {0, 0}, {1, 0}, 25, {{1, 1}, {14, 62}}, {{18, 1}, {60, 60}}},
        {"bottom to top", {0, 0}, {0, 1}, 50, {{1, 1}, {62, 30}}, {{1, 34}, {62, 62}}},
        {"right to left", {1, 0}, {1, 0}, 25, {{62, 1}, {50, 62}}, {{45, 1}, {1, 1}}},
        {"from the centre both ways", {0.5f, 0.5f}, {1, 1}, 50, {{32, 32}, {18, 18}, {46, 46}}, {{10, 32}, {32, 54}}},
        {"full", {0, 0}, {1, 0}, 100, {{1, 1}, {62, 62}}, {}},
        {"clamped above 100", {0, 0}, {1, 0}, 250, {{62, 62}}, {}},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh timer for each case keeps the midpoint and rate of one case out of the next.
        ProgressTimer* timer = fullFrameTimer();
        timer->setType(ProgressTimer::Type::BAR);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percentage);
        drawFrame(timer);
        for (auto p : c.lit) EXPECT_TRUE(lit(p.first, p.second)) << p.first << "," << p.second;
        for (auto p : c.dark) EXPECT_TRUE(dark(p.first, p.second)) << p.first << "," << p.second;
    }
}

TEST_F(ProgressTimerTest, NothingIsDrawnAtZeroAndPercentagesAreLimited) {
    ProgressTimer* timer = fullFrameTimer();
    timer->setType(ProgressTimer::Type::BAR);
    timer->setPercentage(-20);
    EXPECT_EQ(timer->getPercentage(), 0);
    drawFrame(timer);
    EXPECT_EQ(Renderer::getInstance().getDrawCallsLastFrame(), 0u);
    timer->setPercentage(180);
    EXPECT_EQ(timer->getPercentage(), 100);
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTwelveOClock) {
    ProgressTimer* timer = fullFrameTimer();
    timer->setType(ProgressTimer::Type::RADIAL);
    timer->setPercentage(25);
    drawFrame(timer);
    EXPECT_TRUE(lit(40, 56));  // the upper right quarter
    EXPECT_TRUE(lit(56, 40));
    EXPECT_TRUE(dark(24, 56));  // not the upper left
    EXPECT_TRUE(dark(40, 8));   // nor below

    // 62.5 percent of 360° is 225°, which is 45° past six o'clock. Seen from the centre (32, 32),
    // pixel (24, 4) lies at about 196° and is lit, while (4, 24) lies at about 254° and stays
    // dark.
    timer->setPercentage(62.5f);  // past six o'clock, up to the lower left diagonal
    drawFrame(timer);
    EXPECT_TRUE(lit(56, 8));
    EXPECT_TRUE(lit(24, 4));   // below the diagonal in the lower left
    EXPECT_TRUE(dark(4, 24));  // above it
    EXPECT_TRUE(dark(8, 56));

    // Reversed, the same 25 percent sweeps anticlockwise from twelve and covers the upper left
    // quarter instead.
    timer->setReverseDirection(true);
    timer->setPercentage(25);
    drawFrame(timer);
    EXPECT_TRUE(lit(24, 56));
    EXPECT_TRUE(dark(40, 56));
}

TEST_F(ProgressTimerTest, TakesThePicturesColourAndItsOwn) {
    Sprite* sprite = Sprite::create("white.png");
    sprite->setColor(Color3B(255, 0, 0));
    ProgressTimer* timer = ProgressTimer::create(sprite);
    timer->setAnchorPoint(Vec2(0, 0));
    timer->setScale(8);
    timer->setType(ProgressTimer::Type::BAR);
    timer->setPercentage(100);
    timer->setOpacity(128);
    drawFrame(timer);
    // White texel times the sprite's red, at the timer's opacity of 128 over black, gives 128 red.
    EXPECT_TRUE(colorNear(pixelAt(32, 32), Color4B(128, 0, 0, 255)));
    EXPECT_EQ(timer->getImageFile(), "white.png");
    // The content size is the unscaled picture; the scale of 8 does not enter it.
    EXPECT_EQ(timer->getContentSize(), Size(8, 8));
}

}  // namespace
