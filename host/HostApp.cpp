/*
 * Runs the game on a desktop: prepares files, language, clock, sound and services, makes a window
 * or a headless view, launches the game, then drives it by a script, a monkey or window events.
 * Each of these advances through frame(), which handles pending signals, moves a manual clock,
 * runs the director and keeps the recorder in step. Input methods tell the recorder before the
 * engine's dispatchers, so a script and a mouse leave the same kind of record. The view must exist
 * before any touch, since it converts window pixels. run() returns 1 for a failed start, 2 for a
 * failed script and 3 for a failed monkey.
 */
#include "host/HostApp.h"

#include <SDL.h>
#include <glob.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "Classes/AppDelegate.h"
#include "Classes/GameInspector.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Assert.h"
#include "engine/base/Clock.h"
#include "engine/base/MessageBox.h"
#include "engine/base/NotificationCenter.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/IMEDispatcher.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/Utf8.h"
#include "host/HeadlessGLView.h"
#include "host/JvmHost.h"
#include "host/Monkey.h"
#include "host/SceneInspector.h"
#include "host/SdlAudioBackend.h"
#include "host/WidgetGallery.h"
#include "host/WindowGLView.h"

namespace qhost {

namespace {
// The fixed step of scripted, monkey and recorded frames: 60 of them are one second of game time,
// however long they really take.
constexpr float kFrameSeconds = 1.0f / 60;
// A window that was dragged or stalled must not make the game jump ahead by seconds.
constexpr float kLongestWindowFrame = 0.1f;
// The mouse acts as one finger, so one id is enough; touch_ holds the touch while the button is
// down.
constexpr int kMouseTouchID = 0;

// Signals only set flags; the frame loop acts on them on the main thread.
std::atomic<bool> backgroundRequested{false};
std::atomic<bool> foregroundRequested{false};
// Unlike the two flags above, this one is never cleared: once set, every later loop that tests it
// ends at once.
std::atomic<bool> quitRequested{false};

extern "C" void onBackgroundSignal(int) { backgroundRequested = true; }
extern "C" void onForegroundSignal(int) { foregroundRequested = true; }
extern "C" void onQuitSignal(int) { quitRequested = true; }

// Built at the first call rather than at program start, so on the way through run() its
// constructor comes after the platform and the view are ready.
AppDelegate& appDelegate() {
    static AppDelegate delegate;
    return delegate;
}
}  // namespace

HostApp::HostApp(HostOptions options) : options_(std::move(options)) {}

// Goes from the game outwards: the director ends while view_ still holds the GL context, it lets
// go of the view before this object's own reference is dropped, and the sound backend is removed
// last.
HostApp::~HostApp() {
    qe::releaseAndNull(touch_);
    qe::Director::getInstance()->end();
    qe::Director::getInstance()->setOpenGLView(nullptr);
    qe::releaseAndNull(view_);
    SdlAudioBackend::uninstall();
}

// Tries the environment variable, a Resources folder beside the program, one a level above, then
// the build's own folder. For /opt/q/bin/quillora that means /opt/q/bin/Resources, then
// /opt/q/Resources. The variable's value is returned without a look at the disk, so a wrong one is
// not corrected by the later steps.
std::string HostApp::findResourceRoot(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (const char* env = std::getenv("QUILLORA_RESOURCES"); env && *env) return env;
    if (argv0 && *argv0) {
        // A bare name was found on the PATH, not in the current directory: the kernel knows where.
        fs::path program = std::strchr(argv0, '/') ? fs::absolute(argv0, ec) : fs::read_symlink("/proc/self/exe", ec);
        if (ec) program = argv0;
        // weakly_canonical follows symbolic links, so a link to the program leads to the folder
        // beside the real file.
        fs::path beside = fs::weakly_canonical(program, ec).parent_path() / "Resources";
        if (fs::is_directory(beside, ec)) return beside.string();
        fs::path above = beside.parent_path().parent_path() / "Resources";
        if (fs::is_directory(above, ec)) return above.string();
    }
    return QUILLORA_BUILD_RESOURCES_DIR;
}

// Cuts the encoding and modifier, then splits at the underscore: "de_DE@euro" gives "de", and
// "zh_TW.UTF-8" gives language "zh" and region "TW", so "zh-Hant". Chinese with any region but the
// three listed, or with none, is taken as simplified.
std::string HostApp::languageFromLocale(const std::string& locale) {
    if (locale.empty() || locale == "C" || locale == "POSIX") return "en";
    std::string base = locale.substr(0, locale.find_first_of(".@"));
    std::string language = base.substr(0, base.find('_'));
    std::string region = base.find('_') == std::string::npos ? "" : base.substr(base.find('_') + 1);
    if (language == "zh") return (region == "TW" || region == "HK" || region == "MO") ? "zh-Hant" : "zh-Hans";
    return language.empty() ? "en" : language;
}

// The order matters: the data directory must be ready before the services start, as they keep
// their files under it, and the recording's options are filled in before the clock and the seed
// are taken from them. Only an unusable data directory fails the setup; missing sound or services
// just print a line.
bool HostApp::setUpPlatform() {
    qe::Assert::setAbortOnFailure(options_.abortOnAssert);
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

    // Scripts, headless runs and recordings own the clock: it moves only with the frames they run.
    // A recording pins the clock and the seed it starts with, so its replay draws the same.
    const bool recording = !options_.recordPath.empty();
    // The chosen values are stored in options_, not just used, because startRecording() later
    // writes the replay line from there. Values given by the user are kept.
    if (recording && !options_.clockStart) options_.clockStart = static_cast<double>(qe::Clock::nowSeconds());
    if (recording && !options_.seed) options_.seed = static_cast<unsigned int>(qe::Clock::nowSeconds());
    if (recording && options_.languageCode.empty()) options_.languageCode = language;
    // A given start wins in every mode, a window included. Without one, a run with no player
    // starts at the present time but then moves by frames, and an ordinary window run keeps the
    // real clock.
    if (options_.clockStart)
        qe::Clock::setManual(*options_.clockStart);
    else if (!options_.scriptPath.empty() || options_.monkeyActions > 0 || options_.headless)
        qe::Clock::setManual(static_cast<double>(qe::Clock::nowSeconds()));
    // Comes after the clock is set up, since the clock supplies the seed when none was given.
    std::srand(options_.seed ? *options_.seed : static_cast<unsigned int>(qe::Clock::nowSeconds()));

    // Has to precede install(), as SDL reads the variable when it opens the audio. A driver named
    // by the user is left alone.
    if (options_.headless && !std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!SdlAudioBackend::install()) std::fprintf(stderr, "quillora: no audio device; the game runs silent\n");

    if (!options_.noSdk &&
        !JvmHost::start(QUILLORA_HOST_JAVA_DIR, JvmHost::gameLibraryDirectory(), files.getWritablePath() + "services"))
        std::fprintf(stderr, "quillora: services unavailable (%s); running as without the SDK\n",
                     JvmHost::lastError().c_str());

    // True only when a person is at the window; a recorded window session counts as one.
    bool interactive = !options_.headless && options_.scriptPath.empty() && options_.monkeyActions == 0;
    qe::Application::getInstance().setUrlOpener([interactive](const std::string& url) {
        if (!interactive) {
            std::fprintf(stderr, "[open url] %s\n", url.c_str());
            return;
        }
        pid_t child = fork();
        if (child == 0) {
            // The URL goes as a single argument with no shell in between, so characters such as &
            // arrive unchanged. execlp returns only on failure, and _exit then ends the child
            // without running the exit handlers or flushing the buffers it copied from the parent.
            execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    });
    // The SDL box blocks until somebody closes it, so it is installed only where somebody can; a
    // script or the monkey would wait on it for ever.
    if (interactive)
        qe::MessageBox::setPresenter([this](const std::string& text, const std::string& title) {
            // Looked up when a box appears, because view_ is not made until after this setup.
            // Without a window the box simply has no parent.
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
    // The headless factory returns an autoreleased view, so this reference is what keeps it alive
    // until the destructor drops it.
    view_->retain();
    qe::Application::getInstance().setOpenGLView(view_);
    return true;
}

// The handlers go in before the slow setup: a signal that arrives meanwhile sets a flag for the
// first frame, where the default action would end the process.
int HostApp::run() {
    std::signal(SIGUSR1, onBackgroundSignal);
    std::signal(SIGUSR2, onForegroundSignal);
    std::signal(SIGTERM, onQuitSignal);
    std::signal(SIGINT, onQuitSignal);
    if (!setUpPlatform()) return 1;
    // Making the GL context loads the driver, which takes a while: the splash's pictures decode
    // on the texture cache's worker meanwhile.
    if (!options_.gallery) AppDelegate::prefetchLaunchPictures(float(options_.frameHeight));
    // The recording is opened before the launch, so an unusable path ends the run before the game
    // starts.
    if (!createView() || !startRecording()) return 1;
    if (options_.gallery) {
        showWidgetGallery();
    } else {
        appDelegate().setAllScreensEnabled(options_.allScreens);
        if (!appDelegate().applicationDidFinishLaunching()) {
            std::fprintf(stderr, "quillora: the game did not launch\n");
            return 1;
        }
    }
    // The monkey takes precedence over a script, and the window loop runs when neither was asked
    // for.
    const int status = options_.monkeyActions > 0    ? runMonkey()
                       : options_.scriptPath.empty() ? runWindowLoop()
                                                     : runScript();
    if (!options_.gallery) appDelegate().applicationWillTerminate();
    // Done whatever the status, so a script or monkey that failed still leaves its closing
    // screenshot and dump.
    if (recorder_.isOpen()) {
        const ScriptRecorder::EndFiles end = recorder_.finish();
        saveBesideRecording(end.screenshot, true);
        saveBesideRecording(end.dump, false);
    }
    return status;
}

// Puts the file in the recording's folder: "runs/a.txt" and "end.png" give "runs/end.png", and a
// recording with no folder in its path gives the current directory. A failed save is only printed,
// so it does not stop the run.
void HostApp::saveBesideRecording(const std::string& name, bool screenshot) {
    const std::string path = (std::filesystem::path(options_.recordPath).parent_path() / name).string();
    std::string error;
    if (!(screenshot ? saveScreenshot(path, error) : saveDump(path, error)))
        std::fprintf(stderr, "quillora: %s: %s\n", path.c_str(), error.c_str());
}

bool HostApp::startRecording() {
    // Not recording counts as success, because run() gives up on false.
    if (options_.recordPath.empty()) return true;
    std::string error;
    const std::string header =
        "# Recorded by quillora --record. Replay it on a new data directory:\n"
        "#   quillora --headless --data NEW_DIR --script THIS_FILE\n"
        "# (the options below are read from this line; the command line overrides them).\n" +
        replayOptionsLine(options_);
    if (!recorder_.open(options_.recordPath, header, error)) {
        std::fprintf(stderr, "quillora: %s\n", error.c_str());
        return false;
    }
    recorder_.setLandmarkFinder([this](float x, float y) { return landmarkAt(x, y); });
    std::fprintf(stderr, "quillora: recording to %s\n", options_.recordPath.c_str());
    return true;
}

// exchange() reads and clears in one step, so a signal landing in between is not lost. If both
// flags are set, the background change goes first and the app ends up in the foreground, whichever
// signal came first.
void HostApp::handleSignals() {
    if (backgroundRequested.exchange(false)) enterBackground();
    if (foregroundRequested.exchange(false)) enterForeground();
}

// The clock moves before the director runs, so the game sees this frame's time. The recorder
// counts the frame only after it has run, and then learns of the message boxes.
void HostApp::frame(float dt, bool draw) {
    handleSignals();
    if (qe::Clock::isManual()) qe::Clock::advance(dt);
    qe::Director::getInstance()->mainLoop(dt, draw);
    if (!recorder_.isOpen()) return;
    recorder_.frameRan();
    // Each box new since the last look gets a dump of the scene under a name the recorder gives.
    // boxesSeen_ then moves up to the current count, so that no box is saved twice.
    for (const qe::MessageBoxEntry& box : qe::MessageBox::shownSince(boxesSeen_))
        saveBesideRecording(recorder_.messageBoxShown(box.title), false);
    boxesSeen_ = qe::MessageBox::shownCount();
}

void HostApp::runFrames(int frames) {
    // The services answer in real time, from their own thread: with them running, a scripted frame
    // never passes faster than the real 1/60 s, so an answer due within a `wait` arrives within it
    // however fast this machine draws.
    const bool paceToServices = paceToServices_ && JvmHost::isRunning();
    qe::Director* director = qe::Director::getInstance();
    for (int i = 0; i < frames && !quitRequested; ++i) {
        auto started = std::chrono::steady_clock::now();
        const bool lastOfTheRun = i == frames - 1;
        // A frame is drawn when the director's total divides by drawEvery_. With 10, and a total
        // of 0 at the start, a run of 25 draws i = 0, 10 and 20, and also 24 when
        // drawLastFrameOfARun_ is set.
        frame(kFrameSeconds, (lastOfTheRun && drawLastFrameOfARun_) ||
                                 director->getTotalFrames() % static_cast<unsigned>(drawEvery_) == 0);
        // The deadline is counted from the frame's start, 16666 microseconds on, so the frame's
        // own work is part of the wait and a slower frame does not sleep.
        if (paceToServices)
            std::this_thread::sleep_until(started + std::chrono::microseconds(static_cast<long>(kFrameSeconds * 1e6)));
        if (dynamic_cast<WindowGLView*>(view_)) {
            bool quit = false;
            processWindowEvents(quit);
            // Sets the shared flag rather than just leaving the loop, so the script's or monkey's
            // later calls run no frames either.
            if (quit) quitRequested = true;
        }
    }
}

int HostApp::runScript() {
    // Headless, what a script looks at (a shot, a dump, what is drawn where) is the frame before
    // each command, which is always drawn; the frames a long wait runs through are drawn one in
    // ten: the game runs every one of them all the same, and rasterising them in software is
    // what makes scripts slow (several times so under the sanitizers).
    constexpr int kHeadlessScriptDrawEvery = 10;
    if (!dynamic_cast<WindowGLView*>(view_)) {
        drawEvery_ = kHeadlessScriptDrawEvery;
        drawLastFrameOfARun_ = true;
    }
    // Boxes the launch showed are the script's to expect too.
    ScriptRunner runner(*this, 0);
    std::string error;
    // One frame before the first command, so that a command which looks at the screen has a frame
    // behind it.
    runFrames(1);
    if (!runner.runFile(options_.scriptPath, error)) {
        std::fprintf(stderr, "quillora: script %s:%s\n", options_.scriptPath.c_str(), error.c_str());
        return 2;
    }
    return 0;
}

int HostApp::runMonkey() {
    // Drawing is what costs under the sanitizers; the game logic runs every frame all the same.
    constexpr int kMonkeyDrawEvery = 60;
    drawEvery_ = kMonkeyDrawEvery;
    // The services answer in real time whatever the pace; the monkey does not wait for them.
    paceToServices_ = false;
    // Asserts are counted from this log, so boxes left from the launch must not be charged to the
    // monkey.
    qe::MessageBox::clearLog();
    Monkey::Setup setup;
    // With no seed given it is 1, so a plain run repeats too; the seed is printed with the result
    // for running it again.
    setup.seed = options_.seed ? *options_.seed : 1;
    setup.actions = options_.monkeyActions;
    setup.windowWidth = static_cast<float>(options_.frameWidth);
    setup.windowHeight = static_cast<float>(options_.frameHeight);
    auto buttons = [this] {
        std::vector<Monkey::Point> points;
        collectButtons(qe::Director::getInstance()->getRunningScene(), points);
        return points;
    };
    // The callbacks are the monkey's eyes: which screen is up, where the buttons are now, and how
    // many assert boxes the log holds. The comparison adds 1 for each box with that title and 0
    // for others.
    Monkey monkey(*this, setup, &HostApp::screenIdentity, buttons, [] {
        size_t asserts = 0;
        for (const auto& box : qe::MessageBox::log()) asserts += box.title == "Assert error";
        return asserts;
    });
    std::string error;
    runFrames(1);
    if (!monkey.run(error)) {
        std::fprintf(stderr, "quillora: monkey (seed %u): %s\n", setup.seed, error.c_str());
        return 3;
    }
    std::printf("quillora: monkey played %d actions (seed %u)\n", setup.actions, setup.seed);
    return 0;
}

// Walks the tree depth first. A hidden node ends its branch, children included, while an item that
// is visible but not drawn is only left out itself. Centres are turned into window pixels, the
// unit touchDown() takes.
void HostApp::collectButtons(qe::Node* node, std::vector<Monkey::Point>& points) const {
    if (!node || !node->isVisible()) return;
    if (dynamic_cast<qe::MenuItem*>(node) && SceneInspector::isDrawn(node)) {
        const qe::Rect box = SceneInspector::worldRect(node);
        qe::Vec2 pixel = view_->designToWindow(qe::Vec2(box.getMidX(), box.getMidY()));
        points.push_back({pixel.x, pixel.y});
    }
    for (qe::Ref* child : *node->getChildren()) collectButtons(static_cast<qe::Node*>(child), points);
}

// Names the screen by the description of the scene's first child, followed by the open popups, so
// the same screen with a popup over it counts as another. With no scene, or an empty one, only the
// popup part remains.
std::string HostApp::screenIdentity() {
    std::string identity;
    qe::Scene* scene = qe::Director::getInstance()->getRunningScene();
    if (scene && scene->getChildrenCount() > 0)
        identity = static_cast<qe::Node*>(scene->getChildren()->objectAtIndex(0))->getDescription();
    return identity + GameInspector::describePopups();
}

void HostApp::processWindowEvents(bool& quit) {
    SDL_Event event;
    // A recording replays a back key or a background change followed by a frame of its own: while
    // recording, events after one of those wait for the next frame.
    bool frameOwed = false;
    while (!frameOwed && SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: quit = true; break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) touchDown(event.button.x, event.button.y);
                break;
            case SDL_MOUSEMOTION:
                // Motion counts only while a touch is down; a mouse moving with no button pressed
                // is no input to the game.
                if (touch_) touchMove(event.motion.x, event.motion.y);
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && touch_) touchUp(event.button.x, event.button.y);
                break;
            case SDL_KEYDOWN: {
                const bool keyboardOpen = qe::IMEDispatcher::getInstance().isKeyboardOpen();
                const SDL_Keycode key = event.key.keysym.sym;
                // Backspace has two meanings: it deletes while a text field has the keyboard open
                // and is the back key otherwise. Escape goes back in both cases.
                if (key == SDLK_ESCAPE || key == SDLK_AC_BACK || (key == SDLK_BACKSPACE && !keyboardOpen)) {
                    backKey();
                    frameOwed = recorder_.isOpen();
                } else if (key == SDLK_BACKSPACE) {
                    deleteBackward();
                } else if (key == SDLK_RETURN && keyboardOpen) {
                    closeKeyboard();
                }
                break;
            }
            case SDL_TEXTINPUT:
                if (qe::IMEDispatcher::getInstance().isKeyboardOpen()) insertText(event.text.text);
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) enterBackground();
                if (event.window.event == SDL_WINDOWEVENT_RESTORED) enterForeground();
                frameOwed = recorder_.isOpen() && (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                                                   event.window.event == SDL_WINDOWEVENT_RESTORED);
                break;
            default: break;
        }
    }
}

