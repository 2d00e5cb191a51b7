/*
 * Reads a script line by line, splits each line into words, looks the first word up in the command
 * table and calls its handler, which checks the words and drives the ScriptTarget. Handlers give a
 * bare reason for a failure, and run() puts the line number in front. After each command that
 * passes, newly shown message boxes become pending, and a pending box ends the run as soon as a
 * command other than expect-box comes up or the script ends. The quit flag, the pending boxes and
 * the count of boxes seen belong to the runner, so they carry over from one run() to the next.
 */
#include "host/ScriptRunner.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qhost {

namespace {
constexpr int kFramesPerSecond = 60;
constexpr float kDefaultDragSeconds = 0.3f;
// Bounds that keep every count of frames and every coordinate far inside what the host's types
// hold. Longer stretches of game time are what `clock +SECONDS` is for.
constexpr double kLongestWait = 3600;
constexpr double kLongestDrag = 60;
// The error texts of runWait, runDrag and runClock spell these limits out as plain numbers (this
// one as 3162240000), so a changed bound needs its message changed as well.
constexpr double kLongestClockStep = 100.0 * 366 * 24 * 3600;
constexpr double kFarthestCoordinate = 1e6;

// The whole text must be a number: "1.5x" fails because strtod stops at the x. An empty text
// leaves `end` on the terminator too, so it needs its own test, and isfinite refuses "inf" and
// "nan", which strtod accepts. `value` is overwritten even when the answer is false.
bool toNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(value);
}

// Leaves `value` alone on failure, which splitSubjectAndIndex relies on to keep its default of 1.
// A number too big for a long is clamped by strtol and then refused by the range test.
bool toIndex(const std::string& text, int& value) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < 1 || v > 100000) return false;
    value = static_cast<int>(v);
    return true;
}

// `seconds` within [0, kLongestWait]: the count fits an int.
int framesFor(double seconds) { return static_cast<int>(std::lround(seconds * kFramesPerSecond)); }

bool toCoordinate(const std::string& text, double& value) {
    return toNumber(text, value) && std::fabs(value) <= kFarthestCoordinate;
}

// "TEXT [N]": a last word that is a whole number names the N-th match, unless it is the only word.
bool splitSubjectAndIndex(const std::vector<std::string>& words, std::string& subject, int& n) {
    // The first word is the command itself and is dropped. `tap-text Play 2` gives "Play" and 2,
    // while `tap-text "Level 2"` has a single quoted word left and so keeps it whole with n at 1.
    // A 0 is no valid index, so `tap-text Level 0` looks for "Level 0".
    std::vector<std::string> rest(words.begin() + 1, words.end());
    n = 1;
    if (rest.size() > 1 && toIndex(rest.back(), n)) rest.pop_back();
    if (rest.empty()) return false;
    subject = rest[0];
    for (size_t i = 1; i < rest.size(); ++i) subject += " " + rest[i];
    return true;
}

// Words are joined with single spaces, so a longer run of spaces survives only inside quotes.
std::string joinFrom(const std::vector<std::string>& words, size_t first) {
    std::string s;
    for (size_t i = first; i < words.size(); ++i) s += (i > first ? " " : "") + words[i];
    return s;
}
}  // namespace

// A quote or a '#' has its special meaning only where a word starts: `a#b` is one word, and a '#'
// inside quotes is plain text. A closing quote ends the word even without a space after it, so
// `"a"b` gives two words, and `""` gives an empty one. '\r' counts as a space so that scripts with
// Windows line ends work. A blank or comment line succeeds with no words.
bool ScriptRunner::tokenize(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string::npos) {
                error = "unterminated quote";
                return false;
            }
            word = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        words.push_back(word);
    }
    return true;
}

bool ScriptRunner::runFile(const std::string& path, std::string& error) {
    std::error_code ec;
    // On some platforms a directory opens like a file and fails only when read, so it is told
    // apart first. Errors from before the first line carry line number 0. With the error code
    // overload nothing is thrown, and a path that does not exist goes on to fail at the open
    // below.
    if (std::filesystem::is_directory(path, ec)) {
        error = "0: the script '" + path + "' is a directory";
        return false;
    }
    std::ifstream in(path);
    if (!in) {
        error = "0: cannot read script '" + path + "'";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = "0: cannot read script '" + path + "'";
        return false;
    }
    return run(text.str(), error);
}

