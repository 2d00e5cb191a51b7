#pragma once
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

}  // namespace qe
