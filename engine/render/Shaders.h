#pragma once

namespace qe {

// The engine's standard GLSL ES 1.00 sources. Vertex colours and texels are premultiplied, so a
// texel times the vertex colour is the premultiplied result for the ONE / ONE_MINUS_SRC_ALPHA blend.
namespace shaders {
extern const char* const positionTextureColorVert;
extern const char* const positionTextureColorFrag;
extern const char* const positionColorVert;
extern const char* const positionColorFrag;
}  // namespace shaders

}  // namespace qe
