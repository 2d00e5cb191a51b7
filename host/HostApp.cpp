#include "host/HostApp.h"

#include <SDL.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "Classes/AppDelegate.h"
#include "engine/base/Clock.h"
#include "engine/base/MessageBox.h"
#include "engine/base/NotificationCenter.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/IMEDispatcher.h"
#include "Classes/Popup/PopupFactory.h"
#include "Classes/Popup/PopupManager.h"
#include "engine/audio/AudioEngine.h"
#include "host/HeadlessGLView.h"
#include "host/HostTestPopup.h"
#include "host/JvmHost.h"
#include "host/SceneInspector.h"
#include "host/SdlAudioBackend.h"
#include "host/WidgetGallery.h"
#include "host/WindowGLView.h"

namespace qhost {

namespace {
constexpr float kFrameSeconds = 1.0f / 60;
// A window that was dragged or stalled must not make the game jump ahead by seconds.
constexpr float kLongestWindowFrame = 0.1f;
constexpr int kMouseTouchID = 0;

// Signals only set flags; the frame loop acts on them on the main thread.
std::atomic<bool> backgroundRequested{false};
std::atomic<bool> foregroundRequested{false};
std::atomic<bool> quitRequested{false};

extern "C" void onBackgroundSignal(int) { backgroundRequested = true; }
extern "C" void onForegroundSignal(int) { foregroundRequested = true; }
extern "C" void onQuitSignal(int) { quitRequested = true; }

AppDelegate& appDelegate() {
    static AppDelegate delegate;
    return delegate;
}
}  // namespace

HostApp::HostApp(HostOptions options) : options_(std::move(options)) {}

HostApp::~HostApp() {
    qe::releaseAndNull(touch_);
    qe::Director::getInstance()->end();
    qe::Director::getInstance()->setOpenGLView(nullptr);
    qe::releaseAndNull(view_);
    SdlAudioBackend::uninstall();
}

std::string HostApp::findResourceRoot(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (const char* env = std::getenv("QUILLORA_RESOURCES"); env && *env) return env;
    if (argv0 && *argv0) {
        fs::path beside = fs::weakly_canonical(fs::path(argv0), ec).parent_path() / "Resources";
        if (fs::is_directory(beside, ec)) return beside.string();
        fs::path above = beside.parent_path().parent_path() / "Resources";
        if (fs::is_directory(above, ec)) return above.string();
    }
    return QUILLORA_BUILD_RESOURCES_DIR;
}

std::string HostApp::languageFromLocale(const std::string& locale) {
    if (locale.empty() || locale == "C" || locale == "POSIX") return "en";
    std::string base = locale.substr(0, locale.find_first_of(".@"));
    std::string language = base.substr(0, base.find('_'));
    std::string region = base.find('_') == std::string::npos ? "" : base.substr(base.find('_') + 1);
    if (language == "zh") return (region == "TW" || region == "HK" || region == "MO") ? "zh-Hant" : "zh-Hans";
    return language.empty() ? "en" : language;
}

bool HostApp::setUpPlatform() {
    auto& files = qe::FileUtils::getInstance();
    files.setResourceRoot(resourceRoot_);
    if (!options_.dataDirectory.empty()) files.setWritablePath(options_.dataDirectory);
    if (!qe::FileUtils::createDirectories(files.getWritablePath())) {
        std::fprintf(stderr, "quillora: cannot use the data directory %s\n", files.getWritablePath().c_str());
        return false;
    }

    std::string language = options_.languageCode;
    if (language.empty()) {
        const char* locale = std::getenv("LC_ALL");
        if (!locale || !*locale) locale = std::getenv("LANG");
        language = languageFromLocale(locale ? locale : "");
    }
    qe::Application::getInstance().setDeviceLanguageCode(language);

    // Scripts and headless runs own the clock: it moves only with the frames they run.
    if (options_.clockStart)
        qe::Clock::setManual(*options_.clockStart);
    else if (!options_.scriptPath.empty() || options_.headless)
        qe::Clock::setManual(static_cast<double>(qe::Clock::nowSeconds()));
    std::srand(options_.seed ? *options_.seed : static_cast<unsigned int>(qe::Clock::nowSeconds()));

    if (options_.headless && !std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!SdlAudioBackend::install())
        std::fprintf(stderr, "quillora: no audio device; the game runs silent\n");

    if (!options_.noSdk && !JvmHost::start(QUILLORA_HOST_JAVA_DIR, JvmHost::gameLibraryDirectory(),
                                               files.getWritablePath() + "services"))
        std::fprintf(stderr, "quillora: services unavailable (%s); running as without the SDK\n",
                     JvmHost::lastError().c_str());

    bool interactive = !options_.headless && options_.scriptPath.empty();
    qe::Application::getInstance().setUrlOpener([interactive](const std::string& url) {
        if (!interactive) {
            std::fprintf(stderr, "[open url] %s\n", url.c_str());
            return;
        }
        pid_t child = fork();
        if (child == 0) {
            execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    });
    if (interactive)
        qe::MessageBox::setPresenter([this](const std::string& text, const std::string& title) {
            auto* window = dynamic_cast<WindowGLView*>(view_);
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), text.c_str(),
                                     window ? window->getWindow() : nullptr);
        });
    return true;
}

