/*
 * Gives a node class its own colour and opacity plus displayed values multiplied by those of its
 * parent. A setter stores the real value, works out the displayed one and, if cascading is on,
 * passes it down to children that support the protocol. A child added later receives the values
 * through onChildAdded. After each change onColorChanged lets subclasses refresh cached vertex
 * colours, which they read from getDrawColor.
 */
#pragma once
#include "engine/scene/Node.h"
#include "engine/scene/RGBAProtocol.h"

namespace qe {

// The shared implementation of the colour-and-opacity protocol, mixed into any node class.
// `Base` is Node or one of its subclasses (Layer, ...).
template <class Base>
class RGBAMixin : public Base, public RGBAProtocol {
public:
    void setColor(const Color3B& color) override {
        realColor_ = displayedColor_ = color;
        // With cascading on, the value is combined again with the parent's and sent on down the
        // tree.
        if (cascadeColor_) updateDisplayedColor(parentDisplayedColor());
        onColorChanged();
    }
    const Color3B& getColor() const override { return realColor_; }
    const Color3B& getDisplayedColor() const override { return displayedColor_; }
    void setOpacity(uint8_t opacity) override {
        realOpacity_ = displayedOpacity_ = opacity;
        if (cascadeOpacity_) updateDisplayedOpacity(parentDisplayedOpacity());
        onColorChanged();
    }
    uint8_t getOpacity() const override { return realOpacity_; }
    uint8_t getDisplayedOpacity() const override { return displayedOpacity_; }
    void setOpacityModifyRGB(bool modify) override {
        opacityModifyRGB_ = modify;
        // The flag alters the result of getDrawColor, so cached vertex colours must be refreshed.
        onColorChanged();
    }
    bool isOpacityModifyRGB() const override { return opacityModifyRGB_; }
    // Stores the flag without recomputing; displayed values follow at the next set or update.
    void setCascadeColorEnabled(bool enabled) override { cascadeColor_ = enabled; }
    bool isCascadeColorEnabled() const override { return cascadeColor_; }
    void setCascadeOpacityEnabled(bool enabled) override { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const override { return cascadeOpacity_; }

    void updateDisplayedColor(const Color3B& parentColor) override {
        // Multiplies from the real colour, not the displayed one, so repeated updates do not
        // darken it further. A channel of 200 under a parent's 128 gives 25600 / 255 = 100,
        // rounded down.
        displayedColor_ = Color3B(static_cast<uint8_t>(realColor_.r * parentColor.r / 255),
                                  static_cast<uint8_t>(realColor_.g * parentColor.g / 255),
                                  static_cast<uint8_t>(realColor_.b * parentColor.b / 255));
        onColorChanged();
        if (!cascadeColor_) return;
        // Children without the protocol are skipped together with their subtrees, so a plain node
        // interrupts the cascade.
        for (Ref* child : *this->children_)
            if (auto* rgba = dynamic_cast<RGBAProtocol*>(child)) rgba->updateDisplayedColor(displayedColor_);
    }
    void updateDisplayedOpacity(uint8_t parentOpacity) override {
        displayedOpacity_ = static_cast<uint8_t>(realOpacity_ * parentOpacity / 255);
        onColorChanged();
        if (!cascadeOpacity_) return;
        for (Ref* child : *this->children_)
            if (auto* rgba = dynamic_cast<RGBAProtocol*>(child)) rgba->updateDisplayedOpacity(displayedOpacity_);
    }

    // Colour and opacity as drawn: displayed values, with the colour scaled by the opacity when
    // the node draws premultiplied content.
    Color4B getDrawColor() const {
        if (!opacityModifyRGB_) return Color4B(displayedColor_, displayedOpacity_);
        // Scales the colour but leaves alpha as it is: a channel of 200 at opacity 128 becomes
        // 100, with alpha 128.
        return Color4B(static_cast<uint8_t>(displayedColor_.r * displayedOpacity_ / 255),
                       static_cast<uint8_t>(displayedColor_.g * displayedOpacity_ / 255),
                       static_cast<uint8_t>(displayedColor_.b * displayedOpacity_ / 255), displayedOpacity_);
    }

protected:
    // Subclasses that cache vertex colours refresh them here.
    virtual void onColorChanged() {}

    void onChildAdded(Node* child) override {
        // Base may be a class with its own hook, so it runs first.
        Base::onChildAdded(child);
        auto* rgba = dynamic_cast<RGBAProtocol*>(child);
        if (!rgba) return;
        if (cascadeColor_) rgba->updateDisplayedColor(displayedColor_);
        if (cascadeOpacity_) rgba->updateDisplayedOpacity(displayedOpacity_);
    }

private:
    Color3B parentDisplayedColor() const {
        auto* parent = dynamic_cast<RGBAProtocol*>(this->getParent());
        // White, like opacity 255 below, leaves the child's value unchanged when multiplied. It
        // also serves a node with no parent, since casting a null pointer gives null.
        return parent && parent->isCascadeColorEnabled() ? parent->getDisplayedColor() : Color3B::WHITE;
    }
    uint8_t parentDisplayedOpacity() const {
        auto* parent = dynamic_cast<RGBAProtocol*>(this->getParent());
        return parent && parent->isCascadeOpacityEnabled() ? parent->getDisplayedOpacity() : 255;
    }

    Color3B realColor_ = Color3B::WHITE, displayedColor_ = Color3B::WHITE;
    uint8_t realOpacity_ = 255, displayedOpacity_ = 255;
    bool opacityModifyRGB_ = true;
    bool cascadeColor_ = false, cascadeOpacity_ = false;
};

// A plain node with colour and opacity (labels, sprites and menu items build on it).
class NodeRGBA : public RGBAMixin<Node> {
public:
    static NodeRGBA* create();

protected:
    NodeRGBA() = default;
};

}  // namespace qe
