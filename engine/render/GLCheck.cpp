/*
 * Drains GL's pending error flags and reports them together as one failed assertion, so a single
 * bad call sequence gives one message. With no flag set it answers true and touches nothing else.
 */
#include "engine/render/GLCheck.h"

#include <GLES2/gl2.h>

#include <string>

#include "engine/base/Assert.h"

namespace qe {

namespace {
const char* errorName(GLenum error) {
    switch (error) {
        case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
        default: return "an unknown GL error";
    }
}

// GL keeps at most one flag per kind of error; a context that is lost may answer forever.
constexpr int kMostErrorsAtOnce = 8;
}  // namespace

bool checkGLErrors(const char* file, const char* function, int line) {
    std::string errors;
    for (int i = 0; i < kMostErrorsAtOnce; ++i) {
        // Each glGetError() call returns one flag and clears it, so reading stops at GL_NO_ERROR.
        // Two flags read as "GL_INVALID_ENUM, GL_OUT_OF_MEMORY".
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) break;
        errors += std::string(errors.empty() ? "" : ", ") + errorName(error);
    }
    if (errors.empty()) return true;
    Assert::fail(file, function, line, "GL: " + errors + " in the calls before the end of " + function);
    return false;
}

}  // namespace qe
