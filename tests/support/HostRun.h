#pragma once
#include <string>

#include "tests/support/TemporaryDirectory.h"

namespace testsupport {

// Runs the real host binary headless, without the services SDK and aborting on an engine assertion,
// on `script`, in `dir` (its data directory under it, the clock pinned); answers the exit code, and
// what it printed on standard error when asked.
int runHost(const TemporaryDirectory& dir, const std::string& script, const std::string& frame,
            std::string* errorOutput = nullptr);

// A text file's whole contents, empty when it cannot be read.
std::string readTextFile(const std::string& path);

}  // namespace testsupport
