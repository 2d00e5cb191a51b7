#pragma once
#include <cstdint>

#include "engine/base/Types.h"

namespace qe {

// Nodes that have a colour and an opacity. Displayed values combine a node's own value with its
// parent's displayed value when the parent cascades; code that fades a whole tree looks for this
// protocol on each node.
class RGBAProtocol {
public:
    virtual ~RGBAProtocol() = default;
    virtual void setColor(const Color3B& color) = 0;
    virtual const Color3B& getColor() const = 0;
    virtual const Color3B& getDisplayedColor() const = 0;
    virtual void setOpacity(uint8_t opacity) = 0;
    virtual uint8_t getOpacity() const = 0;
    virtual uint8_t getDisplayedOpacity() const = 0;
    // With premultiplied textures, opacity must also scale the colour; most nodes do this.
    virtual void setOpacityModifyRGB(bool modify) = 0;
    virtual bool isOpacityModifyRGB() const = 0;
    virtual void setCascadeColorEnabled(bool enabled) = 0;
    virtual bool isCascadeColorEnabled() const = 0;
    virtual void setCascadeOpacityEnabled(bool enabled) = 0;
    virtual bool isCascadeOpacityEnabled() const = 0;
    virtual void updateDisplayedColor(const Color3B& parentColor) = 0;
    virtual void updateDisplayedOpacity(uint8_t parentOpacity) = 0;
};

}  // namespace qe
