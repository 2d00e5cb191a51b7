#pragma once
#include <sys/types.h>

#include <string>

namespace testsupport {

// A real HTTP server on 127.0.0.1 for the tests of anything that downloads: Python's http.server
// serving `directory` on a free port, started by the constructor and stopped by the destructor.
class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(const std::string& directory);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool isRunning() const { return port_ > 0; }
    int getPort() const { return port_; }
    // "http://127.0.0.1:PORT/" + path
    std::string urlFor(const std::string& path) const;

    // A loopback port with nothing listening on it (a connection there is refused).
    static int closedPort();

private:
    pid_t pid_ = -1;
    int outputFd_ = -1;
    int port_ = 0;
};

}  // namespace testsupport