// The gallery does without the game's launch, so the director gets its view and design size here.
// The design size equals the frame's, which makes one design unit one pixel.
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
    // Read after the launch, so the loading time does not count in the first frame's dt.
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    bool quit = false;
    while (!quit && !quitRequested) {
        processWindowEvents(quit);
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = std::min(kLongestWindowFrame, static_cast<float>((now - last) / frequency));
        // Taken before the frame runs, so its work and the delay after it are both part of the
        // next dt.
        last = now;
        // A recording's frames are the replay's: each one 1/60 s, however long it really took.
        frame(recorder_.isOpen() ? kFrameSeconds : dt);
        double spent = (SDL_GetPerformanceCounter() - now) / frequency;
        double interval = qe::Director::getInstance()->getAnimationInterval();
        // Waits out the rest of the interval in whole milliseconds: with 1/60 s and 5 ms spent,
        // 11.67 ms remain and 11 are slept.
        if (spent < interval) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000));
    }
    return 0;
}

// Jumps the clock without running a frame; the game meets the new time in the next one.
void HostApp::advanceClock(double seconds) {
    recorder_.clockForward(seconds);
    qe::Clock::advance(seconds);
}

void HostApp::touchDown(float x, float y) {
    recorder_.touchDown(x, y);
    if (touch_) releaseTouch(x, y);  // a lost release: end the old touch first
    touch_ = qe::Touch::create(kMouseTouchID, view_->windowToDesign(x, y));
    // This reference pairs with the release in releaseTouch(), so the touch lives across frames
    // until the button goes up.
    touch_->retain();
    qe::TouchDispatcher::getInstance().touchBegan(touch_);
}

