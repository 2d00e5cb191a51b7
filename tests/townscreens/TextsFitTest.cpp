// Every screen and popup of the town, opened in every language on the 320 × 480 design screen:
// each text the game shows must lie on the screen, inside the picture it is drawn on (a panel,
// button, tag or bubble), clear of buttons it is not written on, and stand out from what is behind
// it (a contrast ratio of at least 3:1). Each screen is also kept as a PNG under the test's build
// folder (scratch/town_texts_<language>.*/), for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Classes/CustomNodes/CustomScrollView.h"
#include "Classes/GameDirector.h"
#include "Classes/Object/RewardObject.h"
#include "Classes/PlayerProfile.h"
#include "Classes/Popup/BasePopup.h"
#include "Classes/Popup/ConfirmPopup.h"
#include "Classes/Popup/ConnectingPopup.h"
#include "Classes/Popup/DoubleBonusPopup.h"
#include "Classes/Popup/EnergyRefillPopup.h"
#include "Classes/Popup/IapPopup.h"
#include "Classes/Popup/LevelupPopup.h"
#include "Classes/Popup/NotEnoughPopup.h"
#include "Classes/Popup/PopupLayout.h"
#include "Classes/Popup/PopupManager.h"
#include "Classes/Popup/RewardPopup.h"
#include "Classes/Popup/SettingPopup.h"
#include "Classes/Scene/ClosetLayer.h"
#include "Classes/Scene/MainStreetScene.h"
#include "Classes/Scene/ShopScene.h"
#include "Classes/Services/TessaraProductPackage.h"
#include "Classes/UI/ClosetItemCell.h"
#include "Classes/UI/ItemTable.h"
#include "Localization/LocalizedString.h"
#include "engine/base/Array.h"
#include "engine/base/MessageBox.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/ui/ScrollView.h"
#include "host/SceneInspector.h"
#include "tests/support/GLTest.h"
#include "tests/support/GameData.h"
#include "tests/support/GameScreenTest.h"

using namespace qe;

namespace {

constexpr float kScreenWidth = 320, kScreenHeight = 480;
constexpr float kSlack = 0.5f;  // points a box may pass its frame by (rounding of text widths)
constexpr double kMinimumContrast = 3.0;
// The sanitizer build looks for memory faults on a renderer twenty times slower: it keeps only
// the screenshots that the contrast check draws anyway.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

bool inside(const Rect& box, const Rect& frame) {
    return box.getMinX() >= frame.getMinX() - kSlack && box.getMaxX() <= frame.getMaxX() + kSlack &&
           box.getMinY() >= frame.getMinY() - kSlack && box.getMaxY() <= frame.getMaxY() + kSlack;
}

// Texts on a part of the street scrolled away are not shown; any part on the screen is.
bool onScreen(Node* node) {
    const Rect box = qhost::SceneInspector::worldRect(node);
    return box.getMaxX() > 0 && box.getMinX() < kScreenWidth && box.getMaxY() > 0 && box.getMinY() < kScreenHeight;
}

// A text in a scrolling list that is not wholly inside the list's view is being scrolled past
// (or away) and is cut by the list.
bool cutByScrolling(Node* node) {
    for (Node* n = node->getParent(); n; n = n->getParent())
        if (dynamic_cast<ScrollView*>(n) &&
            !inside(qhost::SceneInspector::worldRect(node), qhost::SceneInspector::worldRect(n)))
            return true;
    return false;
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.getMinX() < b.getMaxX() - kSlack && b.getMinX() < a.getMaxX() - kSlack &&
           a.getMinY() < b.getMaxY() - kSlack && b.getMinY() < a.getMaxY() - kSlack;
}

std::string describe(const Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f) %.1f x %.1f", r.origin.x, r.origin.y, r.size.width, r.size.height);
    return text;
}

