/*
 * Creates a uniquely named directory, writes files beneath it and deletes the whole tree on
 * destruction, with an empty path_ marking that none was made.
 */
#include "tests/support/TemporaryDirectory.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace testsupport {

TemporaryDirectory::TemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillora-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so pattern holds the real name afterwards.
    if (mkdtemp(pattern.data())) path_ = pattern + "/";
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

bool TemporaryDirectory::writeFile(const std::string& name, const std::string& contents) const {
    const std::filesystem::path file = path_ + name;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary);
    out << contents;
    return static_cast<bool>(out);
}

}  // namespace testsupport
