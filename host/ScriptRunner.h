#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/MessageBox.h"

namespace qhost {

// What a script drives. The host implements it over the running game; tests can fake it.
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;
    // Frames of 1/60 s with the wall clock moving along.
    virtual void runFrames(int frames) = 0;
    virtual void advanceClock(double seconds) = 0;
    // Window pixels, origin top-left.
    virtual void touchDown(float x, float y) = 0;
    virtual void touchMove(float x, float y) = 0;
    virtual void touchUp(float x, float y) = 0;
    virtual void backKey() = 0;
    // Text into the attached field, then the keyboard closes (what a player's whole entry does).
    virtual void typeText(const std::string& text) = 0;
    // The single steps of typing, as a window's keyboard delivers them: one insertion, one
    // deletion, closing the keyboard.
    virtual void insertText(const std::string&) {}
    virtual void deleteBackward() {}
    virtual void closeKeyboard() {}
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    // Window pixel of the centre of the n-th (1-based) drawn node showing that picture or text;
    // false when there is none.
    virtual bool locateImage(const std::string& path, int n, float& x, float& y) = 0;
    virtual bool locateText(const std::string& text, int n, float& x, float& y) = 0;
    // Opens the host's test popup over whatever is showing.
    virtual void openTestPopup() = 0;
    // Opens a game popup by its registered class name over whatever is showing, for popups no
    // screen of this build opens yet; false when no popup of that name is registered.
    virtual bool openGamePopup(const std::string&) { return false; }
    // Whether the game played that sound (music or effect) since the host started.
    virtual bool wasSoundPlayed(const std::string& path) = 0;
    // Whether a file in the game's writable directory matches the pattern (a relative path whose
    // names may hold the shell's * ? [ ] wildcards).
    virtual bool hasWritableFile(const std::string&) { return false; }
    virtual bool saveScreenshot(const std::string& path, std::string& error) = 0;
    virtual bool saveDump(const std::string& path, std::string& error) = 0;
};

// Runs a script: one command a line, '#' starts a comment. Stops at the first failing command.
//
// A message box the game shows is a failure unless the script expects it: each box a command
// shows must be claimed by an `expect-box` line after that command, before any other command runs
// and before the script ends. Boxes shown before the first line (at launch) count as the first
// line's when the runner is told to start from an earlier count of boxes.
class ScriptRunner {
public:
    explicit ScriptRunner(ScriptTarget& target, uint64_t boxesBefore = qe::MessageBox::shownCount())
        : target_(target), boxesSeen_(boxesBefore) {}

    // True when every command passed or `quit` was reached; otherwise `error` holds
    // "LINE: reason" for the first command that failed.
    bool run(const std::string& scriptText, std::string& error);
    bool runFile(const std::string& path, std::string& error);
    bool quitRequested() const { return quit_; }

    // Splits a command line into words; "double quoted" words may hold spaces.
    static bool tokenize(const std::string& line, std::vector<std::string>& words, std::string& error);

    using Words = std::vector<std::string>;
    // One command of the language: its name, the usage its errors show, what it does (for
    // --help), and the runner's handler.
    struct Command {
        const char* name;
        const char* usage;
        const char* summary;
        bool (ScriptRunner::*run)(const Command& command, const Words& words, std::string& error);
    };
    static const std::vector<Command>& commands();
    // Every command with its usage and what it does, for `quillora --help`.
    static std::string commandHelp();

private:
    bool runCommand(const Words& words, std::string& error);
    bool tapAt(float x, float y);
    // Takes the boxes shown since the last look as pending, shown by script line `line`.
    void collectBoxes(int line);
    // The first box no expect-box claimed, as an error; false when there is none.
    bool unclaimedBox(std::string& error) const;

    bool runWait(const Command& command, const Words& w, std::string& error);
    bool runClock(const Command& command, const Words& w, std::string& error);
    bool runTap(const Command& command, const Words& w, std::string& error);
    bool runDrag(const Command& command, const Words& w, std::string& error);
    bool runTapFound(const Command& command, const Words& w, std::string& error);
    bool runTouch(const Command& command, const Words& w, std::string& error);
    bool runBack(const Command& command, const Words& w, std::string& error);
    bool runType(const Command& command, const Words& w, std::string& error);
    bool runKeyboardStep(const Command& command, const Words& w, std::string& error);
    bool runLifecycle(const Command& command, const Words& w, std::string& error);
    bool runExpect(const Command& command, const Words& w, std::string& error);
    bool runExpectSound(const Command& command, const Words& w, std::string& error);
    bool runExpectFile(const Command& command, const Words& w, std::string& error);
    bool runExpectBox(const Command& command, const Words& w, std::string& error);
    bool runTestPopup(const Command& command, const Words& w, std::string& error);
    bool runOpenPopup(const Command& command, const Words& w, std::string& error);
    bool runSave(const Command& command, const Words& w, std::string& error);
    bool runQuit(const Command& command, const Words& w, std::string& error);

    ScriptTarget& target_;
    bool quit_ = false;
    uint64_t boxesSeen_;
    struct PendingBox {
        qe::MessageBoxEntry box;
        int line;
    };
    std::vector<PendingBox> pendingBoxes_;
};

}  // namespace qhost
