/*
 * Shows a choice of club floors and sends the player into the one chosen. The floor, enter and
 * back buttons share one callback that tells them apart by tag; a floor's tag is its number, so it
 * becomes selectedFloor_ directly. Picking a floor swaps the preview picture and then brings the
 * lock display into line with it. Entering tests the level again, hands the floor number to
 * GameDirector and asks for the club scene. The level needed comes from the tier that ClubScene
 * looks up.
 */
#include "Classes/Scene/ClubFloorScene.h"

#include <algorithm>

#include "Classes/Database/DBBfTier.h"
#include "Classes/GameDirector.h"
#include "Classes/PlayerProfile.h"
#include "Classes/Scene/ClubScene.h"
#include "Classes/ScreenPosition.h"
#include "Classes/SpriteHelper.h"
#include "Localization/LocalizedString.h"
#include "engine/base/String.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItemSprite.h"
#include "extensions/LoadingScene/LoadingSceneHelper.h"
#include "extensions/TouchesMenu/TouchesMenu.h"

namespace {
const char* const kFont = "fonts/Hagane.ttf";
const qe::Vec2 kPreviewPosition(122, 226);
const qe::Vec2 kEnterPosition(122, 89);
// Indexed by floor number minus 1, in the coordinates of the background picture that the menu sits
// on.
const qe::Vec2 kFloorPositions[ClubFloorScene::kFloorCount] = {{272, 85}, {272, 159}, {272, 237}, {272, 318}};
const qe::Vec2 kFloorLabelPosition(28, 15);
const qe::Color3B kLockedTint(40, 40, 40);
const qe::Color3B kPlain(255, 255, 255);
// Floor buttons carry the tags 1 to 4, so the back and enter tags must stay outside that range.
constexpr int kBackTag = 100;
constexpr int kEnterTag = 0;
constexpr float kComingSoonWidth = 42;
// Inside the floor button's 56 points, clear of its rounded left end and of the small lock at its
// right end, which would otherwise lie under the words.
constexpr float kFloorButtonTextWidth = 42;
const qe::Vec2 kComingSoonPosition(24, 15);
const qe::Vec2 kFloorLockPosition(49, 15);
constexpr float kFloorLockScale = 0.6f;

// "Coming soon" in the player's language on its 42 points: words go on lines of their own, and a
// word longer than that is made smaller rather than cut in two.
qe::LabelTTF* comingSoonLabel() {
    const std::string text = LocalizedString("club_coming_soon_text");
    qe::LabelTTF* label = qe::LabelTTF::create(text, kFont, 8);
    if (label->getContentSize().width <= kComingSoonWidth) return label;
    float widestWord = 0;
    size_t start = 0;
    // Walks the words between spaces. "Coming soon" has 11 characters: the first word ends at 6,
    // the second runs from 7 to 11, and start then becomes 12, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        // Two spaces in a row, or one at the end, give an empty word, which is skipped.
        if (end > start)
            widestWord = std::max(
                widestWord, qe::LabelTTF::create(text.substr(start, end - start), kFont, 8)->getContentSize().width);
        start = end + 1;
    }
    // The box grows to the widest word when that is over 42 points, so no word is wider than its
    // line.
    label->setDimensions(qe::Size(std::max(kComingSoonWidth, widestWord), 0));
    label->setHorizontalAlignment(qe::TextHAlignment::CENTER);
    // A word 60 points wide gets a scale of 42 / 60 = 0.7 and is drawn 42 points wide.
    if (widestWord > kFloorButtonTextWidth) label->setScale(kFloorButtonTextWidth / widestWord);
    return label;
}
}  // namespace

qe::Scene* ClubFloorScene::scene() {
    LoadingSceneHelper* scene = LoadingSceneHelper::create();
    if (ClubFloorScene* chooser = create()) scene->addChild(chooser);
    return scene;
}

ClubFloorScene* ClubFloorScene::create() {
    auto* chooser = new ClubFloorScene();
    if (!chooser->init()) {
        chooser->release();
        return nullptr;
    }
    chooser->autorelease();
    return chooser;
}

bool ClubFloorScene::canEnterFloor(int floor) {
    // The range is tested first, so a floor still to come is refused without a look at the
    // catalogue.
    if (floor < 1 || floor > kLastOpenFloor) return false;
    DBBfTier* tier = ClubScene::tierForFloor(floor);
    // Without a tier there is no level to compare, so entry is refused. Reaching the level exactly
    // is enough.
    return tier && PlayerProfile::shareInstance()->getLevel() >= tier->getRequireLevel();
}

