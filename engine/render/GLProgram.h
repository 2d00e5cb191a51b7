#pragma once
#include <GLES2/gl2.h>

#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"

namespace qe {

// One linked GLSL ES 1.00 program. Every program of the engine and the game shares the same
// vertex layout (V2F_C4B_T2F) and the same standard uniforms, so the renderer can feed any of them.
class GLProgram : public Ref {
public:
    // Attribute slots bound before every link.
    static constexpr GLuint VERTEX_ATTRIB_POSITION = 0;
    static constexpr GLuint VERTEX_ATTRIB_COLOR = 1;
    static constexpr GLuint VERTEX_ATTRIB_TEX_COORDS = 2;
    static const char* const ATTRIBUTE_NAME_POSITION;   // "a_position"
    static const char* const ATTRIBUTE_NAME_COLOR;      // "a_color"
    static const char* const ATTRIBUTE_NAME_TEX_COORD;  // "a_texCoord"
    static const char* const UNIFORM_NAME_MVP_MATRIX;   // "u_MVPMatrix"
    static const char* const UNIFORM_NAME_SAMPLER;      // "u_texture"

    // Compiled, bound to the standard attributes and linked; null (with the compiler's or the
    // linker's log on standard error and in getErrorLog()) on failure.
    static GLProgram* createWithSources(const char* vertexSource, const char* fragmentSource);
    GLProgram() = default;
    ~GLProgram() override;

    // Compiles both shaders, keeping any previous program until the new one is ready. Call
    // bindAttribLocation() for extra attributes, then link().
    bool initWithSources(const char* vertexSource, const char* fragmentSource);
    void bindAttribLocation(const char* name, GLuint index);
    bool link();
    // Drops the GL objects (for a rebuild after the context was lost); the object stays usable.
    void reset();

    void use() const;
    GLuint getProgram() const { return program_; }
    bool isLinked() const { return program_ != 0; }
    const std::string& getErrorLog() const { return errorLog_; }

    // -1 when the program has no active uniform of that name; looked up once per name.
    GLint getUniformLocation(const char* name);

    // Setters act on the program in use; the renderer calls use() before any setUniforms callback.
    void setUniformLocationWith1i(GLint location, GLint value);
    void setUniformLocationWith1f(GLint location, GLfloat value);
    void setUniformLocationWith2f(GLint location, GLfloat x, GLfloat y);
    void setUniformLocationWith3f(GLint location, GLfloat x, GLfloat y, GLfloat z);
    void setUniformLocationWith4f(GLint location, GLfloat x, GLfloat y, GLfloat z, GLfloat w);
    void setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrix);

    // Loads the projection and the sampler unit into the standard uniforms when they changed
    // since this program last saw them.
    void updateStandardUniforms(const GLfloat* projection, unsigned int projectionSerial);

private:
    GLuint compile(GLenum type, const char* source);
    void deleteShaders();

    GLuint program_ = 0;
    GLuint pendingProgram_ = 0;
    GLuint vertexShader_ = 0;
    GLuint fragmentShader_ = 0;
    GLint mvpLocation_ = -1;
    unsigned int projectionSerial_ = 0;
    std::unordered_map<std::string, GLint> uniformLocations_;
    std::string errorLog_;
};

}  // namespace qe
