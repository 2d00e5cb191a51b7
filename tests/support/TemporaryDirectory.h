#pragma once
#include <string>

namespace testsupport {

// A fresh, empty directory under the system's temporary folder, removed with everything in it
// when the object goes away.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    // Ends in "/".
    const std::string& path() const { return path_; }
    // Writes `contents` into path() + name (folders are created); answers success.
    bool writeFile(const std::string& name, const std::string& contents) const;

private:
    std::string path_;
};

}  // namespace testsupport