bool ScriptRunner::run(const std::string& scriptText, std::string& error) {
    std::istringstream lines(scriptText);
    std::string line;
    int number = 0;
    collectBoxes(1);
    while (!quit_ && std::getline(lines, line)) {
        // Blank and comment lines are counted too, so the number in an error matches the line in
        // the script file.
        ++number;
        std::vector<std::string> words;
        std::string reason;
        if (!tokenize(line, words, reason)) {
            error = std::to_string(number) + ": " + reason;
            return false;
        }
        if (words.empty()) continue;
        // Checked before the command runs, so the script stops before acting on a screen with an
        // unexpected box. The error names the line that showed the box, not this one. expect-box
        // is let through because it is the only command that can clear the list.
        if (words[0] != "expect-box" && unclaimedBox(error)) return false;
        if (!runCommand(words, reason)) {
            error = std::to_string(number) + ": " + reason;
            return false;
        }
        // Reached only when the command passed; a failing command reports its own reason, whatever
        // boxes it showed.
        collectBoxes(number);
    }
    // Boxes from the last command have no following line to trip over, so they are checked here,
    // also after `quit`.
    return !unclaimedBox(error);
}

// Moving boxesSeen_ up to the current count keeps a box from being taken in twice. Boxes are added
// behind those still pending, which keeps the oldest at the front.
void ScriptRunner::collectBoxes(int line) {
    for (qe::MessageBoxEntry& box : qe::MessageBox::shownSince(boxesSeen_)) pendingBoxes_.push_back({box, line});
    boxesSeen_ = qe::MessageBox::shownCount();
}

// Reports only the oldest box and leaves the list as it is. `error` is untouched when nothing is
// pending.
bool ScriptRunner::unclaimedBox(std::string& error) const {
    if (pendingBoxes_.empty()) return false;
    const PendingBox& first = pendingBoxes_.front();
    error = std::to_string(first.line) + ": an unexpected message box \"" + first.box.title + "\": " + first.box.text +
            " (a script that means to show it says expect-box \"" + first.box.title + "\" on the next line)";
    return true;
}

// Two frames in all, one with the finger down and one after it is lifted. ScriptRecorder counts on
// exactly this timing when it writes a click as `tap`, so changing it here would shift recorded
// scripts. It has no way to fail and answers true so that handlers can return its result directly.
bool ScriptRunner::tapAt(float x, float y) {
    target_.touchDown(x, y);
    target_.runFrames(1);
    target_.touchUp(x, y);
    target_.runFrames(1);
    return true;
}

namespace {
// Either the usage line of the command, as its error, or the reason a well-formed command failed.
bool usageError(const ScriptRunner::Command& command, std::string& error) {
    error = "usage: " + std::string(command.usage);
    return false;
}
}  // namespace

