#pragma once
#include "engine/base/MessageBox.h"
#include "engine/base/String.h"

// A failed check is reported to the player in a non-fatal "Assert error" box naming the source
// file, function and line, and execution goes on: the game never aborts on a broken precondition.
#define QE_SOFT_ASSERT_FAILED()                                                                            \
    ::qe::MessageBox::show(::qe::stringWithFormat("%s function:%s line:%d", __FILE__, __func__, __LINE__), \
                           "Assert error")

// Evaluates to the condition, reporting when it is false: `if (!QE_SOFT_ASSERT(p)) return;`
#define QE_SOFT_ASSERT(cond) ((cond) ? true : (QE_SOFT_ASSERT_FAILED(), false))
