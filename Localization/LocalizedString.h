#pragma once
#include <string>

// Language bits, as the player's profile stores the chosen language and the application object
// reports the device's one; each names a strings file through its code.
enum LANGUAGE_TYPE : int {
    LANGUAGE_TYPE_EN = 1,
    LANGUAGE_TYPE_ZH_HANT = 2,
    LANGUAGE_TYPE_ZH_HANS = 4,
    LANGUAGE_TYPE_FR = 8,
    LANGUAGE_TYPE_IT = 16,
    LANGUAGE_TYPE_DE = 32,
    LANGUAGE_TYPE_ES = 64,
    LANGUAGE_TYPE_RU = 128,
    LANGUAGE_TYPE_KO = 256,
    LANGUAGE_TYPE_JA = 512,
    LANGUAGE_TYPE_PT = 1024,
    LANGUAGE_TYPE_TH = 2048,
};

// The languages the game has texts for: all of the above but Russian and Thai.
constexpr int kSupportedLanguageMask = 1919;
constexpr int kDefaultLanguageType = LANGUAGE_TYPE_EN;

// The text of `key` in the language of that code, or `key` itself when the language has none.
// An empty code means the current language (the one loaded last, at first the device's).
// One language's table is kept; naming another one reloads it from that language's file.
std::string LocalizedString(const std::string& key, const std::string& languageCode = std::string());
// Loads the table of the language (empty: the device's language) from
// "<directory>/<code>.lproj/Localizable.strings"; an unreadable file leaves the table empty.
void Preload_LocalizedString(const std::string& languageCode = std::string());
// Directory of the strings files among the resources; one trailing "/" is dropped.
void LocalizedStringSetDirectory(const std::string& directory);

// "en" for 1, "zh-Hant" for 2, ...; "" for anything that is not a language bit.
std::string getLanguageTypeString(int languageType);
// The language bit of a system language code ("fr", "pt-BR", "zh-TW", ...); 0 when unknown.
int getLanguageTypeFromCode(const std::string& code);
// The device's language when the game supports it, else English.
std::string getCurrentLanguageString();
