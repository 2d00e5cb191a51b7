#pragma once
#include <string>
#include <vector>

#include "engine/render/Quad.h"
#include "engine/scene/NodeRGBA.h"

namespace qe {

class Sprite;

// Shows part of a sprite by a percentage (0-100): energy, experience and job bars, love meters.
// Bar: the shown rectangle grows from the midpoint (in 0-1 units of the picture) along the axes
// whose bar change rate is 1; midpoint (0, 0) with rate (1, 0) fills left to right, (0, 0) with
// (0, 1) bottom to top. Radial: a sector swept clockwise (or counter-clockwise when reversed)
// from twelve o'clock around the midpoint.
class ProgressTimer : public NodeRGBA {
public:
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;
    bool initWithSprite(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_; }
    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // Limited to 0-100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    // Each component limited to 0-1.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    std::string getImageFile() const override;

private:
    ProgressTimer() = default;
    // The sprite's picture at (a, b) in 0-1 units: position, texture coordinate, drawn colour.
    V2F_C4B_T2F vertexAt(float a, float b, const Color4B& colour) const;
    void barGeometry(std::vector<V2F_C4B_T2F>& vertices, std::vector<uint16_t>& indices, const Color4B& colour) const;
    void radialGeometry(std::vector<V2F_C4B_T2F>& vertices, std::vector<uint16_t>& indices,
                        const Color4B& colour) const;

    Sprite* sprite_ = nullptr;
    Type type_ = Type::RADIAL;
    float percentage_ = 0;
    Vec2 midpoint_ = Vec2(0.5f, 0.5f);
    Vec2 barChangeRate_ = Vec2(1, 1);
    bool reverse_ = false;
};

}  // namespace qe
