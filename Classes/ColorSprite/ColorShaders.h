#pragma once

// Fragment shaders of the tinted sprites. Both pair with the engine's standard
// position-texture-colour vertex shader (varyings v_fragmentColor and v_texCoord).
namespace qe {
class GLProgram;
}

namespace colorshaders {

// Drops the program's GL objects and builds it again from the standard vertex shader and the
// fragment shader (with the standard attribute slots), as after a lost GL context; answers success.
bool rebuildProgram(qe::GLProgram* program, const char* fragmentSource);

// The one program of a fragment shader below, built on first use and shared by every sprite that
// draws with it: a link costs milliseconds (and a software driver compiles more on first draw),
// while the sprites differ only in uniforms they set per draw. Null when it does not build. The
// shared programs are rebuilt in place once per "event_come_to_foreground", before the sprites
// observing it hear of it, so every holder keeps a valid program.
qe::GLProgram* sharedProgram(const char* fragmentSource);

// Underlay blend: texture.rgb * mask.a + mask.rgb * (1 - texture.a), alpha mask.a, times the
// vertex colour. Nothing binds "u_mask", so it samples unit 0 (the sprite's own texture) and the
// result is the texture times the vertex colour; the underlay itself is drawn as its own sprite.
extern const char* const underlayBlendFrag;

// "u_renderMode" 0 replaces texels equal (within 0.005 on r, g and b) to "u_targetColor" by the
// vertex colour; 1 applies the grayscale palette formula on the GPU with limits 0.02 and 0.98.
extern const char* const replaceColorFrag;

}  // namespace colorshaders
