#include "tests/support/GLTest.h"

#if defined(__SANITIZE_ADDRESS__)
#define QUILLORA_LEAK_CHECKING 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLORA_LEAK_CHECKING 1
#endif
#endif
#if QUILLORA_LEAK_CHECKING
#include <sanitizer/lsan_interface.h>
#endif

#include <filesystem>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "host/HeadlessGLView.h"

namespace qtest {

namespace {

// Mesa's EGL unloads its driver from an exit handler that runs before the leak checker's own
// end-of-process check; the driver's lifetime allocations would then be reported from an unknown
// module that no suppression can name. So the check runs here, after the last test, while the
// driver is still loaded (later checks are then skipped by the sanitizer itself).
class EarlyLeakCheck : public ::testing::Environment {
public:
    void TearDown() override {
#if QUILLORA_LEAK_CHECKING
        __lsan_do_leak_check();
#endif
    }
};

::testing::Environment* const earlyLeakCheck = ::testing::AddGlobalTestEnvironment(new EarlyLeakCheck());

}  // namespace

qe::GLView* GLTest::view() {
    // Kept for the whole process: the context must outlive every texture a test leaves cached.
    static qhost::HeadlessGLView* shared = [] {
        qhost::HeadlessGLView* view = qhost::HeadlessGLView::create(kFrameSide, kFrameSide);
        if (view) view->retain();
        return view;
    }();
    return shared;
}

void GLTest::SetUp() {
    ASSERT_NE(view(), nullptr) << "no headless GL context on this machine";
    ASSERT_TRUE(view()->makeCurrent());
    view()->setDesignResolutionSize(kFrameSide, kFrameSide, qe::ResolutionPolicy::FixedWidth);
}

void GLTest::TearDown() {
    qe::releaseAndNull(lastFrame_);
    qe::AutoreleasePool::getInstance().drain();
}

void GLTest::beginFrame(const qe::Color4B& clear) { ASSERT_TRUE(view()->beginFrame(qe::Color4F(clear))); }

void GLTest::endFrame() {
    view()->endFrame();
    qe::Image* frame = view()->readPixels();
    qe::assignRetained(lastFrame_, frame);
}

qe::Color4B GLTest::pixelAt(int x, int y) const {
    if (!lastFrame_) return {};
    return lastFrame_->getPixel(x, lastFrame_->getHeight() - 1 - y);
}

::testing::AssertionResult colorNear(const qe::Color4B& actual, const qe::Color4B& expected, int tolerance) {
    auto near = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
    if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b) &&
        near(actual.a, expected.a))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                         << ", " << int(actual.a) << "), expected (" << int(expected.r) << ", "
                                         << int(expected.g) << ", " << int(expected.b) << ", " << int(expected.a)
                                         << ") within " << tolerance;
}

std::string freshTestDirectory(const std::string& name) {
    // Tests run in parallel processes: each test gets its own directory.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string leaf = test ? name + "." + test->name() : name;
    std::filesystem::path dir = std::filesystem::path(QUILLORA_TEST_BINARY_DIR) / "scratch" / leaf;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir.string() + "/";
}

std::string writeSolidPNG(const std::string& path, int width, int height, const qe::Color4B& colour) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = colour.r;
        rgba[i + 1] = colour.g;
        rgba[i + 2] = colour.b;
        rgba[i + 3] = colour.a;
    }
    qe::Image* image = qe::Image::createWithRawData(std::move(rgba), width, height);
    if (!image || !image->saveToFile(path)) ADD_FAILURE() << "cannot write " << path;
    return path;
}

}  // namespace qtest
