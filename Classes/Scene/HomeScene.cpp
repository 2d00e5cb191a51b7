/*
 * Runs the player's home: a room with the girl, an optional boyfriend, a sliding menu, an editable
 * name and a closet laid over it all. Construction puts up the static parts first, then the
 * figures, then starts the menu slide and listens for notifications, through which the closet's
 * choices reach the girl. Whether the closet is open is read from its layer's visibility, and that
 * decides what the back button does, whether zooming works and whether the boyfriend is seen. A
 * tried-on outfit reaches the profile only when it is confirmed, and a typed name only when the
 * keyboard has gone.
 */
#include "Classes/Scene/HomeScene.h"

#include "Classes/ColorSprite/ColorSpace.h"
#include "Classes/ColorSprite/SkeletonExt.h"
#include "Classes/CustomNodes/CustomScrollView.h"
#include "Classes/FemaleAvatar.h"
#include "Classes/GameDirector.h"
#include "Classes/GameSettings.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/MaleAvatar.h"
#include "Classes/PlayerNotifications.h"
#include "Classes/PlayerProfile.h"
#include "Classes/Popup/BasePopup.h"
#include "Classes/Popup/EnergyRefillPopup.h"
#include "Classes/Popup/PopupFactory.h"
#include "Classes/Popup/PopupLayout.h"
#include "Classes/Scene/ClosetLayer.h"
#include "Classes/Scene/CoverScene.h"
#include "Classes/Scene/TownScreen.h"
#include "Classes/ScreenPosition.h"
#include "Classes/SoundManager.h"
#include "Classes/SpriteHelper.h"
#include "Classes/UI/ClosetNotifications.h"
#include "Classes/UI/SelectColor.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NotificationCenter.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/Utf8.h"
#include "extensions/JsonHelper/Boolean.h"
#include "extensions/LoadingScene/LoadingSceneHelper.h"
#include "extensions/TouchesMenu/TouchesMenu.h"

namespace {
const char* const kClickSound = "sound/sfx/generic_click.mp3";
const char* const kNameFont = "fonts/TrebuchetMS-Bold.ttf";
constexpr float kNameFontSize = 12;
const qe::Color3B kNameColour(150, 40, 90);
// The bar's room for the name around the field's middle, clear of its rounded ends and of the
// edit button over its right end: ten wide letters are drawn smaller to stay in it.
constexpr float kNameRoom = 80;

// The menu bar slides in from the left once the menu tab has slid out, and back.
const qe::Vec2 kMenuButtonShown(20, 46), kMenuButtonHidden(-20, 46);
// The bar is moved by a full 320 points, and everything on it is its child, so the buttons and the
// picture travel together.
const qe::Vec2 kMenuBarShown(0, 0), kMenuBarHidden(-320, 0);
constexpr float kSlideSeconds = 0.3f;
constexpr float kMenuButtonEaseRate = 0.1f, kMenuBarEaseRate = 0.4f;

// The menu bar's buttons. The boyfriend list button only shows when every screen is open; the
// bar then holds three buttons instead of two.
const qe::Vec2 kClosetButtonPosition(111, 43), kPhotoButtonPosition(204, 43);
// The three places are 77 points apart, at 80, 157 and 234; with two buttons the gap grows to 93.
const qe::Vec2 kClosetButtonOfThree(80, 43), kBfButtonOfThree(157, 43), kPhotoButtonOfThree(234, 43);

// Where the girl and the boyfriend stand, from the visible centre.
const qe::Vec2 kCloseOffset(50, 80);
// These offsets are subtracted from the centre, unlike kBfOffset, which is added. With a centre of
// (160, 240) she stands at (90, 226) beside him and at (110, 226) alone, while he stands at (230,
// 180).
const qe::Vec2 kFarOffsetBesideBf(70, 14), kFarOffsetAlone(50, 14);
constexpr float kCloseScale = 1.2f, kFarScale = 0.8f;
const qe::Vec2 kBfOffset(70, -60);
constexpr float kBfScale = 0.8f;

constexpr float kGiftScale = 0.8f;

// Only ASCII letters, digits and the underscore pass. Every byte of a longer UTF-8 character lies
// outside these ranges, so an accented letter is refused.
bool isNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// A menu item of two pictures, calling `action` on the home.
qe::MenuItem* button(HomeScene* home, const char* normal, const char* pressed, void (HomeScene::*action)(qe::Ref*)) {
    return qe::MenuItemSprite::create(SpriteHelper::create(normal), SpriteHelper::create(pressed), home, action);
}
}  // namespace

