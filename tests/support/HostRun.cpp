/*
 * Writes a script into the test's directory, runs the host on it through the shell and collects
 * the exit code and error text. The script must be on disk before the command starts, and the
 * errors are read once it has ended.
 */
#include "tests/support/HostRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testsupport {

int runHost(const TemporaryDirectory& dir, const std::string& script, const std::string& frame,
            std::string* errorOutput) {
    dir.writeFile("script.qs", script);
    // Here stderr.txt is overwritten, so errorOutput holds this run's errors alone.
    std::string command = std::string("cd '") + dir.path() + "' && SDL_AUDIODRIVER=dummy '" + QUILLORA_HOST_BINARY +
                          "' --headless --no-sdk --abort-on-assert --frame " + frame + " --data '" + dir.path() +
                          "data' --clock 1767225600 --script script.qs 2> stderr.txt";
    int status = std::system(command.c_str());
    if (errorOutput) *errorOutput = readTextFile(dir.path() + "stderr.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readTextFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testsupport
