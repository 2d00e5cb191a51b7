/*
 * Plays a script file against the widget gallery scene and then checks the one photo the script
 * leaves in an album folder. GalleryTarget receives each script command and turns it into director
 * frames, touches or typed text, converting between window pixels and design points through the
 * view. The fixture points the director and the photo album at the test's own view and folder
 * before the scene runs, and undoes that afterwards because they are process-wide singletons.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/IMEDispatcher.h"
#include "engine/ui/PhotoAlbum.h"
#include "host/SceneInspector.h"
#include "host/ScriptRunner.h"
#include "host/WidgetGallery.h"
#include "tests/support/GLTest.h"
#include "tests/ui/UiTestSupport.h"

using namespace qe;

namespace {

// Runs scripts against the director and the gallery scene the way the host does: window pixels
// of a 640 × 960 frame, frames of 1/60 s, typed text through the soft keyboard.
class GalleryTarget : public qhost::ScriptTarget {
public:
    // The view is borrowed, neither retained nor released, so it has to outlive the target.
    explicit GalleryTarget(GLView* view) : view_(view) {}
    ~GalleryTarget() override {
        if (touch_) touch_->release();
    }
    void runFrames(int frames) override {
        for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(1.0f / 60);
    }
    void advanceClock(double) override {}
    void touchDown(float x, float y) override {
        // touchUp keeps its touch, so the reference taken below is given back here on the next
        // press, or in the destructor after the last one.
        if (touch_) touch_->release();
        touch_ = Touch::create(1, view_->windowToDesign(x, y));
        touch_->retain();
        TouchDispatcher::getInstance().touchBegan(touch_);
    }
    void touchMove(float x, float y) override {
        touch_->moveTo(view_->windowToDesign(x, y));
        TouchDispatcher::getInstance().touchMoved(touch_);
    }
    void touchUp(float x, float y) override {
        // The last position is set without a touchMoved call; delegates first meet it in
        // touchEnded.
        touch_->moveTo(view_->windowToDesign(x, y));
        TouchDispatcher::getInstance().touchEnded(touch_);
    }
    void backKey() override {}
    void typeText(const std::string& text) override {
        IMEDispatcher::getInstance().insertText(text);
        IMEDispatcher::getInstance().keyboardHidden();
    }
    void enterBackground() override {}
    void enterForeground() override {}
    bool locateImage(const std::string& path, int n, float& x, float& y) override {
        return locate(qhost::SceneInspector::findByImage(Director::getInstance()->getRunningScene(), path), n, x, y);
    }
    bool locateText(const std::string& text, int n, float& x, float& y) override {
        return locate(qhost::SceneInspector::findByText(Director::getInstance()->getRunningScene(), text), n, x, y);
    }
    void openTestPopup() override {}
    bool wasSoundPlayed(const std::string&) override { return false; }
    bool saveScreenshot(const std::string&, std::string& error) override {
        error = "not here";
        return false;
    }
    bool saveDump(const std::string&, std::string& error) override {
        error = "not here";
        return false;
    }

private:
    bool locate(const std::vector<qhost::SceneInspector::Found>& found, int n, float& x, float& y) {
        // n counts from 1, so n = 1 reads found[0]. Zero, a negative n or one past the last match
        // returns false and leaves x and y as they were.
        if (n < 1 || static_cast<size_t>(n) > found.size()) return false;
        // Answers in window pixels because touchDown takes window pixels and converts them back to
        // design points.
        const Vec2 p = view_->designToWindow(found[static_cast<size_t>(n - 1)].worldCentre);
        x = p.x;
        y = p.y;
        return true;
    }
    GLView* view_;
    Touch* touch_ = nullptr;
};

class WidgetGalleryTest : public qtest::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        uitest::useBuiltResources();
        view()->setFrameSize(640, 960);
        // 640 pixels over 320 points make two pixels a point, and 960 / 2 = 480 shows the full
        // design height.
        view()->setDesignResolutionSize(320, 480, ResolutionPolicy::FixedWidth);
        Director::getInstance()->setOpenGLView(view());
        // A fresh folder matters because the test expects exactly one file in the album.
        albumDir_ = qtest::freshTestDirectory("WidgetGallery") + "album";
        PhotoAlbum::getInstance().setDirectory(albumDir_);
    }
    void TearDown() override {
        // The scene ends while its view is still attached, and pooled objects are drained before
        // the base class tears down.
        Director::getInstance()->end();
        Director::getInstance()->setOpenGLView(nullptr);
        TouchDispatcher::getInstance().removeAllDelegates();
        PhotoAlbum::getInstance().setDirectory("");
        AutoreleasePool::getInstance().drain();
        view()->setFrameSize(kFrameSide, kFrameSide);
        GLTest::TearDown();
    }
    std::string albumDir_;
};

TEST_F(WidgetGalleryTest, TheGalleryScriptDrivesEveryWidget) {
    Scene* gallery = qhost::WidgetGallery::createScene();
    ASSERT_NE(gallery, nullptr);
    Director::getInstance()->runWithScene(gallery);

    std::ifstream file(std::string(QUILLORA_TEST_SOURCE_DIR) + "/ui/widget_gallery.script");
    ASSERT_TRUE(file.good());
    std::stringstream script;
    script << file.rdbuf();
    GalleryTarget target(view());
    qhost::ScriptRunner runner(target);
    std::string error;
    EXPECT_TRUE(runner.run(script.str(), error)) << error;
    // The saved photo is the gallery as drawn: its dark background at a corner.
    std::vector<std::string> photos;
    for (const auto& entry : std::filesystem::directory_iterator(albumDir_)) photos.push_back(entry.path().string());
    // Asserted, not just expected, because photos[0] is read next.
    ASSERT_EQ(photos.size(), 1u);
    Image* photo = Image::create();
    ASSERT_TRUE(photo->initWithImageFile(photos[0]));
    // The photo is as wide as the design, 320, not the 640 pixels of the frame.
    EXPECT_EQ(photo->getWidth(), 320);
    EXPECT_TRUE(qtest::colorNear(photo->getPixel(2, 2), Color4B(40, 24, 56, 255)));
}

}  // namespace
