#pragma once
#include "engine/scene/Node.h"

namespace qe {
class LayerColor;
}  // namespace qe

// Clips the drawing of its children to its own rectangle on screen. The rectangle follows the
// position, anchor and the scale of every ancestor; the node's own scale must stay 1, and
// rotation and skew are not accounted for.
class ScissorNode : public qe::Node {
public:
    static constexpr float kDefaultSide = 50;

    static ScissorNode* create();
    ~ScissorNode() override;
    bool init() override;

    void setScale(float scale) override;
    void visit(qe::Renderer& renderer, const qe::AffineTransform& parentToWorld) override;

    // A translucent red layer that shows where the node sits while laying out a screen.
    virtual bool getisDebug() const { return isDebug_; }
    virtual void setisDebug(bool debug);

    std::string getDescription() const override { return "ScissorNode"; }

private:
    ScissorNode() = default;

    qe::LayerColor* debugLayer_ = nullptr;  // retained while debugging
    bool isDebug_ = false;
};
