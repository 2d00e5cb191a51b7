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
constexpr double kLongestClockStep = 100.0 * 366 * 24 * 3600;
constexpr double kFarthestCoordinate = 1e6;

bool toNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(value);
}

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
    std::vector<std::string> rest(words.begin() + 1, words.end());
    n = 1;
    if (rest.size() > 1 && toIndex(rest.back(), n)) rest.pop_back();
    if (rest.empty()) return false;
    subject = rest[0];
    for (size_t i = 1; i < rest.size(); ++i) subject += " " + rest[i];
    return true;
}

std::string joinFrom(const std::vector<std::string>& words, size_t first) {
    std::string s;
    for (size_t i = first; i < words.size(); ++i) s += (i > first ? " " : "") + words[i];
    return s;
}
}  // namespace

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
    while (!quit_ && std::getline(lines, line)) {
        ++number;
        std::vector<std::string> words;
        std::string reason;
        if (!tokenize(line, words, reason) || (!words.empty() && !runCommand(words, reason))) {
            error = std::to_string(number) + ": " + reason;
            return false;
        }
    }
    return true;
}

bool ScriptRunner::tapAt(float x, float y) {
    target_.touchDown(x, y);
    target_.runFrames(1);
    target_.touchUp(x, y);
    target_.runFrames(1);
    return true;
}

