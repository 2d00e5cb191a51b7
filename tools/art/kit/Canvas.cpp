/*
 * Turns paths into coverage masks in pixel space and blends paint through them into a float
 * buffer, and also composites, blurs and measures whole pictures. Colours are stored
 * premultiplied; only the single-pixel accessors convert to and from straight colour. Fills and
 * strokes use the transform in force at the moment of the call, whereas the picture operations
 * work directly in pixels and ignore it. Every compositing route ends in the same per-pixel blend,
 * which expects premultiplied input.
 */
#include "tools/art/kit/Canvas.h"

#include <algorithm>
#include <cmath>

#include "tools/art/kit/Stroke.h"

namespace artkit {

// Zeros in all four channels make a new canvas fully transparent. The cast comes first so that the
// whole product is computed in size_t and a large picture does not overflow int.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height), data_(static_cast<size_t>(width) * height * 4, 0.f) {}

void Canvas::fill(const Path& path, const Paint& paint, Blend blend, double opacity, FillRule rule) {
    composite(rasterize(path.flatten(transform_), width_, height_, rule), paint, blend, opacity);
}

void Canvas::stroke(const Path& path, double width, const Paint& paint, Blend blend, double opacity) {
    // The width is in user units and the outline is built in pixels: a width of 3 at a uniform
    // scale of 2 gives 3 pixels on each side of the line. Under uneven scaling the stroke still
    // has one thickness, taken from the mean scale.
    double halfPixels = width * transform_.meanScale() / 2;
    composite(rasterize(strokePolygons(path.polylines(transform_), halfPixels), width_, height_), paint, blend,
              opacity);
}

void Canvas::blendPixel(float* dst, const float src[4], Blend blend) const {
    switch (blend) {
        case Blend::Over:
            // Half-opaque white over opaque black: the source is 0.5 in each channel, so colour
            // becomes 0.5 + 0 * 0.5 = 0.5 and alpha 0.5 + 1 * 0.5 = 1.
            for (int c = 0; c < 4; ++c) dst[c] = src[c] + dst[c] * (1 - src[3]);
            break;
        case Blend::Atop:
            // Alpha is left out of the loop, so the silhouette cannot change. Opaque white on a
            // pixel of alpha 0.5 gives 1 * 0.5 + 0 = 0.5 per channel, which is white at the same
            // alpha; on an empty pixel the result stays zero.
            for (int c = 0; c < 3; ++c) dst[c] = src[c] * dst[3] + dst[c] * (1 - src[3]);
            break;
        case Blend::Erase:
            // Colour shrinks together with alpha to stay premultiplied. Only the source's alpha
            // matters here, not its colour.
            for (int c = 0; c < 4; ++c) dst[c] *= 1 - src[3];
            break;
    }
}

// The mask is not clipped here: it must lie inside the canvas, which is why the callers pass the
// canvas size to rasterize.
void Canvas::composite(const CoverageMask& mask, const Paint& paint, Blend blend, double opacity) {
    if (mask.coverage.empty()) return;
    // Recomputed on each call because the transform may have changed since the last one. Paints
    // are evaluated in user space, so a gradient keeps its place in the drawing at any resolution.
    inverse_ = transform_.inverse();
    // A solid paint gives the same colour everywhere, so one sample at an arbitrary point replaces
    // a lookup per pixel.
    Color solid = paint.at({0, 0});
    for (int y = mask.y0; y < mask.y0 + mask.height; ++y) {
        for (int x = mask.x0; x < mask.x0 + mask.width; ++x) {
            float cov = mask.at(x, y);
            if (cov <= 0.f) continue;
            Color c = paint.isSolid() ? solid : paint.at(inverse_.apply({x + 0.5, y + 0.5}));
            // Paint alpha, edge coverage and opacity multiply: 0.5 * 0.5 * 1 gives 0.25, and the
            // colour is then premultiplied by that result.
            float a = c.a * cov * static_cast<float>(opacity);
            float src[4] = {c.r * a, c.g * a, c.b * a, a};
            blendPixel(&data_[(static_cast<size_t>(y) * width_ + x) * 4], src, blend);
        }
    }
}

// Offsets may be negative or reach past the border; source pixels that land outside are skipped.
void Canvas::draw(const Canvas& source, int dx, int dy, double opacity, Blend blend) {
    float o = static_cast<float>(opacity);
    for (int sy = 0; sy < source.height_; ++sy) {
        int y = sy + dy;
        if (y < 0 || y >= height_) continue;
        for (int sx = 0; sx < source.width_; ++sx) {
            int x = sx + dx;
            if (x < 0 || x >= width_) continue;
            const float* s = source.premultiplied(sx, sy);
            if (s[3] <= 0.f) continue;
            // Opacity scales all four channels, since scaling alpha alone would break the
            // premultiplied form.
            float src[4] = {s[0] * o, s[1] * o, s[2] * o, s[3] * o};
            blendPixel(&data_[(static_cast<size_t>(y) * width_ + x) * 4], src, blend);
        }
    }
}

void Canvas::drawTransformed(const Canvas& source, const Affine& m, double opacity) {
    // The destination box of the source's corners, then an inverse lookup per pixel.
    Point corners[4] = {m.apply({0, 0}), m.apply({double(source.width_), 0}), m.apply({0, double(source.height_)}),
                        m.apply({double(source.width_), double(source.height_)})};
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const Point& p : corners) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // Walking the destination and looking back into the source leaves no holes when the picture is
    // enlarged or rotated. The map must therefore be invertible.
    Affine inv = m.inverse();
    float o = static_cast<float>(opacity);
    // Texels outside the source count as transparent, which softens the borders of a rotated
    // picture.
    auto texel = [&](int x, int y, int c) -> float {
        if (x < 0 || y < 0 || x >= source.width_ || y >= source.height_) return 0.f;
        return source.premultiplied(x, y)[c];
    };
    for (int y = std::max(0, int(std::floor(y0))); y < std::min(height_, int(std::ceil(y1)) + 1); ++y) {
        for (int x = std::max(0, int(std::floor(x0))); x < std::min(width_, int(std::ceil(x1)) + 1); ++x) {
            Point s = inv.apply({x + 0.5, y + 0.5});
            // Texel centres lie at half units. For s.x = 3.75, fx is 3.25, so texel 3 weighs 0.75
            // and texel 4 weighs 0.25. Using floor instead of truncation keeps this right below
            // zero: -0.25 gives index -1 and weight 0.75.
            double fx = s.x - 0.5, fy = s.y - 0.5;
            int ix = int(std::floor(fx)), iy = int(std::floor(fy));
            float tx = float(fx - ix), ty = float(fy - iy);
            float src[4];
            for (int c = 0; c < 4; ++c) {
                float top = texel(ix, iy, c) * (1 - tx) + texel(ix + 1, iy, c) * tx;
                float bottom = texel(ix, iy + 1, c) * (1 - tx) + texel(ix + 1, iy + 1, c) * tx;
                src[c] = (top * (1 - ty) + bottom * ty) * o;
            }
            if (src[3] <= 0.f) continue;
            blendPixel(&data_[(static_cast<size_t>(y) * width_ + x) * 4], src, Blend::Over);
        }
    }
}