const std::vector<ScriptRunner::Command>& ScriptRunner::commands() {
    // Both the lookup in runCommand and the help text come from this table, so a new command needs
    // just a row and a handler. Several rows share a handler that tells them apart by w[0], often
    // with the last name in a plain else; another name given to such a handler needs its own
    // branch there.
    static const std::vector<Command> table = {
        {"wait", "wait SECONDS", "run that many seconds of frames at 60 a second, the clock moving with them",
         &ScriptRunner::runWait},
        {"clock", "clock +SECONDS", "move the wall clock forward (the game closed or idle)", &ScriptRunner::runClock},
        {"tap", "tap X Y", "a touch at window pixels, origin top-left", &ScriptRunner::runTap},
        {"drag", "drag X1 Y1 X2 Y2 [SECONDS]", "a touch moved in a straight line (0.3 s unless given)",
         &ScriptRunner::runDrag},
        {"tap-image", "tap-image PATH [N]",
         "tap the N-th visible node drawn from that picture whose centre is on screen", &ScriptRunner::runTapFound},
        {"tap-text", "tap-text TEXT [N]", "tap the N-th visible label showing that text", &ScriptRunner::runTapFound},
        {"touch-down", "touch-down X Y", "a finger put down; no frame runs (recordings write these)",
         &ScriptRunner::runTouch},
        {"touch-move", "touch-move X Y", "the finger moved; no frame runs", &ScriptRunner::runTouch},
        {"touch-up", "touch-up X Y", "the finger lifted; no frame runs", &ScriptRunner::runTouch},
        {"back", "back", "the Android back key", &ScriptRunner::runBack},
        {"type", "type TEXT",
         "text into the attached field, a character at a time as keys would, then the keyboard closes",
         &ScriptRunner::runType},
        {"insert-text", "insert-text TEXT", "one insertion from the keyboard, which stays open",
         &ScriptRunner::runKeyboardStep},
        {"delete-backward", "delete-backward", "the keyboard's delete key", &ScriptRunner::runKeyboardStep},
        {"close-keyboard", "close-keyboard", "the keyboard's done key", &ScriptRunner::runKeyboardStep},
        {"background", "background", "the app goes to the background", &ScriptRunner::runLifecycle},
        {"foreground", "foreground", "the app comes back to the foreground", &ScriptRunner::runLifecycle},
        {"expect-text", "expect-text TEXT", "fail unless a visible label shows the text", &ScriptRunner::runExpect},
        {"expect-no-text", "expect-no-text TEXT", "fail if a visible label shows the text", &ScriptRunner::runExpect},
        {"expect-image", "expect-image PATH [N]", "fail unless N (1 unless given) visible nodes show the picture",
         &ScriptRunner::runExpect},
        {"expect-no-image", "expect-no-image PATH [N]", "fail if N (1 unless given) visible nodes show the picture",
         &ScriptRunner::runExpect},
        {"expect-sound", "expect-sound PATH", "fail unless the game played that sound since it started",
         &ScriptRunner::runExpectSound},
        {"expect-box", "expect-box TITLE [TEXT]",
         "claim a message box the command before showed, titled so (its text holding TEXT when given); any box "
         "not claimed fails the script",
         &ScriptRunner::runExpectBox},
        {"test-popup", "test-popup", "open the host's test popup over whatever is showing",
         &ScriptRunner::runTestPopup},
        {"open-popup", "open-popup CLASS", "open a popup of the game by its class name, over whatever is showing",
         &ScriptRunner::runOpenPopup},
        {"expect-file", "expect-file PATTERN",
         "fail unless a file matching the pattern (shell wildcards) is in the data directory",
         &ScriptRunner::runExpectFile},
        {"shot", "shot FILE.png", "the current frame as a PNG", &ScriptRunner::runSave},
        {"dump", "dump FILE.json", "the scene tree as JSON", &ScriptRunner::runSave},
        {"quit", "quit", "stop here, successfully", &ScriptRunner::runQuit},
    };
    return table;
}

std::string ScriptRunner::commandHelp() {
    std::string help = "script commands (one a line, # starts a comment, \"quoted words\" may hold spaces):\n";
    for (const Command& command : commands()) {
        std::string line = "  " + std::string(command.usage);
        // Pads the usage so that the summaries line up at column 30, with at least two spaces
        // between: "  wait SECONDS" has 14 characters and is filled up to 30, while a usage line
        // of 29 would grow to 31.
        line.resize(std::max<size_t>(line.size() + 2, 30), ' ');
        help += line + command.summary + "\n";
    }
    return help;
}

bool ScriptRunner::runCommand(const std::vector<std::string>& w, std::string& error) {
    for (const Command& command : commands())
        if (w[0] == command.name) return (this->*command.run)(command, w, error);
    error = "unknown command '" + w[0] + "'";
    return false;
}

bool ScriptRunner::runWait(const Command& command, const Words& w, std::string& error) {
    double seconds = 0;
    if (w.size() != 2 || !toNumber(w[1], seconds) || seconds < 0) return usageError(command, error);
    if (seconds > kLongestWait) {
        error = "wait takes at most 3600 seconds; move the clock further with clock +SECONDS";
        return false;
    }
    // `wait 0.5` runs 30 frames, and the longest wait of 3600 seconds runs 216000. `wait 0` is
    // accepted and asks for no frames.
    target_.runFrames(framesFor(seconds));
    return true;
}

bool ScriptRunner::runClock(const Command& command, const Words& w, std::string& error) {
    double seconds = 0;
    // The size test comes first because the later ones index into the words. The sign is cut off
    // before parsing, and the test for a negative value still catches "+-5".
    if (w.size() != 2 || w[1].size() < 2 || w[1][0] != '+' || !toNumber(w[1].substr(1), seconds) || seconds < 0)
        return usageError(command, error);
    if (seconds > kLongestClockStep) {
        error = "clock moves at most a hundred years (3162240000 seconds) at a time";
        return false;
    }
    target_.advanceClock(seconds);
    return true;
}

bool ScriptRunner::runTap(const Command& command, const Words& w, std::string& error) {
    double x = 0, y = 0;
    if (w.size() != 3 || !toCoordinate(w[1], x) || !toCoordinate(w[2], y)) return usageError(command, error);
    return tapAt(static_cast<float>(x), static_cast<float>(y));
}

