/*
 * Runs the catalogue builder as a child process on a temporary copy of the content tables and
 * checks its exit code, its messages and the files it leaves. The fixture makes the copy, edit()
 * rewrites one table in it, and build() then runs the program and collects what it prints. One
 * test expects the untouched content to build; the other breaks one table at a time and expects a
 * refusal that names the table's file.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Runs the builder on a copy of the content with one file changed, as a content author would.
class CatalogueBuilder : public ::testing::Test {
protected:
    // mkdtemp writes the final name into the array, so root_ is read from it only afterwards.
    // Without a recursive option fs::copy takes just the files directly inside the content
    // directory, not its subdirectories.
    void SetUp() override {
        char pattern[] = "/tmp/quillora-builder-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        fs::copy(QUILLORA_CONTENT_CATALOGUE_DIR, root_ + "/content");
    }
    void TearDown() override { fs::remove_all(root_); }

    // The whole table is in memory before the file is reopened, because opening it with trunc
    // empties it.
    void edit(const std::string& table, const std::function<std::string(std::string)>& change) {
        std::string path = root_ + "/content/" + table + ".tsv";
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        in.close();
        std::ofstream(path, std::ios::trunc) << change(text.str());
    }
    int build(std::string& output) {
        std::string command =
            std::string(QUILLORA_CATALOGUE_BUILDER) + " '" + root_ + "/content' '" + root_ + "/out' 2>&1";
        // The command ends in 2>&1, so the messages the builder prints to its error stream reach
        // this pipe too.
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[512];
        output.clear();
        while (pipe && std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
        // A failed popen gives -1, which does not count as a normal exit, so build() returns -1.
        // That matches neither the 0 nor the 1 the tests expect.
        int status = pipe ? pclose(pipe) : -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Changes the first match only. When nothing matches, the text comes back as it was, the
    // content still builds, and the case fails on its exit code instead of passing unnoticed.
    static std::string replaced(std::string text, const std::string& from, const std::string& to) {
        size_t at = text.find(from);
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    }

    std::string root_;
};

TEST_F(CatalogueBuilder, TheShippedContentBuilds) {
    std::string output;
    ASSERT_EQ(build(output), 0) << output;
    EXPECT_TRUE(fs::exists(root_ + "/out/static_table.se"));
    EXPECT_TRUE(fs::exists(root_ + "/out/dynamic_table.se"));
    EXPECT_FALSE(fs::exists(root_ + "/out/static_table.se.tmp"));
}

TEST_F(CatalogueBuilder, BrokenContentFailsTheBuildAndWritesNothing) {
    // Rows added with t + ... start right where the table's text ends, so they stand alone only if
    // the table ends in a newline.
    struct Case {
        const char* table;
        std::function<std::string(const std::string&)> change;
        const char* message;
    } cases[] = {
        {"category", [](const std::string& t) { return replaced(t, "cat_id\tcat_name", "id\tcat_name"); },
         "the header must be"},
        {"avatar_item", [](const std::string& t) { return t + "top_1\t9\t1\t1\t1\t100\t0\t0\ticon\t0\t0\t0\n"; },
         "duplicate item_id"},
        {"avatar_item", [](const std::string& t) { return t + "hat_1\t77\t0\t1\t1\t100\t0\t0\ticon\t0\t0\t0\n"; },
         "is not in category"},
        {"avatar_item", [](const std::string& t) { return t + "hat_1\t9\t0\t1\tten\t100\t0\t0\ticon\t0\t0\t0\n"; },
         "is not an integer"},
        {"avatar_item_parts", [](const std::string& t) { return t + "top_1\n"; }, "fields, the header has"},
        {"avatar_item_parts", [](const std::string& t) { return t + "top_1\tnounderscore.png\n"; },
         "part_name must be"},
        {"bf_data", [](const std::string& t) { return replaced(t, "necklace_13", "necklace_999"); },
         "is not in avatar_item"},
        {"gacha", [](const std::string& t) { return t + "0\t0\ttop_1\n"; }, "is not an item of item_type 0"},
        {"shop", [](const std::string& t) { return replaced(t, "[9,10,", "[9,99,"); }, "unknown category"},
        {"levelup", [](const std::string& t) { return replaced(t, "\n2\t2\t", "\n2\t3\t"); }, "bands must follow"},
        {"gamejob", [](const std::string& t) { return replaced(t, "\t10\t60\n", "\t10\t59\n"); },
         "at least 60 seconds"},
        {"currency_item", [](const std::string& t) { return t + "ruby_1\t5\t1\n"; }, "begins with"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + ": " + c.message);
        // A new copy for each case, so one broken table cannot cause the message expected from the
        // next.
        SetUp();
        edit(c.table, c.change);
        std::string output;
        EXPECT_EQ(build(output), 1);
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
        EXPECT_NE(output.find(std::string(c.table) + ".tsv"), std::string::npos) << output;
        EXPECT_FALSE(fs::exists(root_ + "/out/static_table.se"));
        TearDown();
    }
    SetUp();  // the fixture's own TearDown runs once more
}

}  // namespace
