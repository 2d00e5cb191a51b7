/*
 * Exercises the batching renderer and the shader program class against a real GL context. Tests
 * queue quads, triangles or lines between beginFrame and endFrame, then compare pixels and the
 * number of draw calls of the finished frame. They pin down what may share a batch, how blending,
 * clips, colour masks and render targets act on queued geometry, and that refused calls leave the
 * frame usable. The renderer is one shared instance, so state a test changes, such as a clip or a
 * mask, has to be put back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/render/FrameBuffer.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture2D.h"
#include "tests/support/ExpectedMessages.h"
#include "tests/support/GLTest.h"

using namespace qe;
using qtest::colorNear;

namespace {

// Positions grow upwards but v grows downwards: the top corners get v 0, so the first row of a
// texture made from an image lands at the top of the rectangle.
Quad rectQuad(const Rect& r, const Color4B& colour) {
    Quad q;
    q.tl = {r.getMinX(), r.getMaxY(), colour, 0, 0};
    q.bl = {r.getMinX(), r.getMinY(), colour, 0, 1};
    q.tr = {r.getMaxX(), r.getMaxY(), colour, 1, 0};
    q.br = {r.getMaxX(), r.getMinY(), colour, 1, 1};
    return q;
}

// 2 × 2 texture: top row red, green; bottom row blue, half-transparent white (straight alpha).
Texture2D* fourColourTexture() {
    // Two pixels per row, top row first, 4 bytes per pixel. The image holds straight alpha; the
    // drawing tests expect premultiplied results, so the conversion happens on the way to the
    // screen.
    std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    return Texture2D::createWithImage(Image::createWithRawData(rgba, 2, 2), Texture2D::PixelFormat::RGBA8888);
}

class RendererTest : public qtest::GLTest {
protected:
    Renderer& renderer = Renderer::getInstance();
};

TEST_F(RendererTest, UntexturedQuadFillsItsRectangleOnly) {
    beginFrame();
    // The rectangle covers x 10 to 17 and y 20 to 23. Its right and top edges, 18 and 24, are
    // exclusive, and the last two checks probe just those. With a null texture the vertex colour
    // alone fills the quad.
    Quad q = rectQuad(Rect(10, 20, 8, 4), Color4B(0, 200, 0, 255));
    renderer.drawQuads(&q, 1, nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    endFrame();
    EXPECT_TRUE(colorNear(pixelAt(10, 20), Color4B(0, 200, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(17, 23), Color4B(0, 200, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(18, 20), Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(10, 24), Color4B(0, 0, 0, 255)));
}

TEST_F(RendererTest, TextureTopRowLandsAtTheQuadsTopAndAlphaIsPremultiplied) {
    Texture2D* texture = fourColourTexture();
    ASSERT_NE(texture, nullptr);
    beginFrame(Color4B(0, 0, 0, 255));
    // Each texel is stretched over 16 pixels, with centres at 8 and 24. Linear filtering mixes
    // colours between these, so 4 and 28 still show pure ones.
    Quad q = rectQuad(Rect(0, 0, 32, 32), Color4B(255, 255, 255, 255));
    renderer.drawQuads(&q, 1, texture, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    endFrame();
    // Sample cell centres, away from the linear filter's blending at the middle.
    EXPECT_TRUE(colorNear(pixelAt(4, 28), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(28, 28), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(4, 4), Color4B(0, 0, 255, 255)));
    // Half-transparent white over black: 128 / 255 of white.
    EXPECT_TRUE(colorNear(pixelAt(28, 4), Color4B(128, 128, 128, 255)));
}

TEST_F(RendererTest, VertexColourAndOpacityMultiplyTheTexel) {
    Texture2D* texture = fourColourTexture();
    beginFrame(Color4B(0, 0, 255, 255));
    // Colour (255, 128, 0) at opacity 128, premultiplied as nodes hand it over.
    Quad q = rectQuad(Rect(0, 0, 32, 32), Color4B(128, 64, 0, 128));
    // The blend function adds the source colour as it is, so the quad must arrive premultiplied.
    // With a straight red of 255 at alpha 128 the first pixel would come out at 255, not 128.
    renderer.drawQuads(&q, 1, texture, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    endFrame();
    // Red texel: (128, 0, 0, 128) over blue gives (128, 0, 127).
    EXPECT_TRUE(colorNear(pixelAt(4, 28), Color4B(128, 0, 127, 255)));
    // Green texel: (0, 64, 0, 128) over blue.
    EXPECT_TRUE(colorNear(pixelAt(28, 28), Color4B(0, 64, 127, 255)));
}

struct BlendCase {
    // Also used as the suffix of the generated test name, so it must be unique and hold letters,
    // digits or underscores.
    const char* name;
    BlendFunc blend;
    Color4B source;  // as handed to the renderer
    Color4B expected;
};

// GoogleTest finds this overload through the argument's namespace and prints the name of the case;
// otherwise it would dump the raw bytes of the struct.
void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.name; }

// Joins the GL fixture with a test parameter, so that one test body runs once for each blend case.
class RendererBlendTest : public RendererTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(RendererBlendTest, BlendsOverGrey) {
    const BlendCase& c = GetParam();
    beginFrame(Color4B(100, 100, 100, 255));
    Quad q = rectQuad(Rect(0, 0, 64, 64), c.source);
    renderer.drawQuads(&q, 1, nullptr, nullptr, c.blend);
    endFrame();
    EXPECT_TRUE(colorNear(pixelAt(32, 32), c.expected)) << c.name;
}

// Worked over grey 100 with source alpha 100: premultiplied red is 100 + 100 × 155 / 255 = 161,
// and the other channels keep 61. Straight red 255 is first scaled to 100 and ends the same.
// Additive scales red in the same way but keeps the whole background, 100 + 100 = 200. Disabled
// blending simply replaces the grey.
INSTANTIATE_TEST_SUITE_P(
    Blends, RendererBlendTest,
    ::testing::Values(BlendCase{"premultiplied", BlendFunc::ALPHA_PREMULTIPLIED, {100, 0, 0, 100}, {161, 61, 61, 255}},
                      BlendCase{"straight", BlendFunc::ALPHA_NON_PREMULTIPLIED, {255, 0, 0, 100}, {161, 61, 61, 255}},
                      BlendCase{"additive", BlendFunc::ADDITIVE, {255, 0, 0, 100}, {200, 100, 100, 255}},
                      BlendCase{"disabled", BlendFunc::DISABLE, {10, 20, 30, 255}, {10, 20, 30, 255}}),
    [](const ::testing::TestParamInfo<BlendCase>& info) { return std::string(info.param.name); });

TEST_F(RendererTest, BatchesConsecutiveQuadsOfOneStateIntoOneDrawCall) {
    Texture2D* a = fourColourTexture();
    // Same pixels as the first texture but a separate object, so that switching between the two is
    // a real state change.
    Texture2D* b = fourColourTexture();
    std::vector<Quad> quads;
    quads.reserve(10);
    for (int i = 0; i < 10; ++i) quads.push_back(rectQuad(Rect(i * 4.f, 0, 4, 4), Color4B(255, 255, 255, 255)));

    beginFrame();
    for (const Quad& q : quads) renderer.drawQuads(&q, 1, a, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    endFrame();
    EXPECT_EQ(renderer.getDrawCallsLastFrame(), 1u);

    beginFrame();
    // The textures alternate b, a, b, a, which breaks the batch at each quad and makes 4 calls.
    // The additive quad after them differs from its predecessor in texture and blend function and
    // makes the fifth.
    for (int i = 0; i < 4; ++i)
        renderer.drawQuads(&quads[i], 1, i % 2 ? a : b, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    renderer.drawQuads(&quads[4], 1, b, nullptr, BlendFunc::ADDITIVE);
    endFrame();
    EXPECT_EQ(renderer.getDrawCallsLastFrame(), 5u);

    beginFrame();
    int setterCalls = 0;
    // Draws with a uniform setter are not merged, even when texture, blend function and setter are
    // the same: two draws give two calls, and the setter runs once for each. The count is checked
    // after endFrame, when the queued work is done.
    auto setter = [&setterCalls](GLProgram*) { ++setterCalls; };
    renderer.drawQuads(&quads[0], 1, a, nullptr, BlendFunc::ALPHA_PREMULTIPLIED, setter);
    renderer.drawQuads(&quads[1], 1, a, nullptr, BlendFunc::ALPHA_PREMULTIPLIED, setter);
    endFrame();
    EXPECT_EQ(renderer.getDrawCallsLastFrame(), 2u);
    EXPECT_EQ(setterCalls, 2);
}

TEST_F(RendererTest, MisuseInAFrameIsRefusedAndTheFrameGoesOn) {
    struct Case {
        const char* name;
        std::function<void()> misuse;
        const char* message;
    };
    // 16-bit indices reach 65536 vertices at most, so 70000 is beyond any index the caller could
    // pass.
    const std::vector<V2F_C4B_T2F> tooMany(70000, V2F_C4B_T2F{0, 0, Color4B(255, 255, 255, 255), 0, 0});
    const uint16_t indices[3] = {0, 1, 2};
    const Case cases[] = {
        {"a scissor popped without a push", [this] { renderer.popScissor(); }, "popScissor without a matching push"},
        {"more vertices than 16-bit indices reach",
         [&] { renderer.drawTriangles(tooMany.data(), tooMany.size(), indices, 3); },
         "70000 vertices are more than one draw call can address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        beginFrame();
        {
            // The inner block ends the expectation before the valid quad is drawn, so it covers
            // nothing but the misuse.
            qtest::ExpectEngineAssertion refused(c.message, 1);
            c.misuse();
        }
        Quad q = rectQuad(Rect(0, 0, 8, 8), Color4B(255, 0, 0, 255));
        renderer.drawQuads(&q, 1, nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
        endFrame();
        // The one call counted is the valid quad; the refused operation added nothing to the
        // frame.
        EXPECT_EQ(renderer.getDrawCallsLastFrame(), 1u);
        EXPECT_TRUE(colorNear(pixelAt(4, 4), Color4B(255, 0, 0, 255)));
    }
}

TEST_F(RendererTest, ADrawWithNoFrameOrTargetIsRefusedUntilTheNextFrame) {
    // A lost context takes every target with it; the next frame begins afresh.
    renderer.contextWasLost();
    Quad q = rectQuad(Rect(0, 0, 8, 8), Color4B(0, 0, 255, 255));
    {
        qtest::ExpectEngineAssertion refused("a draw outside a frame or render target; dropped", 1);
        renderer.drawQuads(&q, 1, nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    }
    {
        qtest::ExpectEngineAssertion refused("a scissor outside a frame or render target; ignored", 1);
        // The refused push leaves no entry behind, so it has no matching popScissor; a pop here
        // would itself be misuse.
        renderer.pushScissor(Rect(0, 0, 4, 4));
    }
    EXPECT_FALSE(renderer.isScissorEnabled());
    beginFrame();
    renderer.drawQuads(&q, 1, nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    endFrame();
    EXPECT_EQ(renderer.getDrawCallsLastFrame(), 1u) << "nothing of the refused draw is left in the batch";
    EXPECT_TRUE(colorNear(pixelAt(4, 4), Color4B(0, 0, 255, 255)));
}

TEST_F(RendererTest, TrianglesShareTheBatchOfQuadsWithTheSameState) {
    beginFrame();
    Quad q = rectQuad(Rect(0, 0, 8, 8), Color4B(255, 0, 0, 255));
    renderer.drawQuads(&q, 1, nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    V2F_C4B_T2F triangle[3] = {{20, 20, Color4B(0, 0, 255, 255), 0, 0},
                               {40, 20, Color4B(0, 0, 255, 255), 0, 0},
                               {20, 40, Color4B(0, 0, 255, 255), 0, 0}};
    const uint16_t indices[3] = {0, 1, 2};
    // No texture, program or blend function is passed, and the defaults match the state of the
    // quad before, so both go out in one call.
    renderer.drawTriangles(triangle, 3, indices, 3);
    // Three vertices allow the indices 0 to 2. The bad draw comes after two good ones are queued,
    // which shows that refusing it neither splits nor spoils the pending batch.
    const uint16_t badIndices[3] = {0, 1, 7};
    {
        qtest::ExpectEngineAssertion refused("index 7 outside the 3 vertices");
        renderer.drawTriangles(triangle, 3, badIndices, 3);  // refused, not drawn out of bounds
    }
    endFrame();
    EXPECT_EQ(renderer.getDrawCallsLastFrame(), 1u);
    EXPECT_TRUE(colorNear(pixelAt(4, 4), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(24, 24), Color4B(0, 0, 255, 255)));
    // The slanted edge runs along x + y = 60. Pixel (24, 24) sums to 48 and is inside; (38, 38)
    // sums to 76 and is outside, though within the bounding box.
    EXPECT_TRUE(colorNear(pixelAt(38, 38), Color4B(0, 0, 0, 255)));
}

TEST_F(RendererTest, DebugLinesDrawInTheirOwnCall) {
    beginFrame();
    const Color4B blue(0, 0, 255, 255);
    // Height 10.5 is the centre of pixel row 10, so a line of width 1 fills that row and leaves
    // row 12 untouched. Vertices are taken in pairs.
    V2F_C4B_T2F line[3] = {{0, 10.5f, blue, 0, 0}, {64, 10.5f, blue, 0, 0}, {5, 5, blue, 0, 0}};  // odd one ignored
    Quad q = rectQuad(Rect(0, 40, 8, 8), Color4B(255, 0, 0, 255));
    renderer.drawQuads(&q, 1, nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    renderer.drawLines(line, 3, 1);
    // The same quad as before the line. The two would share a batch if nothing came between them,
    // so 3 calls show that the line splits it and the drawing order is kept.
    renderer.drawQuads(&q, 1, nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    endFrame();
    EXPECT_EQ(renderer.getDrawCallsLastFrame(), 3u);
    EXPECT_TRUE(colorNear(pixelAt(30, 10), blue));
    EXPECT_TRUE(colorNear(pixelAt(30, 12), Color4B(0, 0, 0, 255)));
}

TEST_F(RendererTest, NestedScissorsIntersectAndPopRestores) {
    beginFrame();
    Quad full = rectQuad(Rect(0, 0, 64, 64), Color4B(255, 0, 0, 255));
    renderer.pushScissor(Rect(0, 0, 32, 32));
    // The overlap of the two clips is the square from 16 to 32; a renderer that merely replaced
    // the outer clip would also paint (40, 40).
    renderer.pushScissor(Rect(16, 16, 32, 32));
    renderer.drawQuads(&full, 1, nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    // The red quad was queued under both clips and must be drawn with them, even though the clip
    // changes before the frame ends.
    renderer.popScissor();
    Quad green = rectQuad(Rect(0, 0, 64, 8), Color4B(0, 255, 0, 255));
    renderer.drawQuads(&green, 1, nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    renderer.popScissor();
    EXPECT_FALSE(renderer.isScissorEnabled());
    Quad blue = rectQuad(Rect(48, 48, 16, 16), Color4B(0, 0, 255, 255));
    renderer.drawQuads(&blue, 1, nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    endFrame();
    EXPECT_TRUE(colorNear(pixelAt(20, 20), Color4B(255, 0, 0, 255)));  // inside both
    EXPECT_TRUE(colorNear(pixelAt(10, 20), Color4B(0, 0, 0, 255)));    // inside the outer only
    EXPECT_TRUE(colorNear(pixelAt(40, 40), Color4B(0, 0, 0, 255)));    // inside the inner only
    EXPECT_TRUE(colorNear(pixelAt(10, 4), Color4B(0, 255, 0, 255)));   // outer clip still holds
    EXPECT_TRUE(colorNear(pixelAt(40, 4), Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(56, 56), Color4B(0, 0, 255, 255)));  // no clip after the last pop
}

TEST_F(RendererTest, RenderTargetKeepsCoverageAlphaAndDrawsBackIntoTheFrame) {
    // The quad that shows this target's texture is queued and may be drawn as late as endFrame, so
    // the buffer has to live until then.
    FrameBuffer target;
    ASSERT_TRUE(target.init(16, 16));
    beginFrame(Color4B(0, 0, 0, 255));
    renderer.pushScissor(Rect(0, 0, 1, 1));  // must not clip inside the target
    renderer.pushRenderTarget(target.getFramebuffer(), 16, 16, Size(16, 16));
    EXPECT_FALSE(renderer.isScissorEnabled());
    renderer.clear(Color4F(0, 0, 0, 0));
    Quad half = rectQuad(Rect(0, 0, 16, 8), Color4B(0, 128, 0, 128));  // half-covering green
    renderer.drawQuads(&half, 1, nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    Quad straight = rectQuad(Rect(0, 8, 16, 8), Color4B(255, 0, 0, 128));  // straight-alpha red
    renderer.drawQuads(&straight, 1, nullptr, nullptr, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    // Read while the target is still bound; after popRenderTarget the same call would read the
    // frame instead.
    Image* inside = renderer.readPixels(0, 0, 16, 16);
    renderer.popRenderTarget();
    EXPECT_TRUE(renderer.isScissorEnabled());
    renderer.popScissor();
    ASSERT_NE(inside, nullptr);
    // Alpha blended as coverage: 128, not 128 × 128 / 255.
    EXPECT_TRUE(colorNear(inside->getPixel(4, 12), Color4B(0, 128, 0, 128)));
    // The image has its top row first, so row 3 is the red half drawn at y 8 to 15 and row 12 the
    // green half below it. Straight red 255 at alpha 128 is stored premultiplied as 128.
    EXPECT_TRUE(colorNear(inside->getPixel(4, 3), Color4B(128, 0, 0, 128)));

    // The target's texture drawn over white: first row is the bottom, so v grows with y.
    Quad back;
    const Color4B white(255, 255, 255, 255);
    // These v values are the reverse of rectQuad's, because a rendered texture starts with its
    // bottom row; using rectQuad here would turn the picture upside down.
    back.tl = {32, 48, white, 0, 1};
    back.bl = {32, 32, white, 0, 0};
    back.tr = {48, 48, white, 1, 1};
    back.br = {48, 32, white, 1, 0};
    Quad bg = rectQuad(Rect(32, 32, 16, 16), white);
    renderer.drawQuads(&bg, 1, nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    renderer.drawQuads(&back, 1, target.getTexture(), nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    endFrame();
    // Premultiplied green (0, 128, 0, 128) over white keeps 127 of the white: 0 + 127, 128 + 127,
    // 0 + 127. The red half works out the same way as (255, 127, 127).
    EXPECT_TRUE(colorNear(pixelAt(36, 36), Color4B(127, 255, 127, 255)));
    EXPECT_TRUE(colorNear(pixelAt(36, 44), Color4B(255, 127, 127, 255)));
}

TEST_F(RendererTest, ColourMaskLimitsWritesToTheChosenChannels) {
    FrameBuffer target;
    ASSERT_TRUE(target.init(4, 4));
    beginFrame();
    renderer.pushRenderTarget(target.getFramebuffer(), 4, 4, Size(4, 4));
    renderer.clear(Color4F(1, 0, 0, 1));
    renderer.setColorMask(false, false, false, true);
    Quad cut = rectQuad(Rect(0, 0, 4, 4), Color4B(0, 255, 0, 255));
    // The source counts for nothing and the target is multiplied by 1 - source alpha, here 0.
    // Since just alpha is writable, the red stays and alpha falls to 0.
    renderer.drawQuads(&cut, 1, nullptr, nullptr, BlendFunc{0 /*GL_ZERO*/, 0x0303 /*GL_ONE_MINUS_SRC_ALPHA*/});
    Image* inside = renderer.readPixels(0, 0, 4, 4);
    // A clear fills every channel and leaves the mask in force for what follows.
    renderer.clear(Color4F(0, 0, 1, 1));
    Quad opaque = rectQuad(Rect(0, 0, 4, 4), Color4B(0, 255, 0, 128));
    // Blending is off, so the quad would replace the pixel, but the mask lets through nothing
    // except its alpha of 128: blue stays 255 and no green appears.
    renderer.drawQuads(&opaque, 1, nullptr, nullptr, BlendFunc::DISABLE);
    // The mask is renderer state that outlives this draw; left as it was, later drawing would
    // change nothing but alpha.
    renderer.setColorMask(true, true, true, true);
    Image* afterClear = renderer.readPixels(0, 0, 4, 4);
    renderer.popRenderTarget();
    endFrame();
    // Checked after the target is popped and the frame ended, so that a failure here does not
    // leave the test with a target still pushed.
    ASSERT_TRUE(inside && afterClear);
    EXPECT_TRUE(colorNear(inside->getPixel(1, 1), Color4B(255, 0, 0, 0)));
    EXPECT_TRUE(colorNear(afterClear->getPixel(1, 1), Color4B(0, 0, 255, 128)));
}

