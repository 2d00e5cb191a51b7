/*
 * Steps an Animate by hand through three frames and checks which one the sprite shows at each
 * moment.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/Animate.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "tests/render/SceneFixtures.h"

using namespace qe;

namespace {

using AnimateTest = qtest::SceneTest;

TEST_F(AnimateTest, EachFrameShowsForItsShareOfTheTimeAndTheFirstComesBack) {
    Texture2D* texture = TextureCache::getInstance().addImage("quadrants.png");
    ASSERT_NE(texture, nullptr);
    std::vector<SpriteFrame*> frames;
    frames.reserve(3);
    for (int i = 0; i < 3; ++i)
        frames.push_back(SpriteFrame::createWithTexture(texture, Rect(static_cast<float>(i * 4), 0, 4, 4)));
    Sprite* sprite = Sprite::createWithTexture(texture, Rect(8, 8, 8, 8));
    SpriteFrame* own = sprite->displayFrame();

    Animate* animate = Animate::create(FrameAnimation::create(frames, 0.1f), true);
    ASSERT_NE(animate, nullptr);
    animate->startWithTarget(sprite);
    // The steps add up to 0, 0.05, 0.15 and 0.25 s. At 0.1 s a frame that means frames 0, 0, 1 and
    // 2, with the later times in mid-frame, where rounding cannot tip them over.
    const struct {
        float dt;
        int frame;
    } steps[] = {{0, 0}, {0.05f, 0}, {0.1f, 1}, {0.1f, 2}};
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << "step " << &step - steps << ", of " << step.dt << " s");
        animate->step(step.dt);
        EXPECT_TRUE(sprite->isFrameDisplayed(frames[static_cast<size_t>(step.frame)]));
    }
    // The total is now 0.35 s, past the 0.3 s of the animation. stop() then brings back the
    // sprite's own frame.
    animate->step(0.1f);
    EXPECT_TRUE(animate->isDone());
    animate->stop();
    EXPECT_TRUE(sprite->isFrameDisplayed(own));
    EXPECT_EQ(Animate::create(FrameAnimation::create({}, 0.1f)), nullptr);
}

}  // namespace
