#pragma once
#include <vector>

#include "Classes/Popup/BasePopup.h"
#include "Classes/Popup/ServiceWait.h"

namespace qe {
class Layer;
class MenuItem;
class MenuItemSprite;
class MenuItemToggle;
}  // namespace qe
class ConfirmPopup;

// The settings: sound effect and music switches, customer support (a page the SDK shows as a
// takeover) and a second page with the languages. Choosing another language asks first; on "yes"
// the profile keeps it and the game restarts at the main street, so every text is rebuilt in it.
class SettingPopup : public BasePopup {
public:
    // Tag of the "restart_text" question.
    static constexpr int kRestartQuestionTag = 12;

    // A language on the language page: its bit and where its button stands.
    struct LanguageEntry {
        int language;
        qe::Vec2 position;
    };
    static const std::vector<LanguageEntry>& languageTable();

    static SettingPopup* create() { return createInstance<SettingPopup>(); }
    ~SettingPopup() override;
    bool init() override;
    // Leaving the screen ends the wait: its connecting popup never outlives the popup that waits.
    void onExit() override;
    void loadPopup() override;

    // A button with the language's own name; its text stays pale yellow when `highlighted`.
    qe::MenuItemSprite* getLanguageButton(int language, bool highlighted);
    void languagePressed(int language);
    void buttonPressed(qe::Ref* sender);
    void popupDidDisappear(qe::Ref* object);

    void tessaraCallBack_takeoverDidRequestStart(qe::Ref* object);
    void tessaraCallBack_takeoverDidLoad(qe::Ref* object);
    void tessaraCallBack_takeoverDidFail(qe::Ref* object);
    void tessaraCallBack_takeoverDidDismiss(qe::Ref* object);
    void tessaraCallBack_takeoverDidRequestEnd(qe::Ref* object);

    qe::Layer* getMainPage() const { return mainPage_; }
    qe::Layer* getLanguagePage() const { return languagePage_; }
    qe::MenuItem* getCloseButton() const { return closeButton_; }
    qe::MenuItem* getBackButton() const { return backButton_; }
    qe::MenuItem* getLanguageRowButton() const { return languageButton_; }
    qe::MenuItem* getSupportButton() const { return supportButton_; }
    qe::MenuItemToggle* getEffectToggle() const { return effectToggle_; }
    qe::MenuItemToggle* getMusicToggle() const { return musicToggle_; }
    // The button of that language on the language page, or null.
    qe::MenuItem* getLanguagePageButton(int language) const;
    int getCurrentLanguage() const { return currentLanguage_; }
    int getChosenLanguage() const { return chosenLanguage_; }
    bool isWaitingForSupport() const { return supportWait_.isWaiting(); }

    std::string getDescription() const override { return "SettingPopup"; }

private:
    friend class BasePopup;
    SettingPopup() : supportWait_(this, "connect_fail_text") {}

    void showPage(bool languagePage);
    void openCustomerSupport();
    void buildMainPage();
    void buildLanguagePage();

    qe::Layer* mainPage_ = nullptr;
    qe::Layer* languagePage_ = nullptr;
    qe::MenuItem* closeButton_ = nullptr;
    qe::MenuItem* backButton_ = nullptr;
    qe::MenuItem* languageButton_ = nullptr;
    qe::MenuItem* supportButton_ = nullptr;
    qe::MenuItemToggle* effectToggle_ = nullptr;
    qe::MenuItemToggle* musicToggle_ = nullptr;
    // The nine language buttons, in table order (children of the language page).
    std::vector<qe::MenuItem*> languageButtons_;
    int currentLanguage_ = 0;
    int chosenLanguage_ = 1;
    // The restart question this popup asked and waits for (compared, never dereferenced).
    const ConfirmPopup* restartQuestion_ = nullptr;
    ServiceWait supportWait_;
};
