/*
 * Starts Python's web server as a child process and learns its port from the first line it prints.
 * The constructor blocks until that line arrives or the output ends. A failure on the way leaves
 * the port at 0, which isRunning reports as not running. The destructor stops the child and waits
 * for it before closing the pipe.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>

extern char** environ;

namespace testsupport {

LoopbackHttpServer::LoopbackHttpServer(const std::string& directory) {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    // One log line per request on standard error would only clutter the test output.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Port 0 lets the system choose a free port. With -u Python does not buffer its output;
    // otherwise the announcement could sit in the buffer while the constructor waits for it.
    const char* argv[] = {"/usr/bin/python3", "-u",        "-m",          "http.server",     "0",
                          "--bind",           "127.0.0.1", "--directory", directory.c_str(), nullptr};
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With our copy of the write end closed, the read below sees the end of the output if the
    // server dies, instead of waiting forever.
    close(out[1]);
    if (spawned != 0) {
        pid_ = -1;
        close(out[0]);
        return;
    }
    // The server announces "Serving HTTP on 127.0.0.1 port N (...)" once it listens. Our end of
    // the pipe stays open while it runs: closing it would break the server's next write.
    outputFd_ = out[0];
    std::string line;
    char c;
    while (line.size() < 512 && read(outputFd_, &c, 1) == 1 && c != '\n') line += c;
    std::smatch match;
    // "port 8123" gives 8123; without a match the port stays 0, yet the destructor still stops the
    // child.
    if (std::regex_search(line, match, std::regex("port ([0-9]+)"))) port_ = std::stoi(match[1].str());
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // kill with -1 would signal every process it may reach, so a server that was not started must
    // stop here.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    if (outputFd_ >= 0) close(outputFd_);
}

std::string LoopbackHttpServer::urlFor(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + path;
}

int LoopbackHttpServer::closedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    // The port in the address is 0, so bind picks a free one and getsockname tells which. The
    // socket never listens; 0 is the answer when either call fails.
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

}  // namespace testsupport
