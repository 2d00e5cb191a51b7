/*
 * Runs the settings dialog, which has a main page for sound, music, language and support and a
 * second page listing the languages. Both pages are built once on the same panel and switched by
 * visibility, and the buttons report to buttonPressed, which tells them apart by pointer. Choosing
 * another language opens a yes/no question; the answer comes back through the popup-disappeared
 * notification, and only a yes saves the language and reloads the main scene. Customer support is
 * handed to the SDK while a ServiceWait blocks the screen until the SDK reports the end of the
 * request.
 */
#include "Classes/Popup/SettingPopup.h"

#include "Classes/GameDirector.h"
#include "Classes/PlayerProfile.h"
#include "Classes/Popup/ConfirmPopup.h"
#include "Classes/Popup/PopupFactory.h"
#include "Classes/Popup/PopupLayout.h"
#include "Classes/ScreenPosition.h"
#include "Classes/Services/TessaraCaller.h"
#include "Classes/Services/TessaraNotifications.h"
#include "Classes/SoundManager.h"
#include "Classes/SpriteHelper.h"
#include "Localization/LocalizedString.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/String.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"
#include "extensions/TouchesMenu/TouchesMenu.h"

namespace {

// The status bar opens the settings by their name.
const bool registeredWithFactory = [] {
    // Runs as part of initialising the constant, so no other code has to call a registration
    // function. The factory receives a function and not a popup, so nothing is built until the
    // settings are asked for.
    PopupFactory::setMaker("SettingPopup", []() -> BasePopup* { return SettingPopup::create(); });
    return true;
}();

constexpr const char* kEventMethod = "tessara_reportTessaraAppEvent";
// In JNI notation this is a method taking two java.lang.String arguments and returning nothing.
// The lookup compares the whole signature, so it must change together with the Java method.
constexpr const char* kEventSignature = "(Ljava/lang/String;Ljava/lang/String;)V";
const qe::Color3B kWhite(255, 255, 255);
const qe::Color3B kRowTextColor(109, 0, 54);
const qe::Vec2 kCloseButtonPosition(230, 324);

// Returns the child, so a node can be created, placed and kept in one expression. The position is
// in the parent's coordinates.
qe::Node* addAt(qe::Node* child, const qe::Vec2& position, qe::Node* parent) {
    child->setPosition(position);
    parent->addChild(child);
    return child;
}

// A text of the player's language in the popups' bold font.
qe::LabelTTF* boldLabel(const std::string& key, const qe::Color3B& color) {
    return PopupLayout::createLabel(PopupLayout::text(key), 12, color);
}

// A picture carrying a localised text, as the buttons show it.
qe::Node* captioned(const char* image, const std::string& key, const qe::Vec2& textPosition, const qe::Color3B& color) {
    qe::Sprite* face = SpriteHelper::create(image);
    addAt(boldLabel(key, color), textPosition, face);
    return face;
}

// The button has no action yet; each page sets the target itself after creating it.
qe::MenuItemSprite* closeImagesButton() {
    return qe::MenuItemSprite::create(SpriteHelper::create("general/close_00.png"),
                                      SpriteHelper::create("general/close_01.png"));
}

// A switch: state 0 the blue "on" look, state 1 the red "off" look.
qe::MenuItemToggle* soundSwitch(SettingPopup* popup, bool on) {
    // The look needs no pressed face, because the toggle changes between two complete items.
    auto look = [](const char* image, const char* key) {
        return qe::MenuItemSprite::create(captioned(image, key, qe::Vec2(26, 10), kWhite), nullptr);
    };
    qe::MenuItemToggle* toggle = qe::MenuItemToggle::create(
        popup, &SettingPopup::buttonPressed,
        {look("general/button_blue.png", "on_text"), look("general/button_red.png", "off_text")});
    // The index has the opposite sense of a flag: 0 means on. buttonPressed reads it back with the
    // same rule, so the order of the two looks above must not change.
    toggle->setSelectedIndex(on ? 0 : 1);
    return toggle;
}

}  // namespace

