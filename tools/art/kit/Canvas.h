#pragma once
// An RGBA picture in premultiplied floats that paths are filled and stroked onto.
//
// User space reaches pixels through the canvas transform, so one drawing routine serves every
// resolution: draw in your own units and set the transform to the scale you want (the "hd" set is
// the same drawing at twice the scale).
#include <vector>

#include "tools/art/kit/Color.h"
#include "tools/art/kit/Geometry.h"
#include "tools/art/kit/Paint.h"
#include "tools/art/kit/Path.h"
#include "tools/art/kit/Rasterizer.h"

namespace artkit {

enum class Blend {
    Over,   // source over destination
    Atop,   // source painted only where the destination already is (shading inside a shape)
    Erase,  // destination removed where the source is (cut-outs)
};

struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    void setTransform(const Affine& userToPixel) { transform_ = userToPixel; }
    const Affine& transform() const { return transform_; }

    void fill(const Path& path, const Paint& paint, Blend blend = Blend::Over, double opacity = 1.0,
              FillRule rule = FillRule::NonZero);
    // A stroke of the given user-space width with round joins and caps.
    void stroke(const Path& path, double width, const Paint& paint, Blend blend = Blend::Over, double opacity = 1.0);

    // Composites another canvas, pixel for pixel, with its top-left corner at (dx, dy).
    void draw(const Canvas& source, int dx, int dy, double opacity = 1.0, Blend blend = Blend::Over);
    // Composites another canvas through an affine map from its pixels to ours, sampled bilinearly
    // (rotated, scaled or skewed pictures).
    void drawTransformed(const Canvas& source, const Affine& sourceToThis, double opacity = 1.0);
    // A soft copy of this picture's alpha: a blurred shadow of colour `color`.
    Canvas shadow(double blurPixels, Color color) const;
    void boxBlur(int radius);

    Color pixel(int x, int y) const;  // straight (non-premultiplied)
    void setPixel(int x, int y, const Color& c);
    const float* premultiplied(int x, int y) const { return &data_[(static_cast<size_t>(y) * width_ + x) * 4]; }
    // The smallest box holding every pixel with alpha above `threshold`.
    PixelBox opaqueBounds(float threshold = 1.0f / 255) const;

private:
    void composite(const CoverageMask& mask, const Paint& paint, Blend blend, double opacity);
    void blendPixel(float* dst, const float src[4], Blend blend) const;

    int width_, height_;
    Affine transform_;
    Affine inverse_;
    std::vector<float> data_;
};

}  // namespace artkit
