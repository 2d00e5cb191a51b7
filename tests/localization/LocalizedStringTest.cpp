/*
 * Checks the lookup of translated texts in per-language strings files, and the mapping between
 * language bits, language codes and the device's language. The fixture writes small files into a
 * temporary resource root and points the engine's shared file and application objects at it.
 * Lookups share one loaded table that outlives each call, so the order of calls within a test is
 * part of what is checked. The last tests need no files and only set the shared application's
 * language and mask.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Localization/LocalizedString.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"

namespace {

namespace fs = std::filesystem;

// A resource root of its own holding small strings files, so each case controls every byte.
class LocalizedStringTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's files.
        root_ = fs::temp_directory_path() / ("quillora-strings-" + std::to_string(getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root_);
        qe::FileUtils::getInstance().setResourceRoot(root_.string());
        qe::FileUtils::getInstance().setResourceDirectory("");
        qe::Application::getInstance().setSupportedLanguageMask(kSupportedLanguageMask);
        qe::Application::getInstance().setDeviceLanguageCode("en");
        LocalizedStringSetDirectory("");
        // Only English defines yes_text, so a lookup in another language shows whether entries
        // leak from one table into the next.
        writeStrings("en", "\"ok_text\" = \"OK\";\n\"yes_text\" = \"Yes\";\n");
        writeStrings("fr", "\"ok_text\" = \"D'accord\";\n");
        writeStrings("de", "\"ok_text\" = \"Okay\";\n");
    }
    void TearDown() override { fs::remove_all(root_); }

    // Creates the language's directory when needed and replaces any earlier file. The stream is a
    // temporary that closes at the end of its statement, so the text is on disk before the next
    // lookup.
    void writeStrings(const std::string& code, const std::string& text, const std::string& directory = "") {
        fs::path dir = root_ / directory / (code + ".lproj");
        fs::create_directories(dir);
        std::ofstream(dir / "Localizable.strings", std::ios::binary) << text;
    }

    fs::path root_;
};

TEST_F(LocalizedStringTest, NamingAnotherLanguageReloadsTheTable) {
    EXPECT_EQ(LocalizedString("ok_text", "fr"), "D'accord");
    // French lacks this key, so the key itself comes back: the new table replaces the old one, and
    // English does not fill the gap.
    EXPECT_EQ(LocalizedString("yes_text", "fr"), "yes_text");
    EXPECT_EQ(LocalizedString("ok_text", "en"), "OK");
    EXPECT_EQ(LocalizedString("yes_text", "en"), "Yes");
    EXPECT_EQ(LocalizedString("unknown_key", "en"), "unknown_key");
}

TEST_F(LocalizedStringTest, TheLoadedTableStaysUntilAnotherLanguageIsNamed) {
    EXPECT_EQ(LocalizedString("ok_text", "de"), "Okay");
    // A changed file is not read again while its language stays loaded...
    writeStrings("de", "\"ok_text\" = \"Gut\";\n");
    EXPECT_EQ(LocalizedString("ok_text", "de"), "Okay");
    // ...and a lookup without a code keeps to the loaded language.
    EXPECT_EQ(LocalizedString("ok_text"), "Okay");
    // Loading English displaces the German table, so the next German lookup reads the file again
    // and finds the changed text.
    EXPECT_EQ(LocalizedString("ok_text", "en"), "OK");
    EXPECT_EQ(LocalizedString("ok_text", "de"), "Gut");
}

TEST_F(LocalizedStringTest, PreloadWithoutACodeLoadsTheDeviceLanguage) {
    // The region is dropped on the way to the file: fr-CA finds the text written for fr.
    qe::Application::getInstance().setDeviceLanguageCode("fr-CA");
    Preload_LocalizedString();
    EXPECT_EQ(LocalizedString("ok_text"), "D'accord");
}

// A failed load must not count as loaded. The second lookup names the same language as the first,
// and still has to find the file written in between.
TEST_F(LocalizedStringTest, AMissingFileAnswersKeysAndIsTriedAgainAtEveryLookup) {
    EXPECT_EQ(LocalizedString("ok_text", "ja"), "ok_text");
    writeStrings("ja", "\"ok_text\" = \"OK です\";\n");
    EXPECT_EQ(LocalizedString("ok_text", "ja"), "OK です");
}

TEST_F(LocalizedStringTest, AnUnsafeCodeReadsNoFile) {
    // The file really is written, so a lookup that followed the path would answer "outside"
    // instead of the key.
    writeStrings("../escape", "\"ok_text\" = \"outside\";\n", "strings");
    LocalizedStringSetDirectory("strings");
    // "strings/../escape.lproj/Localizable.strings" exists, but the code may not climb to it.
    EXPECT_EQ(LocalizedString("ok_text", "../escape"), "ok_text");
}

TEST_F(LocalizedStringTest, TheDirectoryPrefixesTheFileWithoutItsTrailingSlash) {
    writeStrings("it", "\"ok_text\" = \"Va bene\";\n", "strings");
    // The same prefix without its slash was used to write the file, so both spellings must lead to
    // one place.
    LocalizedStringSetDirectory("strings/");
    EXPECT_EQ(LocalizedString("ok_text", "it"), "Va bene");
    LocalizedStringSetDirectory("");
    // The language stays the same and only the directory has changed. The root holds no Italian
    // file, so the key comes back, which shows that the earlier table is no longer used.
    Preload_LocalizedString("it");
    EXPECT_EQ(LocalizedString("ok_text", "it"), "ok_text");
}

TEST(LanguageTypeString, EveryBitHasItsCodeAndAnythingElseNone) {
    // A code belongs to exactly one bit. No bit (0), two bits together (3), the first bit past the
    // table (4096) and all bits set (-1) each give an empty string.
    const std::pair<int, const char*> table[] = {
        {1, "en"},   {2, "zh-Hant"}, {4, "zh-Hans"}, {8, "fr"},    {16, "it"}, {32, "de"}, {64, "es"}, {128, "ru"},
        {256, "ko"}, {512, "ja"},    {1024, "pt"},   {2048, "th"}, {0, ""},    {3, ""},    {4096, ""}, {-1, ""}};
    for (const auto& [bit, code] : table) EXPECT_EQ(getLanguageTypeString(bit), code) << bit;
}

TEST(CurrentLanguageString, SupportedDeviceLanguagesAreKeptAndOthersFallBackToEnglish) {
    qe::Application::getInstance().setSupportedLanguageMask(kSupportedLanguageMask);
    // Both "-" and "_" separate the parts of a device code. For Chinese a named script outweighs
    // the region: zh_HK gives zh-Hant, but zh-Hans-HK gives zh-Hans, and plain zh gives zh-Hans
    // too. Russian and Thai have codes of their own in the table of bits, yet fall back to English
    // under this mask.
    const std::pair<const char*, const char*> table[] = {{"en", "en"},
                                                         {"fr", "fr"},
                                                         {"pt-BR", "pt"},
                                                         {"de_AT", "de"},
                                                         {"ja", "ja"},
                                                         {"ko-KR", "ko"},
                                                         {"zh-Hant", "zh-Hant"},
                                                         {"zh-TW", "zh-Hant"},
                                                         {"zh_HK", "zh-Hant"},
                                                         {"zh-Hans-HK", "zh-Hans"},
                                                         {"zh-CN", "zh-Hans"},
                                                         {"zh", "zh-Hans"},
                                                         {"ru", "en"},
                                                         {"ru-RU", "en"},
                                                         {"th", "en"},
                                                         {"nl", "en"},
                                                         {"", "en"},
                                                         {"../fr", "en"}};
    for (const auto& [device, expected] : table) {
        qe::Application::getInstance().setDeviceLanguageCode(device);
        EXPECT_EQ(getCurrentLanguageString(), expected) << device;
    }
}

TEST(CurrentLanguageString, OnlyLanguagesInTheApplicationsMaskCount) {
    qe::Application::getInstance().setDeviceLanguageCode("fr");
    // French is kept under the full mask, so the English answer here comes from the narrowed mask
    // alone.
    qe::Application::getInstance().setSupportedLanguageMask(LANGUAGE_TYPE_EN | LANGUAGE_TYPE_DE);
    EXPECT_EQ(getCurrentLanguageString(), "en");
    qe::Application::getInstance().setDeviceLanguageCode("de");
    EXPECT_EQ(getCurrentLanguageString(), "de");
    // The application object is shared by the whole process, so the full mask is put back for the
    // tests that follow.
    qe::Application::getInstance().setSupportedLanguageMask(kSupportedLanguageMask);
}

}  // namespace
