#pragma once
#include "Classes/Popup/BasePopup.h"

// A plain popup the host's scripts can open ("test-popup", through GameInspector) to exercise the
// popup framework in the running game: a dark panel with a title, sliding in from the left and out
// to the right like the game's dialogs, closable with the back key.
class HostTestPopup : public BasePopup {
public:
    static HostTestPopup* create() { return createInstance<HostTestPopup>(); }
    static constexpr const char* kTitle = "Test popup";
    bool init() override;
    void loadPopup() override;

private:
    friend class BasePopup;
    HostTestPopup() = default;
};
