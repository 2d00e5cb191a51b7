/*
 * Supplies linked GL programs for the tinted sprites and holds the GLSL they are built from. A
 * request passes through sharedProgram to one map from source pointer to program, which allocates
 * each program object once and links it when it is found unlinked. The foreground notification
 * rebuilds the mapped programs inside the same objects, so pointers handed out earlier stay
 * usable.
 */
#include "Classes/ColorSprite/ColorShaders.h"

#include <cstdio>
#include <map>

#include "engine/base/NotificationCenter.h"
#include "engine/platform/Application.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Shaders.h"

namespace colorshaders {

bool rebuildProgram(qe::GLProgram* program, const char* fragmentSource) {
    // The old GL objects go first, then both sources are compiled; linking is tried only when that
    // succeeded.
    program->reset();
    return program->initWithSources(qe::shaders::positionTextureColorVert, fragmentSource) && program->link();
}

namespace {

// Owns the shared programs, keyed by their fragment source (the sources are the constants below,
// so the pointer is the identity). A Ref only so that it can observe notifications; never freed.
class SharedPrograms : public qe::Ref {
public:
    static SharedPrograms& instance() {
        static SharedPrograms* shared = new SharedPrograms();
        return *shared;
    }

    qe::GLProgram* get(const char* fragmentSource) {
        // A new source gets a null entry here, and the reference lets the next line fill it in
        // place. A program that fails to build stays in the map unlinked, so a later request tries
        // the build again on the same object.
        qe::GLProgram*& program = programs_[fragmentSource];
        if (!program) program = new qe::GLProgram();
        if (!program->isLinked() && !rebuildProgram(program, fragmentSource)) return nullptr;
        return program;
    }

private:
    SharedPrograms() {
        qe::NotificationCenter::getInstance()->addObserver(this, &SharedPrograms::comeToForeground,
                                                           qe::Application::kComeToForegroundNotification);
    }

    void comeToForeground(qe::Ref*) {
        // A failed rebuild is logged and the loop goes on to the other programs.
        for (auto& entry : programs_)
            if (!rebuildProgram(entry.second, entry.first))
                std::fprintf(stderr, "colour shaders: a shared program failed to rebuild\n");
    }

    std::map<const char*, qe::GLProgram*> programs_;
};

}  // namespace

qe::GLProgram* sharedProgram(const char* fragmentSource) { return SharedPrograms::instance().get(fragmentSource); }

// With both samplers on one texture the weights a and 1 - a add up to one: a red of 0.4 at alpha
// 0.5 gives 0.2 + 0.2 = 0.4.
const char* const underlayBlendFrag = R"(
precision lowp float;
varying vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_mask;
void main() {
    vec4 texColor = texture2D(u_texture, v_texCoord);
    vec4 maskColor = texture2D(u_mask, v_texCoord);
    vec3 blended = texColor.rgb * maskColor.a + maskColor.rgb * (1.0 - texColor.a);
    gl_FragColor = vec4(blended, maskColor.a) * v_fragmentColor;
}
)";

// In the grayscale branch a mid-grey texel yields the limited target itself, and each step away
// from grey counts double: target 0.2 with texel 0.6 gives 0.2 + 2 * 0.1 = 0.4. Limiting a white
// target to 0.98 keeps a little room for lighter texels to differ from mid-grey.
const char* const replaceColorFrag = R"(
precision lowp float;
varying vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec3 u_targetColor;
uniform int u_renderMode;

const float epsilon = 0.005;
const float gray = 0.5;
const float two = 2.0;
const float one = 1.0;
const float zero = 0.0;
const float upperBound = 0.98;
const float lowerBound = 0.02;

void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    if (u_renderMode == 0) {
        vec3 difference = abs(texel.rgb - u_targetColor);
        if (difference.r < epsilon && difference.g < epsilon && difference.b < epsilon) {
            gl_FragColor = vec4(v_fragmentColor.rgb, texel.a) * v_fragmentColor;
        } else {
            gl_FragColor = texel * v_fragmentColor;
        }
    } else {
        vec3 limited = max(vec3(lowerBound), min(vec3(upperBound), u_targetColor));
        vec3 shaded = clamp(limited + two * (texel.rgb - gray), zero, one);
        gl_FragColor = vec4(shaded, texel.a) * v_fragmentColor;
    }
}
)";

}  // namespace colorshaders
