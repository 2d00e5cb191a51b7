#pragma once
#include <initializer_list>

#include "engine/base/Types.h"

namespace qe {

// One vertex as every engine program reads it: a position in world design points, a premultiplied
// colour and a texture coordinate.
struct V2F_C4B_T2F {
    float x = 0, y = 0;
    Color4B color;
    float u = 0, v = 0;
};

// Four corners of a textured rectangle, in this order; drawn as the triangles (tl, bl, tr), (tr, bl, br).
struct Quad {
    V2F_C4B_T2F tl, bl, tr, br;
};

// Nodes keep geometry in their own space and move it to world points when they draw.
inline void transformVertex(V2F_C4B_T2F& vertex, const AffineTransform& transform) {
    Vec2 p = transform.apply(Vec2(vertex.x, vertex.y));
    vertex.x = p.x;
    vertex.y = p.y;
}

inline Quad transformedQuad(Quad quad, const AffineTransform& transform) {
    for (V2F_C4B_T2F* vertex : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) transformVertex(*vertex, transform);
    return quad;
}

}  // namespace qe