bool ScriptRunner::runCommand(const std::vector<std::string>& w, std::string& error) {
    const std::string& command = w[0];
    double a = 0, b = 0, c = 0, d = 0, e = kDefaultDragSeconds;
    auto usage = [&](const char* form) {
        error = "usage: " + std::string(form);
        return false;
    };

    if (command == "wait") {
        if (w.size() != 2 || !toNumber(w[1], a) || a < 0) return usage("wait SECONDS");
        if (a > kLongestWait) {
            error = "wait takes at most 3600 seconds; move the clock further with clock +SECONDS";
            return false;
        }
        target_.runFrames(framesFor(a));
    } else if (command == "clock") {
        if (w.size() != 2 || w[1].size() < 2 || w[1][0] != '+' || !toNumber(w[1].substr(1), a) || a < 0)
            return usage("clock +SECONDS");
        if (a > kLongestClockStep) {
            error = "clock moves at most a hundred years (3162240000 seconds) at a time";
            return false;
        }
        target_.advanceClock(a);
    } else if (command == "tap") {
        if (w.size() != 3 || !toCoordinate(w[1], a) || !toCoordinate(w[2], b)) return usage("tap X Y");
        tapAt(static_cast<float>(a), static_cast<float>(b));
    } else if (command == "drag") {
        if ((w.size() != 5 && w.size() != 6) || !toCoordinate(w[1], a) || !toCoordinate(w[2], b) ||
            !toCoordinate(w[3], c) || !toCoordinate(w[4], d) || (w.size() == 6 && (!toNumber(w[5], e) || e < 0)))
            return usage("drag X1 Y1 X2 Y2 [SECONDS]");
        if (e > kLongestDrag) {
            error = "a drag takes at most 60 seconds";
            return false;
        }
        int steps = std::max(1, framesFor(e));
        target_.touchDown(static_cast<float>(a), static_cast<float>(b));
        target_.runFrames(1);
        for (int i = 1; i <= steps; ++i) {
            double t = static_cast<double>(i) / steps;
            target_.touchMove(static_cast<float>(a + (c - a) * t), static_cast<float>(b + (d - b) * t));
            target_.runFrames(1);
        }
        target_.touchUp(static_cast<float>(c), static_cast<float>(d));
        target_.runFrames(1);
    } else if (command == "tap-image" || command == "tap-text") {
        std::string subject;
        int n = 1;
        if (!splitSubjectAndIndex(w, subject, n)) return usage(command == "tap-image" ? "tap-image PATH [N]" : "tap-text TEXT [N]");
        float x = 0, y = 0;
        bool found = command == "tap-image" ? target_.locateImage(subject, n, x, y) : target_.locateText(subject, n, x, y);
        if (!found) {
            error = "no visible " + std::string(command == "tap-image" ? "image" : "text") + " '" + subject + "'" +
                    (n > 1 ? " number " + std::to_string(n) : "") + " on screen";
            return false;
        }
        tapAt(x, y);
    } else if (command == "touch-down" || command == "touch-move" || command == "touch-up") {
        // Single touch events, as a recording writes them: no frame runs.
        if (w.size() != 3 || !toNumber(w[1], a) || !toNumber(w[2], b)) return usage((command + " X Y").c_str());
        const float x = static_cast<float>(a), y = static_cast<float>(b);
        if (command == "touch-down")
            target_.touchDown(x, y);
        else if (command == "touch-move")
            target_.touchMove(x, y);
        else
            target_.touchUp(x, y);
    } else if (command == "insert-text") {
        if (w.size() < 2) return usage("insert-text TEXT");
        target_.insertText(joinFrom(w, 1));
    } else if (command == "delete-backward" || command == "close-keyboard") {
        if (w.size() != 1) return usage(command.c_str());
        command == "delete-backward" ? target_.deleteBackward() : target_.closeKeyboard();
    } else if (command == "back") {
        if (w.size() != 1) return usage("back");
        target_.backKey();
        target_.runFrames(1);
    } else if (command == "type") {
        if (w.size() < 2) return usage("type TEXT");
        target_.typeText(joinFrom(w, 1));
        target_.runFrames(1);
    } else if (command == "background" || command == "foreground") {
        if (w.size() != 1) return usage(command == "background" ? "background" : "foreground");
        command == "background" ? target_.enterBackground() : target_.enterForeground();
        target_.runFrames(1);
    } else if (command == "expect-text" || command == "expect-no-text" || command == "expect-image" ||
               command == "expect-no-image") {
        // A picture may be expected N times over (a path has no spaces); a text is the whole rest.
        const bool image = command == "expect-image" || command == "expect-no-image";
        if (w.size() < 2) return usage((command + (image ? " PATH [N]" : " TEXT")).c_str());
        std::string subject = joinFrom(w, 1);
        int n = 1;
        if (image && !splitSubjectAndIndex(w, subject, n)) return usage((command + " PATH [N]").c_str());
        float x = 0, y = 0;
        bool shown = image ? target_.locateImage(subject, n, x, y) : target_.locateText(subject, 1, x, y);
        bool wantShown = command == "expect-text" || command == "expect-image";
        if (shown != wantShown) {
            const std::string times = n > 1 ? " " + std::to_string(n) + " times" : "";
            error = (wantShown ? "expected to see '" : "expected not to see '") + subject + "'" + times;
            return false;
        }
    } else if (command == "test-popup") {
        if (w.size() != 1) return usage("test-popup");
        target_.openTestPopup();
        target_.runFrames(1);
    } else if (command == "open-popup") {
        if (w.size() != 2) return usage("open-popup CLASS");
        if (!target_.openGamePopup(w[1])) {
            error = "no popup class '" + w[1] + "'";
            return false;
        }
        target_.runFrames(1);
    } else if (command == "expect-sound") {
        if (w.size() != 2) return usage("expect-sound PATH");
        if (!target_.wasSoundPlayed(w[1])) {
            error = "expected the sound '" + w[1] + "' to have played";
            return false;
        }
    } else if (command == "shot" || command == "dump") {
        if (w.size() != 2) return usage(command == "shot" ? "shot FILE.png" : "dump FILE.json");
        std::string reason;
        bool ok = command == "shot" ? target_.saveScreenshot(w[1], reason) : target_.saveDump(w[1], reason);
        if (!ok) {
            error = command + " " + w[1] + ": " + reason;
            return false;
        }
    } else if (command == "expect-file") {
        if (w.size() != 2) return usage("expect-file PATTERN");
        // Only inside the writable directory: no absolute path, no way up.
        if (w[1].empty() || w[1][0] == '/' || w[1].find("..") != std::string::npos) {
            error = "expect-file wants a path inside the data directory";
            return false;
        }
        if (!target_.hasWritableFile(w[1])) {
            error = "expected a file '" + w[1] + "' in the data directory";
            return false;
        }
    } else if (command == "quit") {
        quit_ = true;
    } else {
        error = "unknown command '" + command + "'";
        return false;
    }
    return true;
}

}  // namespace qhost