bool HostApp::createView() {
    if (options_.headless)
        view_ = HeadlessGLView::create(options_.frameWidth, options_.frameHeight);
    else
        view_ = WindowGLView::create(options_.frameWidth, options_.frameHeight, "Quillora");
    if (!view_) return false;
    view_->retain();
    qe::Application::getInstance().setOpenGLView(view_);
    return true;
}

int HostApp::run() {
    std::signal(SIGUSR1, onBackgroundSignal);
    std::signal(SIGUSR2, onForegroundSignal);
    std::signal(SIGTERM, onQuitSignal);
    std::signal(SIGINT, onQuitSignal);
    if (!setUpPlatform() || !createView()) return 1;
    if (options_.gallery) {
        showWidgetGallery();
    } else {
        appDelegate().setAllScreensEnabled(options_.allScreens);
        if (!appDelegate().applicationDidFinishLaunching()) {
            std::fprintf(stderr, "quillora: the game did not launch\n");
            return 1;
        }
    }
    return options_.scriptPath.empty() ? runWindowLoop() : runScript();
}

void HostApp::handleSignals() {
    if (backgroundRequested.exchange(false)) enterBackground();
    if (foregroundRequested.exchange(false)) enterForeground();
}

void HostApp::frame(float dt) {
    handleSignals();
    if (qe::Clock::isManual()) qe::Clock::advance(dt);
    qe::Director::getInstance()->mainLoop(dt);
}

void HostApp::runFrames(int frames) {
    // The services answer in real time, from their own thread: with them running, a scripted frame
    // never passes faster than the real 1/60 s, so an answer due within a `wait` arrives within it
    // however fast this machine draws.
    const bool paceToServices = JvmHost::isRunning();
    for (int i = 0; i < frames && !quitRequested; ++i) {
        auto started = std::chrono::steady_clock::now();
        frame(kFrameSeconds);
        if (paceToServices)
            std::this_thread::sleep_until(started + std::chrono::microseconds(static_cast<long>(kFrameSeconds * 1e6)));
        if (dynamic_cast<WindowGLView*>(view_)) {
            bool quit = false;
            processWindowEvents(quit);
            if (quit) quitRequested = true;
        }
    }
}

int HostApp::runScript() {
    ScriptRunner runner(*this);
    std::string error;
    runFrames(1);
    if (!runner.runFile(options_.scriptPath, error)) {
        std::fprintf(stderr, "quillora: script %s:%s\n", options_.scriptPath.c_str(), error.c_str());
        return 2;
    }
    return 0;
}

void HostApp::processWindowEvents(bool& quit) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: quit = true; break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) touchDown(event.button.x, event.button.y);
                break;
            case SDL_MOUSEMOTION:
                if (touch_) touchMove(event.motion.x, event.motion.y);
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && touch_) touchUp(event.button.x, event.button.y);
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
                    backKey();
                else if (event.key.keysym.sym == SDLK_BACKSPACE)
                    qe::IMEDispatcher::getInstance().isKeyboardOpen() ? qe::IMEDispatcher::getInstance().deleteBackward()
                                                                     : backKey();
                else if (event.key.keysym.sym == SDLK_RETURN && qe::IMEDispatcher::getInstance().isKeyboardOpen())
                    qe::IMEDispatcher::getInstance().keyboardHidden();
                break;
            case SDL_TEXTINPUT:
                if (qe::IMEDispatcher::getInstance().isKeyboardOpen())
                    qe::IMEDispatcher::getInstance().insertText(event.text.text);
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) enterBackground();
                if (event.window.event == SDL_WINDOWEVENT_RESTORED) enterForeground();
                break;
            default: break;
        }
    }
}

void HostApp::showWidgetGallery() {
    qe::Director* director = qe::Director::getInstance();
    director->setOpenGLView(view_);
    view_->setDesignResolutionSize(static_cast<float>(options_.frameWidth), static_cast<float>(options_.frameHeight),
                                   qe::ResolutionPolicy::FixedWidth);
    director->runWithScene(WidgetGallery::createScene());
}

