#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/EncryptedDatabase.h"

// A scratch "package" (resource root) and a scratch app files directory per test, with helpers
// to write encrypted database files into the package as the catalogue builder would.
class DatabaseFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string packagePath(const std::string& name) const;
    std::string localPath(const std::string& name) const;
    // Writes a fresh encrypted file with the game's settings and runs `sql` in it.
    static void writeEncrypted(const std::string& path, const std::string& sql, const std::string& passphrase);
    void writePackage(const std::string& name, const std::string& sql);
    static void writeBytes(const std::string& path, const std::vector<char>& bytes);
    static std::vector<char> readBytes(const std::string& path);
    static int assertBoxesNaming(const std::string& function);

    static constexpr const char* kMetadataSchema = testsupport::kMetadataSchema;

    std::string root_;
    std::string previousResourceRoot_;
};
