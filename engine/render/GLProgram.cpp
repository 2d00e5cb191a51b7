/*
 * Turns GLSL source into a linked program and loads uniforms into it. Building has two stages:
 * initWithSources() compiles into a pending program, then link() promotes it to the live one, so
 * extra attributes can be bound in between. The live program is replaced only when a link
 * succeeds. Uniform locations and the last projection serial belong to one link and are forgotten
 * whenever the live program changes.
 */
#include "engine/render/GLProgram.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GLCheck.h"

namespace qe {

const char* const GLProgram::ATTRIBUTE_NAME_POSITION = "a_position";
const char* const GLProgram::ATTRIBUTE_NAME_COLOR = "a_color";
const char* const GLProgram::ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
const char* const GLProgram::UNIFORM_NAME_MVP_MATRIX = "u_MVPMatrix";
const char* const GLProgram::UNIFORM_NAME_SAMPLER = "u_texture";

// The result is autoreleased, so a caller that keeps it must retain it. On failure the half-built
// object is deleted directly, since it was never handed to the autorelease pool.
GLProgram* GLProgram::createWithSources(const char* vertexSource, const char* fragmentSource) {
    auto* program = new GLProgram();
    if (program->initWithSources(vertexSource, fragmentSource) && program->link()) {
        program->autorelease();
        return program;
    }
    delete program;
    return nullptr;
}

GLProgram::~GLProgram() {
    deleteShaders();
    if (pendingProgram_) glDeleteProgram(pendingProgram_);
    if (program_) glDeleteProgram(program_);
}

// Zeroing both names makes repeated calls harmless, and the class calls this from several paths.
void GLProgram::deleteShaders() {
    if (vertexShader_) glDeleteShader(vertexShader_);
    if (fragmentShader_) glDeleteShader(fragmentShader_);
    vertexShader_ = fragmentShader_ = 0;
}

// Returns 0 on failure, after storing the log in errorLog_ and deleting the shader.
GLuint GLProgram::compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminating zero. A driver with no log may answer 0, and
    // the one-byte minimum still gives a valid empty string.
    std::vector<char> log(length > 1 ? length : 1, '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    errorLog_ =
        std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader does not compile: " + log.data();
    logError("GLProgram: %s", errorLog_.c_str());
    glDeleteShader(shader);
    return 0;
}

bool GLProgram::initWithSources(const char* vertexSource, const char* fragmentSource) {
    errorLog_.clear();
    deleteShaders();
    // Only the pending program is dropped here. program_ stays usable even if the new sources fail
    // to compile.
    if (pendingProgram_) glDeleteProgram(pendingProgram_);
    pendingProgram_ = 0;
    vertexShader_ = compile(GL_VERTEX_SHADER, vertexSource);
    // A failed vertex shader skips the fragment shader, so errorLog_ describes the first failure
    // and one test of fragmentShader_ covers both.
    fragmentShader_ = vertexShader_ ? compile(GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!fragmentShader_) {
        deleteShaders();
        return false;
    }
    pendingProgram_ = glCreateProgram();
    glAttachShader(pendingProgram_, vertexShader_);
    glAttachShader(pendingProgram_, fragmentShader_);
    // Attribute slots take effect at the next link, so they must be bound before it. Fixed slots
    // let one vertex setup serve every program.
    bindAttribLocation(ATTRIBUTE_NAME_POSITION, VERTEX_ATTRIB_POSITION);
    bindAttribLocation(ATTRIBUTE_NAME_COLOR, VERTEX_ATTRIB_COLOR);
    bindAttribLocation(ATTRIBUTE_NAME_TEX_COORD, VERTEX_ATTRIB_TEX_COORDS);
    return true;
}

void GLProgram::bindAttribLocation(const char* name, GLuint index) {
    // Does nothing outside the span between a successful initWithSources() and link().
    if (pendingProgram_) glBindAttribLocation(pendingProgram_, index, name);
}

bool GLProgram::link() {
    if (!pendingProgram_) {
        // A compile error already recorded is kept, as it explains more than the missing program
        // does.
        if (errorLog_.empty()) errorLog_ = "link() without compiled shaders";
        return false;
    }
    glLinkProgram(pendingProgram_);
    deleteShaders();  // the linked program keeps what it needs
    GLint ok = GL_FALSE;
    glGetProgramiv(pendingProgram_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(pendingProgram_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(length > 1 ? length : 1, '\0');
        glGetProgramInfoLog(pendingProgram_, static_cast<GLsizei>(log.size()), nullptr, log.data());
        errorLog_ = std::string("program does not link: ") + log.data();
        logError("GLProgram: %s", errorLog_.c_str());
        glDeleteProgram(pendingProgram_);
        pendingProgram_ = 0;
        return false;
    }
    // Past this point the link has succeeded, so the old program can go.
    if (program_) glDeleteProgram(program_);
    program_ = pendingProgram_;
    pendingProgram_ = 0;
    // Locations may differ from one link to the next, so cached ones, including remembered misses,
    // are discarded.
    uniformLocations_.clear();
    mvpLocation_ = glGetUniformLocation(program_, UNIFORM_NAME_MVP_MATRIX);
    // Uniforms start at zero in a newly linked program. Resetting the serial makes the next
    // updateStandardUniforms() with a nonzero serial upload the projection.
    projectionSerial_ = 0;
    GLint sampler = glGetUniformLocation(program_, UNIFORM_NAME_SAMPLER);
    if (sampler >= 0) {
        // glUniform1i() writes to the program in use, so this one is made current briefly to point
        // the sampler at texture unit 0.
        GLint previous = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
        glUseProgram(program_);
        glUniform1i(sampler, 0);
        // The program that was current may be this object's old one, deleted by reset() while in
        // use and freed the moment another became current: it is put back only if it still exists.
        glUseProgram(glIsProgram(static_cast<GLuint>(previous)) ? static_cast<GLuint>(previous) : 0);
    }
    QE_GL_CHECK();
    return true;
}

void GLProgram::reset() {
    deleteShaders();
    if (pendingProgram_) glDeleteProgram(pendingProgram_);
    if (program_) glDeleteProgram(program_);
    program_ = pendingProgram_ = 0;
    // Back to the unlinked state: use() then selects program 0 and updateStandardUniforms()
    // returns early until the next link.
    mvpLocation_ = -1;
    projectionSerial_ = 0;
    uniformLocations_.clear();
}

void GLProgram::use() const { glUseProgram(program_); }

GLint GLProgram::getUniformLocation(const char* name) {
    auto found = uniformLocations_.find(name);
    if (found != uniformLocations_.end()) return found->second;
    GLint location = program_ ? glGetUniformLocation(program_, name) : -1;
    // A missing uniform is cached as -1 too, so GL is not asked again for it. GL ignores the
    // setters below when given location -1.
    uniformLocations_.emplace(name, location);
    return location;
}

void GLProgram::setUniformLocationWith1i(GLint location, GLint value) { glUniform1i(location, value); }
void GLProgram::setUniformLocationWith1f(GLint location, GLfloat value) { glUniform1f(location, value); }
void GLProgram::setUniformLocationWith2f(GLint location, GLfloat x, GLfloat y) { glUniform2f(location, x, y); }
void GLProgram::setUniformLocationWith3f(GLint location, GLfloat x, GLfloat y, GLfloat z) {
    glUniform3f(location, x, y, z);
}
void GLProgram::setUniformLocationWith4f(GLint location, GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
    glUniform4f(location, x, y, z, w);
}
void GLProgram::setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrix) {
    // OpenGL ES 2.0 accepts only GL_FALSE for transpose, so the matrix must arrive in column-major
    // order.
    glUniformMatrix4fv(location, 1, GL_FALSE, matrix);
}

void GLProgram::updateStandardUniforms(const GLfloat* projection, unsigned int projectionSerial) {
    // Uniform values persist in the program, so an unchanged serial means the upload can be
    // skipped. This program must be in use when the call is made.
    if (mvpLocation_ < 0 || projectionSerial == projectionSerial_) return;
    glUniformMatrix4fv(mvpLocation_, 1, GL_FALSE, projection);
    projectionSerial_ = projectionSerial;
}

}  // namespace qe