void Canvas::boxBlur(int radius) {
    if (radius <= 0) return;
    std::vector<float> tmp(data_.size());
    // Blurs along one axis from one buffer into another. The two must differ, because the sliding
    // sum still reads input values at positions already written.
    auto pass = [&](const std::vector<float>& in, std::vector<float>& out, bool horizontal) {
        int outer = horizontal ? height_ : width_, inner = horizontal ? width_ : height_;
        for (int o = 0; o < outer; ++o) {
            for (int c = 0; c < 4; ++c) {
                auto index = [&](int i) {
                    int x = horizontal ? i : o, y = horizontal ? o : i;
                    return (static_cast<size_t>(y) * width_ + x) * 4 + c;
                };
                double sum = 0;
                // Positions beyond the border repeat the edge pixel. With radius 2 the first
                // window counts pixel 0 three times, then pixels 1 and 2, which makes the five
                // samples of the divisor.
                for (int i = -radius; i <= radius; ++i) sum += in[index(std::clamp(i, 0, inner - 1))];
                for (int i = 0; i < inner; ++i) {
                    out[index(i)] = static_cast<float>(sum / (2 * radius + 1));
                    // Moves the window one step by adding the entering sample and dropping the
                    // leaving one, so the cost per pixel does not grow with the radius. It must
                    // follow the write above, which uses the window centred on i.
                    sum += in[index(std::min(i + radius + 1, inner - 1))] - in[index(std::max(i - radius, 0))];
                }
            }
        }
    };
    // Three box passes approximate a gaussian closely enough for soft shadows.
    for (int k = 0; k < 3; ++k) {
        // Each round goes through tmp and back, so the result ends up in data_.
        pass(data_, tmp, true);
        pass(tmp, data_, false);
    }
}

// Keeps only the alpha and replaces the colour. The result has the size of this canvas, so a blur
// reaching past the border is cut off; leave a margin where that matters.
Canvas Canvas::shadow(double blurPixels, Color color) const {
    Canvas out(width_, height_);
    for (size_t i = 0; i < data_.size(); i += 4) {
        float a = data_[i + 3] * color.a;
        out.data_[i] = color.r * a;
        out.data_[i + 1] = color.g * a;
        out.data_[i + 2] = color.b * a;
        out.data_[i + 3] = a;
    }
    // The radius is half the requested blur: 8 pixels give radius 4, and anything below 1 rounds
    // to 0, which leaves the copy sharp.
    out.boxBlur(static_cast<int>(std::lround(blurPixels / 2)));
    return out;
}

Color Canvas::pixel(int x, int y) const {
    const float* p = premultiplied(x, y);
    // An empty pixel has no colour to recover, and dividing by its alpha would be a division by
    // zero.
    if (p[3] <= 0.f) return {0, 0, 0, 0};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

// Overwrites the pixel instead of blending. The coordinates are not checked and must lie inside
// the canvas.
void Canvas::setPixel(int x, int y, const Color& c) {
    float* p = &data_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r * c.a;
    p[1] = c.g * c.a;
    p[2] = c.b * c.a;
    p[3] = c.a;
}

PixelBox Canvas::opaqueBounds(float threshold) const {
    // The box starts inside out, so the first matching pixel sets all four sides; x1 still at -1
    // afterwards means that none matched.
    int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (premultiplied(x, y)[3] > threshold) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) return {};
    // Both ends are inclusive, hence the + 1: columns 3 to 7 give a width of 5.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace artkit
