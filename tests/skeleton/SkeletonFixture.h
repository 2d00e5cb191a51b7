/*
 * Builds a ready skeleton for the tests that derive from it and tears it down in the order its
 * parts depend on each other. The atlas feeds the loader, the loader feeds the JSON reader, and
 * the resulting data makes the skeleton; loader and reader live just for SetUp.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/AutoreleasePool.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"
#include "tests/skeleton/SkeletonFixtures.h"

// The fixture skeleton read at scale 1 with sprite attachments allowed, and one instance of it.
class SkeletonFixture : public ::testing::Test {
protected:
    void SetUp() override {
        atlas_ = qe::Atlas::createWithData(kTestAtlas, "", nullptr);
        ASSERT_NE(atlas_, nullptr);
        SpriteFallbackLoader loader(atlas_);
        qe::SkeletonJson reader(loader);
        data_ = reader.readSkeletonData(kTestSkeleton);
        // A failed assertion here makes GoogleTest skip the test body, but TearDown still runs and
        // copes with an empty skeleton_.
        ASSERT_NE(data_, nullptr) << reader.getError();
        skeleton_ = std::make_unique<qe::Skeleton>(data_);
    }
    void TearDown() override {
        // The skeleton was made from data_, so it goes before the pool is drained.
        skeleton_.reset();
        qe::AutoreleasePool::getInstance().drain();
    }

    // The name must exist in the fixture skeleton, since the lookup result is dereferenced
    // unchecked.
    qe::Slot& slot(const char* name) { return *skeleton_->findSlot(name); }
    qe::Bone& bone(const char* name) { return *skeleton_->findBone(name); }
    // Answers "name:path", for example "r:r", or an empty string when the slot shows nothing.
    const std::string attachmentOf(const char* slotName) {
        const qe::Attachment* attachment = slot(slotName).getAttachment();
        return attachment ? attachment->getName() + ":" + attachment->getPath() : "";
    }

    qe::Atlas* atlas_ = nullptr;
    qe::SkeletonData* data_ = nullptr;
    std::unique_ptr<qe::Skeleton> skeleton_;
};
