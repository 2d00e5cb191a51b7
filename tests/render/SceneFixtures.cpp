/*
 * Writes the pictures that the scene tests draw into a fresh directory before each test, and
 * empties the engine's shared state after it. The resource root points at that directory in
 * between, so tests can load the pictures by bare name.
 */
#include "tests/render/SceneFixtures.h"

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"

namespace qtest {

namespace {
// Asks colourAt for each pixel, top row first. It is a plain function pointer, so a lambda passed
// here can't capture anything.
void writePicture(const std::string& path, int width, int height, qe::Color4B (*colourAt)(int x, int y)) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            qe::Color4B c = colourAt(x, y);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    qe::Image* image = qe::Image::createWithRawData(std::move(rgba), width, height);
    // A failed ASSERT leaves this helper alone; SetUp carries on.
    ASSERT_TRUE(image && image->saveToFile(path));
}
}  // namespace

void SceneTest::SetUp() {
    GLTest::SetUp();
    dir_ = freshTestDirectory("SceneTest");
    qe::FileUtils::getInstance().setResourceRoot(dir_);
    writePicture(dir_ + "quadrants.png", 16, 16, [](int x, int y) {
        if (y < 8) return x < 8 ? qe::Color4B(255, 0, 0, 255) : qe::Color4B(0, 255, 0, 255);
        return x < 8 ? qe::Color4B(0, 0, 255, 255) : qe::Color4B(255, 255, 255, 255);
    });
    writeSolidPNG(dir_ + "white.png", 8, 8, qe::Color4B(255, 255, 255, 255));
    writePicture(dir_ + "panel.png", 15, 15, [](int x, int y) {
        // Counts the axes on which the pixel is off the middle: (3, 3) gives 2, a corner; (7, 3)
        // gives 1, an edge; (7, 7) gives 0, the centre.
        int edges = (x != 7) + (y != 7);
        if (edges == 2) return qe::Color4B(255, 0, 0, 255);
        if (edges == 1) return qe::Color4B(0, 255, 0, 255);
        return qe::Color4B(0, 0, 255, 255);
    });
}

void SceneTest::TearDown() {
    qe::Director::getInstance()->setContentScaleFactor(1);
    // Drained before the caches are emptied, so that objects awaiting release let go of their
    // frames and textures first.
    qe::AutoreleasePool::getInstance().drain();
    qe::SpriteFrameCache::getInstance().removeSpriteFrames();
    qe::TextureCache::getInstance().removeAllTextures();
    qe::FileUtils::getInstance().setResourceRoot("");
    GLTest::TearDown();
}

}  // namespace qtest
