#pragma once
#include "Classes/Popup/BasePopup.h"

// "Connecting" while the game waits for the store or another services answer: no buttons, not
// closable by the back key, shown and removed at once. Its absorbing layer blocks the screen;
// the code that waits finds it with PopupManager::getFrontIDLE() and hides it.
class ConnectingPopup : public BasePopup {
public:
    static ConnectingPopup* create() { return createInstance<ConnectingPopup>(); }
    bool init() override;
    void loadPopup() override;

    std::string getDescription() const override { return "ConnectingPopup"; }

private:
    friend class BasePopup;
    ConnectingPopup() = default;
};