TEST(GLProgramTest, RebuildingTheCurrentProgramLeavesGLWithoutAnError) {
    ASSERT_NE(qtest::GLTest::view(), nullptr);
    // This test does not use the GL fixture, so it makes the context current itself before
    // touching a program.
    qtest::GLTest::view()->makeCurrent();
    GLProgram* program =
        GLProgram::createWithSources(shaders::positionTextureColorVert, shaders::positionTextureColorFrag);
    ASSERT_NE(program, nullptr);
    program->use();
    // What a return from the background does: the program in use is dropped and built again.
    program->reset();
    // Rebuilding takes two steps, compiling the sources and then linking, before the program can
    // be used again.
    ASSERT_TRUE(program->initWithSources(shaders::positionTextureColorVert, shaders::positionTextureColorFrag));
    ASSERT_TRUE(program->link());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    program->use();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Unbinds the program, so that this test does not leave its own one current.
    glUseProgram(0);
}

TEST(GLProgramTest, ReportsTheCompilerLogAndAnswersNull) {
    ASSERT_NE(qtest::GLTest::view(), nullptr);
    qtest::GLTest::view()->makeCurrent();
    qtest::ExpectEngineError reported("GLProgram: fragment shader does not compile");
    // The name nope is not declared, so the fragment shader cannot compile while the vertex shader
    // is fine. The factory gives back null, so the log has to be read from an object built by hand
    // below.
    EXPECT_EQ(GLProgram::createWithSources(shaders::positionColorVert, "void main() { gl_FragColor = nope; }"),
              nullptr);
    GLProgram program;
    EXPECT_FALSE(program.initWithSources(shaders::positionColorVert, "void main() { gl_FragColor = nope; }"));
    EXPECT_NE(program.getErrorLog().find("fragment shader"), std::string::npos) << program.getErrorLog();
    // Linking after failed sources must report failure too, and must not mark the program as
    // linked.
    EXPECT_FALSE(program.link());
    EXPECT_FALSE(program.isLinked());
}