void HostApp::touchMove(float x, float y) {
    // Tested before the recorder is told, so a move that belongs to no touch is not recorded
    // either.
    if (!touch_) return;
    recorder_.touchMove(x, y);
    touch_->moveTo(view_->windowToDesign(x, y));
    qe::TouchDispatcher::getInstance().touchMoved(touch_);
}

void HostApp::touchUp(float x, float y) {
    if (!touch_) return;
    recorder_.touchUp(x, y);
    releaseTouch(x, y);
}

// touch_ is cleared before the dispatch, so whatever the end of the touch sets off already finds
// no touch down; the local pointer carries the reference until the dispatch is over. The move
// comes first, so that the touch ends where the button was released.
void HostApp::releaseTouch(float x, float y) {
    qe::Touch* touch = touch_;
    touch_ = nullptr;
    touch->moveTo(view_->windowToDesign(x, y));
    qe::TouchDispatcher::getInstance().touchEnded(touch);
    touch->release();
}

void HostApp::backKey() {
    recorder_.backKey();
    qe::KeypadDispatcher::getInstance().dispatchBackClicked();
}

// A script types the way a player does on the keyboard: one character at a time, each reaching
// the attached field as a key of the window would, then the keyboard closes.
void HostApp::typeText(const std::string& text) {
    recorder_.typeText(text);
    std::vector<std::string> keys;
    // Characters come off the end: "abc" gives "c", "b", "a", which the loop below sends in
    // reverse. The loop relies on dropLast() shortening the text at each call, and it keeps the
    // bytes of a UTF-8 character together.
    for (std::string rest = text; !rest.empty();) {
        const std::string shorter = qe::utf8::dropLast(rest);
        keys.push_back(rest.substr(shorter.size()));
        rest = shorter;
    }
    auto& ime = qe::IMEDispatcher::getInstance();
    // Goes straight to the dispatcher, not through insertText(), because the recorder already
    // holds the whole text as one entry.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) ime.insertText(*key);
    ime.keyboardHidden();
}

