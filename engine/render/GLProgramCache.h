#pragma once
#include <string>
#include <unordered_map>

namespace qe {

class GLProgram;

// Programs shared by name. The two standard programs are built on first use; after the GL
// context was lost, reloadDefaultPrograms() rebuilds them in place so every holder stays valid.
class GLProgramCache {
public:
    static const char* const SHADER_POSITION_TEXTURE_COLOR;  // "ShaderPositionTextureColor"
    static const char* const SHADER_POSITION_COLOR;          // "ShaderPositionColor"

    static GLProgramCache& getInstance();

    // The program under the key (building a standard one on demand), or null.
    GLProgram* getProgram(const std::string& key);
    void addProgram(GLProgram* program, const std::string& key);
    void reloadDefaultPrograms();
    // Releases every program (the GL context is about to go away).
    void purge();

private:
    GLProgramCache() = default;
    ~GLProgramCache();
    GLProgram* buildStandard(const std::string& key);
    std::unordered_map<std::string, GLProgram*> programs_;
};

}  // namespace qe
