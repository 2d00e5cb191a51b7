#pragma once
#include <sys/types.h>

#include <functional>

namespace testsupport {

// A forked child that reports over a pipe while it works, for the kill tests: the parent reads
// its reports, kills it at the moment the test chooses and reads what it wrote before it died.
class ReportingChild {
public:
    // Runs work(reportFd) in the child, which leaves with _exit(0) should work ever return.
    explicit ReportingChild(const std::function<void(int reportFd)>& work);
    ~ReportingChild();
    ReportingChild(const ReportingChild&) = delete;
    ReportingChild& operator=(const ReportingChild&) = delete;

    bool started() const { return pid_ > 0 && reports_ >= 0; }
    int reports() const { return reports_; }
    // SIGKILLs the child and waits for it; answers waitpid's status.
    int killAndReap();

private:
    pid_t pid_ = -1;
    int reports_ = -1;
};

}  // namespace testsupport