bool ScriptRunner::runDrag(const Command& command, const Words& w, std::string& error) {
    double a = 0, b = 0, c = 0, d = 0, seconds = kDefaultDragSeconds;
    if ((w.size() != 5 && w.size() != 6) || !toCoordinate(w[1], a) || !toCoordinate(w[2], b) ||
        !toCoordinate(w[3], c) || !toCoordinate(w[4], d) ||
        (w.size() == 6 && (!toNumber(w[5], seconds) || seconds < 0)))
        return usageError(command, error);
    if (seconds > kLongestDrag) {
        error = "a drag takes at most 60 seconds";
        return false;
    }
    // At least one step, so that a drag of 0 seconds still moves the finger to its end point
    // before lifting it. The default of 0.3 seconds gives 18 steps, 20 frames in all with those
    // after the down and the up.
    const int steps = std::max(1, framesFor(seconds));
    target_.touchDown(static_cast<float>(a), static_cast<float>(b));
    target_.runFrames(1);
    for (int i = 1; i <= steps; ++i) {
        // Counting from 1 leaves out the start point, where the finger already is, and brings t to
        // exactly 1 on the last step. `drag 100 0 280 0` moves 10 pixels a frame, first to 110 and
        // last to 280.
        const double t = static_cast<double>(i) / steps;
        target_.touchMove(static_cast<float>(a + (c - a) * t), static_cast<float>(b + (d - b) * t));
        target_.runFrames(1);
    }
    target_.touchUp(static_cast<float>(c), static_cast<float>(d));
    target_.runFrames(1);
    return true;
}

bool ScriptRunner::runTapFound(const Command& command, const Words& w, std::string& error) {
    const bool image = w[0] == "tap-image";
    std::string subject;
    int n = 1;
    if (!splitSubjectAndIndex(w, subject, n)) return usageError(command, error);
    float x = 0, y = 0;
    // No frame runs between finding the node and touching it, so the position still holds when the
    // finger goes down.
    if (!(image ? target_.locateImage(subject, n, x, y) : target_.locateText(subject, n, x, y))) {
        error = "no visible " + std::string(image ? "image" : "text") + " '" + subject + "'" +
                (n > 1 ? " number " + std::to_string(n) : "") + " on screen";
        return false;
    }
    return tapAt(x, y);
}

// The timing comes wholly from the `wait` lines around these commands, which lets a recording
// replay a down and an up with no frame between them.
bool ScriptRunner::runTouch(const Command& command, const Words& w, std::string& error) {
    double a = 0, b = 0;
    if (w.size() != 3 || !toCoordinate(w[1], a) || !toCoordinate(w[2], b)) return usageError(command, error);
    const float x = static_cast<float>(a), y = static_cast<float>(b);
    if (w[0] == "touch-down")
        target_.touchDown(x, y);
    else if (w[0] == "touch-move")
        target_.touchMove(x, y);
    else
        target_.touchUp(x, y);
    return true;
}

bool ScriptRunner::runBack(const Command& command, const Words& w, std::string& error) {
    if (w.size() != 1) return usageError(command, error);
    target_.backKey();
    target_.runFrames(1);
    return true;
}

bool ScriptRunner::runType(const Command& command, const Words& w, std::string& error) {
    if (w.size() < 2) return usageError(command, error);
    target_.typeText(joinFrom(w, 1));
    // The recorder leaves this one frame out of its next wait, as it does for `back`, `background`
    // and `foreground`, so the count here and there must agree.
    target_.runFrames(1);
    return true;
}

bool ScriptRunner::runKeyboardStep(const Command& command, const Words& w, std::string& error) {
    const bool insertion = w[0] == "insert-text";
    if (insertion ? w.size() < 2 : w.size() != 1) return usageError(command, error);
    if (insertion)
        target_.insertText(joinFrom(w, 1));
    else if (w[0] == "delete-backward")
        target_.deleteBackward();
    else
        target_.closeKeyboard();
    return true;
}

bool ScriptRunner::runLifecycle(const Command& command, const Words& w, std::string& error) {
    if (w.size() != 1) return usageError(command, error);
    w[0] == "background" ? target_.enterBackground() : target_.enterForeground();
    target_.runFrames(1);
    return true;
}