// Built on the first call and then shared. The buttons stand in two columns, at x = 73 and x =
// 172, and the ninth language is alone in the left one. A language missing from this table gets no
// button.
const std::vector<SettingPopup::LanguageEntry>& SettingPopup::languageTable() {
    static const std::vector<LanguageEntry> table = {
        {LANGUAGE_TYPE_EN, qe::Vec2(73, 266)},      {LANGUAGE_TYPE_JA, qe::Vec2(172, 266)},
        {LANGUAGE_TYPE_ZH_HANT, qe::Vec2(73, 224)}, {LANGUAGE_TYPE_ZH_HANS, qe::Vec2(172, 224)},
        {LANGUAGE_TYPE_DE, qe::Vec2(73, 182)},      {LANGUAGE_TYPE_PT, qe::Vec2(172, 182)},
        {LANGUAGE_TYPE_ES, qe::Vec2(73, 139)},      {LANGUAGE_TYPE_IT, qe::Vec2(172, 139)},
        {LANGUAGE_TYPE_FR, qe::Vec2(73, 96)},
    };
    return table;
}

// Both notification centres know this object by its address, so it must leave them before it is
// gone; a later notification would otherwise reach a destroyed popup.
SettingPopup::~SettingPopup() {
    qe::NotificationCenter::getInstance()->removeAllObservers(this);
    TessaraCaller::removeAllObservers(this);
}

bool SettingPopup::init() {
    if (!BasePopup::init()) return false;
    setAnimationTypeShow(BASEPOPUP_ANIMATION_MOVE_IN_BOTTOM);
    setAnimationTypeHide(BASEPOPUP_ANIMATION_MOVE_OUT_BOTTOM);
    return true;
}

// The caption key is the language's type string followed by "_lang_name", and it is looked up in
// the player's present language. A highlighted button wears the pressed colour at rest as well,
// which is how the list marks the current language.
qe::MenuItemSprite* SettingPopup::getLanguageButton(int language, bool highlighted) {
    const std::string key = getLanguageTypeString(language) + "_lang_name";
    auto face = [&key](const qe::Color3B& color) {
        return captioned("setting/setting_laug.png", key, qe::Vec2(41, 12), color);
    };
    return qe::MenuItemSprite::create(face(highlighted ? PopupLayout::kPressedTextColor : kWhite),
                                      face(PopupLayout::kPressedTextColor), this, &SettingPopup::buttonPressed);
}

void SettingPopup::loadPopup() {
    // Read before the pages are built, because the main page shows this language on its button and
    // the language page highlights it.
    currentLanguage_ = PlayerProfile::shareInstance()->getLanguage();
    chosenLanguage_ = LANGUAGE_TYPE_EN;

    qe::Sprite* panel = SpriteHelper::create("setting/setting_popup.png");
    panel->setPosition(ScreenPosition::visibleCenter());
    addChild(panel, 0);
    // Both layers are children of the panel, so positions on either page are measured from the
    // same origin and the two close buttons can share one position.
    mainPage_ = qe::Layer::create();
    languagePage_ = qe::Layer::create();
    languagePage_->setVisible(false);
    panel->addChild(mainPage_);
    panel->addChild(languagePage_);
    addAt(SpriteHelper::create("setting/setting_title.png"), qe::Vec2(122, 312), panel);

    buildMainPage();
    buildLanguagePage();

    // Earlier registrations are dropped first, so loading the popup again does not make one
    // notification arrive twice.
    qe::NotificationCenter::getInstance()->removeAllObservers(this);
    qe::NotificationCenter::getInstance()->addObserver(this, &SettingPopup::popupDidDisappear, POPUP_DID_DISAPPEAR);
    TessaraCaller::removeAllObservers(this);
    TessaraCaller::addObserver(this, &SettingPopup::tessaraCallBack_takeoverDidRequestStart,
                               TESSARA_TAKEOVER_DID_REQUEST_START_NOTIFICATION);
    TessaraCaller::addObserver(this, &SettingPopup::tessaraCallBack_takeoverDidLoad,
                               TESSARA_TAKEOVER_DID_LOAD_NOTIFICATION);
    TessaraCaller::addObserver(this, &SettingPopup::tessaraCallBack_takeoverDidFail,
                               TESSARA_TAKEOVER_DID_FAIL_NOTIFICATION);
    TessaraCaller::addObserver(this, &SettingPopup::tessaraCallBack_takeoverDidDismiss,
                               TESSARA_TAKEOVER_DID_DISMISS_NOTIFICATION);
    TessaraCaller::addObserver(this, &SettingPopup::tessaraCallBack_takeoverDidRequestEnd,
                               TESSARA_TAKEOVER_DID_REQUEST_END_NOTIFICATION);
}

