/*
 * Draws part of a sprite's quad as triangles of its own, using the sprite as a source of data and
 * not as a child. draw() combines the two colours, has the bar or radial builder make the
 * vertices, moves them to world space and submits them with the sprite's texture, shader and blend
 * function. Both builders think in 0-1 units of the picture and leave the conversion to
 * vertexAt().
 */
#include "engine/ui/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

namespace qe {

namespace {
constexpr float kTwoPi = 6.28318530718f;

// Weights the corners by a from left to right and b from bottom to top: (0, 0) gives bl and (1, 1)
// gives tr. Position and texture coordinate use the same weights, so the picture stays in place as
// it is cut. The colour is left for the caller to fill in.
V2F_C4B_T2F bilinear(const Quad& q, float a, float b) {
    auto mix = [a, b](float bl, float br, float tl, float tr) {
        return (1 - a) * (1 - b) * bl + a * (1 - b) * br + (1 - a) * b * tl + a * b * tr;
    };
    V2F_C4B_T2F v;
    v.x = mix(q.bl.x, q.br.x, q.tl.x, q.tr.x);
    v.y = mix(q.bl.y, q.br.y, q.tl.y, q.tr.y);
    v.u = mix(q.bl.u, q.br.u, q.tl.u, q.tr.u);
    v.v = mix(q.bl.v, q.br.v, q.tl.v, q.tr.v);
    return v;
}

// Multiplies two channels as fractions of 255. Adding 127 rounds to the nearest value: 200 and 150
// give 30127 / 255 = 118, where plain division would give 117. A channel of 255 leaves the other
// unchanged.
uint8_t product(uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); }
}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    if (!timer->initWithSprite(sprite)) {
        delete timer;
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

ProgressTimer::~ProgressTimer() { releaseAndNull(sprite_); }

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!sprite) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    // The timer holds its own reference until the destructor. A null sprite is accepted here and
    // makes draw() do nothing.
    assignRetained(sprite_, sprite);
    setContentSize(sprite_ ? sprite_->getContentSize() : Size());
}

// The builders rely on this range: it keeps the bar inside the picture and the sweep within one
// full turn.
void ProgressTimer::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.0f, 100.0f); }

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    midpoint_ = Vec2(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    barChangeRate_ = Vec2(std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f));
}

V2F_C4B_T2F ProgressTimer::vertexAt(float a, float b, const Color4B& colour) const {
    V2F_C4B_T2F v = bilinear(sprite_->getQuad(), a, b);
    v.color = colour;
    return v;
}

void ProgressTimer::barGeometry(std::vector<V2F_C4B_T2F>& vertices, std::vector<uint16_t>& indices,
                                const Color4B& colour) const {
    const float alpha = percentage_ / 100;
    // Along an axis with rate r the shown share is 1 - r (1 - alpha), placed around the midpoint.
    const float shareX = 1 - barChangeRate_.x * (1 - alpha);
    const float shareY = 1 - barChangeRate_.y * (1 - alpha);
    // At 25 percent with rate (1, 0) and midpoint (0.5, 0), shareX is 0.25, so x runs from 0.5 *
    // 0.75 = 0.375 to 0.625. shareY stays 1, which shows the full height.
    const float x0 = midpoint_.x * (1 - shareX), y0 = midpoint_.y * (1 - shareY);
    const float x1 = x0 + shareX, y1 = y0 + shareY;
    // The order is top left, bottom left, top right, bottom right; the two triangles share the
    // edge between vertices 1 and 2.
    vertices = {vertexAt(x0, y1, colour), vertexAt(x0, y0, colour), vertexAt(x1, y1, colour), vertexAt(x1, y0, colour)};
    indices = {0, 1, 2, 2, 1, 3};
}

