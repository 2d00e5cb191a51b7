#pragma once
#include "engine/ui/TableViewCell.h"

namespace qe {
class Sprite;
}
class ColorSpriteByShader;

// A colour swatch of the closet: one grey picture whose mid-grey texels the shader replaces by
// the swatch colour, so every swatch shares one texture.
class ClosetColorCell : public qe::TableViewCell {
public:
    static constexpr int kSwatchTag = 0;
    static constexpr const char* kSelectionFrameImage = "closet/color_select_swatch.png";

    static ClosetColorCell* create();

    // A packed 0xRRGGBB colour.
    void setColor(int packedColour);
    void setClickImage();
    void setNoClickImage();

    ColorSpriteByShader* getSwatch() const;
    bool isClickImageShown() const;
    std::string getDescription() const override { return "ClosetColorCell"; }

private:
    ClosetColorCell() = default;
    bool initCell();

    qe::Sprite* frame_ = nullptr;
};
