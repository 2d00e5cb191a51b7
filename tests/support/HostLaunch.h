#pragma once
#include <string>

#include "tests/support/TemporaryDirectory.h"

namespace testsupport {

// Runs the real host headless on `dir`'s data folder ("data" inside it), in English, without the
// services SDK, aborting on an engine assertion, seeded with 1, with the wall clock pinned at `clock`, the script at
// `scriptPath` and any `extraOptions` (e.g. "--all-screens"); standard error is appended to "stderr.txt" in `dir`.
// Answers the host's exit status (-1 when it did not exit normally). Several runs on one directory are a relaunch of
// the game on the same data.
int launchHost(const TemporaryDirectory& dir, const std::string& scriptPath, long clock,
               const std::string& extraOptions = "");

// The standard error of every run so far.
std::string hostErrors(const TemporaryDirectory& dir);

}  // namespace testsupport
