/*
 * Forks a child that works while the parent reads its reports from a pipe, and makes sure that the
 * child is killed and reaped.
 */
#include "tests/support/ReportingChild.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

ReportingChild::ReportingChild(const std::function<void(int reportFd)>& work) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        work(fds[1]);
        _exit(0);
    }
    // Once the child is dead, the parent's reads can then reach the end of the pipe.
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        return;
    }
    reports_ = fds[0];
}

ReportingChild::~ReportingChild() {
    if (pid_ > 0) killAndReap();
    if (reports_ >= 0) close(reports_);
}

int ReportingChild::killAndReap() {
    int status = 0;
    if (pid_ <= 0) return status;
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
    // Forgetting the pid keeps a later call or the destructor from signalling a process that has
    // reused it.
    pid_ = -1;
    return status;
}

}  // namespace testsupport
