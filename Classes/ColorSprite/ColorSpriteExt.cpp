#include "Classes/ColorSprite/ColorSpriteExt.h"

#include "Classes/ColorSprite/ColorShaders.h"
#include "engine/base/NotificationCenter.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace {

// Key colours in the art, in the order the item's colours replace them.
const qe::Color3B kKeyColours[ColorSpriteExt::kMaxColours] = {qe::Color3B(0, 255, 0), qe::Color3B(0, 0, 255),
                                                              qe::Color3B(255, 0, 0)};

}  // namespace

ColorSpriteExt* ColorSpriteExt::createWithFileAndColor(const std::string& path, const std::string& underlayPath,
                                                       const ColorList& colours, COLOR_MODE mode) {
    return create(path, &underlayPath, colours, mode);
}

ColorSpriteExt* ColorSpriteExt::createWithFileAndColor(const std::string& path, const ColorList& colours,
                                                       COLOR_MODE mode) {
    return create(path, nullptr, colours, mode);
}

ColorSpriteExt* ColorSpriteExt::create(const std::string& path, const std::string* underlayPath,
                                       const ColorList& colours, COLOR_MODE mode) {
    if (colours.size() > kMaxColours) return nullptr;
    auto* sprite = new ColorSpriteExt();
    sprite->colorMode_ = mode;
    sprite->filePath_ = path;
    if (underlayPath && !underlayPath->empty() && qe::FileUtils::getInstance().isFileExist(*underlayPath)) {
        qe::Texture2D* underlay = qe::TextureCache::getInstance().addImage(*underlayPath);
        qe::Sprite* underlaySprite = underlay ? qe::Sprite::createWithTexture(underlay) : nullptr;
        if (underlaySprite) {
            qe::assignRetained(sprite->underlayTexture_, underlay);
            qe::assignRetained(sprite->underlaySprite_, underlaySprite);
        }
    }
    for (size_t i = 0; i < colours.size(); ++i) {
        sprite->sourceColors_.push_back(kKeyColours[i]);
        sprite->targetColors_.push_back(colours[i]);
    }
    qe::Texture2D* texture = sprite->makeTexture();
    if (!texture || !sprite->initWithTexture(texture)) {
        delete sprite;
        return nullptr;
    }
    // Without an underlay the blend shader would only repeat the default one (it then samples the
    // sprite's own texture twice), so the sprite keeps the default program and batches with others.
    if (sprite->underlaySprite_) sprite->initCustomShader();
    sprite->autorelease();
    return sprite;
}

ColorSpriteExt::~ColorSpriteExt() {
    qe::NotificationCenter::getInstance()->removeObserver(this, qe::Application::kComeToForegroundNotification);
    qe::releaseAndNull(underlaySprite_);
    qe::releaseAndNull(underlayTexture_);
}

qe::Texture2D* ColorSpriteExt::makeTexture() {
    switch (colorMode_) {
        case REPLACE_PLTE: return initWithReplacedPLTEColors(filePath_, sourceColors_, targetColors_);
        case REPLACE_PIXEL: return initWithReplacedPixelColors(filePath_, sourceColors_, targetColors_);
        default: break;
    }
    // The single-colour methods take the first colour; without one there is nothing to shade
    // towards, so the art is shown as it is drawn.
    if (targetColors_.empty()) return qe::TextureCache::getInstance().addImage(filePath_);
    if (colorMode_ == GRAYSCALE_PLTE) {
        return initWithReplacedPLTEGrayscaleColors(filePath_, targetColors_.front(), kGrayscaleUpperLimit,
                                                   kGrayscaleLowerLimit);
    }
    return initWithHueShiftPLTEColors(filePath_, targetColors_.front());
}

void ColorSpriteExt::changeColor(const ColorList& colours) {
    targetColors_ = colours;
    if (targetColors_.size() > sourceColors_.size()) targetColors_.resize(sourceColors_.size());
    qe::TextureCache& cache = qe::TextureCache::getInstance();
    qe::Texture2D* old = getTexture();
    // Held across the removal so the sprite never points at a freed texture, even when the new
    // texture cannot be made.
    if (old) old->retain();
    cache.removeTexture(old);
    qe::Texture2D* texture = makeTexture();
    if (texture) setTexture(texture);
    if (old) old->release();
}

void ColorSpriteExt::initCustomShader() {
    reloadShader();
    qe::NotificationCenter::getInstance()->addObserver(this, &ColorSpriteExt::comeToForeground,
                                                       qe::Application::kComeToForegroundNotification);
}

void ColorSpriteExt::comeToForeground(qe::Ref*) { reloadShader(); }

// The shared program is rebuilt once for all its sprites when the application comes back; each
// sprite takes it (again) and reads its uniform locations.
void ColorSpriteExt::reloadShader() {
    qe::GLProgram* program = colorshaders::sharedProgram(colorshaders::underlayBlendFrag);
    setShaderProgram(program);
    if (!program) return;
    textureLocation_ = program->getUniformLocation("u_texture");
    maskLocation_ = program->getUniformLocation("u_mask");
}

void ColorSpriteExt::setTextureQuad(const qe::Quad& quad) { takeCornersOf(quad, quad_); }

void ColorSpriteExt::renderOnSkeleton(qe::Renderer& renderer, const qe::AffineTransform& nodeToWorld) {
    draw(renderer, nodeToWorld);
}

void ColorSpriteExt::draw(qe::Renderer& renderer, const qe::AffineTransform& nodeToWorld) {
    if (underlaySprite_) underlaySprite_->draw(renderer, nodeToWorld);
    ColorSprite::draw(renderer, nodeToWorld);
}
