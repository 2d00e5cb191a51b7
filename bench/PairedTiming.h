#pragma once
// A measured case and its baseline timed alternately inside one benchmark iteration, so that the
// shared machine's changing load weighs on both alike and their ratio stays meaningful. Each is
// timed three ways: wall time, the calling thread's CPU time (what the engine itself spends) and
// the whole process's CPU time (with the software rasteriser's worker threads).
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>

namespace bench {

constexpr double kFrameBudgetSeconds = 1.0 / 60;

class PairedTiming {
public:
    template <class Work>
    double baseline(Work&& work) {
        return time(work, baseline_);
    }
    // Answers the wall time of this run, for State::SetIterationTime.
    template <class Work>
    double measured(Work&& work) {
        return time(work, measured_);
    }

    // Means per iteration in µs and the ratios measured ÷ baseline; frame_pct is the measured
    // case's wall time as a share of a 60 Hz frame.
    void report(benchmark::State& state) const {
        if (measured_.runs == 0) return;
        const Totals b = baseline_.mean(), m = measured_.mean();
        state.counters["wall_us"] = m.wall * 1e6;
        state.counters["thread_cpu_us"] = m.thread * 1e6;
        state.counters["process_cpu_us"] = m.process * 1e6;
        state.counters["frame_pct"] = m.wall / kFrameBudgetSeconds * 100;
        if (baseline_.runs == 0) return;
        state.counters["base_wall_us"] = b.wall * 1e6;
        state.counters["base_thread_cpu_us"] = b.thread * 1e6;
        if (b.wall > 0) state.counters["x_wall"] = m.wall / b.wall;
        if (b.thread > 0) state.counters["x_thread_cpu"] = m.thread / b.thread;
        if (b.process > 0) state.counters["x_process_cpu"] = m.process / b.process;
    }

private:
    struct Totals {
        double wall = 0, thread = 0, process = 0;
        int runs = 0;
        Totals mean() const {
            Totals t = *this;
            if (runs > 0) t.wall /= runs, t.thread /= runs, t.process /= runs;
            return t;
        }
    };

    static double cpuSeconds(clockid_t clock) {
        timespec now{};
        clock_gettime(clock, &now);
        return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
    }

    template <class Work>
    static double time(Work& work, Totals& totals) {
        const auto wall0 = std::chrono::steady_clock::now();
        const double thread0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID), process0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        work();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        totals.thread += cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - thread0;
        totals.process += cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0;
        totals.wall += wall;
        ++totals.runs;
        return wall;
    }

    Totals baseline_, measured_;
};

}  // namespace bench
