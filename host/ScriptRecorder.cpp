/*
 * Turns what the player does into script lines by counting frames: an event first writes the
 * frames since the last one as a wait, then its own line. A touch-down is held in pendingTap_
 * until later frames or events show whether it was a click. Whatever writes a new event must
 * settle that held touch first, or the lines would come out of order. framesOwed_ keeps the frames
 * a replay runs by itself out of the waits.
 */
#include "host/ScriptRecorder.h"

#include <filesystem>

#include "engine/base/String.h"

namespace qhost {

namespace {
constexpr double kFramesPerSecond = 60;

// Enough digits that a float reads back as the same float.
std::string number(double value) { return qe::stringWithFormat("%.9g", value); }
std::string point(float x, float y) { return number(x) + " " + number(y); }
}  // namespace

ScriptRecorder::~ScriptRecorder() {
    if (file_) std::fclose(file_);
}

bool ScriptRecorder::open(const std::string& path, const std::string& header, std::string& error) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = "cannot write the recording " + path;
        return false;
    }
    stem_ = std::filesystem::path(path).stem().string();
    std::string lines = header;
    while (!lines.empty() && lines.back() == '\n') lines.pop_back();
    if (!lines.empty()) writeLine(lines);
    return true;
}

void ScriptRecorder::writeLine(const std::string& line) {
    if (!file_) return;
    std::fputs(line.c_str(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

// Six decimals are enough for the replay to get the frame count back: one frame is written as
// 0.016667, which times 60 is 1.00002 and rounds to 1. With no frames to wait for, no line is
// written.
void ScriptRecorder::writeWait() {
    if (framesSinceEvent_ > 0) writeLine("wait " + qe::stringWithFormat("%.6f", framesSinceEvent_ / kFramesPerSecond));
    framesSinceEvent_ = 0;
}

void ScriptRecorder::writeCommandWithFrame(const std::string& line) {
    writeLine(line);
    framesOwed_ = 1;
}

void ScriptRecorder::frameRan() {
    if (framesOwed_ > 0) {
        --framesOwed_;
        return;
    }
    if (pendingTap_) {
        if (pendingTap_->released) {
            ++pendingTap_->framesSinceUp;
            // A tap runs one frame after its release; once a second frame passes, it is certain.
            if (pendingTap_->framesSinceUp == 2) settlePendingTap();
        } else {
            ++pendingTap_->framesSinceDown;
        }
        // A click has exactly one frame between down and up, so a second frame with the finger
        // still down rules it out.
        if (pendingTap_ && !pendingTap_->released && pendingTap_->framesSinceDown > 1) settlePendingTap();
        return;
    }
    ++framesSinceEvent_;
}

void ScriptRecorder::settlePendingTap() {
    if (!pendingTap_) return;
    const PendingTap tap = *pendingTap_;
    pendingTap_.reset();
    if (tap.released && tap.framesSinceDown == 1 && tap.framesSinceUp >= 1) {
        writeWait();
        if (!tap.landmark.empty()) writeLine(tap.landmark);
        writeCommandWithFrame("tap " + point(tap.x, tap.y));
        // The replay's tap runs one frame after the down and one after the up. Both have already
        // run here, so nothing is owed and only later frames count: with framesSinceUp at 2, one
        // frame goes into the next wait.
        framesOwed_ = 0;
        framesSinceEvent_ = tap.framesSinceUp - 1;
        return;
    }
    // Held, or released without a frame between: single touches keep the exact timing.
    writeWait();
    if (!tap.landmark.empty()) writeLine(tap.landmark);
    writeLine("touch-down " + point(tap.x, tap.y));
    if (!tap.released) {
        framesSinceEvent_ = tap.framesSinceDown;
        return;
    }
    framesSinceEvent_ = tap.framesSinceDown;
    writeWait();
    writeLine("touch-up " + point(tap.x, tap.y));
    framesSinceEvent_ = tap.framesSinceUp;
}

void ScriptRecorder::touchDown(float x, float y) {
    settlePendingTap();
    // The landmark is taken at the down itself; by the time its line is written, frames have
    // usually run and the screen may have changed.
    pendingTap_ = PendingTap{x, y, landmarkFinder_ ? landmarkFinder_(x, y) : std::string()};
}

void ScriptRecorder::touchMove(float x, float y) {
    settlePendingTap();
    writeWait();
    writeLine("touch-move " + point(x, y));
}

void ScriptRecorder::touchUp(float x, float y) {
    // The comparison is exact, so a finger lifted at another point is no click and the held down
    // is written as touch-down.
    if (pendingTap_ && !pendingTap_->released && pendingTap_->x == x && pendingTap_->y == y) {
        pendingTap_->released = true;
        return;
    }
    settlePendingTap();
    writeWait();
    writeLine("touch-up " + point(x, y));
}

void ScriptRecorder::backKey() {
    settlePendingTap();
    writeWait();
    writeCommandWithFrame("back");
}

void ScriptRecorder::typeText(const std::string& text) {
    settlePendingTap();
    writeWait();
    writeCommandWithFrame("type " + text);
}

void ScriptRecorder::insertText(const std::string& text) {
    settlePendingTap();
    writeWait();
    // On replay insert-text runs no frame of its own, so unlike `type` it leaves none owed.
    writeLine("insert-text " + text);
}

void ScriptRecorder::deleteBackward() {
    settlePendingTap();
    writeWait();
    writeLine("delete-backward");
}

void ScriptRecorder::closeKeyboard() {
    settlePendingTap();
    writeWait();
    writeLine("close-keyboard");
}

void ScriptRecorder::enterBackground() {
    settlePendingTap();
    writeWait();
    writeCommandWithFrame("background");
}

void ScriptRecorder::enterForeground() {
    settlePendingTap();
    writeWait();
    writeCommandWithFrame("foreground");
}

void ScriptRecorder::clockForward(double seconds) {
    settlePendingTap();
    writeWait();
    writeLine("clock +" + number(seconds));
}

std::string ScriptRecorder::messageBoxShown(const std::string& title) {
    settlePendingTap();
    writeWait();
    std::string dump = stem_ + "-box" + std::to_string(++boxDumps_) + ".json";
    // The claim goes before the dump because the runner refuses other commands while a box is
    // unclaimed.
    writeLine("expect-box \"" + title + "\"");
    writeLine("dump " + dump);
    return dump;
}

ScriptRecorder::EndFiles ScriptRecorder::finish() {
    if (!file_) return {};
    settlePendingTap();
    writeWait();
    EndFiles files{stem_ + "-end.png", stem_ + "-end.json"};
    writeLine("shot " + files.screenshot);
    writeLine("dump " + files.dump);
    std::fclose(file_);
    // Clearing the pointer keeps the destructor from closing the file again and makes a second
    // finish() return empty names.
    file_ = nullptr;
    return files;
}

}  // namespace qhost