void HostApp::insertText(const std::string& text) {
    recorder_.insertText(text);
    qe::IMEDispatcher::getInstance().insertText(text);
}

void HostApp::deleteBackward() {
    recorder_.deleteBackward();
    qe::IMEDispatcher::getInstance().deleteBackward();
}

void HostApp::closeKeyboard() {
    recorder_.closeKeyboard();
    qe::IMEDispatcher::getInstance().keyboardHidden();
}

void HostApp::enterBackground() {
    recorder_.enterBackground();
    // A signal and a minimised window both lead here, so the game may be told only once. A repeat
    // still reaches the recorder.
    if (inBackground_) return;
    inBackground_ = true;
    appDelegate().applicationDidEnterBackground();
}

void HostApp::enterForeground() {
    recorder_.enterForeground();
    // With no background change before it, the game hears nothing and no notification is posted.
    if (!inBackground_) return;
    inBackground_ = false;
    appDelegate().applicationWillEnterForeground();
    // As on the phone, the GL context may have been rebuilt: shader users rebuild theirs.
    qe::NotificationCenter::getInstance()->postNotification(qe::Application::kComeToForegroundNotification, nullptr);
}

namespace {
// n counts from 1: n = 2 takes found[1]. Zero, a negative number or one past the end returns false
// and leaves x and y as they were; the test for n < 1 comes first so that n - 1 cannot wrap
// around.
bool pickCentre(qe::GLView* view, const std::vector<SceneInspector::Found>& found, int n, float& x, float& y) {
    if (n < 1 || static_cast<size_t>(n) > found.size()) return false;
    qe::Vec2 pixel = view->designToWindow(found[static_cast<size_t>(n) - 1].worldCentre);
    x = pixel.x;
    y = pixel.y;
    return true;
}
}  // namespace

