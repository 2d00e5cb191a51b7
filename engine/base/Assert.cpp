/*
 * Handles a failed check by logging it and then, depending on one process-wide switch, either
 * aborting or showing a message box and returning.
 */
#include "engine/base/Assert.h"

#include <atomic>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/base/MessageBox.h"

namespace qe {

namespace {
std::atomic<bool> abortOnFailure{false};
}

void Assert::setAbortOnFailure(bool abort) { abortOnFailure = abort; }

bool Assert::abortsOnFailure() { return abortOnFailure; }

void Assert::fail(const char* file, const char* function, int line, const std::string& message) {
    Log::write(LogLevel::Error, message + " (" + boxText(file, function, line) + ")");
    // Comes after the log entry, so the reason is written before the process ends, and before the
    // box, so an aborting run does not open one.
    if (abortOnFailure) std::abort();
    MessageBox::show(boxText(file, function, line) + "\n" + message, "Assert error");
}

std::string Assert::boxText(const char* file, const char* function, int line) {
    return stringWithFormat("%s function:%s line:%d", file, function, line);
}

}  // namespace qe
