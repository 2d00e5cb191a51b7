#pragma once
#include <string>

// Settings of the game that are not the player's: addresses of the publisher's pages, and the
// switch that opens the finished screens the shipped game left without an entry.
class GameSettings {
public:
    static constexpr const char* kDefaultPrivacyPolicyUrl = "https://www.vantrel.com/privacy-policy";

    static const std::string& getPrivacyPolicyUrl();
    static void setPrivacyPolicyUrl(const std::string& url);

    // Off by default, as shipped: the club door says "Coming soon!", the home hides the boyfriend
    // button and the street has no doors to the wardrobe, runway, lucky draw and card game. On, each
    // of those leads to its screen.
    static bool areAllScreensEnabled();
    static void setAllScreensEnabled(bool enabled);
};
