#pragma once
#include <string>

#include "host/HostOptions.h"
#include "host/Monkey.h"
#include "host/ScriptRecorder.h"
#include "host/ScriptRunner.h"

namespace qe {
class GLView;
class Node;
class Touch;
}  // namespace qe

namespace qhost {

// Runs the game on the desktop the way the Android layer runs it on a phone: it makes the GL view
// (a window, or headless), sets the platform up (resources, writable directory, language, clock,
// services), launches the game's application delegate and drives frames, touches, the back key
// and the app's background/foreground. Scripts drive it through ScriptTarget.
class HostApp : public ScriptTarget {
public:
    explicit HostApp(HostOptions options);
    ~HostApp() override;

    // Answers the process exit code.
    int run();

    // ScriptTarget
    void runFrames(int frames) override;
    void advanceClock(double seconds) override;
    void touchDown(float x, float y) override;
    void touchMove(float x, float y) override;
    void touchUp(float x, float y) override;
    void backKey() override;
    void typeText(const std::string& text) override;
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    void closeKeyboard() override;
    void enterBackground() override;
    void enterForeground() override;
    bool locateImage(const std::string& path, int n, float& x, float& y) override;
    bool locateText(const std::string& text, int n, float& x, float& y) override;
    void openTestPopup() override;
    bool openGamePopup(const std::string& className) override;
    bool wasSoundPlayed(const std::string& path) override;
    bool hasWritableFile(const std::string& pattern) override;
    bool saveScreenshot(const std::string& path, std::string& error) override;
    bool saveDump(const std::string& path, std::string& error) override;

    // Where the game's resources are: $QUILLORA_RESOURCES, "Resources" beside the executable, or
    // the build tree's.
    static std::string findResourceRoot(const char* argv0);
    // The device language code for a POSIX locale name ("fr_FR.UTF-8" -> "fr", "zh_TW" -> "zh-Hant").
    static std::string languageFromLocale(const std::string& locale);

    void setResourceRoot(const std::string& root) { resourceRoot_ = root; }

private:
    bool setUpPlatform();
    bool createView();
    void showWidgetGallery();
    void frame(float dt, bool draw = true);
    int runWindowLoop();
    int runScript();
    int runMonkey();
    // What is on screen: the running screen and the front popup of every popup group.
    static std::string screenIdentity();
    // The window pixel of the centre of every drawn button under `node`.
    void collectButtons(qe::Node* node, std::vector<Monkey::Point>& points) const;
    void processWindowEvents(bool& quit);
    void handleSignals();
    bool startRecording();
    // What lies under a window pixel, as the expect-... line a recording checks before a touch.
    std::string landmarkAt(float x, float y) const;
    void releaseTouch(float x, float y);
    // The recording session's own copy of a screenshot or dump its replay takes.
    void saveBesideRecording(const std::string& name, bool screenshot);

    HostOptions options_;
    std::string resourceRoot_;
    qe::GLView* view_ = nullptr;
    qe::Touch* touch_ = nullptr;
    bool inBackground_ = false;
    ScriptRecorder recorder_;
    uint64_t boxesSeen_ = 0;  // message boxes the recording has been told of
    // Draw one frame in this many (the monkey moves the game on far more than it needs to see).
    int drawEvery_ = 1;
    // Whether the last frame of every runFrames() is drawn whatever drawEvery_ says.
    bool drawLastFrameOfARun_ = false;
    bool paceToServices_ = true;
};

}  // namespace qhost