// If the home cannot be made, the loading scene is still returned, just without a home in it.
qe::Scene* HomeScene::scene() {
    LoadingSceneHelper* scene = LoadingSceneHelper::create();
    if (HomeScene* home = create()) scene->addChild(home);
    return scene;
}

// A home whose init fails is released at once, so the destructor must cope with members that were
// not built yet.
HomeScene* HomeScene::create() {
    auto* home = new HomeScene();
    if (!home->init()) {
        home->release();
        return nullptr;
    }
    home->autorelease();
    return home;
}

HomeScene::~HomeScene() {
    // Observers and the field's delegate are taken off first, so neither a notification nor the
    // field can call into a home that is gone.
    qe::NotificationCenter::getInstance()->removeAllObservers(this);
    if (nameField_) nameField_->setDelegate(nullptr);
    qe::releaseAndNull(avatar_);
    qe::releaseAndNull(bfAvatar_);
}

// The order matters. setupBf places buttons made by buildMenuBar and buildNameBarAndButtons, asks
// whether the closet is open, and moves the girl, so all of these have to exist before it runs.
bool HomeScene::init() {
    if (!qe::Layer::init()) return false;
    buildRoom();
    buildMenuBar();
    buildNameBarAndButtons();
    TownScreen::addTopStatusBar(this, 4);

    // The closet is built once and then only shown or hidden. Without it the home still opens, and
    // the closet button does nothing.
    closetLayer_ = ClosetLayer::createWithClosetMode(CLOSET_MODE_INVENTORY, 0);
    if (closetLayer_) {
        closetLayer_->setVisible(false);
        addChild(closetLayer_, 3, kInvalidTag);
    }

    buildAvatar();
    setupBf();
    // The tab is built in view and the bar out of view, so this acts as a first tap that slides
    // the bar in when the home opens.
    menuPressed(nullptr);
    observeNotifications();
    return true;
}

void HomeScene::buildRoom() {
    const qe::Size window = qe::Director::getInstance()->getWinSize();
    qe::Sprite* background = SpriteHelper::create("scene_bg/home_bg.png");
    // With the corner as anchor, the picture starts at the container's origin, which the offset
    // worked out below relies on.
    background->setAnchorPoint(qe::Vec2(0, 0));
    background->setPosition(qe::Vec2(0, 0));
    qe::Layer* container = qe::Layer::create();
    container->setAnchorPoint(qe::Vec2(0, 0));
    container->addChild(background);

    roomView_ = CustomScrollView::create(window, container);
    roomView_->setContentSize(background->getContentSize());
    roomView_->setClippingToBounds(false);
    roomView_->setBounceDirection(0, 0.2f);
    // The player cannot drag the room; it stays at the offset set here.
    roomView_->setTouchEnabled(false);
    roomView_->setDelegate(this);
    // The room is wider and taller than the screen and shown centred, as every other screen's
    // background is: the rug the girl stands on then lies under her soles whatever the height.
    const qe::Size visible = qe::Director::getInstance()->getVisibleSize();
    const qe::Size room = background->getContentSize();
    // Half of the surplus is pushed off each side: a room 480 wide in a visible width of 320 gets
    // an x offset of -80.
    roomView_->setContentOffset(qe::Vec2(-(room.width - visible.width) / 2, -(room.height - visible.height) / 2),
                                false);
    addChild(roomView_, 0, kInvalidTag);
}