TEST_F(RendererTest, CustomProgramGetsItsUniformsBeforeDrawing) {
    // The colour is multiplied by the vertex alpha to give the premultiplied output that the blend
    // function expects. The varying has to match the one declared by the vertex shader.
    const char* tintFragment = R"(
precision lowp float;
varying vec4 v_fragmentColor;
uniform vec3 u_tint;
void main() { gl_FragColor = vec4(u_tint, 1.0) * v_fragmentColor.a; }
)";
    GLProgram* program = GLProgram::createWithSources(shaders::positionColorVert, tintFragment);
    ASSERT_NE(program, nullptr);
    // Looked up once before the frame and captured by value in the setter. A location of 0 is
    // valid; -1 means the program has no such uniform.
    GLint tint = program->getUniformLocation("u_tint");
    ASSERT_GE(tint, 0);
    EXPECT_EQ(program->getUniformLocation("u_missing"), -1);
    beginFrame();
    Quad q = rectQuad(Rect(0, 0, 64, 64), Color4B(255, 255, 255, 255));
    renderer.drawQuads(&q, 1, nullptr, program, BlendFunc::ALPHA_PREMULTIPLIED,
                       [tint](GLProgram* p) { p->setUniformLocationWith3f(tint, 0.2f, 0.4f, 0.6f); });
    endFrame();
    // The tint times 255 gives 51, 102 and 153; at alpha 1 nothing of the background shows
    // through.
    EXPECT_TRUE(colorNear(pixelAt(32, 32), Color4B(51, 102, 153, 255)));
}

}  // namespace
