#pragma once
#include "Classes/SceneType.h"
#include "engine/base/Integer.h"
#include "engine/base/Ref.h"

namespace qe {
class Scene;
}
template <typename T>
class Number;

// Moves the player between the town's scenes, always behind the black curtain (and, but for the
// club, a loading scene), starts each scene's music when it has entered, and plays the popup
// sounds. A process-wide singleton.
class GameDirector : public qe::Ref {
public:
    static GameDirector* getInstance();

    virtual int getClubFloorID() const { return clubFloorID_; }
    virtual void setClubFloorID(int id) { clubFloorID_ = id; }
    virtual int getShopID() const { return shopID_; }
    virtual void setShopID(int id) { shopID_ = id; }
    virtual bool getLoadProfileDone() const { return loadProfileDone_; }
    virtual void setLoadProfileDone(bool done) { loadProfileDone_ = done; }

    // Starts a scene change: the exit curtain fades in, then the destination replaces the scene.
    void goScene(SCENE_TYPE type, bool playClick);
    // Called by each director-reached scene when its entry transition has finished.
    void sceneReportOnEnterTransitEnd();
    SCENE_TYPE getCurrentSceneType() const { return currentSceneType_; }

    void popupWillAppear(qe::Ref* object);
    void popupDidAppear(qe::Ref* object);
    void popupWillDisappear(qe::Ref* object);
    void popupDidDisappear(qe::Ref* object);

    // The start-up work the splash runs once, half a second after it appears: the texts of the
    // player's language, the sound effects, the avatar items and the profile, in that order.
    // False when the catalogue cannot be read: the game cannot go on (the player was told).
    [[nodiscard]] bool runStartUpLoading();

    // Loads the stored profile, or makes and saves a new one; only a true first run (no profile in
    // a store that was not just recovered from damage) dates it and opens the welcome bonus, in
    // the same transaction as the profile. Purchases an earlier run could not store are credited.
    // Marks the profile loaded, except while the catalogue cannot be read: then nothing is loaded
    // or stored at all.
    void handleAppStartLoadProfile();
    // The welcome bonus doubles one store purchase during the first 86400 s of a new profile.
    bool checkDoubleRewardEnable();
    // Seconds left of the welcome bonus (negative once past); 0 when it was never opened.
    int getDoubleRewardRemainTime();
    void setDoubleRewardConsumed();
    // The ads feature is offered at most once a run and once an hour.
    bool isFeatureAdsEnable();
    // A store purchase delivered by the services bridge: credited as a reward to the profile.
    void tessaraCallBack_productMessageDidReceive(qe::Ref* object);

    // The music a destination starts with; empty for none (the club keeps what plays).
    static const char* musicForScene(SCENE_TYPE type);

private:
    GameDirector();
    ~GameDirector() override;
    // The destination scene of a type, or null when the type has no screen.
    qe::Scene* buildDestination(SCENE_TYPE type);

    int clubFloorID_ = 0;
    int shopID_ = 0;
    bool loadProfileDone_ = false;
    bool doubleRewardSpent_ = false;
    SCENE_TYPE currentSceneType_ = SCENE_TYPE_MAIN_STREET;
    // Seconds since 1970, in 64 bits like every stored wall-clock time.
    Number<long long>* welcomeBonusStart_ = nullptr;
    Number<long long>* adsFeatureTime_ = nullptr;
};