void HomeScene::buildMenuBar() {
    qe::MenuItem* tab = button(this, "home/menu.png", "home/menu.png", &HomeScene::menuPressed);
    menuButton_ = TouchesMenu::createWithItem(tab);
    // The item stays at its menu's origin because the slide moves the menu, not the item.
    tab->setPosition(qe::Vec2(0, 0));
    menuButton_->setPosition(kMenuButtonShown);
    addChild(menuButton_, 2, kInvalidTag);

    menuBar_ = qe::Layer::create();
    menuBar_->setPosition(kMenuBarHidden);
    qe::Sprite* bar = SpriteHelper::create("home/menu_bar.png");
    bar->setPosition(qe::Vec2(142, 29));
    menuBar_->addChild(bar);

    // The closet, boyfriend and photo buttons get no position here; setupBf gives them one,
    // depending on whether the boyfriend list can be reached.
    closetButton_ = button(this, "home/closet_00.png", "home/closet_01.png", &HomeScene::closetPressed);
    bfButton_ = button(this, "home/bf_00.png", "home/bf_01.png", &HomeScene::bfPressed);
    photoButton_ = button(this, "home/photo_00.png", "home/photo_01.png", &HomeScene::cameraPressed);
    qe::MenuItem* hide = button(this, "home/hide_menu.png", "home/hide_menu.png", &HomeScene::hideMenuPressed);
    hide->setPosition(qe::Vec2(303, 29));
    menuBarMenu_ = TouchesMenu::create(closetButton_, bfButton_, photoButton_, hide);
    menuBarMenu_->setPosition(qe::Vec2(0, 0));
    menuBar_->addChild(menuBarMenu_);
    addChild(menuBar_, 2, kInvalidTag);
}

void HomeScene::buildNameBarAndButtons() {
    // Heights are measured down from the visible top, so the name bar and its buttons keep to the
    // upper edge on taller and shorter screens.
    const float top = ScreenPosition::visibleTopLeft().y;
    qe::Sprite* nameBar = SpriteHelper::create("home/name_bar.png");
    nameBar->setPosition(qe::Vec2(251, top - 42));
    addChild(nameBar, 2, kInvalidTag);

    nameField_ = qe::TextFieldTTF::textFieldWithPlaceHolder("", kNameFont, kNameFontSize);
    nameField_->setDelegate(this);
    nameField_->setColor(kNameColour);
    showName(PlayerProfile::shareInstance()->getPlayerName());
    // Centred at 242 with a room of 80, the name covers at most 202 to 282, short of the edit
    // button centred at 308.
    nameField_->setPosition(qe::Vec2(242, top - 44));
    addChild(nameField_, 2, kInvalidTag);

    editButton_ = button(this, "home/edit_00.png", "home/edit_01.png", &HomeScene::nameChangePressed);
    editButton_->setPosition(qe::Vec2(308, top - 44));
    giftButton_ = button(this, "home/gift_00.png", "home/gift_01.png", &HomeScene::giftPressed);
    giftButton_->setScale(kGiftScale);
    giftButton_->setPosition(qe::Vec2(294, top - 81));
    TouchesMenu* menu = TouchesMenu::create(editButton_, giftButton_);
    menu->setPosition(qe::Vec2(0, 0));
    addChild(menu, 2, kInvalidTag);

    qe::MenuItem* back = button(this, "general/back_00.png", "general/back_01.png", &HomeScene::exitPressed);
    back->setPosition(ScreenPosition::visibleTopLeft() + qe::Vec2(19, -90));
    TouchesMenu* backMenu = TouchesMenu::createWithItem(back);
    backMenu->setPosition(qe::Vec2(0, 0));
    addChild(backMenu, 2, kInvalidTag);
}

// The home keeps its own reference to the girl until the destructor. She may be null, which is why
// the methods that move or recolour her check first.
void HomeScene::buildAvatar() {
    // Placed by setAvatarFar once the boyfriend (who decides how far right she stands) is known.
    qe::assignRetained(avatar_, TownScreen::addEquippedAvatar(this, ScreenPosition::visibleCenter(), kFarScale, 1));
}

