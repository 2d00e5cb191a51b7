#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qe {

class Data;

// Where the game's files are. Relative resource names ("scene_bg/splash_bg.png") are looked up
// first in the chosen resource set ("sd" or "hd") under the resource root, then in the root.
// Absolute paths are used as they are.
class FileUtils {
public:
    static FileUtils& getInstance();

    // A relative directory is taken from the current one, now: the full paths answered below are
    // always absolute, so a full path given back is never mistaken for a name under the root.
    void setResourceRoot(const std::string& directory);
    const std::string& getResourceRoot() const { return resourceRoot_; }
    // "sd" or "hd"; empty for none.
    void setResourceDirectory(const std::string& directory);
    const std::string& getResourceDirectory() const { return resourceDirectory_; }

    // Full path of a resource, or "" when no such file exists.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;

    // Whole file contents (resource name or absolute path); false when it cannot be read.
    bool readFile(const std::string& filename, std::vector<uint8_t>& out) const;
    bool readFile(const std::string& filename, std::string& out) const;
    // Autoreleased data object, or null.
    Data* getDataFromFile(const std::string& filename) const;

    // The app's own writable directory, ending in "/"; created on first use.
    void setWritablePath(const std::string& directory);
    std::string getWritablePath() const;

    // Writes through a temporary file and a rename, so a crash never leaves a half-written file.
    [[nodiscard]] static bool writeFileAtomically(const std::string& path, const void* bytes, size_t size);
    static bool copyFile(const std::string& from, const std::string& to);
    [[nodiscard]] static bool createDirectories(const std::string& path);
    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

private:
    FileUtils() = default;
    std::string resourceRoot_;
    std::string resourceDirectory_;
    std::string writablePath_;
};

}  // namespace qe
