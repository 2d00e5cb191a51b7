#include "tests/support/ScreenTextsTest.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Classes/GameDirector.h"
#include "Classes/PlayerProfile.h"
#include "Classes/Popup/BasePopup.h"
#include "Classes/Popup/ConfirmPopup.h"
#include "Classes/Popup/PopupLayout.h"
#include "Classes/Popup/PopupManager.h"
#include "Localization/LocalizedString.h"
#include "engine/base/MessageBox.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"
#include "host/SceneInspector.h"
#include "tests/support/GLTest.h"
#include "tests/support/GameData.h"

using namespace qe;
using qhost::SceneInspector;

namespace qtest {

const char* const kStringsLanguages[10] = {"en", "zh-Hant", "zh-Hans", "fr", "it", "de", "es", "ko", "ja", "pt"};

std::string languageTestName(const ::testing::TestParamInfo<const char*>& info) {
    std::string name = info.param;
    name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
    return name;
}

namespace {

constexpr float kScreenWidth = 320, kScreenHeight = 480;
constexpr float kSlack = 0.5f;  // points a box may pass its frame by (rounding of text widths)
constexpr double kMinimumContrast = 3.0;
// The sanitizer build looks for memory faults on a renderer twenty times slower: it keeps only
// the screenshots that the contrast check draws anyway, and judges contrast in fewer languages.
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

// Texts on a part of a screen scrolled away are not shown; any part on the screen is.
bool onScreen(Node* node) {
    const Rect box = SceneInspector::worldRect(node);
    return box.getMaxX() > 0 && box.getMinX() < kScreenWidth && box.getMaxY() > 0 && box.getMinY() < kScreenHeight;
}

// A text in a scrolling list that is not wholly inside the list's view is being scrolled past
// (or away) and is cut by the list.
bool cutByScrolling(Node* node) {
    for (Node* n = node->getParent(); n; n = n->getParent())
        if (dynamic_cast<ScrollView*>(n) && !inside(SceneInspector::worldRect(node), SceneInspector::worldRect(n)))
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

bool isPicture(Node* node) { return !node->getImageFile().empty() && node->getContentSize().width > 0; }

bool isAncestor(Node* ancestor, Node* node) {
    for (Node* n = node->getParent(); n; n = n->getParent())
        if (n == ancestor) return true;
    return false;
}

// Whether a list or reel that clips what it holds hides that point of the node (a reel's pictures
// beyond its window).
bool clippedAt(Node* node, const Vec2& point) {
    for (Node* n = node->getParent(); n; n = n->getParent())
        if (auto* view = dynamic_cast<ScrollView*>(n))
            if (view->isClippingToBounds() && !SceneInspector::worldRect(view).containsPoint(point)) return true;
    return false;
}

// The picture a text is written on: its nearest ancestor drawn from an image; for a text placed
// on its own (a name field on its bar, a figure on a gauge, a text button on the scenery), the
// picture drawn last before it under its middle, or the picture that one is a part of (the frame
// of a gauge rather than its filling).
Node* pictureUnder(Node* root, Node* text) {
    for (Node* n = text->getParent(); n; n = n->getParent())
        if (isPicture(n)) return n;
    const Rect box = SceneInspector::worldRect(text);
    const Vec2 middle(box.getMidX(), box.getMidY());
    const std::vector<SceneInspector::Found> under = SceneInspector::drawnUnder(root, middle);
    auto self =
        std::find_if(under.begin(), under.end(), [text](const SceneInspector::Found& f) { return f.node == text; });
    if (self == under.end()) return nullptr;
    for (auto below = self + 1; below != under.end(); ++below) {
        if (!isPicture(below->node) || isAncestor(text, below->node) || clippedAt(below->node, middle)) continue;
        Node* picture = below->node;
        for (Node* n = picture->getParent(); n; n = n->getParent())
            if (isPicture(n)) picture = n;
        return picture;
    }
    return nullptr;
}

// A picture of the text's own screen drawn over the whole of it (the veil of a locked row) hides
// it on purpose.
bool isVeiled(Node* root, Node* text) {
    const Rect box = SceneInspector::worldRect(text);
    for (const SceneInspector::Found& over : SceneInspector::drawnUnder(root, Vec2(box.getMidX(), box.getMidY()))) {
        if (over.node == text) return false;
        if (isPicture(over.node) && !isAncestor(text, over.node) && inside(box, SceneInspector::worldRect(over.node)))
            return true;
    }
    return false;
}

void collect(Node* node, std::vector<Node*>& all) {
    all.push_back(node);
    for (Ref* child : *node->getChildren()) collect(static_cast<Node*>(child), all);
}

bool isCoveredByFrontPopup(Node* text) {
    BasePopup* popup = PopupManager::getFront();
    if (!popup || ancestorOf<BasePopup>(text) == popup) return false;
    const Rect box = SceneInspector::worldRect(text);
    std::vector<Node*> parts;
    collect(popup, parts);
    for (Node* part : parts)
        if (!part->getImageFile().empty() && SceneInspector::isDrawn(part) &&
            overlaps(box, SceneInspector::worldRect(part)))
            return true;
    return false;
}

}  // namespace

void ScreenTextsTest::SetUp() {
    GameScreenTest::SetUp();
    newPlayer();
    Preload_LocalizedString(GetParam());
    shots_ = freshTestDirectory(shotsName_ + "_" + GetParam());
}

void ScreenTextsTest::newPlayer() {
    testsupport::clearMetadata();
    PlayerProfile::purgeInstance();
    GameDirector::getInstance()->handleAppStartLoadProfile();
    PlayerProfile::shareInstance()->setLanguage(getLanguageTypeFromCode(GetParam()));
}

void ScreenTextsTest::TearDown() {
    closeEverything();
    for (const MessageBoxEntry& box : MessageBox::log()) ADD_FAILURE() << box.title << ": " << box.text;
    Preload_LocalizedString("en");
    GameScreenTest::TearDown();
}

std::string ScreenTextsTest::text(const char* key) { return PopupLayout::text(key); }

BasePopup* ScreenTextsTest::show(BasePopup* popup) {
    EXPECT_NE(popup, nullptr);
    if (popup) popup->show();
    return popup;
}

void ScreenTextsTest::keepScreen(Node* screen) {
    scene->addChild(screen);
    screens_.push_back(screen);
}

void ScreenTextsTest::closeEverything() {
    for (int i = 0; i < 8 && front(); ++i) {
        // A question is answered no, so nothing it asks for (a scene change) happens.
        if (auto* question = frontAs<ConfirmPopup>())
            question->buttonPressed(findItem(question, ConfirmPopup::kNoTag));
        else
            front()->hide();
        settle();
    }
    for (Node* node : screens_) node->removeFromParent();
    screens_.clear();
    settle();
}

void ScreenTextsTest::checkScreens(const std::vector<Screen>& screens) {
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        newPlayer();
        screen.open();
        checkScreen(screen.name);
        closeEverything();
    }
}

void ScreenTextsTest::checkScreen(const std::string& name) {
    settle();
    std::vector<Node*> all;
    collect(scene, all);
    // Character-map labels (figures drawn from a picture of digits) must stay on the screen as well;
    // their colours are the picture's own, so only TTF texts are judged for contrast.
    std::vector<Node*> texts;
    std::vector<LabelTTF*> labels;
    for (Node* node : all) {
        auto* label = dynamic_cast<LabelTTF*>(node);
        if (!label && !dynamic_cast<LabelAtlas*>(node)) continue;
        if (!SceneInspector::isDrawn(node) || node->getDisplayedText().empty() || !onScreen(node) ||
            cutByScrolling(node))
            continue;
        texts.push_back(node);
        if (label) labels.push_back(label);
    }
    ASSERT_FALSE(labels.empty()) << name;

    const Rect screen(0, 0, kScreenWidth, kScreenHeight);
    std::vector<MenuItem*> buttons;
    for (Node* node : all)
        if (auto* button = dynamic_cast<MenuItem*>(node))
            if (SceneInspector::isDrawn(button) && !ancestorOf<MenuItem>(button)) buttons.push_back(button);
    for (Node* text : texts) {
        const std::string what = name + ": \"" + text->getDisplayedText() + "\"";
        const Rect box = SceneInspector::worldRect(text);
        EXPECT_TRUE(inside(box, screen)) << what << " at " << describe(box) << " leaves the screen";
        // A figure drawn from a digits picture carries its own outline and may stand across the
        // gauge it labels (the club's love); the status bar's level is kept on its badge by its own test.
        Node* picture = dynamic_cast<LabelTTF*>(text) ? pictureUnder(scene, text) : nullptr;
        if (picture) {
            const Rect frame = SceneInspector::worldRect(picture);
            EXPECT_TRUE(inside(box, frame)) << what << " at " << describe(box) << " leaves its picture "
                                            << picture->getImageFile() << " at " << describe(frame);
        }
        // A popup's text must not run under one of its buttons.
        BasePopup* popup = ancestorOf<BasePopup>(text);
        if (!popup || ancestorOf<MenuItem>(text)) continue;
        for (MenuItem* button : buttons) {
            if (ancestorOf<BasePopup>(button) != popup) continue;
            const Rect buttonBox = SceneInspector::worldRect(button);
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
// check on a software renderer: contrast is judged in English, in German (the longest texts)
// and in Japanese (full-width glyphs); the other languages keep their screenshots. The sanitizer
// build, on a renderer twenty times slower, is there for memory faults: it draws the Japanese
// screens only (the fallback fonts' glyphs), since what the others would judge the normal build
// judges the same.
bool ScreenTextsTest::judgesContrast() {
    const std::string language = GetParam();
    if (kSanitized) return language == "ja";
    return language == "en" || language == "de" || language == "ja";
}

// Draws the screen with and without its texts: where a text leaves ink, the colour behind it
// is the one without. The text's colour, laid over that background at the text's opacity, must
// stand out from it for four in five of the text's most inked pixels. A text under the front
// popup or under a veil is not meant to be read and is passed over.
void ScreenTextsTest::checkContrast(const std::string& name, const std::vector<LabelTTF*>& labels) {
    Image* without = render(labels, false, "");
    Image* with = render(labels, true, shots_ + name + ".png");
    ASSERT_NE(without, nullptr);
    ASSERT_NE(with, nullptr);
    for (LabelTTF* label : labels) {
        if (isCoveredByFrontPopup(label) || isVeiled(scene, label)) continue;
        const Rect box = SceneInspector::worldRect(label);
        const int x0 = std::max(0, static_cast<int>(std::floor(box.getMinX())));
        const int x1 = std::min(with->getWidth(), static_cast<int>(std::ceil(box.getMaxX())));
        const int y0 = std::max(0, static_cast<int>(std::floor(kScreenHeight - box.getMaxY())));
        const int y1 = std::min(with->getHeight(), static_cast<int>(std::ceil(kScreenHeight - box.getMinY())));
        const Color3B& colour = label->getDisplayedColor();
        const double opacity = label->getDisplayedOpacity() / 255.0;
        // How much of a pixel the text covers: the share of the way from the colour behind it to
        // the text's own colour (at the text's opacity) that the drawn colour has gone. Measured so,
        // a glyph counts as much on a background close to its colour as on a far one.
        struct Ink {
            double coverage;
            double ratio;
        };
        std::vector<Ink> ink;
        double strongest = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Color4B a = with->getPixel(x, y), b = without->getPixel(x, y);
                if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
                const double full[3] = {(colour.r - b.r) * opacity, (colour.g - b.g) * opacity,
                                        (colour.b - b.b) * opacity};
                const double drawn[3] = {double(a.r - b.r), double(a.g - b.g), double(a.b - b.b)};
                const double reach = full[0] * full[0] + full[1] * full[1] + full[2] * full[2];
                // A text of the very colour behind it leaves no ink to measure.
                if (reach < 1) continue;
                const double coverage =
                    std::clamp((drawn[0] * full[0] + drawn[1] * full[1] + drawn[2] * full[2]) / reach, 0.0, 1.0);
                strongest = std::max(strongest, coverage);
                auto over = [](uint8_t back, double towards) {
                    return static_cast<uint8_t>(std::lround(back + towards));
                };
                const double seen = luminance(over(b.r, full[0]), over(b.g, full[1]), over(b.b, full[2]));
                ink.push_back({coverage, contrast(seen, luminance(b.r, b.g, b.b))});
            }
        const std::string what = name + ": \"" + label->getString() + "\"";
        ASSERT_GT(strongest, 0) << what << " leaves no ink";
        std::vector<double> ratios;
        for (const Ink& i : ink)
            if (i.coverage >= strongest * 0.6) ratios.push_back(i.ratio);
        std::sort(ratios.begin(), ratios.end());
        const double fifth = ratios[ratios.size() / 5];
        Node* picture = pictureUnder(scene, label);
        EXPECT_GE(fifth, kMinimumContrast)
            << what << " in (" << int(colour.r) << ", " << int(colour.g) << ", " << int(colour.b) << ") reads badly on "
            << (picture ? picture->getImageFile() : "the screen") << " (contrast " << fifth << ")";
    }
}

Image* ScreenTextsTest::render(const std::vector<LabelTTF*>& labels, bool withTexts, const std::string& file) {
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

}  // namespace qtest
