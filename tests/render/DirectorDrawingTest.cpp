/*
 * Checks that one turn of the director's loop draws the running scene into the view, and that
 * purging the caches spares what is still in use.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/render/SceneFixtures.h"

using namespace qe;
using qtest::colorNear;

namespace {

class DirectorDrawingTest : public qtest::SceneTest {
protected:
    // The director is a singleton, so it must let go of the scene and the view before the base
    // class tears down.
    void TearDown() override {
        Director::getInstance()->end();
        Director::getInstance()->setOpenGLView(nullptr);
        qtest::SceneTest::TearDown();
    }
};

TEST_F(DirectorDrawingTest, AFrameOfTheLoopDrawsTheRunningSceneIntoTheView) {
    Director* director = Director::getInstance();
    director->setOpenGLView(view());
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 0, 200, 255)));
    Sprite* sprite = Sprite::create("white.png");
    sprite->setPosition(10, 10);
    scene->addChild(sprite);
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
    // One draw call for the colour layer and one for the sprite.
    EXPECT_EQ(Renderer::getInstance().getDrawCallsLastFrame(), 2u);
    Image* frame = view()->readPixels();
    ASSERT_NE(frame, nullptr);
    // The image counts rows from the top and the scene from the bottom, so the sprite's y of 10 is
    // row kFrameSide - 1 - 10.
    EXPECT_TRUE(colorNear(frame->getPixel(10, kFrameSide - 1 - 10), Color4B(255, 255, 255, 255)));
    EXPECT_TRUE(colorNear(frame->getPixel(40, 40), Color4B(0, 0, 200, 255)));
}

TEST_F(DirectorDrawingTest, PurgingDropsFramesAndTexturesNobodyUses) {
    TextureCache& textures = TextureCache::getInstance();
    Texture2D* kept = textures.addImage("white.png");
    Texture2D* framed = textures.addImage("quadrants.png");
    ASSERT_TRUE(kept && framed);
    SpriteFrameCache::getInstance().addSpriteFrame(SpriteFrame::createWithTexture(framed, Rect(0, 0, 8, 8)), "red");
    Sprite* holder = Sprite::createWithTexture(kept);
    // Keeps the sprite, and with it white.png, through the drain, which drops the autoreleased
    // references made above.
    holder->retain();
    AutoreleasePool::getInstance().drain();
    Director::getInstance()->purgeCachedData();
    EXPECT_EQ(SpriteFrameCache::getInstance().spriteFrameByName("red"), nullptr);
    // This texture can go only because the cached frame "red", which used it, was dropped too.
    EXPECT_EQ(textures.textureForKey("quadrants.png"), nullptr);
    EXPECT_EQ(textures.textureForKey("white.png"), kept);
    holder->release();
}

}  // namespace
