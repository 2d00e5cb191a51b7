/*
 * Looks up texts in one in-memory table that holds a single language at a time, and maps between
 * language bits, file codes and the system's language codes. A lookup settles the code first, has
 * Preload_LocalizedString fill the table when it is empty or belongs to another language, and
 * falls back to the key itself. Lookups, preloads and the directory setting share one state
 * object; a new directory takes effect only at the next load.
 */
#include "Localization/LocalizedString.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "Localization/StringsFileParser.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"

namespace {

struct LanguageName {
    int type;
    const char* code;
};

// Searched in both directions, bit to code and code to bit. The codes also name the ".lproj"
// directories, so their spelling and case matter.
constexpr LanguageName kLanguages[] = {
    {LANGUAGE_TYPE_EN, "en"}, {LANGUAGE_TYPE_ZH_HANT, "zh-Hant"}, {LANGUAGE_TYPE_ZH_HANS, "zh-Hans"},
    {LANGUAGE_TYPE_FR, "fr"}, {LANGUAGE_TYPE_IT, "it"},           {LANGUAGE_TYPE_DE, "de"},
    {LANGUAGE_TYPE_ES, "es"}, {LANGUAGE_TYPE_RU, "ru"},           {LANGUAGE_TYPE_KO, "ko"},
    {LANGUAGE_TYPE_JA, "ja"}, {LANGUAGE_TYPE_PT, "pt"},           {LANGUAGE_TYPE_TH, "th"},
};

// The one table in memory and where it came from.
struct StringsState {
    // Set even when the load fails, so it can name a language while the table is empty.
    std::string loadedLanguage;
    std::string stringsDirectory;
    StringsFileParser::Table stringTable;
};

StringsState& state() {
    static StringsState instance;
    return instance;
}

// A code becomes part of a file path: anything but letters, digits, "-" and "_" could leave the
// strings directory, so such a code names no file at all.
bool isSafeLanguageCode(const std::string& code) {
    return !code.empty() && std::all_of(code.begin(), code.end(),
                                        [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

std::string lowercase(std::string text) {
    // std::tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// "zh-hans-hk" gives "zh", "hans", "hk". A doubled separator gives an empty subtag, a trailing one
// gives nothing.
std::vector<std::string> splitSubtags(const std::string& code) {
    std::vector<std::string> subtags;
    size_t start = 0;
    while (start < code.size()) {
        size_t end = std::min(code.find_first_of("-_", start), code.size());
        subtags.push_back(code.substr(start, end - start));
        start = end + 1;
    }
    return subtags;
}

// The script decides when it is named; otherwise Taiwan, Hong Kong and Macao write traditional.
bool isTraditionalChinese(const std::vector<std::string>& subtags) {
    // Compares with lower-case names, so the code must be lowercased before it is split.
    auto has = [&](const char* subtag) { return std::find(subtags.begin(), subtags.end(), subtag) != subtags.end(); };
    if (has("hant")) return true;
    if (has("hans")) return false;
    return has("tw") || has("hk") || has("mo");
}

}  // namespace

std::string LocalizedString(const std::string& key, const std::string& languageCode) {
    StringsState& s = state();
    std::string code = languageCode;
    if (code.empty()) {
        if (s.loadedLanguage.empty()) s.loadedLanguage = getCurrentLanguageString();
        code = s.loadedLanguage;
    }
    // An empty table counts as not loaded, so a language whose file gave no pairs is tried again
    // at the next lookup.
    if (s.stringTable.empty() || code != s.loadedLanguage) Preload_LocalizedString(code);
    auto found = s.stringTable.find(key);
    return found != s.stringTable.end() ? found->second : key;
}

void Preload_LocalizedString(const std::string& languageCode) {
    StringsState& s = state();
    // Cleared before the early return, so a refused code or an unreadable file leaves no texts of
    // the previous language behind.
    s.stringTable.clear();
    s.loadedLanguage = languageCode.empty() ? getCurrentLanguageString() : languageCode;
    if (!isSafeLanguageCode(s.loadedLanguage)) return;

    std::string path = s.loadedLanguage + ".lproj/Localizable.strings";
    if (!s.stringsDirectory.empty()) path = s.stringsDirectory + "/" + path;
    std::string text;
    if (qe::FileUtils::getInstance().readFile(path, text)) StringsFileParser::parse(text, s.stringTable);
}

void LocalizedStringSetDirectory(const std::string& directory) {
    std::string& stored = state().stringsDirectory;
    stored = directory;
    // The path is joined with its own "/", so a trailing one would double it.
    if (!stored.empty() && stored.back() == '/') stored.pop_back();
}

std::string getLanguageTypeString(int languageType) {
    // Only an exact single bit matches; a combination such as 3 gives "".
    for (const LanguageName& language : kLanguages)
        if (language.type == languageType) return language.code;
    return {};
}

int getLanguageTypeFromCode(const std::string& code) {
    for (const LanguageName& language : kLanguages)
        if (code == language.code) return language.type;
    // System codes carry a script or a region after "-" or "_": "pt-BR", "zh_TW", "zh-Hans-HK".
    std::vector<std::string> subtags = splitSubtags(lowercase(code));
    if (subtags.empty()) return 0;
    // Plain "zh" is not in the table, so Chinese is settled here: "zh_TW" gives 2, "zh-Hans-HK"
    // gives 4 because the script outranks the region, and "zh" alone gives 4.
    if (subtags[0] == "zh") return isTraditionalChinese(subtags) ? LANGUAGE_TYPE_ZH_HANT : LANGUAGE_TYPE_ZH_HANS;
    for (const LanguageName& language : kLanguages)
        if (subtags[0] == language.code) return language.type;
    return 0;
}

std::string getCurrentLanguageString() {
    const qe::Application& application = qe::Application::getInstance();
    int device = getLanguageTypeFromCode(application.getDeviceLanguageCode());
    // Each language is one bit, so "&" tests membership: with a mask of 1919, Russian's 128 gives
    // 0 and English is used.
    bool supported = device != 0 && (application.getSupportedLanguageMask() & device) != 0;
    return getLanguageTypeString(supported ? device : kDefaultLanguageType);
}
