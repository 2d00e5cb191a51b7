/*
 * Checks, by reading back pixels, that a mask sprite cuts an object away where the mask is opaque,
 * both for a node of the mask's size and for one covering the window. The fixture writes the two
 * images to a fresh directory before each test, and draw() renders one node over a blue frame, so
 * blue means cut or uncovered and red means kept. Other tests cover missing arguments and
 * replacing the mask or the texture.
 */
#include <gtest/gtest.h>

#include "Classes/CustomNodes/MaskNode.h"
#include "engine/base/MessageBox.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "tests/support/ExpectedMessages.h"
#include "tests/support/GLTest.h"
#include "tests/support/IndexedPng.h"

using qe::Color4B;

namespace {

const Color4B kBackground(0, 0, 255, 255);
const Color4B kRed(255, 0, 0, 255);

// A 16 × 16 red square cut by a 16 × 16 mask whose left half is opaque: only the right half of
// the square may remain. The mask node sits at the frame's centre.
class MaskNodeTest : public qtest::GLTest {
protected:
    // The message log is emptied so that a test counts only its own reports, and the images must
    // exist before a test creates sprites from them.
    void SetUp() override {
        GLTest::SetUp();
        // The window a full-screen mask covers is the director's.
        qe::Director::getInstance()->setOpenGLView(view());
        qe::MessageBox::clearLog();
        dir_ = qtest::freshTestDirectory("masknode");
        qtest::writeSolidPNG(dir_ + "square.png", 16, 16, kRed);
        std::vector<uint8_t> mask;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Columns 0 to 7 get alpha 255 and columns 8 to 15 get 0. Since the rows are all
                // alike, the vertical order of the image does not matter.
                uint8_t alpha = x < 8 ? 255 : 0;
                mask.insert(mask.end(), {255, 255, 255, alpha});
            }
        }
        ASSERT_TRUE(testsupport::writeBytes(dir_ + "mask.png", testsupport::encodeRgbaPng(16, 16, mask)));
    }

    void TearDown() override {
        // The director drops the view before the base fixture's own teardown, so it is not left
        // pointing at it.
        qe::Director::getInstance()->setOpenGLView(nullptr);
        GLTest::TearDown();
    }

    // Draws the node alone, without a scene. The pixels are read after endFrame().
    void draw(qe::Node* node) {
        beginFrame(kBackground);
        node->visit(qe::Renderer::getInstance(), qe::AffineTransform::identity());
        endFrame();
    }

    std::string dir_;
};

}  // namespace

// With the node at 32 the square spans x from 24 to 40 and the opaque half of the mask 24 to 32.
// So 28 is cut, 36 stays red and 44 is outside.
TEST_F(MaskNodeTest, CutsTheObjectAwayWhereTheMaskIsOpaque) {
    qe::Sprite* object = qe::Sprite::create(dir_ + "square.png");
    qe::Sprite* mask = qe::Sprite::create(dir_ + "mask.png");
    ASSERT_TRUE(object && mask);
    MaskNode* node = MaskNode::createMaskForObject(object, mask, false);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getContentSize(), qe::Size(16, 16));
    EXPECT_EQ(node->maskSprite(), mask);
    ASSERT_NE(node->getMasked(), nullptr);
    EXPECT_EQ(node->getMasked()->getParent(), node);
    // Object and mask were moved by half the mask's size, onto the render texture's centre.
    EXPECT_EQ(object->getPosition(), qe::Vec2(8, 8));
    // The source factor 0 keeps the mask's own colour out. The other factor multiplies what is
    // already there by 1 - alpha: by 0 under the opaque half, by 1 under the transparent one.
    EXPECT_EQ(mask->getBlendFunc(), (qe::BlendFunc{0 /*GL_ZERO*/, 0x0303 /*GL_ONE_MINUS_SRC_ALPHA*/}));

    node->setPosition(32, 32);
    draw(node);
    EXPECT_TRUE(qtest::colorNear(pixelAt(28, 32), kBackground)) << "under the opaque half of the mask";
    EXPECT_TRUE(qtest::colorNear(pixelAt(36, 32), kRed)) << "under the transparent half";
    EXPECT_TRUE(qtest::colorNear(pixelAt(44, 32), kBackground)) << "outside the square";

    // The mask step again changes nothing already cut.
    node->reDrawMask();
    // Repeating the step is harmless because this mask's alpha is only 0 or 255, and multiplying
    // by 0 or 1 twice gives the same result.
    draw(node);
    EXPECT_TRUE(qtest::colorNear(pixelAt(28, 32), kBackground));
    EXPECT_TRUE(qtest::colorNear(pixelAt(36, 32), kRed));
}