bool ScriptRunner::runExpect(const Command& command, const Words& w, std::string& error) {
    // A picture may be expected N times over (a path has no spaces); a text is the whole rest.
    const bool image = w[0] == "expect-image" || w[0] == "expect-no-image";
    if (w.size() < 2) return usageError(command, error);
    // For a text a trailing number belongs to it: `expect-text Level 2` looks for "Level 2",
    // whereas `tap-text Level 2` would look for the second "Level".
    std::string subject = joinFrom(w, 1);
    int n = 1;
    if (image && !splitSubjectAndIndex(w, subject, n)) return usageError(command, error);
    float x = 0, y = 0;
    // Asking for the n-th match tests for at least n of them. With three nodes showing a.png,
    // `expect-image a.png 2` passes and `expect-no-image a.png 2` fails; with only one, it is the
    // other way round.
    const bool shown = image ? target_.locateImage(subject, n, x, y) : target_.locateText(subject, 1, x, y);
    const bool wantShown = w[0] == "expect-text" || w[0] == "expect-image";
    if (shown != wantShown) {
        const std::string times = n > 1 ? " " + std::to_string(n) + " times" : "";
        error = (wantShown ? "expected to see '" : "expected not to see '") + subject + "'" + times;
        return false;
    }
    return true;
}

bool ScriptRunner::runExpectSound(const Command& command, const Words& w, std::string& error) {
    if (w.size() != 2) return usageError(command, error);
    if (!target_.wasSoundPlayed(w[1])) {
        error = "expected the sound '" + w[1] + "' to have played";
        return false;
    }
    return true;
}

bool ScriptRunner::runTestPopup(const Command& command, const Words& w, std::string& error) {
    if (w.size() != 1) return usageError(command, error);
    target_.openTestPopup();
    target_.runFrames(1);
    return true;
}

bool ScriptRunner::runOpenPopup(const Command& command, const Words& w, std::string& error) {
    if (w.size() != 2) return usageError(command, error);
    // A target that does not override openGamePopup answers false, so the command fails there for
    // every class name.
    if (!target_.openGamePopup(w[1])) {
        error = "no popup class '" + w[1] + "'";
        return false;
    }
    target_.runFrames(1);
    return true;
}

bool ScriptRunner::runSave(const Command& command, const Words& w, std::string& error) {
    if (w.size() != 2) return usageError(command, error);
    std::string reason;
    // No frame is run first, so the file shows the state the command before left behind.
    if (!(w[0] == "shot" ? target_.saveScreenshot(w[1], reason) : target_.saveDump(w[1], reason))) {
        error = w[0] + " " + w[1] + ": " + reason;
        return false;
    }
    return true;
}

bool ScriptRunner::runExpectFile(const Command& command, const Words& w, std::string& error) {
    if (w.size() != 2) return usageError(command, error);
    // Only inside the writable directory: no absolute path, no way up.
    if (w[1].empty() || w[1][0] == '/' || w[1].find("..") != std::string::npos) {
        // Two dots are refused wherever they stand, even inside a name such as "a..b", and so is
        // the empty word that `""` gives.
        error = "expect-file wants a path inside the data directory";
        return false;
    }
    if (!target_.hasWritableFile(w[1])) {
        error = "expected a file '" + w[1] + "' in the data directory";
        return false;
    }
    return true;
}

bool ScriptRunner::runExpectBox(const Command& command, const Words& w, std::string& error) {
    if (w.size() != 2 && w.size() != 3) return usageError(command, error);
    const std::string textPart = w.size() == 3 ? w[2] : "";
    // The title must match exactly, the text only in part; without a third word the part is empty,
    // which find() matches in any text. Boxes may be claimed in any order, but one line claims one
    // box, so two boxes with the same title need two expect-box lines. The erase makes the
    // iterator invalid, hence the return straight after it.
    for (auto it = pendingBoxes_.begin(); it != pendingBoxes_.end(); ++it) {
        if (it->box.title != w[1] || it->box.text.find(textPart) == std::string::npos) continue;
        pendingBoxes_.erase(it);
        return true;
    }
    error = "expected a message box \"" + w[1] + "\"" + (textPart.empty() ? "" : " saying \"" + textPart + "\"") +
            " from the command before";
    return false;
}

bool ScriptRunner::runQuit(const Command&, const Words&, std::string&) {
    // The loop in run() tests this flag before reading another line, so the rest of the script is
    // not even split into words. It is not reset, and a later run() on the same runner would
    // execute no lines.
    quit_ = true;
    return true;
}

}  // namespace qhost
