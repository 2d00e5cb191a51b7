#include "Classes/AppDelegate.h"

#include "Classes/Database/DBManager.h"
#include "Classes/GameDirector.h"
#include "Classes/GameSettings.h"
#include "Classes/ProfileSaveQueue.h"
#include "Classes/SaveKeeper.h"
#include "Classes/Scene/SplashScene.h"
#include "Classes/ScreenPosition.h"
#include "Localization/LocalizedString.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"

namespace {
constexpr float kDesignWidth = 320;
constexpr float kDesignHeight = 480;
// The small and large resource sets; frames taller than the small set's height use the large one.
constexpr float kSmallSetHeight = 480;
constexpr float kLargeSetHeight = 960;

bool usesLargeSet(float frameHeight) { return frameHeight > kSmallSetHeight; }
}  // namespace

void AppDelegate::prefetchLaunchPictures(float frameHeight) {
    qe::FileUtils::getInstance().setResourceDirectory(usesLargeSet(frameHeight) ? "hd" : "sd");
    SplashScene::prefetchPictures();
}

bool AppDelegate::applicationDidFinishLaunching() {
    qe::Director* director = qe::Director::getInstance();
    qe::GLView* view = qe::Application::getInstance().getOpenGLView();
    if (!view) return false;
    director->setOpenGLView(view);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    qe::Application::getInstance().setSupportedLanguageMask(kSupportedLanguageMask);
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, qe::ResolutionPolicy::FixedWidth);

    const bool large = usesLargeSet(view->getFrameSize().height);
    qe::FileUtils::getInstance().setResourceDirectory(large ? "hd" : "sd");
    director->setContentScaleFactor(large ? kLargeSetHeight / kSmallSetHeight : kSmallSetHeight / kSmallSetHeight);

    ScreenPosition::init(director->getVisibleOrigin(), director->getVisibleSize());
    GameDirector::getInstance();
    director->runWithScene(SplashScene::scene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    // The system may end a background app at any moment: the saves on their way are waited for,
    // and what is not saved yet is tried now.
    ProfileSaveQueue::getInstance().finish();
    if (SaveKeeper::hasUnsavedChanges()) SaveKeeper::retryNow();
    // Everything committed goes into the store's file and its log is emptied, so a launch after
    // the system ended the app has no log to replay. A failure is logged; the log keeps it all.
    static_cast<void>(DBManager::shareInstance()->checkpointNow());
    qe::Director::getInstance()->pause();
    qe::AudioEngine::getInstance().pauseMusic();
    qe::AudioEngine::getInstance().pauseAllEffects();
}

void AppDelegate::applicationWillTerminate() { ProfileSaveQueue::getInstance().finish(); }

void AppDelegate::applicationWillEnterForeground() {
    qe::Director::getInstance()->resume();
    qe::AudioEngine::getInstance().resumeMusic();
    qe::AudioEngine::getInstance().resumeAllEffects();
}

void AppDelegate::setAllScreensEnabled(bool enabled) { GameSettings::setAllScreensEnabled(enabled); }
