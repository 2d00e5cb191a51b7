/*
 * Reads the built strings file of each listed language and checks its form, its keys and its
 * values. Small helpers turn a file into text and then, through StringsFileParser, into a
 * key-to-value table, while two others gather the required keys by scanning the source tree and
 * the catalogue tables. The tests build their tables anew and compare them with the raw text, with
 * English or with the required keys. The last one instead points the game's own lookup at the
 * build folder and compares its answers with the same tables. The build must have written its
 * resources beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "Localization/LocalizedString.h"
#include "Localization/StringsFileParser.h"
#include "engine/platform/FileUtils.h"

// The strings files the build installs, checked against everything the game looks up.
namespace {

namespace fs = std::filesystem;

// Each code names an .lproj folder and also forms a key such as "fr_lang_name", so a new entry
// demands its own file plus one more key in all the files.
const char* const kLanguages[] = {"en", "zh-Hant", "zh-Hans", "fr", "it", "de", "es", "ko", "ja", "pt"};

// Binary mode keeps carriage returns that a text-mode read hides on some platforms. A file that
// cannot be opened gives an empty string rather than an error, so it shows up only as missing
// content.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path builtStrings(const std::string& code) {
    return fs::path(QUILLORA_BUILD_RESOURCES_DIR) / (code + ".lproj") / "Localizable.strings";
}

StringsFileParser::Table tableOf(const std::string& code) {
    StringsFileParser::Table table;
    StringsFileParser::parse(readText(builtStrings(code)), table);
    return table;
}

// parent_path() drops the last component, so the macro has to name a folder directly under the
// root, without a trailing slash, which would be dropped in its place.
fs::path sourceRoot() { return fs::path(QUILLORA_TEST_SOURCE_DIR).parent_path(); }

// Every literal key handed to the lookup anywhere in the game's code: LocalizedString("key"...
std::set<std::string> keysUsedInCode() {
    std::set<std::string> keys;
    const std::string call = "LocalizedString(";
    for (const char* folder : {"Classes", "extensions", "Localization"}) {
        // The directory iterator throws on a folder that does not exist.
        if (!fs::exists(sourceRoot() / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(sourceRoot() / folder)) {
            std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h") continue;
            std::string text = readText(entry.path());
            // Resuming one character on, not behind the argument, also finds a call nested in
            // another call's arguments.
            for (size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
                // Line breaks are skipped too, so a key wrapped onto the line after the bracket is
                // found.
                size_t open = text.find_first_not_of(" \t\n", at + call.size());
                // An argument that is not a literal, such as a variable or the parameter of a
                // declaration, yields no key.
                if (open == std::string::npos || text[open] != '"') continue;
                size_t close = text.find('"', open + 1);
                // For LocalizedString("buy_text") at position 0, open is 16 and close is 25, so
                // the 25 - 16 - 1 = 8 characters from 17 on are the key.
                if (close != std::string::npos) keys.insert(text.substr(open + 1, close - open - 1));
            }
        }
    }
    return keys;
}

// The "name_key" column of a catalogue table (TAB-separated, "#" comments, header first).
std::set<std::string> catalogueNameKeys(const std::string& table) {
    std::set<std::string> keys;
    std::istringstream lines(readText(sourceRoot() / "content" / "catalogue" / (table + ".tsv")));
    std::string line;
    // Stays -1 until the header is read, which is the first line that is neither blank nor a
    // comment.
    long column = -1;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
        if (column < 0) {
            column = std::find(fields.begin(), fields.end(), "name_key") - fields.begin();
            // Without the column, find() gives end() and the index equals the field count. The set
            // then stays empty, which the calling test reports.
            if (column == static_cast<long>(fields.size())) break;
        } else if (column < static_cast<long>(fields.size())) {
            // A row that ends before the column is skipped.
            keys.insert(fields[static_cast<size_t>(column)]);
        }
    }
    return keys;
}

// The high bits of a character's first byte give its length, and each further byte must start with
// the bits 10. For "é", bytes C3 A9, C3 >> 5 is 6, so the length is 2, and A9 >> 6 is 2, so it
// passes.
bool isValidUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // Length 0 marks a byte that cannot start a character. The size check must come before the
        // inner loop, or a character cut off at the end would be read past the text.
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
        i += length;
    }
    return true;
}

TEST(StringsContent, EveryLineOfEveryFileIsAPairACommentOrBlank) {
    for (const char* code : kLanguages) {
        std::string text = readText(builtStrings(code));
        // Also catches a missing file, which would give the loop below nothing to check.
        ASSERT_FALSE(text.empty()) << code;
        EXPECT_TRUE(isValidUtf8(text)) << code;
        EXPECT_EQ(text.find('\r'), std::string::npos) << code << ": the lookup splits at LF only";
        EXPECT_NE(text.rfind("\xEF\xBB\xBF", 0), 0u) << code << ": a byte-order mark would spoil the first key";
        std::istringstream lines(text);
        std::string line;
        size_t pairs = 0;
        while (std::getline(lines, line)) {
            bool comment = line.rfind("/*", 0) == 0 && line.find("*/") == line.size() - 2;
            if (line.empty() || comment) continue;
            std::string key;
            std::string value;
            // A value holding two slashes or a comment mark would silently drop its whole line.
            bool parsed = StringsFileParser::parseLine(line, key, value);
            EXPECT_TRUE(parsed) << code << ": " << line;
            if (parsed) {
                // Rebuilding the line demands one space on each side of the equals sign and
                // nothing outside the pair. A backslash-n escape fails as well, since the parser
                // has already turned it into a line break.
                EXPECT_EQ(line, "\"" + key + "\" = \"" + value + "\";") << code << ": not in the plain form";
            }
            ++pairs;
        }
        // The table holds one entry per key, so 40 pair lines with one key repeated would give 39
        // entries.
        EXPECT_EQ(pairs, tableOf(code).size()) << code << ": a key appears twice";
    }
}