// Returns a script command that names what lies under the point, or an empty string. A node
// showing "Play" gives "expect-text Play"; one showing "Level #3" is refused for its #, so its
// image is tried and then the next node below. The name is looked up once more, so only one that
// the search finds goes into the recording.
std::string HostApp::landmarkAt(float x, float y) const {
    qe::Scene* running = qe::Director::getInstance()->getRunningScene();
    if (!running) return "";
    const qe::Vec2 point = view_->windowToDesign(x, y);
    // The picture or text drawn last (on top) under the point, that `expect-...` can find again.
    for (const SceneInspector::Found& found : SceneInspector::drawnUnder(running, point)) {
        const std::string text = found.node->getDisplayedText();
        const std::string image = found.node->getImageFile();
        if (!text.empty() && text.find_first_of("#\"\n") == std::string::npos &&
            !SceneInspector::findByText(running, text).empty())
            return "expect-text " + text;
        if (!image.empty() && image.find_first_of("# \"") == std::string::npos &&
            !SceneInspector::findByImage(running, image).empty())
            return "expect-image " + image;
    }
    return "";
}

bool HostApp::locateImage(const std::string& path, int n, float& x, float& y) {
    return pickCentre(view_, SceneInspector::findByImage(qe::Director::getInstance()->getRunningScene(), path), n, x,
                      y);
}