void SettingPopup::buildMainPage() {
    addAt(SpriteHelper::create("setting/sound_icon_on.png"), qe::Vec2(50, 243), mainPage_);
    addAt(boldLabel("sound_setting_text", kRowTextColor), qe::Vec2(98, 243), mainPage_);
    addAt(SpriteHelper::create("setting/music_icon_on.png"), qe::Vec2(52, 204), mainPage_);
    addAt(boldLabel("music_setting_text", kRowTextColor), qe::Vec2(97, 202), mainPage_);
    addAt(SpriteHelper::create("setting/language_icon.png"), qe::Vec2(49, 158), mainPage_);
    addAt(boldLabel("language_text", kRowTextColor), qe::Vec2(98, 158), mainPage_);

    SoundManager* sound = SoundManager::getInstance();
    // The stored settings are loaded before the switches are made, since each switch takes its
    // starting state from the flags read below.
    sound->loadFromDB();
    effectToggle_ = soundSwitch(this, sound->getIsEffectOn());
    effectToggle_->setPosition(qe::Vec2(166, 243));
    musicToggle_ = soundSwitch(this, sound->getIsMusicOn());
    musicToggle_->setPosition(qe::Vec2(166, 202));

    // This button opens the language page. It looks like the entries there but is a separate node
    // without a language tag, and buttonPressed recognises it by its pointer.
    languageButton_ = getLanguageButton(currentLanguage_, false);
    languageButton_->setPosition(qe::Vec2(180, 160));

    const qe::Vec2 supportText(76, 16);
    supportButton_ = qe::MenuItemSprite::create(
        captioned("setting/customer_support_button.png", "cs_text", supportText, kWhite),
        captioned("setting/customer_support_button.png", "cs_text", supportText, PopupLayout::kPressedTextColor), this,
        &SettingPopup::buttonPressed);
    supportButton_->setPosition(qe::Vec2(122, 99));

    qe::MenuItemSprite* close = closeImagesButton();
    close->setTarget(this, &SettingPopup::buttonPressed);
    close->setPosition(kCloseButtonPosition);
    closeButton_ = close;

    TouchesMenu* menu = TouchesMenu::create(closeButton_, effectToggle_, musicToggle_, languageButton_, supportButton_);
    menu->setPosition(qe::Vec2(0, 0));
    mainPage_->addChild(menu);
}

void SettingPopup::buildLanguagePage() {
    TouchesMenu* menu = TouchesMenu::node();
    menu->setPosition(qe::Vec2(0, 0));
    // Empties the list before it is filled, so no pointers to the buttons of an earlier build
    // remain in it.
    languageButtons_.clear();
    for (const LanguageEntry& entry : languageTable()) {
        qe::MenuItemSprite* button = getLanguageButton(entry.language, entry.language == currentLanguage_);
        // The tag carries the language from the button to languagePressed, and
        // getLanguagePageButton searches by it.
        button->setTag(entry.language);
        button->setPosition(entry.position);
        menu->addChild(button);
        languageButtons_.push_back(button);
    }
    qe::MenuItemSprite* back = closeImagesButton();
    back->setTarget(this, &SettingPopup::buttonPressed);
    back->setPosition(kCloseButtonPosition);
    backButton_ = back;
    menu->addChild(backButton_);
    languagePage_->addChild(menu);
}

// Returns null when no button was built for the language, including any call before the language
// page exists.
qe::MenuItem* SettingPopup::getLanguagePageButton(int language) const {
    for (qe::MenuItem* button : languageButtons_)
        if (button->getTag() == language) return button;
    return nullptr;
}

void SettingPopup::showPage(bool languagePage) {
    mainPage_->setVisible(!languagePage);
    languagePage_->setVisible(languagePage);
}

