/*
 * Fixture shared by the avatar tests: it keeps one entered scene alive for the length of a test
 * and offers helpers that pass time, draw one skeleton and read its slots. A skeleton given to
 * show joins the scene, run then steps the shared scheduler by hand, and attachmentIn tells what
 * the slots hold afterwards.
 */
#pragma once
#include <string>

#include "Classes/ColorSprite/SkeletonExt.h"
#include "Classes/Item/AvatarItem.h"
#include "engine/base/MessageBox.h"
#include "engine/base/Scheduler.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "tests/avatar/AvatarPackage.h"
#include "tests/support/GLTest.h"

// A running scene to put avatars' nodes in (so their updates and actions run) and frames drawn
// on the shared headless context.
class AvatarTestBase : public qtest::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        qe::Director::getInstance();  // its scheduler entry drives the actions
        AvatarItem::loadAllAvatarItem();
        qe::TextureCache::getInstance().removeAllTextures();
        qe::MessageBox::clearLog();
        scene_ = qe::Scene::create();
        scene_->retain();
        scene_->onEnter();
    }
    void TearDown() override {
        scene_->onExit();
        scene_->cleanup();
        qe::releaseAndNull(scene_);
        qe::TextureCache::getInstance().removeAllTextures();
        GLTest::TearDown();
    }
    void show(SkeletonExt* skeleton) { scene_->addChild(skeleton); }
    // Seconds of frames: updates, actions, timers.
    void run(float seconds) {
        // Time passes in whole steps, so it is rounded up: run(0.25f) makes three updates, 0.3
        // seconds in all.
        for (float t = 0; t < seconds; t += 0.1f) qe::Scheduler::getInstance().update(0.1f);
    }
    void drawFrame(SkeletonExt* skeleton) {
        beginFrame();
        // The skeleton is visited by itself with an identity parent transform, so its own position
        // and scale alone place it in the frame.
        skeleton->visit(qe::Renderer::getInstance(), qe::AffineTransform::identity());
        endFrame();
    }
    static std::string attachmentIn(SkeletonExt* skeleton, const char* slot) {
        // The slot must exist, as its result is used unchecked; a slot that holds nothing gives an
        // empty string.
        const qe::Attachment* attachment = skeleton->getSkeleton()->findSlot(slot)->getAttachment();
        return attachment ? attachment->getName() : "";
    }

    qe::Scene* scene_ = nullptr;
};
