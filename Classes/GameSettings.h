#pragma once
#include <string>

// Settings of the game that are not the player's: addresses of the publisher's pages.
class GameSettings {
public:
    static constexpr const char* kDefaultPrivacyPolicyUrl = "https://www.vantrel.com/privacy-policy";

    static const std::string& getPrivacyPolicyUrl();
    static void setPrivacyPolicyUrl(const std::string& url);
};