// Relative luminance of an sRGB colour, as the contrast ratio defines it.
double luminance(uint8_t r, uint8_t g, uint8_t b) {
    auto channel = [](uint8_t v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

template <class T>
T* ancestorOf(Node* node) {
    for (Node* n = node->getParent(); n; n = n->getParent())
        if (auto* found = dynamic_cast<T*>(n)) return found;
    return nullptr;
}

// The picture a label is written on: its nearest ancestor drawn from an image.
Node* pictureUnder(Node* label) {
    for (Node* n = label->getParent(); n; n = n->getParent())
        if (!n->getImageFile().empty() && n->getContentSize().width > 0) return n;
    return nullptr;
}

void collect(Node* node, std::vector<Node*>& all) {
    all.push_back(node);
    for (Ref* child : *node->getChildren()) collect(static_cast<Node*>(child), all);
}

// A pack of the store in the form the services deliver it (JSON text nested in JSON text).
std::string quoted(const std::string& json) {
    std::string out = "\"";
    for (char c : json) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

TessaraProductPackage* pack(const std::string& product, int quantity, bool promoted) {
    const std::string productJson = R"({"productid":")" + product + R"(","type":1,"cargo":"{}"})";
    const std::string bundle = R"({"qty":)" + std::to_string(quantity) + R"(,"product":)" + quoted(productJson) + "}";
    const std::string cargo = promoted ? R"({"promotion_title":"Best value"})" : "{}";
    const std::string json = R"({"packageid":")" + product + std::to_string(quantity) + R"(","bundles":[)" +
                             quoted(bundle) + R"(],"name":"","price":"$1","isPromotion":)" +
                             (promoted ? "true" : "false") + R"(,"cargo":)" + quoted(cargo) + R"(,"duration":0})";
    return TessaraProductPackage::createWithJson(json.c_str());
}

class TextsFitTest : public qtest::GameScreenTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        // A new player on her first day, so the street advertises the welcome bonus.
        testsupport::clearMetadata();
        GameDirector::getInstance()->handleAppStartLoadProfile();
        MainStreetScene::setSavedStreetPosition(Vec2(0, 0));
        PlayerProfile::shareInstance()->setLanguage(getLanguageTypeFromCode(GetParam()));
        Preload_LocalizedString(GetParam());
        shots_ = qtest::freshTestDirectory(std::string("town_texts_") + GetParam());
    }
    void TearDown() override {
        closeEverything();
        for (const MessageBoxEntry& box : MessageBox::log()) ADD_FAILURE() << box.title << ": " << box.text;
        Preload_LocalizedString("en");
        GameScreenTest::TearDown();
    }

    static std::string text(const char* key) { return PopupLayout::text(key); }

    void closeEverything() {
        for (int i = 0; i < 8 && front(); ++i) {
            front()->hide();
            settle();
        }
        for (Node* node : screens_) node->removeFromParent();
        screens_.clear();
        settle();
    }
    template <class T>
    T* addScreen(T* screen) {
        EXPECT_NE(screen, nullptr);
        if (screen) {
            scene->addChild(screen);
            screens_.push_back(screen);
        }
        return screen;
    }
    MainStreetScene* street() { return addScreen(MainStreetScene::create()); }
    ShopScene* shop(int shopID) { return addScreen(ShopScene::createWithShopID(shopID)); }
    static BasePopup* show(BasePopup* popup) {
        popup->show();
        return popup;
    }

    // The store over the street with the desk store's packs, two of each currency promoted. Without
    // the services it first says the store cannot be reached; that message goes.
    IapPopup* storeWithPacks() {
        street();
        auto* store = static_cast<IapPopup*>(show(IapPopup::create()));
        for (int i = 0; i < 3; ++i) {
            settle();
            if (auto* unavailable = frontAs<ConfirmPopup>()) unavailable->hide();
        }
        settle();
        Array* packs = Array::create();
        for (int quantity : {100, 500, 1200, 2600, 5500, 15000})
            packs->addObject(pack("Coins", quantity, quantity == 2600 || quantity == 15000));
        for (int quantity : {10, 55, 120, 250, 650, 1400})
            packs->addObject(pack("Cash", quantity, quantity == 120 || quantity == 1400));
        store->queryPackageSuccess(packs);
        return store;
    }

    // Checks every text now drawn and keeps the frame as `name`.png.
    void checkScreen(const std::string& name) {
        settle();
        std::vector<Node*> all;
        collect(scene, all);
        std::vector<LabelTTF*> labels;
        for (Node* node : all)
            if (auto* label = dynamic_cast<LabelTTF*>(node))
                if (qhost::SceneInspector::isDrawn(label) && !label->getString().empty() && onScreen(label) &&
                    !cutByScrolling(label))
                    labels.push_back(label);
        ASSERT_FALSE(labels.empty()) << name;

        const Rect screen(0, 0, kScreenWidth, kScreenHeight);
        for (LabelTTF* label : labels) {
            const std::string what = name + ": \"" + label->getString() + "\"";
            const Rect box = qhost::SceneInspector::worldRect(label);
            EXPECT_TRUE(inside(box, screen)) << what << " at " << describe(box) << " leaves the screen";
            if (Node* picture = pictureUnder(label)) {
                const Rect frame = qhost::SceneInspector::worldRect(picture);
                EXPECT_TRUE(inside(box, frame)) << what << " at " << describe(box) << " leaves its picture "
                                                << picture->getImageFile() << " at " << describe(frame);
            }
            // A popup's text must not run under one of its buttons.
            BasePopup* popup = ancestorOf<BasePopup>(label);
            if (!popup || ancestorOf<MenuItem>(label)) continue;
            std::vector<Node*> inPopup;
            collect(popup, inPopup);
            for (Node* node : inPopup) {
                auto* button = dynamic_cast<MenuItem*>(node);
                if (!button || !qhost::SceneInspector::isDrawn(button) || ancestorOf<MenuItem>(button)) continue;
                const Rect buttonBox = qhost::SceneInspector::worldRect(button);
                if (inside(screen, buttonBox)) continue;  // "tap anywhere to close"
                EXPECT_FALSE(overlaps(box, buttonBox))
                    << what << " at " << describe(box) << " runs under a button at " << describe(buttonBox);
            }
        }
        if (judgesContrast())
            checkContrast(name, labels);
        else if (!kSanitized)
            render(labels, true, shots_ + name + ".png");
    }

    // What is behind a text is the same in every language, and drawing is the slow part of this
    // test on a software renderer: contrast is judged in English, in German (the longest texts)
    // and in Japanese (full-width glyphs); the other languages keep their screenshots.
    static bool judgesContrast() {
        const std::string language = GetParam();
        return language == "en" || language == "de" || language == "ja";
    }

    // Draws the screen with and without its texts: where a text leaves ink, the colour behind it
    // is the one without. The text's colour, laid over that background at the text's opacity, must
    // stand out from it for four in five of the text's most inked pixels. A text under the front
    // popup is not meant to be read and is passed over.
    void checkContrast(const std::string& name, const std::vector<LabelTTF*>& labels) {
        Image* without = render(labels, false, "");
        Image* with = render(labels, true, shots_ + name + ".png");
        ASSERT_NE(without, nullptr);
        ASSERT_NE(with, nullptr);
        for (LabelTTF* label : labels) {
            if (isCoveredByFrontPopup(label)) continue;
            const Rect box = qhost::SceneInspector::worldRect(label);
            const int x0 = std::max(0, static_cast<int>(std::floor(box.getMinX())));
            const int x1 = std::min(with->getWidth(), static_cast<int>(std::ceil(box.getMaxX())));
            const int y0 = std::max(0, static_cast<int>(std::floor(kScreenHeight - box.getMaxY())));
            const int y1 = std::min(with->getHeight(), static_cast<int>(std::ceil(kScreenHeight - box.getMinY())));
            const Color3B& colour = label->getDisplayedColor();
            const double opacity = label->getDisplayedOpacity() / 255.0;
            struct Ink {
                int difference;
                double ratio;
            };
            std::vector<Ink> ink;
            int strongest = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const Color4B a = with->getPixel(x, y), b = without->getPixel(x, y);
                    const int difference = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
                    if (difference == 0) continue;
                    strongest = std::max(strongest, difference);
                    auto over = [opacity](uint8_t text, uint8_t back) {
                        return static_cast<uint8_t>(std::lround(back + (text - back) * opacity));
                    };
                    const double seen = luminance(over(colour.r, b.r), over(colour.g, b.g), over(colour.b, b.b));
                    ink.push_back({difference, contrast(seen, luminance(b.r, b.g, b.b))});
                }
            const std::string what = name + ": \"" + label->getString() + "\"";
            ASSERT_GT(strongest, 0) << what << " leaves no ink";
            std::vector<double> ratios;
            for (const Ink& i : ink)
                if (i.difference * 10 >= strongest * 6) ratios.push_back(i.ratio);
            std::sort(ratios.begin(), ratios.end());
            const double fifth = ratios[ratios.size() / 5];
            Node* picture = pictureUnder(label);
            EXPECT_GE(fifth, kMinimumContrast)
                << what << " in (" << int(colour.r) << ", " << int(colour.g) << ", " << int(colour.b)
                << ") reads badly on " << (picture ? picture->getImageFile() : "the screen") << " (contrast " << fifth
                << ")";
        }
    }

    static bool isCoveredByFrontPopup(LabelTTF* label) {
        BasePopup* popup = front();
        if (!popup || ancestorOf<BasePopup>(label) == popup) return false;
        const Rect box = qhost::SceneInspector::worldRect(label);
        std::vector<Node*> parts;
        collect(popup, parts);
        for (Node* part : parts)
            if (!part->getImageFile().empty() && qhost::SceneInspector::isDrawn(part) &&
                overlaps(box, qhost::SceneInspector::worldRect(part)))
                return true;
        return false;
    }

    Image* render(const std::vector<LabelTTF*>& labels, bool withTexts, const std::string& file) {
        for (LabelTTF* label : labels) label->setVisible(withTexts);
        RenderTexture* target = RenderTexture::create(static_cast<int>(kScreenWidth), static_cast<int>(kScreenHeight));
        if (!target) return nullptr;
        target->beginWithClear(0, 0, 0, 1);
        target->renderNode(scene);
        target->end();
        Image* image = target->newImage();
        for (LabelTTF* label : labels) label->setVisible(true);
        if (image && !file.empty()) {
            EXPECT_TRUE(image->saveToFile(file)) << file;
        }
        return image;
    }

    std::vector<Node*> screens_;
    std::string shots_;
};