// The zoom and confirm handlers do nothing while the closet is closed. The destructor removes all
// of these registrations together, so one added here needs no removal of its own.
void HomeScene::observeNotifications() {
    qe::NotificationCenter* centre = qe::NotificationCenter::getInstance();
    centre->addObserver(this, &HomeScene::avatarItemSelected, CLOSET_AVATAR_ITEM_SELECTED_NOTIFICATION);
    centre->addObserver(this, &HomeScene::categoryDressOff, CLOSET_CATEGORY_DRESS_OFF_NOTIFICATION);
    centre->addObserver(this, &HomeScene::colorSelected, CLOSET_SELECT_COLOR_NOTIFICATION);
    centre->addObserver(this, &HomeScene::closetConfirmPressed, CLOSET_LAYER_CONFIRM_PRESSED_NOTIFICATION);
    centre->addObserver(this, &HomeScene::closetZoomPressed, CLOSET_LAYER_ZOOM_PRESSED_NOTIFICATION);
    centre->addObserver(this, &HomeScene::categoryZoomIn, CLOSET_CATEGORY_SHOULD_ZOOM_IN_NOTIFICATION);
    centre->addObserver(this, &HomeScene::categoryZoomOut, CLOSET_CATEGORY_SHOULD_ZOOM_OUT_NOTIFICATION);
    centre->addObserver(this, &HomeScene::invitedBf, BFLISTCELL_INVITE_NOTIFICATION);
}

void HomeScene::onEnterTransitionDidFinish() {
    qe::Layer::onEnterTransitionDidFinish();
    GameDirector::getInstance()->sceneReportOnEnterTransitEnd();
}

// --- The menu bar

void HomeScene::setMenusEnabled(bool enabled) {
    // Both menus are turned off for the whole change, so a second tap cannot start a slide on top
    // of a running one. Afterwards only the menu that ended up in view is turned on again.
    menuButton_->setEnabled(enabled);
    menuBarMenu_->setEnabled(enabled);
}

// First of two slides: the tab goes out, menuButtonHideEnd then brings the bar in, and
// menuBarShowEnd turns the bar's buttons on, about 0.6 seconds after the tap. The sender is not
// used, so init can pass null.
void HomeScene::menuPressed(qe::Ref*) {
    setMenusEnabled(false);
    menuButton_->runAction(qe::Sequence::create(
        qe::EaseOut::create(qe::MoveTo::create(kSlideSeconds, kMenuButtonHidden), kMenuButtonEaseRate),
        qe::CallFunc::create(this, &HomeScene::menuButtonHideEnd)));
}

void HomeScene::menuButtonHideEnd() {
    menuBar_->runAction(
        qe::Sequence::create(qe::EaseOut::create(qe::MoveTo::create(kSlideSeconds, kMenuBarShown), kMenuBarEaseRate),
                             qe::CallFunc::create(this, &HomeScene::menuBarShowEnd)));
}

// The tab's menu stays off here, since the tab is slid out until the bar is hidden again.
void HomeScene::menuBarShowEnd() { menuBarMenu_->setEnabled(true); }

// The same change backwards: the bar leaves first, then the tab returns, and only then does the
// tab take touches.
void HomeScene::hideMenuPressed(qe::Ref*) {
    setMenusEnabled(false);
    menuBar_->runAction(
        qe::Sequence::create(qe::EaseOut::create(qe::MoveTo::create(kSlideSeconds, kMenuBarHidden), kMenuBarEaseRate),
                             qe::CallFunc::create(this, &HomeScene::menuBarHideEnd)));
}

void HomeScene::menuBarHideEnd() {
    menuButton_->runAction(qe::Sequence::create(
        qe::EaseOut::create(qe::MoveTo::create(kSlideSeconds, kMenuButtonShown), kMenuButtonEaseRate),
        qe::CallFunc::create(this, &HomeScene::menuButtonShowEnd)));
}

void HomeScene::menuButtonShowEnd() { menuButton_->setEnabled(true); }

// --- The girl and the boyfriend

void HomeScene::setAvatarClose() {
    if (!avatar_) return;
    // For a centre of (160, 240) this gives (110, 160). She is lowered as she grows from 0.8 to
    // 1.2.
    avatar_->getSkeleton()->setPosition(ScreenPosition::visibleCenter() - kCloseOffset);
    avatar_->getSkeleton()->setScale(kCloseScale);
}

