#pragma once
#include "engine/scene/Layer.h"

namespace qe {
class Scene;
}
class ClosetLayer;
class FemaleAvatar;

// The try-on room: every item of the shops' catalogue, with prices and level locks but nothing to
// buy. The girl can wear, take off and recolour anything; nothing is saved, so leaving forgets it.
class WardrobeScene : public qe::Layer {
public:
    static qe::Scene* scene();
    static WardrobeScene* create();
    ~WardrobeScene() override;
    bool init() override;
    void update(float) override {}

    void closetAvatarItemSelected(qe::Ref* item);
    void closetCategoryDressOff(qe::Ref* number);
    void closetSelectColor(qe::Ref* selection);
    void exitPressed();
    void keyBackClicked() override { exitPressed(); }

    FemaleAvatar* getAvatar() const { return avatar_; }
    ClosetLayer* getClosetLayer() const { return closetLayer_; }
    std::string getDescription() const override { return "WardrobeScene"; }

private:
    WardrobeScene() = default;

    FemaleAvatar* avatar_ = nullptr;  // retained
    ClosetLayer* closetLayer_ = nullptr;
};