TEST_P(TextsFitTest, EveryTownTextFitsItsPanelAndReads) {
    struct Screen {
        const char* name;
        std::function<void()> open;
    };
    const std::vector<Screen> screens = {
        {"street", [&] { street(); }},
        {"street_bubble",
         [&] {
             // Scrolled to the cash machine, where the welcome-bonus bubble hangs; energy is low so
             // the energy text stands half on the empty box.
             PlayerProfile::shareInstance()->setEnergy(2);
             street()->getStreetView()->setContentOffset(Vec2(-930, 0));
         }},
        {"double_bonus",
         [&] {
             street();
             show(DoubleBonusPopup::create());
         }},
        {"store_unavailable",
         [&] {
             street();
             show(IapPopup::create());
         }},
        {"store_coins", [&] { storeWithPacks(); }},
        {"store_gems", [&] { storeWithPacks()->getGemTab()->activate(); }},
        {"settings",
         [&] {
             street();
             show(SettingPopup::create());
         }},
        {"settings_languages",
         [&] {
             street();
             auto* settings = static_cast<SettingPopup*>(show(SettingPopup::create()));
             settle();
             settings->getLanguageRowButton()->activate();
         }},
        {"settings_connecting",
         [&] {
             street();
             BasePopup* settings = show(SettingPopup::create());
             settle();
             settings->showInternalPopup(ConnectingPopup::create());
         }},
        {"coin_shortfall",
         [&] {
             street();
             show(NotEnoughPopup::createWithType(NOT_ENOUGH_POPUP_TYPE_COIN));
         }},
        {"gem_shortfall",
         [&] {
             street();
             show(NotEnoughPopup::createWithType(NOT_ENOUGH_POPUP_TYPE_GEM));
         }},
        {"energy_refill",
         [&] {
             street();
             show(EnergyRefillPopup::create());
         }},
        {"reward",
         [&] {
             street();
             RewardObject* reward = RewardObject::createWithID("myProfile");
             reward->setCoin(1200);
             reward->setGem(55);
             reward->setExp(30);
             RewardPopup* popup = RewardPopup::create();
             popup->setRewardObject(reward);
             show(popup);
         }},
        {"level_up",
         [&] {
             street();
             RewardObject* reward = RewardObject::createWithID("myProfile");
             reward->setCoin(500);
             reward->setGem(5);
             LevelupPopup* popup = LevelupPopup::create();
             popup->setRewardObject(reward);
             show(popup);
         }},
        {"club_coming_soon", [&] { street()->clubScene(nullptr); }},
        {"restart_question",
         [&] {
             street();
             auto* question = ConfirmPopup::createWithType(CONFIRM_POPUP_TYPE_YES_NO);
             question->setString(text("restart_text"));
             show(question);
         }},
        {"connection_failed",
         [&] {
             street();
             auto* message = ConfirmPopup::createWithType(CONFIRM_POPUP_TYPE_OK);
             message->setString(text("connect_fail_text"));
             show(message);
         }},
        {"shop_1", [&] { shop(1)->getClosetLayer()->chooseItem(0); }},
        {"shop_1_buy",
         [&] {
             ClosetLayer* closet = shop(1)->getClosetLayer();
             closet->chooseItem(0);
             auto* cell = dynamic_cast<ClosetItemCell*>(closet->getItemTable()->cellAtIndex(0));
             ASSERT_NE(cell, nullptr);
             cell->buyButtonPressed(nullptr);
         }},
        {"shop_2", [&] { shop(2)->getClosetLayer()->chooseItem(0); }},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        screen.open();
        checkScreen(screen.name);
        closeEverything();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, TextsFitTest,
                         ::testing::Values("en", "zh-Hant", "zh-Hans", "fr", "it", "de", "es", "ko", "ja", "pt"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

}  // namespace