bool ClubFloorScene::init() {
    if (!qe::Layer::init()) return false;
    qe::Sprite* background = SpriteHelper::create("scene_bg/club_floor_bg.png");
    background->setPosition(ScreenPosition::visibleCenter());
    addChild(background);

    qe::Sprite* frame = SpriteHelper::create("club/bf_club_bg.png");
    frame->setPosition(kPreviewPosition);
    background->addChild(frame);
    // Must be set before showPreview(), which adds its sprite to background_.
    background_ = background;
    showPreview("club/bf_f1.png");

    // Builds a new sprite on each call, because the normal and the pressed face need a node of
    // their own.
    auto enterFace = [] {
        qe::Sprite* face = SpriteHelper::create("club/ui_enter.png");
        qe::LabelTTF* label = qe::LabelTTF::create(LocalizedString("enter_text"), kFont, 14);
        label->setPosition(qe::Vec2(52, 18));
        face->addChild(label);
        return face;
    };
    enterButton_ = qe::MenuItemSprite::create(enterFace(), enterFace(), this, &ClubFloorScene::buttonCallBack);
    enterButton_->setTag(kEnterTag);
    enterButton_->setPosition(kEnterPosition);

    TouchesMenu* menu = TouchesMenu::node();
    menu->setPosition(qe::Vec2(0, 0));
    for (int floor = 1; floor <= kFloorCount; ++floor) addFloorButton(menu, floor);
    menu->addChild(enterButton_);
    background->addChild(menu);

    lockIcon_ = SpriteHelper::create("general/icon_lock01.png");
    lockIcon_->setPosition(qe::Vec2(213, 121));
    lockIcon_->setVisible(false);
    background->addChild(lockIcon_);
    levelLabel_ = qe::LabelTTF::create("", kFont, 9);
    levelLabel_->setPosition(qe::Vec2(174, 129));
    levelLabel_->setVisible(false);
    background->addChild(levelLabel_);

    // The chooser is a screen of its own: without a way back the player would be kept in the
    // club until a floor opens.
    backButton_ =
        qe::MenuItemSprite::create(SpriteHelper::create("general/back_00.png"),
                                   SpriteHelper::create("general/back_01.png"), this, &ClubFloorScene::buttonCallBack);
    backButton_->setTag(kBackTag);
    backButton_->setPosition(ScreenPosition::visibleTopLeft() + qe::Vec2(19, -90));
    TouchesMenu* backMenu = TouchesMenu::createWithItem(backButton_);
    backMenu->setPosition(qe::Vec2(0, 0));
    // The back menu hangs on the layer and not on the background, because its button is placed in
    // screen coordinates.
    addChild(backMenu, 2, kInvalidTag);

    // Comes last because it touches the preview, the lock icon and the level label created above.
    // It sets the display for floor 1, the initial choice.
    checkLevelLock();
    return true;
}

// Replaces the sprite instead of changing its image, so a dark tint from the former floor goes
// away with it. For an open floor checkLevelLock() has to run afterwards to tint the new sprite.
void ClubFloorScene::showPreview(const std::string& image) {
    if (preview_) background_->removeChild(preview_, true);
    preview_ = SpriteHelper::create(image);
    preview_->setPosition(kPreviewPosition);
    background_->addChild(preview_);
}

void ClubFloorScene::addFloorButton(qe::Menu* menu, int floor) {
    const bool open = floor <= kLastOpenFloor;
    auto face = [open, floor] {
        qe::Sprite* image = SpriteHelper::create(open ? "club/floor_bg_on.png" : "club/floor_bg_off.png");
        qe::LabelTTF* label =
            open ? qe::LabelTTF::create(qe::stringWithFormat("%d", floor), kFont, 13) : comingSoonLabel();
        if (!open) {
            qe::Sprite* lock = SpriteHelper::create("club/floor_lock.png");
            lock->setScale(kFloorLockScale);
            lock->setPosition(kFloorLockPosition);
            image->addChild(lock);
        }
        label->setPosition(open ? kFloorLabelPosition : kComingSoonPosition);
        image->addChild(label);
        return image;
    };
    qe::MenuItemSprite* button = qe::MenuItemSprite::create(face(), face(), this, &ClubFloorScene::buttonCallBack);
    button->setTag(floor);
    // Floors count from 1 and arrays from 0: floor 3 is placed at entry 2, (272, 237), and kept in
    // floorButtons_[2].
    button->setPosition(kFloorPositions[floor - 1]);
    menu->addChild(button);
    floorButtons_[floor - 1] = button;
}

qe::MenuItem* ClubFloorScene::getFloorButton(int floor) const {
    return floor >= 1 && floor <= kFloorCount ? floorButtons_[floor - 1] : nullptr;
}

void ClubFloorScene::onEnterTransitionDidFinish() {
    qe::Layer::onEnterTransitionDidFinish();
    GameDirector::getInstance()->sceneReportOnEnterTransitEnd();
}

void ClubFloorScene::checkLevelLock() {
    // The level is compared at each call. With level 5 required and a player at level 3, the
    // preview darkens and the label reads "LV: 5"; a floor without a tier is shown plain.
    DBBfTier* tier = ClubScene::tierForFloor(selectedFloor_);
    const int required = tier ? tier->getRequireLevel() : 0;
    const bool locked = tier && PlayerProfile::shareInstance()->getLevel() < required;
    preview_->setColor(locked ? kLockedTint : kPlain);
    lockIcon_->setVisible(locked);
    levelLabel_->setVisible(locked);
    levelLabel_->setString(locked ? qe::stringWithFormat("LV: %d", required) : std::string());
}

void ClubFloorScene::buttonCallBack(qe::Ref* sender) {
    auto* item = dynamic_cast<qe::MenuItem*>(sender);
    if (!item) return;
    const int tag = item->getTag();
    if (tag == kBackTag) {
        GameDirector::getInstance()->goScene(SCENE_TYPE_MAIN_STREET, true);
        return;
    }
    if (tag == kEnterTag) {
        // The selection may be a locked floor or one still to come; the press then does nothing.
        if (!canEnterFloor(selectedFloor_)) return;
        // The floor number is handed over before the scene change is asked for, so it is already
        // in place when the change begins.
        GameDirector::getInstance()->setClubFloorID(selectedFloor_);
        GameDirector::getInstance()->goScene(SCENE_TYPE_CLUB, true);
        return;
    }
    // Keeps selectedFloor_ within 1 to kFloorCount, whatever tag arrives.
    if (tag < 1 || tag > kFloorCount) return;
    selectedFloor_ = tag;
    if (tag <= kLastOpenFloor) {
        showPreview(qe::stringWithFormat("club/bf_f%d.png", tag));
        checkLevelLock();
        return;
    }
    // A floor still to come skips checkLevelLock(), so the lock and level left from the floor
    // chosen before are hidden here.
    showPreview("club/coming_tier.png");
    lockIcon_->setVisible(false);
    levelLabel_->setVisible(false);
}