void HomeScene::setAvatarFar() {
    if (!avatar_) return;
    // The choice depends on bfAvatar_, so this has to run again whenever the boyfriend comes, goes
    // or changes; setupBf does so at its end unless the closet is open.
    avatar_->getSkeleton()->setPosition(ScreenPosition::visibleCenter() -
                                        (bfAvatar_ ? kFarOffsetBesideBf : kFarOffsetAlone));
    avatar_->getSkeleton()->setScale(kFarScale);
}

// Builds the boyfriend from the profile's current id and can be run again at any time. It serves
// both the first construction and an invitation, so it clears the previous figure before making
// the next.
void HomeScene::setupBf() {
    if (bfAvatar_) {
        // His skeleton is a child of this layer, so it is taken out while the avatar can still be
        // asked for it.
        if (bfAvatar_->getSkeleton()) bfAvatar_->getSkeleton()->removeFromParentAndCleanup(true);
        qe::releaseAndNull(bfAvatar_);
    }
    const int bfID = PlayerProfile::shareInstance()->getCurrentBFID();
    // An id of -1 means there is no boyfriend: no figure is made and the gift button is hidden
    // below.
    if (bfID != -1) {
        MaleAvatar* bf = MaleAvatar::create(bfID);
        if (SkeletonExt* skeleton = bf->getSkeleton()) {
            // He is kept only when he has a skeleton. The closet methods rely on this and use his
            // skeleton without checking it.
            qe::assignRetained(bfAvatar_, bf);
            skeleton->setPosition(ScreenPosition::visibleCenter() + kBfOffset);
            skeleton->setScale(kBfScale);
            // If he is set up while the closet is open he starts hidden, and closeCloset shows
            // him.
            skeleton->setVisible(!isClosetOpen());
            addChild(skeleton, 1, kInvalidTag);
            bf->loopIdleAnimation();
        }
        // Done once the new figure is in the layer, so that its pictures are in use while those
        // left over from a former boyfriend can be dropped.
        qe::TextureCache::getInstance().removeUnusedTextures();
    }
    giftButton_->setVisible(bfID != -1);

    // Without the list, two buttons are spread over the bar. The hidden button still gets its
    // place, which has no visible effect.
    const bool bfListReachable = GameSettings::areAllScreensEnabled();
    bfButton_->setVisible(bfListReachable);
    closetButton_->setPosition(bfListReachable ? kClosetButtonOfThree : kClosetButtonPosition);
    bfButton_->setPosition(kBfButtonOfThree);
    photoButton_->setPosition(bfListReachable ? kPhotoButtonOfThree : kPhotoButtonPosition);
    // She stands beside him, or a little more to the middle without him.
    if (!isClosetOpen()) setAvatarFar();
}

void HomeScene::invitedBf(qe::Ref*) { setupBf(); }

// --- Buttons

namespace {
// Opens a popup made by the screen that owns it. The factory reports a name nobody registered,
// once, and answers null: nothing more happens then.
void showPopupNamed(const char* className) {
    if (BasePopup* popup = PopupFactory::create(className)) popup->show();
}
}  // namespace

void HomeScene::bfPressed(qe::Ref*) {
    SoundManager::getInstance()->playEffect(kClickSound, false);
    showPopupNamed("BfListPopop");
}

void HomeScene::giftPressed(qe::Ref*) {
    SoundManager::getInstance()->playEffect(kClickSound, false);
    showPopupNamed("BfGiftPopup");
}

void HomeScene::cameraPressed(qe::Ref*) {
    SoundManager::getInstance()->playEffect(kClickSound, false);
    // Typing is ended while the home and its field still exist, before the scene is replaced. If
    // no cover scene could be made, the player simply stays here.
    nameField_->detachWithIME();
    if (qe::Scene* cover = CoverScene::scene()) qe::Director::getInstance()->replaceScene(cover);
}

void HomeScene::nameChangePressed(qe::Ref*) { nameField_->attachWithIME(); }

