#pragma once
#include "engine/base/Assert.h"
#include "engine/base/MessageBox.h"

// A failed check is reported to the player in a non-fatal "Assert error" box naming the source
// file, function and line, and execution goes on: the game never aborts on a broken precondition.
// (The engine's own checks use QE_ASSERT, which also logs and aborts in test runs.)
#define QE_SOFT_ASSERT_FAILED() \
    ::qe::MessageBox::show(::qe::Assert::boxText(__FILE__, __func__, __LINE__), "Assert error")

// Evaluates to the condition, reporting when it is false: `if (!QE_SOFT_ASSERT(p)) return;`
#define QE_SOFT_ASSERT(cond) ((cond) ? true : (QE_SOFT_ASSERT_FAILED(), false))
