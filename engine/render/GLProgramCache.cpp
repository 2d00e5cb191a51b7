/*
 * Maps names to shared programs and holds one reference to each. getProgram() looks in the map
 * first and builds a standard program only when its key is missing, while other programs enter
 * through addProgram(). Rebuilding works on the existing objects rather than replacing them, so
 * pointers handed out earlier keep working.
 */
#include "engine/render/GLProgramCache.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Shaders.h"

namespace qe {

const char* const GLProgramCache::SHADER_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
const char* const GLProgramCache::SHADER_POSITION_COLOR = "ShaderPositionColor";

namespace {
struct StandardSources {
    const char* vertex;
    const char* fragment;
};

// Leaves out untouched and answers false for a key that is not standard, which is how callers tell
// the two kinds apart.
bool standardSources(const std::string& key, StandardSources& out) {
    if (key == GLProgramCache::SHADER_POSITION_TEXTURE_COLOR) {
        out = {shaders::positionTextureColorVert, shaders::positionTextureColorFrag};
        return true;
    }
    if (key == GLProgramCache::SHADER_POSITION_COLOR) {
        out = {shaders::positionColorVert, shaders::positionColorFrag};
        return true;
    }
    return false;
}
}  // namespace

GLProgramCache& GLProgramCache::getInstance() {
    static GLProgramCache instance;
    return instance;
}

// GL calls without a current context do nothing, so releasing at exit is safe either way.
GLProgramCache::~GLProgramCache() { purge(); }

GLProgram* GLProgramCache::buildStandard(const std::string& key) {
    StandardSources sources;
    if (!standardSources(key, sources)) return nullptr;
    GLProgram* program = GLProgram::createWithSources(sources.vertex, sources.fragment);
    if (!program) {
        logError("GLProgramCache: the standard program %s failed to build", key.c_str());
        return nullptr;
    }
    // The new program is autoreleased, so without this reference the map would soon hold a
    // dangling pointer.
    program->retain();
    programs_[key] = program;
    return program;
}

// The returned pointer is borrowed from the cache. A failed build is not stored, so the next
// request tries again.
GLProgram* GLProgramCache::getProgram(const std::string& key) {
    auto found = programs_.find(key);
    if (found != programs_.end()) return found->second;
    return buildStandard(key);
}

void GLProgramCache::addProgram(GLProgram* program, const std::string& key) {
    if (!program) return;
    // Retained before the old entry is released: adding the same program again under its key could
    // otherwise destroy it in between.
    program->retain();
    auto found = programs_.find(key);
    if (found != programs_.end()) {
        found->second->release();
        found->second = program;
    } else {
        programs_.emplace(key, program);
    }
}

void GLProgramCache::reloadDefaultPrograms() {
    for (auto& entry : programs_) {
        StandardSources sources;
        if (!standardSources(entry.first, sources)) continue;
        // reset() forgets the old GL names and cached locations before compiling again. Entries
        // are chosen by key, and those with other keys are skipped.
        entry.second->reset();
        if (!entry.second->initWithSources(sources.vertex, sources.fragment) || !entry.second->link())
            logError("GLProgramCache: the standard program %s failed to rebuild", entry.first.c_str());
    }
}

void GLProgramCache::purge() {
    // Gives up only the cache's own reference, so a program retained elsewhere lives on. A
    // standard one is built afresh if requested later.
    for (auto& entry : programs_) entry.second->release();
    programs_.clear();
}

}  // namespace qe