// Comparing whole sets fails on a surplus key as well as on a missing one.
TEST(StringsContent, EveryLanguageHasTheSameKeysAsEnglish) {
    std::set<std::string> english;
    for (const auto& entry : tableOf("en")) english.insert(entry.first);
    for (const char* code : kLanguages) {
        std::set<std::string> keys;
        for (const auto& entry : tableOf(code)) keys.insert(entry.first);
        EXPECT_EQ(keys, english) << code;
    }
}

// The texts of the popups, buttons and settings; the screens look them up by these names.
const char* const kScreenKeys[] = {"ok_text",
                                   "yes_text",
                                   "no_text",
                                   "buy_text",
                                   "later_text",
                                   "earn_text",
                                   "reward_text",
                                   "reach_level_text",
                                   "no_coin_text",
                                   "no_gem_text",
                                   "connecting_text",
                                   "cant_access_store_text",
                                   "double_bonus_bubble_text",
                                   "double_bonus_text_1",
                                   "double_bonus_text_2",
                                   "double_bonus_text_3",
                                   "double_bonus_text_4",
                                   "buy_confirm_text",
                                   "job_exceed_text",
                                   "finish_task_text",
                                   "cancel_task_text",
                                   "free_text",
                                   "enter_text",
                                   "invite_flirt_text",
                                   "collect_now_text",
                                   "finish_now_text",
                                   "start_text",
                                   "draw_item_text",
                                   "photo_save_text",
                                   "fb_image_text",
                                   "connect_fail_text",
                                   "sound_setting_text",
                                   "music_setting_text",
                                   "language_text",
                                   "restart_text",
                                   "on_text",
                                   "off_text",
                                   "cs_text"};

TEST(StringsContent, EveryKeyTheGameLooksUpIsInEveryLanguage) {
    std::set<std::string> required = keysUsedInCode();
    required.insert(std::begin(kScreenKeys), std::end(kScreenKeys));
    for (const char* table : {"gamejob", "bf_data"}) {
        std::set<std::string> names = catalogueNameKeys(table);
        // An empty set would add no requirement, so a moved table or a renamed column would pass
        // unnoticed.
        EXPECT_FALSE(names.empty()) << table;
        required.insert(names.begin(), names.end());
    }
    // Each file has to name all the languages, not just its own.
    for (const char* code : kLanguages) required.insert(std::string(code) + "_lang_name");
    for (const char* code : kLanguages) {
        StringsFileParser::Table table = tableOf(code);
        for (const std::string& key : required) EXPECT_EQ(table.count(key), 1u) << code << " lacks " << key;
    }
}

TEST(StringsContent, OnlyTheLevelTextIsAFormatAndItTakesOneInteger) {
    for (const char* code : kLanguages) {
        for (const auto& [key, value] : tableOf(code)) {
            size_t percent = value.find('%');
            if (key == "reach_level_text") {
                // This has to end the test on failure, because compare() throws when its start is
                // npos.
                ASSERT_NE(percent, std::string::npos) << code;
                EXPECT_EQ(value.compare(percent, 2, "%d"), 0) << code;
                EXPECT_EQ(value.find('%', percent + 1), std::string::npos) << code;
            } else {
                // Even a doubled "%%" is refused in these texts.
                EXPECT_EQ(percent, std::string::npos) << code << " " << key;
            }
        }
    }
}

TEST(StringsContent, TranslationsAreNotEnglishCopies) {
    StringsFileParser::Table english = tableOf("en");
    for (const char* code : kLanguages) {
        if (std::string(code) == "en") continue;
        std::vector<std::string> copies;
        size_t translatable = 0;
        for (const auto& [key, value] : tableOf(code)) {
            // Language names are written in their own language and a boyfriend's name may be the same.
            bool isName = (key.size() > 10 && key.compare(key.size() - 10, 10, "_lang_name") == 0) ||
                          key.rfind("bf_name_", 0) == 0;
            if (isName) continue;
            // Counted after the names are skipped, so they weigh on neither side of the limit of
            // one tenth: 40 texts allow 4 copies, and a fifth fails as 50 > 40.
            ++translatable;
            if (value == english[key]) copies.push_back(key);
        }
        // Words such as "OK" or "No" are the same in some languages; more than that is an untranslated file.
        EXPECT_LE(copies.size() * 10, translatable) << code << " copies English for " << copies.size() << " keys";
    }
}

TEST(StringsContent, TheGamesLookupReadsEveryInstalledFile) {
    // The root is set on a shared instance and not put back, so it outlasts this test.
    qe::FileUtils::getInstance().setResourceRoot(QUILLORA_BUILD_RESOURCES_DIR);
    LocalizedStringSetDirectory("");
    for (const char* code : kLanguages) {
        std::string buy = LocalizedString("buy_text", code);
        EXPECT_NE(buy, "buy_text") << code;
        EXPECT_EQ(buy, tableOf(code)["buy_text"]) << code;
    }
    // The lookup hands back the format unfilled, with the no-break space before the exclamation
    // mark intact.
    EXPECT_EQ(LocalizedString("reach_level_text", "fr"), "Vous passez au niveau %d\u00a0!");
}

}  // namespace
