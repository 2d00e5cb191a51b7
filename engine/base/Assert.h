#pragma once
#include <string>

#include "engine/base/String.h"

namespace qe {

// The engine's check of its callers: a broken precondition (a child added twice, a draw outside a
// frame, a texture with no pixels) is logged as an error and shown in the same "Assert error" box
// as the game's soft asserts, and the engine goes on, ignoring the call, as the shipped game must.
// Test runs turn on aborting instead, so a misuse cannot pass a test unnoticed: every test binary
// does so through its test support, and the host does with --abort-on-assert (the scenario runs
// pass it); the shipped library and the interactive host leave it off.
class Assert {
public:
    static void setAbortOnFailure(bool abort);
    static bool abortsOnFailure();
    // Logs `message`, shows the box, and aborts when that is switched on.
    static void fail(const char* file, const char* function, int line, const std::string& message);
    // The box's text: "FILE function:FUNCTION line:LINE".
    static std::string boxText(const char* file, const char* function, int line);
};

}  // namespace qe

// Evaluates to the condition; when it is false, reports the printf-style message first:
// `if (!QE_ASSERT(child->getParent() == nullptr, "Node::addChild: ...")) return;`
#define QE_ASSERT(cond, ...) \
    ((cond) ? true : (::qe::Assert::fail(__FILE__, __func__, __LINE__, ::qe::stringWithFormat(__VA_ARGS__)), false))