void SettingPopup::buttonPressed(qe::Ref* sender) {
    // The named buttons are compared one after another, and whatever is left is looked for among
    // the language buttons. A sender that matches nothing is ignored.
    if (sender == closeButton_) {
        hide();
    } else if (sender == languageButton_) {
        showPage(true);
    } else if (sender == backButton_) {
        showPage(false);
    } else if (sender == supportButton_) {
        openCustomerSupport();
    } else if (sender == effectToggle_) {
        // The toggle has already moved to its new state.
        SoundManager::getInstance()->setIsEffectOn(effectToggle_->getSelectedIndex() == 0);
    } else if (sender == musicToggle_) {
        SoundManager::getInstance()->setIsMusicOn(musicToggle_->getSelectedIndex() == 0);
    } else {
        for (qe::MenuItem* button : languageButtons_)
            if (sender == button) languagePressed(button->getTag());
    }
}

void SettingPopup::openCustomerSupport() {
    // The SDK shows its support page as a takeover and ends the request with a notification; a
    // missing SDK will never send it.
    if (supportWait_.isWaiting()) return;
    // With no such method there is nothing to wait for, so the player gets the failure message at
    // once instead of after the 30-second time-out.
    if (!TessaraCaller::hasSdkMethod(kEventMethod, kEventSignature)) {
        supportWait_.fail();
        return;
    }
    // The wait opens before the request is sent, so an end notification that arrives during the
    // call finds it open and can close it.
    supportWait_.begin();
    TessaraCaller::reportTessaraAppEvent("customersupport");
}

// Picking the current language just returns to the main page. Any other one is only remembered
// here, and nothing is saved until the question is answered.
void SettingPopup::languagePressed(int language) {
    if (language == currentLanguage_) {
        showPage(false);
    } else {
        chosenLanguage_ = language;
        ConfirmPopup* question = ConfirmPopup::createWithType(CONFIRM_POPUP_TYPE_YES_NO);
        if (question) {
            question->setTag(kRestartQuestionTag);
            question->setString(PopupLayout::text("restart_text"));
            // Remembered before the question is shown, so that popupDidDisappear can tell this
            // popup from the others that close.
            restartQuestion_ = question;
            ServiceWait::showOnTop(question);
        }
    }
    // The event is reported for every press, also for the current language and before the player
    // has confirmed the change.
    qe::Dictionary* params = qe::Dictionary::create();
    params->setObject(qe::String::create(getLanguageTypeString(language)), "lang");
    TessaraCaller::reportTessaraAppEvent("lang_setting", params);
}

// The notification comes for other popups as well. The cast gives null for a popup of another
// type, and the pointer and tag checks let through just the question opened by languagePressed.
void SettingPopup::popupDidDisappear(qe::Ref* object) {
    auto* question = dynamic_cast<ConfirmPopup*>(object);
    if (!question || question != restartQuestion_ || question->getTag() != kRestartQuestionTag) return;
    // Cleared before the answer is examined, so one question is handled once, whichever button
    // closed it. Any answer but yes leaves the profile untouched.
    restartQuestion_ = nullptr;
    if (question->getPressedTag() != ConfirmPopup::kYesTag) return;
    PlayerProfile* profile = PlayerProfile::shareInstance();
    // The order matters: the choice is stored and saved, then the new texts are loaded, and the
    // scene change comes last because the new scene reads both while it is built.
    profile->setLanguage(chosenLanguage_);
    profile->saveChanges();
    // Every screen built from now on reads its texts in the new language.
    Preload_LocalizedString(getLanguageTypeString(chosenLanguage_));
    GameDirector::getInstance()->goScene(SCENE_TYPE_MAIN_STREET, true);
}

// Starting, loading, failing and dismissing leave the wait as it is; it closes on the end of the
// request. If that never comes, the timer of the wait closes it.
void SettingPopup::tessaraCallBack_takeoverDidRequestStart(qe::Ref*) {}

void SettingPopup::tessaraCallBack_takeoverDidLoad(qe::Ref*) {}

void SettingPopup::tessaraCallBack_takeoverDidFail(qe::Ref*) {}

void SettingPopup::tessaraCallBack_takeoverDidDismiss(qe::Ref*) {}

// Harmless after a time-out, since ending a wait that is already closed finds no connecting popup
// to dismiss.
void SettingPopup::tessaraCallBack_takeoverDidRequestEnd(qe::Ref*) { supportWait_.end(); }

void SettingPopup::onExit() {
    // The wait is closed before the base class handles the exit, so its timer and connecting popup
    // do not stay behind when the settings leave the scene.
    supportWait_.end();
    BasePopup::onExit();
}
