// Process start to the main street drawn: the real host, headless, without the services, on a
// fresh data directory each time (so the profile is created and saved as at a first launch). The
// script waits 1.5 s of game time (the splash's hold, the curtains, a few frames of the street),
// checks the street is there and quits. Game time runs as fast as the frames are drawn, so the
// work is the main thread's CPU time; the rasteriser's threads are counted apart. Baseline in the
// same iteration: the same process quitting at its first frame (loading the program and its
// libraries, the GL context, the splash). QUILLORA_BENCH_HOST names another host binary to time
// (an older build, with its LD_LIBRARY_PATH), for figures before and after a change.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

struct RunCost {
    double wall = 0, mainThreadCpu = 0, processCpu = 0;
    bool ok = false;
};

std::string scriptFile(const char* name, const char* text) {
    std::string path = std::string("/tmp/quillora-bench-startup-") + name + ".qs";
    std::ofstream(path) << text;
    return path;
}

double ticksToSeconds(unsigned long long ticks) { return double(ticks) / double(sysconf(_SC_CLK_TCK)); }

// The main thread's user + system time, read from the exited (not yet reaped) child.
double mainThreadSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return 0;
    // Fields after the name: state is field 3; utime and stime are fields 14 and 15.
    unsigned long long utime = 0, stime = 0;
    const char* rest = line.c_str() + close + 2;
    int field = 3;
    for (const char* p = rest; *p && field <= 15; ++field) {
        char* end = nullptr;
        if (field == 14) utime = std::strtoull(p, &end, 10);
        if (field == 15) stime = std::strtoull(p, &end, 10);
        while (*p && *p != ' ') ++p;
        while (*p == ' ') ++p;
    }
    return ticksToSeconds(utime + stime);
}

RunCost runHost(const std::string& script, int run) {
    const std::string data = "/tmp/quillora-bench-startup-data-" + std::to_string(getpid()) + "-" + std::to_string(run);
    RunCost cost;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const char* other = std::getenv("QUILLORA_BENCH_HOST");
        const char* host = other && *other ? other : QUILLORA_HOST_BINARY;
        execl(host, host, "--headless", "--no-sdk", "--data", data.c_str(), "--lang", "en", "--clock", "1767225600",
              "--seed", "1", "--script", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0) return cost;
    siginfo_t info{};
    if (waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT) != 0) return cost;
    cost.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cost.mainThreadCpu = mainThreadSeconds(pid);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    cost.processCpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    cost.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::system(("rm -rf '" + data + "'").c_str());
    return cost;
}

void BM_ProcessStartToStreet(benchmark::State& state) {
    const std::string toStreet = scriptFile("street", "wait 1.5\nexpect-image scene_bg/street_1.png\nquit\n");
    const std::string firstFrame = scriptFile("quit", "quit\n");
    RunCost measured, baseline;
    int runs = 0;
    for (auto _ : state) {
        const RunCost b = runHost(firstFrame, 2 * runs);
        const RunCost m = runHost(toStreet, 2 * runs + 1);
        if (!b.ok || !m.ok) {
            state.SkipWithError("the host did not reach the street");
            return;
        }
        state.SetIterationTime(m.wall);
        measured.wall += m.wall, measured.mainThreadCpu += m.mainThreadCpu, measured.processCpu += m.processCpu;
        baseline.wall += b.wall, baseline.mainThreadCpu += b.mainThreadCpu, baseline.processCpu += b.processCpu;
        ++runs;
    }
    if (runs == 0) return;
    state.counters["work_ms"] = measured.mainThreadCpu / runs * 1e3;
    state.counters["wall_ms"] = measured.wall / runs * 1e3;
    state.counters["process_cpu_ms"] = measured.processCpu / runs * 1e3;
    state.counters["first_frame_work_ms"] = baseline.mainThreadCpu / runs * 1e3;
    state.counters["first_frame_wall_ms"] = baseline.wall / runs * 1e3;
    if (baseline.mainThreadCpu > 0) state.counters["x_work"] = measured.mainThreadCpu / baseline.mainThreadCpu;
}
BENCHMARK(BM_ProcessStartToStreet)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
