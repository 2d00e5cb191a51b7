/*
 * Reads and writes plain files, each change first asking the simulated storage fault whether it
 * may go ahead. A file is first reserved at full length, after which its content is overwritten
 * within that length and read back up to the first zero byte. Operations that need new room fail
 * under either fault, while overwriting and removing fail only under the read-only one.
 */
#include "Classes/Database/StorageFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "Classes/Database/StorageFaults.h"
#include "engine/platform/FileUtils.h"

namespace StorageFile {

namespace {

// A short write moves pointer, count and offset on together and tries again; a result of zero
// counts as failure, so the loop cannot spin.
bool writeAll(int fd, const char* bytes, size_t size, off_t offset) {
    while (size > 0) {
        ssize_t written = ::pwrite(fd, bytes, size, offset);
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<size_t>(written);
        offset += written;
    }
    return true;
}

off_t sizeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_size : -1;
}

}  // namespace

bool copyExactly(const std::string& from, const std::string& to) {
    // Making a new file needs room and a writable storage.
    if (StorageFaults::get() != StorageFaults::Fault::None) return false;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(to).parent_path(), error);
    return qe::FileUtils::copyFile(from, to);
}

// An existing file is judged by length alone, before the fault check, so one reserved earlier
// still counts on a full disk. A shorter one is left untouched and gives false.
bool reserve(const std::string& path, size_t size) {
    off_t existing = sizeOf(path);
    if (existing >= 0) return static_cast<size_t>(existing) >= size;
    if (StorageFaults::get() != StorageFaults::Fault::None) return false;
    std::vector<char> zeros(size, 0);
    return qe::FileUtils::writeFileAtomically(path, zeros.data(), zeros.size());
}

bool writeInPlace(const std::string& path, const std::string& bytes) {
    if (StorageFaults::get() == StorageFaults::Fault::ReadOnly) return false;
    off_t size = sizeOf(path);
    if (size < 0 || bytes.size() > static_cast<size_t>(size)) return false;
    int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0) return false;
    // With a 100-byte file and 30 new bytes, 30 bytes and 70 zeros are written, so nothing of a
    // longer earlier text survives.
    std::vector<char> content(static_cast<size_t>(size), 0);
    std::copy(bytes.begin(), bytes.end(), content.begin());
    bool ok = writeAll(fd, content.data(), content.size(), 0) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok;
}

// A file that was already absent counts as removed, even on read-only storage.
bool remove(const std::string& path) {
    if (StorageFaults::get() == StorageFaults::Fault::ReadOnly) return sizeOf(path) < 0;
    return ::unlink(path.c_str()) == 0 || sizeOf(path) < 0;
}

std::string readText(const std::string& path) {
    std::string bytes;
    if (!qe::FileUtils::getInstance().readFile(path, bytes)) return {};
    size_t end = bytes.find('\0');
    return end == std::string::npos ? bytes : bytes.substr(0, end);
}

}  // namespace StorageFile