// Builds a triangle fan around the midpoint. Its rim starts straight above on the top edge, takes
// in the corners the sweep has passed, and ends where the sweep's edge meets the border.
void ProgressTimer::radialGeometry(std::vector<V2F_C4B_T2F>& vertices, std::vector<uint16_t>& indices,
                                   const Color4B& colour) const {
    const float sweep = kTwoPi * percentage_ / 100;
    const Vec2 m = midpoint_;
    // Angle of a point seen from the midpoint, from twelve o'clock in the sweep's direction.
    auto angleOf = [&](const Vec2& p) {
        float dx = reverse_ ? m.x - p.x : p.x - m.x;
        // Passing dx first measures the angle from straight up. Points in the second half of the
        // turn come out negative and are raised by a full turn, so angles grow steadily along the
        // sweep.
        float angle = std::atan2(dx, p.y - m.y);
        return angle < 0 ? angle + kTwoPi : angle;
    };
    // Where the sweep's edge leaves the unit square.
    const Vec2 direction(reverse_ ? -std::sin(sweep) : std::sin(sweep), std::cos(sweep));
    float t = 1e9f;
    // The smallest t is the first border the ray meets. Components close to zero are skipped, as
    // dividing by them would be meaningless. At 25 percent from the centre the ray points right, t
    // is 0.5 and the end is (1, 0.5).
    if (direction.x > 1e-6f) t = std::min(t, (1 - m.x) / direction.x);
    if (direction.x < -1e-6f) t = std::min(t, -m.x / direction.x);
    if (direction.y > 1e-6f) t = std::min(t, (1 - m.y) / direction.y);
    if (direction.y < -1e-6f) t = std::min(t, -m.y / direction.y);
    const Vec2 end = m + direction * t;

    std::vector<std::pair<float, Vec2>> corners;
    for (const Vec2& c : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
        float angle = angleOf(c);
        // At 50 percent from the centre, (1, 1) at an eighth of a turn and (1, 0) at three eighths
        // are kept. A corner at angle 0 is left out because the rim already starts in that
        // direction.
        if (angle > 0 && angle < sweep) corners.push_back({angle, c});
    }
    // The corners above are not listed in sweep order, and unsorted ones would make the fan fold
    // over itself.
    std::sort(corners.begin(), corners.end(), [](const auto& l, const auto& r) { return l.first < r.first; });

    vertices.clear();
    vertices.push_back(vertexAt(m.x, m.y, colour));
    vertices.push_back(vertexAt(m.x, 1, colour));
    for (const auto& corner : corners) vertices.push_back(vertexAt(corner.second.x, corner.second.y, colour));
    vertices.push_back(vertexAt(end.x, end.y, colour));
    indices.clear();
    // Each pair of neighbouring rim points forms a triangle with vertex 0, so five vertices give
    // three triangles.
    for (size_t i = 1; i + 1 < vertices.size(); ++i)
        indices.insert(indices.end(), {0, static_cast<uint16_t>(i), static_cast<uint16_t>(i + 1)});
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // Zero must stop here: a bar with rate (0, 0) has shares of 1 and would otherwise show the
    // whole picture.
    if (!sprite_ || !sprite_->getTexture() || percentage_ <= 0) return;
    // Both colours are premultiplied, so their product is the premultiplied product.
    const Color4B own = getDrawColor(), picture = sprite_->getQuad().bl.color;
    const Color4B colour(product(own.r, picture.r), product(own.g, picture.g), product(own.b, picture.b),
                         product(own.a, picture.a));
    std::vector<V2F_C4B_T2F> vertices;
    std::vector<uint16_t> indices;
    if (type_ == Type::BAR)
        barGeometry(vertices, indices, colour);
    else
        radialGeometry(vertices, indices, colour);
    for (V2F_C4B_T2F& vertex : vertices) transformVertex(vertex, nodeToWorld);
    renderer.drawTriangles(vertices.data(), vertices.size(), indices.data(), indices.size(), sprite_->getTexture(),
                           sprite_->getShaderProgram(), sprite_->getBlendFunc());
}

std::string ProgressTimer::getImageFile() const { return sprite_ ? sprite_->getImageFile() : std::string(); }

}  // namespace qe
