#pragma once
#include "Classes/Popup/BasePopup.h"

// The camera's white flash over the whole window: it flares up in a tenth of a second and fades
// away in half a second. Its animation types stay "none": it runs its own fades. The photo shoot
// reacts to it having appeared.
class PhotoShootEffectPopup : public BasePopup {
public:
    static constexpr float kFlareSeconds = 0.1f;
    static constexpr float kFadeSeconds = 0.5f;

    static PhotoShootEffectPopup* create() { return createInstance<PhotoShootEffectPopup>(); }
    void loadPopup() override;
    void showAnimationStart() override;
    void hideAnimationStart() override;

    std::string getDescription() const override { return "PhotoShootEffectPopup"; }

private:
    friend class BasePopup;
    PhotoShootEffectPopup() = default;
};
