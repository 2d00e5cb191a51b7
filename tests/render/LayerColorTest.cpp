/*
 * Draws coloured layers into a test frame and reads pixels back to check their extent, blending
 * and stacking. A test sets up a layer, passes it to drawFrame, which visits it between beginFrame
 * and endFrame, and samples pixels just inside and outside the expected edges.
 */
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "tests/render/SceneFixtures.h"

using namespace qe;
using qtest::colorNear;

namespace {

class LayerColorTest : public qtest::SceneTest {
protected:
    void drawFrame(Node* root, const Color4B& background) {
        beginFrame(background);
        root->visit(Renderer::getInstance(), AffineTransform::identity());
        endFrame();
    }
};

// At (4, 6) with size 20 × 10 the layer covers x 4 to 23 and y 6 to 15, so 24 and 16 are the first
// pixels outside. Opacity 128 over blue gives red 255 × 128 / 255 = 128 and leaves blue at 255 -
// 128 = 127.
TEST_F(LayerColorTest, FillsItsRectangleWithItsColourAtItsOpacity) {
    LayerColor* layer = LayerColor::create(Color4B(255, 0, 0, 128), 20, 10);
    ASSERT_NE(layer, nullptr);
    layer->setPosition(4, 6);
    drawFrame(layer, Color4B(0, 0, 255, 255));
    EXPECT_TRUE(colorNear(pixelAt(4, 6), Color4B(128, 0, 127, 255)));
    EXPECT_TRUE(colorNear(pixelAt(23, 15), Color4B(128, 0, 127, 255)));
    EXPECT_TRUE(colorNear(pixelAt(24, 15), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(colorNear(pixelAt(23, 16), Color4B(0, 0, 255, 255)));

    layer->changeWidthAndHeight(64, 64);
    layer->setPosition(0, 0);
    layer->setOpacity(255);
    layer->setColor(Color3B(0, 200, 0));
    drawFrame(layer, Color4B(0, 0, 255, 255));
    EXPECT_TRUE(colorNear(pixelAt(60, 60), Color4B(0, 200, 0, 255)));
}

TEST_F(LayerColorTest, DefaultFillsTheWindowAndAClearLayerDrawsNothing) {
    LayerColor* clear = LayerColor::create();
    ASSERT_NE(clear, nullptr);
    // The default layer has opacity 0, so visiting it must cost no draw call at all.
    EXPECT_EQ(clear->getOpacity(), 0);
    drawFrame(clear, Color4B(10, 20, 30, 255));
    EXPECT_EQ(Renderer::getInstance().getDrawCallsLastFrame(), 0u);
    EXPECT_TRUE(colorNear(pixelAt(32, 32), Color4B(10, 20, 30, 255)));
}

TEST_F(LayerColorTest, ChildrenDrawAboveOrBelowByZOrder) {
    LayerColor* back = LayerColor::create(Color4B(255, 0, 0, 255), 64, 64);
    LayerColor* above = LayerColor::create(Color4B(0, 255, 0, 255), 32, 64);
    LayerColor* below = LayerColor::create(Color4B(0, 0, 255, 255), 64, 32);
    back->addChild(above, 1);
    // A negative z order puts the child behind its own parent, so the opaque red parent hides it
    // completely.
    back->addChild(below, -1);
    drawFrame(back, Color4B(0, 0, 0, 255));
    EXPECT_TRUE(colorNear(pixelAt(10, 10), Color4B(0, 255, 0, 255)));  // above wins over the parent
    EXPECT_TRUE(colorNear(pixelAt(50, 10), Color4B(255, 0, 0, 255)));  // below is hidden by it
    EXPECT_TRUE(colorNear(pixelAt(50, 50), Color4B(255, 0, 0, 255)));
}

}  // namespace
