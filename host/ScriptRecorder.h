#pragma once
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace qhost {

// Writes what the player does, as it happens, as a script the host can replay: every touch, back
// key, typed text, background and foreground, with `wait` for the frames between them. Each line
// is flushed when written, so a crash or a kill leaves a script that replays up to its last event.
//
// Commands that run a frame of their own on replay (`tap`, `back`, `type`, `background`,
// `foreground`) must each be followed by at least one frame before the next event; the window
// host keeps to that while it records.
//
// A click (down and up at one point, one frame apart) is written as `tap`, preceded by an
// `expect-image`/`expect-text` of what was under it, so a replay whose screen no longer matches
// stops at that line; anything else is written touch by touch, so drags replay exactly.
class ScriptRecorder {
public:
    // What lies under a window pixel, as an expect-... command ("" when nothing recognisable).
    using LandmarkFinder = std::function<std::string(float x, float y)>;

    ~ScriptRecorder();
    // `header` holds the lines (comments, "# options: ...") that come first.
    bool open(const std::string& path, const std::string& header, std::string& error);
    bool isOpen() const { return file_ != nullptr; }
    void setLandmarkFinder(LandmarkFinder finder) { landmarkFinder_ = std::move(finder); }

    void frameRan();
    void touchDown(float x, float y);
    void touchMove(float x, float y);
    void touchUp(float x, float y);
    void backKey();
    void typeText(const std::string& text);
    void insertText(const std::string& text);
    void deleteBackward();
    void closeKeyboard();
    void enterBackground();
    void enterForeground();
    void clockForward(double seconds);
    // A message box appeared: the replay expects it there (a replay that shows no such box, or
    // another, stops at that line) and dumps the scene at that moment too. Answers the dump's file
    // name, which the session writes beside the recording as well.
    std::string messageBoxShown(const std::string& title);
    // The end of the session: the replay takes a screenshot and a dump of its last frame (the
    // session writes the same two files beside the recording). Closes the file.
    struct EndFiles {
        std::string screenshot, dump;
    };
    EndFiles finish();

    // The file name the replay's own screenshots and dumps start with: the script's, without
    // its folder and extension.
    const std::string& getOutputStem() const { return stem_; }

private:
    struct PendingTap {
        float x, y;
        std::string landmark;
        int framesSinceDown = 0;
        bool released = false;
        int framesSinceUp = 0;
    };
    void writeLine(const std::string& line);
    void writeWait();
    // A command the replay follows with one frame of its own.
    void writeCommandWithFrame(const std::string& line);
    // Writes a held-back click: as `tap` when its timing is a tap's, else as single touches.
    void settlePendingTap();

    std::FILE* file_ = nullptr;
    std::string stem_;
    LandmarkFinder landmarkFinder_;
    int framesSinceEvent_ = 0;
    std::optional<PendingTap> pendingTap_;
    // Frames the replay runs by itself after the last command written (`back`, `type`, ...).
    // The replay runs one frame before its first command, as every script does.
    int framesOwed_ = 1;
    int boxDumps_ = 0;
};

}  // namespace qhost