int HostApp::runWindowLoop() {
    // The soft keyboard of the desk: text input runs while a text field is attached.
    qe::IMEDispatcher::getInstance().setKeyboardListener([](bool open) {
        if (open)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    });
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    bool quit = false;
    while (!quit && !quitRequested) {
        processWindowEvents(quit);
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = std::min(kLongestWindowFrame, static_cast<float>((now - last) / frequency));
        last = now;
        frame(dt);
        double spent = (SDL_GetPerformanceCounter() - now) / frequency;
        double interval = qe::Director::getInstance()->getAnimationInterval();
        if (spent < interval) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000));
    }
    return 0;
}

void HostApp::advanceClock(double seconds) { qe::Clock::advance(seconds); }

void HostApp::touchDown(float x, float y) {
    if (touch_) touchUp(x, y);  // a lost release: end the old touch first
    touch_ = qe::Touch::create(kMouseTouchID, view_->windowToDesign(x, y));
    touch_->retain();
    qe::TouchDispatcher::getInstance().touchBegan(touch_);
}

void HostApp::touchMove(float x, float y) {
    if (!touch_) return;
    touch_->moveTo(view_->windowToDesign(x, y));
    qe::TouchDispatcher::getInstance().touchMoved(touch_);
}

void HostApp::touchUp(float x, float y) {
    if (!touch_) return;
    qe::Touch* touch = touch_;
    touch_ = nullptr;
    touch->moveTo(view_->windowToDesign(x, y));
    qe::TouchDispatcher::getInstance().touchEnded(touch);
    touch->release();
}

void HostApp::backKey() { qe::KeypadDispatcher::getInstance().dispatchBackClicked(); }

void HostApp::typeText(const std::string& text) {
    auto& ime = qe::IMEDispatcher::getInstance();
    ime.insertText(text);
    ime.keyboardHidden();
}

void HostApp::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    appDelegate().applicationDidEnterBackground();
}

void HostApp::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    appDelegate().applicationWillEnterForeground();
    // As on the phone, the GL context may have been rebuilt: shader users rebuild theirs.
    qe::NotificationCenter::getInstance()->postNotification("event_come_to_foreground", nullptr);
}

namespace {
bool pickCentre(qe::GLView* view, const std::vector<SceneInspector::Found>& found, int n, float& x, float& y) {
    if (n < 1 || static_cast<size_t>(n) > found.size()) return false;
    qe::Vec2 pixel = view->designToWindow(found[static_cast<size_t>(n) - 1].worldCentre);
    x = pixel.x;
    y = pixel.y;
    return true;
}
}  // namespace

bool HostApp::locateImage(const std::string& path, int n, float& x, float& y) {
    return pickCentre(view_, SceneInspector::findByImage(qe::Director::getInstance()->getRunningScene(), path), n, x, y);
}

bool HostApp::locateText(const std::string& text, int n, float& x, float& y) {
    return pickCentre(view_, SceneInspector::findByText(qe::Director::getInstance()->getRunningScene(), text), n, x, y);
}

void HostApp::openTestPopup() {
    HostTestPopup* popup = HostTestPopup::create();
    if (BasePopup* front = PopupManager::getFrontIDLE())
        front->showInternalPopup(popup);
    else
        popup->show();
}

bool HostApp::openGamePopup(const std::string& className) {
    if (!PopupFactory::hasMaker(className)) return false;
    BasePopup* popup = PopupFactory::create(className);
    if (!popup) return false;
    if (BasePopup* front = PopupManager::getFrontIDLE())
        front->showInternalPopup(popup);
    else
        popup->show();
    return true;
}

bool HostApp::wasSoundPlayed(const std::string& path) {
    for (const auto& call : qe::AudioEngine::getInstance().getRecorder().getLog())
        if ((call.operation == "playEffect" || call.operation == "playMusic") && call.file == path) return true;
    return false;
}

bool HostApp::saveScreenshot(const std::string& path, std::string& error) {
    qe::Image* image = view_->readPixels();
    if (!image) {
        error = "no frame has been drawn";
        return false;
    }
    if (!image->saveToFile(path)) {
        error = "cannot write the PNG";
        return false;
    }
    std::printf("quillora: screenshot %s\n", std::filesystem::absolute(path).c_str());
    return true;
}

bool HostApp::saveDump(const std::string& path, std::string& error) {
    std::ofstream out(path);
    if (!out) {
        error = "cannot write the file";
        return false;
    }
    out << SceneInspector::dumpJson(qe::Director::getInstance()->getRunningScene()) << "\n";
    return static_cast<bool>(out);
}

}  // namespace qhost