// The object keeps its place here: centred on 24 it spans 16 to 32, and the mask's opaque half
// covers 16 to 24. Hence 20 is cut and 28 stays red.
TEST_F(MaskNodeTest, FullScreenMaskCoversTheWindow) {
    qe::Sprite* object = qe::Sprite::create(dir_ + "square.png");
    qe::Sprite* mask = qe::Sprite::create(dir_ + "mask.png");
    object->setPosition(24, 32);
    mask->setPosition(24, 32);
    MaskNode* node = MaskNode::createMaskForObject(object, mask, true);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getContentSize(), qe::Size(qtest::GLTest::kFrameSide, qtest::GLTest::kFrameSide));
    EXPECT_EQ(object->getPosition(), qe::Vec2(24, 32)) << "a full-screen mask leaves the object in place";
    draw(node);
    EXPECT_TRUE(qtest::colorNear(pixelAt(20, 32), kBackground));
    EXPECT_TRUE(qtest::colorNear(pixelAt(28, 32), kRed));

    // The texture is cleared to opaque green before the mask applies. The mask cuts that green as
    // well, so (20, 32) shows the blue frame while (50, 50), out of the mask's reach, stays green.
    node->maskWithClear(0, 1, 0, 1);
    draw(node);
    EXPECT_TRUE(qtest::colorNear(pixelAt(50, 50), Color4B(0, 255, 0, 255))) << "the clear colour around the object";
    EXPECT_TRUE(qtest::colorNear(pixelAt(20, 32), kBackground));
    EXPECT_TRUE(qtest::colorNear(pixelAt(28, 32), kRed));
}

// Each missing argument gives one report and a null result, which makes the two reports expected
// for the two calls.
TEST_F(MaskNodeTest, MissingObjectOrMaskIsReported) {
    qe::Sprite* mask = qe::Sprite::create(dir_ + "mask.png");
    qtest::ExpectMessageBox reported("Assert error", "function:initWithObject ", 2);
    EXPECT_EQ(MaskNode::createMaskForObject(nullptr, mask, false), nullptr);
    EXPECT_EQ(MaskNode::createMaskForObject(mask, nullptr, false), nullptr);
    ASSERT_EQ(qe::MessageBox::log().size(), 2u);
    EXPECT_EQ(qe::MessageBox::log()[0].title, "Assert error");
    EXPECT_NE(qe::MessageBox::log()[0].text.find("function:initWithObject"), std::string::npos);
}

// setMask() puts the cutting blend on the new sprite itself, so a caller need not prepare it.
// setMasked() likewise makes the new texture a child of the node.
TEST_F(MaskNodeTest, ReplacingTheMaskGivesItTheMaskBlend) {
    qe::Sprite* object = qe::Sprite::create(dir_ + "square.png");
    MaskNode* node = MaskNode::createMaskForObject(object, qe::Sprite::create(dir_ + "mask.png"), false);
    ASSERT_NE(node, nullptr);
    qe::Sprite* other = qe::Sprite::create(dir_ + "mask.png");
    node->setMask(other);
    EXPECT_EQ(node->maskSprite(), other);
    EXPECT_EQ(other->getBlendFunc(), (qe::BlendFunc{0, 0x0303}));
    qe::RenderTexture* texture = qe::RenderTexture::create(8, 8);
    node->setMasked(texture);
    EXPECT_EQ(node->getMasked(), texture);
    EXPECT_EQ(texture->getParent(), node);
}