void HomeScene::exitPressed(qe::Ref*) {
    // Back has two meanings. In the closet it cancels: the closet closes and the girl is dressed
    // in the equipped items again, which drops whatever was tried on. Otherwise it leaves for the
    // main street.
    if (isClosetOpen()) {
        closeCloset();
        TownScreen::dressInEquippedItems(avatar_);
        return;
    }
    nameField_->detachWithIME();
    GameDirector::getInstance()->goScene(SCENE_TYPE_MAIN_STREET, true);
}

// --- The closet

bool HomeScene::isClosetOpen() const { return closetLayer_ && closetLayer_->isVisible(); }

// Everything hidden or disabled here is restored in closeCloset, so the two must be changed
// together. The girl keeps her far position until a zoom notification arrives.
void HomeScene::closetPressed(qe::Ref*) {
    if (!closetLayer_) return;
    SoundManager::getInstance()->playEffect(kClickSound, false);
    nameField_->detachWithIME();
    closetLayer_->setVisible(true);
    menuBar_->setVisible(false);
    editButton_->setEnabled(false);
    giftButton_->setEnabled(false);
    if (bfAvatar_) bfAvatar_->getSkeleton()->setVisible(false);
}

// Callers must have checked isClosetOpen, which also proves that the closet layer exists. The girl
// goes back to the far position in case she was zoomed in.
void HomeScene::closeCloset() {
    menuBar_->setVisible(true);
    closetLayer_->setVisible(false);
    editButton_->setEnabled(true);
    giftButton_->setEnabled(true);
    if (bfAvatar_) bfAvatar_->getSkeleton()->setVisible(true);
    setAvatarFar();
}

void HomeScene::closetConfirmPressed(qe::Ref*) {
    if (!isClosetOpen() || !avatar_) return;
    PlayerProfile* profile = PlayerProfile::shareInstance();
    // Confirming costs one energy. With none left the refill popup is offered and the closet stays
    // open, the tried-on outfit still on the girl.
    if (profile->getEnergy() < 1) {
        if (EnergyRefillPopup* refill = EnergyRefillPopup::create()) refill->show();
        return;
    }
    // The energy and the outfit change together and are saved in one write, so no moment leaves
    // the point paid and the outfit not kept.
    profile->setEnergy(profile->getEnergy() - 1);
    // The profile's own array is emptied and refilled in place, which is why nothing is handed
    // back to the profile before saving.
    qe::Array* equipped = profile->getEquipAvatarItems();
    equipped->removeAllObjects();
    for (const qe::Dictionary::Element& element : *avatar_->getAvatarItemDict()) {
        // The profile receives copies, not the objects the girl is wearing. An entry that is not
        // an AvatarItem, or that fails to copy, is left out.
        auto* worn = qe::as<AvatarItem>(element.object);
        AvatarItem* copy = worn ? AvatarItem::create() : nullptr;
        if (copy && copy->initWithItem(worn)) equipped->addObject(copy);
    }
    profile->saveChanges();
    // Posted after the save, so whoever listens reads the energy already reduced.
    qe::NotificationCenter::getInstance()->postNotification(PLAYER_STATUS_UPDATE_NOTIFICATION, profile);
    closeCloset();
}

void HomeScene::avatarItemSelected(qe::Ref* object) { TownScreen::tryOn(avatar_, object); }

void HomeScene::categoryDressOff(qe::Ref* object) { TownScreen::takeOff(avatar_, object); }

void HomeScene::colorSelected(qe::Ref* object) {
    // An object of another type is ignored. The selection names a category, and the colour is
    // converted before it goes to the girl's item in that category.
    auto* selection = qe::as<SelectColor>(object);
    if (selection && avatar_)
        avatar_->modifyItemColor(selection->getCategoryID(), int444ToColor3B(selection->getSelectedColor()));
}

void HomeScene::closetZoomPressed(qe::Ref* object) {
    // The notification carries the wanted state, true for close and false for far, so a repeated
    // one changes nothing.
    auto* zoomed = qe::as<Boolean>(object);
    if (!zoomed || !isClosetOpen()) return;
    if (zoomed->getBoolean())
        setAvatarClose();
    else
        setAvatarFar();
}

