/*
 * Both settings live in this file's variables and are not stored, so each launch starts from the
 * defaults.
 */
#include "Classes/GameSettings.h"

namespace {
// Built on first call, so static initialisers elsewhere can use it.
std::string& privacyPolicyUrl() {
    static std::string value = GameSettings::kDefaultPrivacyPolicyUrl;
    return value;
}

bool allScreensEnabled = false;
}  // namespace

const std::string& GameSettings::getPrivacyPolicyUrl() { return privacyPolicyUrl(); }

void GameSettings::setPrivacyPolicyUrl(const std::string& url) { privacyPolicyUrl() = url; }

bool GameSettings::areAllScreensEnabled() { return allScreensEnabled; }

void GameSettings::setAllScreensEnabled(bool enabled) { allScreensEnabled = enabled; }
