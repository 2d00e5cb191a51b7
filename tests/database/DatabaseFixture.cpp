/*
 * Gives each database test its own directory tree under /tmp and points the engine's file lookup
 * at it, so the code under test opens real files. SetUp switches both paths and empties the
 * message box log; TearDown frees pooled objects, restores the resource root and deletes the tree.
 * The helpers in between build and inspect files in it.
 */
#include "tests/database/DatabaseFixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Classes/Database/DatabaseSettings.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MessageBox.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/EncryptedDatabase.h"

namespace fs = std::filesystem;

void DatabaseFixture::SetUp() {
    // mkdtemp writes the unique name over the X characters, so this has to be a writable array.
    char pattern[] = "/tmp/quillora-db-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    fs::create_directories(root_ + "/package/database");
    // The database directory below this one, which localPath points into, is not made here; a test
    // writing there directly creates it first.
    fs::create_directories(root_ + "/files");
    previousResourceRoot_ = qe::FileUtils::getInstance().getResourceRoot();
    qe::FileUtils::getInstance().setResourceRoot(root_ + "/package");
    qe::FileUtils::getInstance().setWritablePath(root_ + "/files");
    qe::MessageBox::clearLog();
}

void DatabaseFixture::TearDown() {
    // Objects still in the pool are released while their files exist and the scratch paths are
    // set.
    qe::AutoreleasePool::getInstance().drain();
    qe::FileUtils::getInstance().setResourceRoot(previousResourceRoot_);
    std::error_code error;
    fs::remove_all(root_, error);
}

std::string DatabaseFixture::packagePath(const std::string& name) const {
    return root_ + "/package/database/" + name + ".se";
}

std::string DatabaseFixture::localPath(const std::string& name) const {
    return root_ + "/files/database/" + name + ".se";
}

void DatabaseFixture::writeEncrypted(const std::string& path, const std::string& sql, const std::string& passphrase) {
    ASSERT_TRUE(testsupport::writeEncryptedDatabase(path, sql, passphrase)) << path;
}

void DatabaseFixture::writePackage(const std::string& name, const std::string& sql) {
    writeEncrypted(packagePath(name), sql, DatabaseSettings::kDefaultPassphrase);
}

void DatabaseFixture::writeBytes(const std::string& path, const std::vector<char>& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<char> DatabaseFixture::readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int DatabaseFixture::assertBoxesNaming(const std::string& function) {
    int count = 0;
    // The space after the name keeps a longer function name with the same beginning from being
    // counted.
    for (const auto& entry : qe::MessageBox::log())
        if (entry.title == "Assert error" && entry.text.find("function:" + function + " ") != std::string::npos)
            ++count;
    return count;
}
