#pragma once
#include "engine/scene/Layer.h"

namespace qe {
class Scene;
}
class LuckyDrawLayer;

// The three-reel picture slot: each reel starts and stops on its own button. Nothing is staked,
// won or saved; "Back" (or the back key) returns to the street.
class LuckyDrawScene : public qe::Layer {
public:
    static constexpr int kReelCount = 3;

    static qe::Scene* scene();
    static LuckyDrawScene* create();
    bool init() override;

    void exitPressed();
    void keyBackClicked() override { exitPressed(); }

    // Reels from top to bottom.
    LuckyDrawLayer* getReel(int index) const;
    std::string getDescription() const override { return "LuckyDrawScene"; }

private:
    LuckyDrawScene() = default;
    LuckyDrawLayer* reels_[kReelCount] = {};  // children
};
