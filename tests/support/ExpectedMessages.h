#pragma once
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace qtest {

// Every test binary runs with a watch on the engine's message boxes and its log (installed by the
// test support's main): a box, or an error entry in the log, that no scope below declares fails
// the running test at once, naming what was shown. Engine assertions abort the test binary unless
// an ExpectEngineAssertion is alive. Warnings and infos pass.
//
// A test that provokes one on purpose declares it for the lines that should show it; each scope
// fails the test when it ends without having seen what it declares (at least once, or exactly
// `times` times when given: a table of cases passes each case's count, 0 included), so a
// declaration cannot outlive the fault it was written for.
constexpr int kAtLeastOnce = -1;

// A box titled `title` whose text holds `textPart` (any text when empty).
class ExpectMessageBox {
public:
    explicit ExpectMessageBox(std::string title, std::string textPart = {}, int times = kAtLeastOnce);
    ~ExpectMessageBox();
    ExpectMessageBox(const ExpectMessageBox&) = delete;
    ExpectMessageBox& operator=(const ExpectMessageBox&) = delete;
    // How many boxes it claimed so far.
    int count() const;

private:
    int id_;
};

// An error in the engine's log whose text holds `textPart`.
class ExpectEngineError {
public:
    explicit ExpectEngineError(std::string textPart, int times = kAtLeastOnce);
    ~ExpectEngineError();
    ExpectEngineError(const ExpectEngineError&) = delete;
    ExpectEngineError& operator=(const ExpectEngineError&) = delete;
    int count() const;

private:
    int id_;
};

// A failed QE_ASSERT whose message holds `textPart`: its logged error and its "Assert error" box,
// with aborting suspended so the test sees how the engine goes on in the shipped game.
class ExpectEngineAssertion {
public:
    explicit ExpectEngineAssertion(const std::string& textPart, int times = kAtLeastOnce);
    ~ExpectEngineAssertion();
    int count() const { return error_.count(); }

private:
    ExpectEngineError error_;
    ExpectMessageBox box_;
    bool aborted_;
};

// What the engine logged since the running test began, every level.
std::vector<qe::LogEntry> loggedSinceTestStart();

// Installs the watch and turns the engine's aborting on, for the whole test program.
void installMessageWatch();
// Takes the watch down again (after the last test, before the program's statics go).
void removeMessageWatch();

}  // namespace qtest
