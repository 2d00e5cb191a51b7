#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/GameScreenTest.h"

class BasePopup;
namespace qe {
class Image;
class LabelTTF;
class Node;
}  // namespace qe

namespace qtest {

// The languages the strings files come in, as device codes.
extern const char* const kStringsLanguages[10];
// "zh-Hant" as "zhHant": a test name may hold no dash.
std::string languageTestName(const ::testing::TestParamInfo<const char*>& info);

// Screens and popups of the game, opened through their own code in the language of the test's
// parameter on the 320 × 480 design screen: each text the game shows must lie on the screen,
// inside the picture it is written on (the picture it is a part of, or else the one drawn right
// under its middle: a panel, button, tag, bar or bubble), clear of buttons it is not written on,
// and stand out from what is behind it (a contrast ratio of at least 3:1). Each screen is also
// kept as a PNG under the test's build folder (scratch/<shots>_<language>.*/), for a person to
// look at.
class ScreenTextsTest : public GameScreenTest, public ::testing::WithParamInterface<const char*> {
protected:
    // `shots` names the folder of the screenshots.
    explicit ScreenTextsTest(std::string shots) : shotsName_(std::move(shots)) {}

    void SetUp() override;
    void TearDown() override;

    struct Screen {
        std::string name;
        std::function<void()> open;
    };
    // Opens each screen in turn for a new player, checks its texts and closes everything again.
    void checkScreens(const std::vector<Screen>& screens);
    // Checks every text now drawn and keeps the frame as `name`.png.
    void checkScreen(const std::string& name);

    // Adds a screen to the running scene until the next closeEverything().
    template <class T>
    T* addScreen(T* screen) {
        EXPECT_NE(screen, nullptr);
        if (screen) keepScreen(screen);
        return screen;
    }
    static BasePopup* show(BasePopup* popup);
    // Hides every popup (a question answered no) and takes every screen away.
    void closeEverything();
    // The player of a new game, in the test's language.
    void newPlayer();
    // The text of a key in the player's language.
    static std::string text(const char* key);

private:
    void keepScreen(qe::Node* screen);
    // Contrast is judged in a few languages only: see the definition.
    static bool judgesContrast();
    void checkContrast(const std::string& name, const std::vector<qe::LabelTTF*>& labels);
    qe::Image* render(const std::vector<qe::LabelTTF*>& labels, bool withTexts, const std::string& file);

    std::string shotsName_;
    std::string shots_;
    std::vector<qe::Node*> screens_;
};

}  // namespace qtest