bool HostApp::locateText(const std::string& text, int n, float& x, float& y) {
    return pickCentre(view_, SceneInspector::findByText(qe::Director::getInstance()->getRunningScene(), text), n, x, y);
}

void HostApp::openTestPopup() { GameInspector::openTestPopup(); }

bool HostApp::openGamePopup(const std::string& className) { return GameInspector::openPopup(className); }

// Goes by the log of engine calls: the path must equal the logged one exactly, and operations
// other than the two starts do not count.
bool HostApp::wasSoundPlayed(const std::string& path) {
    for (const auto& call : qe::AudioEngine::getInstance().getRecorder().getLog())
        if ((call.operation == "playEffect" || call.operation == "playMusic") && call.file == path) return true;
    return false;
}

bool HostApp::hasWritableFile(const std::string& pattern) {
    // Joined with no separator, so the writable path has to end in a slash.
    const std::string full = qe::FileUtils::getInstance().getWritablePath() + pattern;
    glob_t found{};
    // glob() returns non-zero when nothing matches, so that and a read error both come out as
    // false. The names are not used, hence no sorting, and the list is freed in either case.
    const bool any = ::glob(full.c_str(), GLOB_NOSORT, nullptr, &found) == 0 && found.gl_pathc > 0;
    globfree(&found);
    return any;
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
    // A file, or a stream such as /dev/stderr (for a look without writing to disk); never a folder.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "a directory, not a file";
        return false;
    }
    // Opening a stream need not set errno, so it is cleared first; otherwise a value left by an
    // earlier call could be printed as the reason.
    errno = 0;
    std::ofstream out(path);
    if (!out) {
        error = std::string("cannot write the file: ") + (errno ? std::strerror(errno) : "cannot open it");
        return false;
    }
    out << SceneInspector::dumpJson(qe::Director::getInstance()->getRunningScene()) << "\n";
    // Closed before the test because the text may sit in the buffer until now, and a full disk
    // shows only when it is flushed.
    out.close();
    if (!out) {
        error = std::string("cannot write the file: ") + (errno ? std::strerror(errno) : "the write failed");
        return false;
    }
    return true;
}

}  // namespace qhost