void HomeScene::categoryZoomIn(qe::Ref*) {
    if (isClosetOpen()) setAvatarClose();
}

void HomeScene::categoryZoomOut(qe::Ref*) {
    if (isClosetOpen()) setAvatarFar();
}

// --- The name

bool HomeScene::acceptsNameInsertion(size_t currentLength, const std::string& text) {
    // A line break is accepted even when the name is full, but nameAfterInsertion never adds it to
    // the name.
    if (text == "\n") return true;
    // The length is counted in characters, not bytes; nameAfterInsertion measures it that way
    // before asking.
    if (currentLength >= kMaxNameLength) return false;
    return !text.empty() && isNameCharacter(text[0]);
}

// Every change of the shown name goes through here. The fitting must follow the new text, because
// it depends on how wide that text is.
void HomeScene::showName(const std::string& name) {
    nameField_->setString(name);
    PopupLayout::fitToWidth(nameField_, kNameRoom);
}

bool HomeScene::onTextFieldAttachWithIME(qe::TextFieldTTF* field) {
    // Editing starts from an empty field. The old name is still in the profile, and
    // onKeyboardDidHide puts it back if nothing is typed.
    if (field == nameField_) showName("");
    return false;
}

// Nothing is saved at this point; that waits until the keyboard has gone.
bool HomeScene::onTextFieldDetachWithIME(qe::TextFieldTTF*) { return false; }

std::string HomeScene::nameAfterInsertion(const std::string& current, const std::string& inserted) {
    const size_t length = qe::utf8::length(current);
    // Past this check the length is below the limit, so the subtraction for the room cannot wrap
    // around and at least one character fits.
    if (inserted == "\n" || !acceptsNameInsertion(length, inserted)) return current;
    // A run of characters at once (a paste, an input method) is judged by its first character but
    // still cannot make the name longer than allowed: only the characters that fit go in. A
    // character takes at most four bytes, so the cut first bounds the work on a long paste.
    const size_t room = kMaxNameLength - length;
    // With a limit of 10, pasting "flower" after "Anna99" leaves room for 4: the cut at 16 bytes
    // keeps the whole word, and the loop drops two letters, giving "Anna99flow". The cut may split
    // a character at its end, but enough whole ones stand before it.
    std::string fitting = inserted.substr(0, room * 4);
    while (qe::utf8::length(fitting) > room) fitting = qe::utf8::dropLast(fitting);
    return current + fitting;
}

// The home types into the field itself, so the name is fitted to its bar after every change.
bool HomeScene::onTextFieldInsertText(qe::TextFieldTTF* field, const char* text, int length) {
    const std::string inserted(text, static_cast<size_t>(length));
    // A line break, or text for another field, is not handled here and is left to the field
    // itself.
    if (inserted == "\n" || field != nameField_) return false;
    const std::string next = nameAfterInsertion(field->getString(), inserted);
    if (next != field->getString()) showName(next);
    // True is answered for refused text as well; otherwise the field would insert the very
    // characters that were just turned down.
    return true;
}

bool HomeScene::onTextFieldDeleteBackward(qe::TextFieldTTF* field, const char*, int) {
    if (field != nameField_) return false;
    // A whole character is removed, not one byte, and the shorter name is fitted again, so it can
    // grow back towards its full size.
    showName(qe::utf8::dropLast(field->getString()));
    return true;
}

// This is where an edit is settled. An empty field gets the stored name back, an unchanged name
// costs no write of the profile, and any other text becomes the player's name and is saved at
// once.
void HomeScene::onKeyboardDidHide(qe::TextFieldTTF* field) {
    if (field != nameField_) return;
    PlayerProfile* profile = PlayerProfile::shareInstance();
    if (field->getString().empty()) {
        showName(profile->getPlayerName());
        return;
    }
    if (field->getString() == profile->getPlayerName()) return;
    profile->setPlayerName(field->getString());
    profile->saveChanges();
}
