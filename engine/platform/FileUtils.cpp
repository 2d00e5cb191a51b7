/*
 * Finds, reads and writes the game's files. Reads by name go through fullPathForFilename(), which
 * settles on one existing file, and then through one shared reader. Writes take a path as given
 * and put a finished temporary file in the target's place. Failures are answered by false, null or
 * an empty path, and the filesystem calls take an error code so that they do not throw for a
 * missing file.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/Data.h"

namespace qe {

namespace fs = std::filesystem;

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setResourceRoot(const std::string& directory) {
    std::error_code ec;
    // An empty root stays empty, which leaves names relative to the current directory. Otherwise
    // "/a/b/../c" becomes "/a/c/"; the closing slash lets names simply be appended.
    const fs::path absolute = directory.empty() ? fs::path() : fs::absolute(directory, ec);
    resourceRoot_ = ec ? directory : absolute.lexically_normal().string();
    if (!resourceRoot_.empty() && resourceRoot_.back() != '/') resourceRoot_ += '/';
}

void FileUtils::setResourceDirectory(const std::string& directory) { resourceDirectory_ = directory; }

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    std::error_code ec;
    // An absolute path is never searched for under the root. Folders do not count as files here or
    // below.
    if (isAbsolutePath(filename)) return fs::is_regular_file(filename, ec) ? filename : std::string();
    if (!resourceDirectory_.empty()) {
        std::string candidate = resourceRoot_ + resourceDirectory_ + "/" + filename;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    std::string candidate = resourceRoot_ + filename;
    if (fs::is_regular_file(candidate, ec)) return candidate;
    return {};
}

bool FileUtils::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

namespace {

// The whole file in one sized read (fonts are megabytes: a stream copied through iterators
// goes byte by byte). Reads on past the size it was told, for files that grow or report none.
template <class Bytes>
bool readWholeFile(const std::string& path, Bytes& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    size_t expected = ::fstat(fd, &info) == 0 && info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
    // The spare byte lets the end be seen without growing: a file of 1000 bytes gets 1001, the
    // first read can fill 1000 and the next answers 0.
    out.resize(expected + 1);
    size_t filled = 0;
    bool ok = true;
    for (;;) {
        // There must be room before each read, since a read of zero bytes answers 0 and would pass
        // for the end of the file. An unknown size starts at 1 and doubles.
        if (filled == out.size()) out.resize(out.size() * 2);
        const ssize_t got = ::read(fd, &out[filled], out.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        if (got == 0) break;
        filled += static_cast<size_t>(got);
    }
    ::close(fd);
    // Cuts off the unused room; after a read error nothing partial is left in `out`.
    out.resize(ok ? filled : 0);
    return ok;
}

}  // namespace

bool FileUtils::readFile(const std::string& filename, std::vector<uint8_t>& out) const {
    std::string path = fullPathForFilename(filename);
    return !path.empty() && readWholeFile(path, out);
}

bool FileUtils::readFile(const std::string& filename, std::string& out) const {
    std::string path = fullPathForFilename(filename);
    return !path.empty() && readWholeFile(path, out);
}

Data* FileUtils::getDataFromFile(const std::string& filename) const {
    std::vector<uint8_t> bytes;
    if (!readFile(filename, bytes)) return nullptr;
    return Data::create(std::move(bytes));
}

void FileUtils::setWritablePath(const std::string& directory) {
    writablePath_ = directory;
    if (!writablePath_.empty() && writablePath_.back() != '/') writablePath_ += '/';
}

// A path that was set wins, then the environment; a variable set to empty text counts as unset.
// The folder is made at each call if it is missing, and the stored path is not changed.
std::string FileUtils::getWritablePath() const {
    std::string path = writablePath_;
    if (path.empty()) {
        const char* dataHome = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (dataHome && *dataHome)
            path = std::string(dataHome) + "/quillora/";
        else if (home && *home)
            path = std::string(home) + "/.local/share/quillora/";
        else
            path = "./quillora-data/";
    }
    // A folder that cannot be made shows at the first write into it, which reports it.
    static_cast<void>(createDirectories(path));
    return path;
}

bool FileUtils::writeFileAtomically(const std::string& path, const void* bytes, size_t size) {
    // The temporary lies beside the target, so the rename stays within one filesystem and can
    // replace the target in one step.
    std::string temporary = path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const char* p = static_cast<const char*>(bytes);
    size_t left = size;
    while (left > 0) {
        ssize_t written = ::write(fd, p, left);
        if (written <= 0) {
            ::close(fd);
            ::unlink(temporary.c_str());
            return false;
        }
        // A write may take only part of the bytes; the loop carries on from where it stopped.
        p += written;
        left -= static_cast<size_t>(written);
    }
    // The contents must reach the disk before the rename; otherwise a crash could leave the new
    // name on missing data. Until the rename succeeds, the old target is untouched.
    bool ok = ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool FileUtils::copyFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    // The whole source is held in memory, and the target is replaced only once the copy is
    // complete.
    return writeFileAtomically(to, bytes.data(), bytes.size());
}

bool FileUtils::createDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // Asks whether the folder is there, since create_directories answers false for one that
    // already existed.
    return fs::is_directory(path, ec);
}

}  // namespace qe
