/*
 * Runs the host through one shell command inside the test's directory and reads back the errors
 * that its runs have gathered there.
 */
#include "tests/support/HostLaunch.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testsupport {

int launchHost(const TemporaryDirectory& dir, const std::string& scriptPath, long clock,
               const std::string& extraOptions) {
    // The cd comes first so that the relative stderr.txt lands in the directory; extraOptions
    // stays unquoted so that it can hold several options.
    const std::string command = "cd '" + dir.path() + "' && SDL_AUDIODRIVER=dummy '" + QUILLORA_HOST_BINARY +
                                "' --headless --no-sdk --abort-on-assert --frame 320x480 --lang en --data '" +
                                dir.path() + "data' --clock " + std::to_string(clock) + " --seed 1 " + extraOptions +
                                " --script '" + scriptPath + "' 2>> stderr.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string hostErrors(const TemporaryDirectory& dir) {
    std::ifstream in(dir.path() + "stderr.txt");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testsupport
