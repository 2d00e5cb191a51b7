#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Services/TessaraCaller.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Ref.h"
#include "tests/services/SdkDouble.h"
#include "tests/services/TestJvm.h"

// Each test gets a fresh bridge (a new private notification centre) and a cleared Java double,
// on a thread that counts as the game's main thread.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(testjvm::env(), nullptr);
        qe::MainThreadQueue::markCurrentThreadAsMain();
        qe::MainThreadQueue::runPending();
        sdkdouble::reset();
        TessaraCaller::purgeInstance();
    }
    void TearDown() override {
        TessaraCaller::purgeInstance();
        qe::AutoreleasePool::getInstance().drain();
    }
};

// Records what the notifications it observes carried (retained) and on which thread they came.
class NotificationRecorder : public qe::Ref {
public:
    static NotificationRecorder* create() {
        auto* recorder = new NotificationRecorder();
        recorder->autorelease();
        return recorder;
    }
    ~NotificationRecorder() override {
        for (qe::Ref* object : objects)
            if (object) object->release();
    }
    void received(qe::Ref* object) {
        if (object) object->retain();
        objects.push_back(object);
        allOnMainThread = allOnMainThread && qe::MainThreadQueue::isMainThread();
    }
    qe::Ref* last() const { return objects.empty() ? nullptr : objects.back(); }

    std::vector<qe::Ref*> objects;
    bool allOnMainThread = true;

private:
    NotificationRecorder() = default;
};
