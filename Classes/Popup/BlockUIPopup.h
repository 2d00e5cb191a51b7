#pragma once
#include "Classes/Popup/BasePopup.h"

// A popup with no content that only blocks input until code hides it; the back key cannot.
class BlockUIPopup : public BasePopup {
public:
    static BlockUIPopup* create() { return createInstance<BlockUIPopup>(); }
    bool init() override;

private:
    friend class BasePopup;
    BlockUIPopup() = default;
};
