/*
 * Checks picture buttons by drawing them and reading pixels, by searching a node tree for them,
 * and by giving them missing files; a last test saves a rendered picture to the album and reads it
 * back. The fixture writes two solid pictures of equal size, red for normal and blue for pressed,
 * so one pixel tells which is showing.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Clock.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/PhotoAlbum.h"
#include "host/SceneInspector.h"
#include "tests/support/ExpectedMessages.h"
#include "tests/support/GLTest.h"

using namespace qe;
using qtest::colorNear;

namespace {

class MenuItemImageTest : public qtest::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        dir_ = qtest::freshTestDirectory("MenuItemImage");
        // The file names matter as well as the colours: the search test looks for "btn_00.png".
        normal_ = qtest::writeSolidPNG(dir_ + "btn_00.png", 16, 12, Color4B(200, 0, 0, 255));
        pressed_ = qtest::writeSolidPNG(dir_ + "btn_01.png", 16, 12, Color4B(0, 0, 200, 255));
    }
    void draw(Node* node) {
        beginFrame(Color4B(0, 0, 0, 255));
        node->visit(Renderer::getInstance(), AffineTransform::identity());
        endFrame();
    }
    std::string dir_, normal_, pressed_;
};

TEST_F(MenuItemImageTest, DrawsTheNormalOrThePressedPictureAndIsAsLargeAsTheNormalOne) {
    MenuItemImage* button = MenuItemImage::create(normal_, pressed_);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), Size(16, 12));
    EXPECT_EQ(button->getNormalImage()->getImageFile(), normal_);
    button->setPosition(Vec2(20, 20));
    draw(button);
    EXPECT_TRUE(colorNear(pixelAt(20, 20), Color4B(200, 0, 0, 255)));
    // Centred on x = 20 and 16 wide, the button ends at 28, so x = 29 must still be background.
    EXPECT_TRUE(colorNear(pixelAt(29, 20), Color4B(0, 0, 0, 255)));
    button->selected();
    draw(button);
    EXPECT_TRUE(colorNear(pixelAt(20, 20), Color4B(0, 0, 200, 255)));
}

TEST_F(MenuItemImageTest, AScriptFindsEachPictureButtonOnceWhateverItShows) {
    Node* screen = Node::create();
    MenuItemImage* first = MenuItemImage::create(normal_, pressed_);
    MenuItemImage* second = MenuItemImage::create(normal_, pressed_);
    first->setPosition(Vec2(10, 10));
    second->setPosition(Vec2(40, 10));
    Menu* menu = Menu::create(first, second);
    menu->setPosition(Vec2(0, 0));
    screen->addChild(menu);
    // Searches the tree anew on each call, so the same closure can be compared before and after a
    // button changes its picture. A button found twice would show up as a repeated x.
    auto centres = [&]() {
        std::vector<float> xs;
        for (const auto& found : qhost::SceneInspector::findByImage(screen, "btn_00.png"))
            xs.push_back(found.worldCentre.x);
        return xs;
    };
    EXPECT_EQ(centres(), (std::vector<float>{10, 40}));
    first->selected();  // its pressed picture shows: the button itself answers for the normal one
    EXPECT_EQ(centres(), (std::vector<float>{10, 40}));
    first->unselected();
}

TEST_F(MenuItemImageTest, AMissingPictureLeavesAnEmptyButtonThatStillNamesItsFile) {
    // Both expectations are in place before create(), since the errors are reported from there on.
    qtest::ExpectEngineError missing("no image file");
    qtest::ExpectEngineError reported("MenuItemImage: cannot load");
    MenuItemImage* broken = MenuItemImage::create(dir_ + "missing.png", dir_ + "missing_too.png");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->getContentSize(), Size(0, 0));
    EXPECT_EQ(broken->getImageFile(), dir_ + "missing.png");
    EXPECT_EQ(broken->getSelectedImage(), nullptr);
    // Selecting a button that has no pressed picture, and then drawing it, must be harmless.
    broken->selected();
    draw(broken);
    EXPECT_TRUE(colorNear(pixelAt(0, 0), Color4B(0, 0, 0, 255)));
}

TEST_F(MenuItemImageTest, ARenderedPictureGoesToTheAlbum) {
    RenderTexture* photo = RenderTexture::create(8, 8);
    ASSERT_NE(photo, nullptr);
    // Cleared to fully transparent, so the half that the 8 × 4 layer does not cover keeps alpha 0.
    photo->beginWithClear(0, 0, 0, 0);
    LayerColor* fill = LayerColor::create(Color4B(10, 200, 30, 255), 8, 4);
    fill->visit(Renderer::getInstance(), AffineTransform::identity());
    photo->end();
    // The album and the clock are shared, so the directory is set back and the real clock returns
    // once the picture is saved.
    PhotoAlbum::getInstance().setDirectory(dir_ + "album");
    Clock::setManual(1000);
    std::string path;
    ASSERT_TRUE(PhotoAlbum::getInstance().saveImage(photo, &path));
    Clock::setReal();
    PhotoAlbum::getInstance().setDirectory("");
    Image* saved = Image::create();
    ASSERT_TRUE(saved->initWithImageFile(path));
    EXPECT_EQ(saved->getWidth(), 8);
    // The layer fills y 0 to 3 from the bottom; in the saved file, counted from the top, that is
    // rows 4 to 7. So row 6 has the layer's colour and row 1 is transparent.
    EXPECT_TRUE(colorNear(saved->getPixel(3, 6), Color4B(10, 200, 30, 255)));  // bottom half, rows top first
    EXPECT_EQ(saved->getPixel(3, 1).a, 0);
    qtest::ExpectEngineAssertion refused("PhotoAlbum: no picture to save");
    // A null picture is reported as an engine assertion and returns false, so the caller gets an
    // answer it can test.
    EXPECT_FALSE(PhotoAlbum::getInstance().saveImage(static_cast<RenderTexture*>(nullptr)));
}

}  // namespace
