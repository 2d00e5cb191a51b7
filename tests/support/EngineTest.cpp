/*
 * Puts the engine's shared singletons into a known state around each test. Setup gives the test a
 * new writable directory, and teardown ends the director before it clears touch delegates and the
 * pool.
 */
#include "tests/support/EngineTest.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/MessageBox.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

namespace qtest {

void EngineTest::SetUp() {
    qe::MessageBox::clearLog();
    qe::Director::getInstance()->resume();
    writable_ = std::make_unique<testsupport::TemporaryDirectory>();
    qe::FileUtils::getInstance().setResourceRoot(QUILLORA_BUILD_RESOURCES_DIR);
    qe::FileUtils::getInstance().setWritablePath(writable_->path());
}

void EngineTest::TearDown() {
    qe::Director::getInstance()->end();
    qe::TouchDispatcher::getInstance().removeAllDelegates();
    // Drained last, so that objects autoreleased by the calls above are released within this test
    // too.
    qe::AutoreleasePool::getInstance().drain();
}

void EngineTest::runFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) qe::Director::getInstance()->mainLoop(dt);
}

}  // namespace qtest
