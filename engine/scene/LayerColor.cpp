/*
 * Fills a rectangle with a single colour by drawing one untextured quad. The create functions pass
 * through make, and the initialisers all end in the three-argument initWithColor, which sets
 * colour, opacity and size. Later size changes need no rebuilding, since draw computes the corners
 * from the current content size.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace qe {

namespace {
template <class Init>
LayerColor* make(LayerColor* layer, Init init) {
    if (!init(layer)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}
}  // namespace

LayerColor* LayerColor::create() {
    return make(new LayerColor(), [](LayerColor* l) { return l->init(); });
}

LayerColor* LayerColor::create(const Color4B& colour) {
    return make(new LayerColor(), [&](LayerColor* l) { return l->initWithColor(colour); });
}

LayerColor* LayerColor::create(const Color4B& colour, float width, float height) {
    return make(new LayerColor(), [&](LayerColor* l) { return l->initWithColor(colour, width, height); });
}

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& colour) {
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(colour, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& colour, float width, float height) {
    // Named explicitly because a virtual init() call would reach LayerColor::init, which leads
    // back here without end.
    if (!Layer::init()) return false;
    setColor(Color3B(colour.r, colour.g, colour.b));
    setOpacity(colour.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) { setContentSize(Size(width, getContentSize().height)); }
void LayerColor::changeHeight(float height) { setContentSize(Size(getContentSize().width, height)); }
void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size& size = getContentSize();
    const Color4B colour = getDrawColor();
    // With premultiplied blending, zero alpha adds nothing and leaves the background as it was.
    // Other blend functions may still change the target, so they are drawn.
    if (colour.a == 0 && blend_ == BlendFunc::ALPHA_PREMULTIPLIED) return;  // draws nothing visible
    Quad quad;
    quad.tl = {0, size.height, colour, 0, 0};
    quad.bl = {0, 0, colour, 0, 0};
    quad.tr = {size.width, size.height, colour, 0, 0};
    quad.br = {size.width, 0, colour, 0, 0};
    // The corners above are in the layer's own points; this moves them to world space before they
    // reach the renderer.
    const Quad world = transformedQuad(quad, nodeToWorld);
    renderer.drawQuads(&world, 1, nullptr, nullptr, blend_);
}

}  // namespace qe
