/*
 * Draws a sprite through the shared colour-replacement program, giving it the target colour and
 * the mode at each draw. Creation loads the picture first; initWithMode then stores the mode, and
 * initCustomShader fetches the program with its uniform locations and subscribes to the foreground
 * notification, which fetches them again. Drawing on a skeleton and drawing in the scene both end
 * in draw.
 */
#include "Classes/ColorSprite/ColorSpriteByShader.h"

#include "Classes/ColorSprite/ColorShaders.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/SoftAssert.h"
#include "engine/platform/Application.h"
#include "engine/render/GLProgram.h"

namespace {}  // namespace

ColorSpriteByShader* ColorSpriteByShader::createWithFileWithMode(const std::string& path, SHADER_RENDER_MODE mode) {
    auto* sprite = new ColorSpriteByShader();
    if (!sprite->initWithFile(path)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    sprite->initWithMode(mode);
    return sprite;
}

ColorSpriteByShader::~ColorSpriteByShader() {
    // A notification sent later must not reach a destroyed sprite. This also runs when the picture
    // failed to load and no observer was added yet.
    qe::NotificationCenter::getInstance()->removeObserver(this, qe::Application::kComeToForegroundNotification);
}

bool ColorSpriteByShader::initWithMode(SHADER_RENDER_MODE mode) {
    renderMode_ = mode;
    targetColor_ = qe::Color3B::WHITE;
    initCustomShader();
    return true;
}

void ColorSpriteByShader::initCustomShader() {
    // The program is requested before this sprite subscribes, so the shared programs' own
    // observer, added on the first request, is registered ahead of it.
    reloadShader();
    qe::NotificationCenter::getInstance()->addObserver(this, &ColorSpriteByShader::comeToForeground,
                                                       qe::Application::kComeToForegroundNotification);
}

void ColorSpriteByShader::comeToForeground(qe::Ref*) { reloadShader(); }

// As for the recoloured sprites: one program for every tinted sprite, rebuilt once on return to the
// foreground; the target colour and the mode are uniforms set at each draw.
void ColorSpriteByShader::reloadShader() {
    qe::GLProgram* program = colorshaders::sharedProgram(colorshaders::replaceColorFrag);
    setShaderProgram(program);
    // With a null program set, draw takes its untinted path, and the locations keep their previous
    // values.
    if (!program) return;
    if (renderMode_ != RENDER_MODE_REPLACE_TARGET && renderMode_ != RENDER_MODE_REPLACE_GRAYSCALE) return;
    // Locations belong to one link of the program, so they are asked for again after each rebuild.
    textureLocation_ = program->getUniformLocation("u_texture");
    renderModeLocation_ = program->getUniformLocation("u_renderMode");
    targetColorLocation_ = program->getUniformLocation("u_targetColor");
    maskLocation_ = 0;
}

void ColorSpriteByShader::setTextureQuad(const qe::Quad& quad) { takeCornersOf(quad, quad_); }

void ColorSpriteByShader::renderOnSkeleton(qe::Renderer& renderer, const qe::AffineTransform& nodeToWorld) {
    draw(renderer, nodeToWorld);
}

void ColorSpriteByShader::draw(qe::Renderer& renderer, const qe::AffineTransform& nodeToWorld) {
    // Without its program the sprite still shows, untinted, through the standard one.
    if (!QE_SOFT_ASSERT(getShaderProgram())) {
        drawQuad(renderer, nodeToWorld);
        return;
    }
    // The lambda captures these copies rather than the sprite, so it uses the values of this draw
    // whenever the renderer runs it.
    const qe::Color3B target = targetColor_;
    const int mode = renderMode_;
    const int targetLocation = targetColorLocation_, modeLocation = renderModeLocation_;
    drawQuad(renderer, nodeToWorld, [=](qe::GLProgram* program) {
        // Bytes become the 0-1 range in which the shader compares texels: 51 turns into 0.2.
        program->setUniformLocationWith3f(targetLocation, target.r / 255.0f, target.g / 255.0f, target.b / 255.0f);
        program->setUniformLocationWith1i(modeLocation, mode);
    });
}
