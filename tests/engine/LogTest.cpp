/*
 * Checks the path of a log entry from the printf-style helpers through Log to the one installed
 * sink. Setting a sink returns the one it replaces, so each test that swaps it keeps the old one
 * and puts it back. The sink is shared by the whole process, and outside these swaps it belongs to
 * the test support's watch, which must be back before later tests rely on it.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "tests/support/ExpectedMessages.h"

using qe::Log;
using qe::LogEntry;
using qe::LogLevel;

namespace {

// Replaces the sink for its lifetime with one that keeps what arrives, and puts the old one back.
class CapturedLog {
public:
    // The sink captures this, so the object must stay where it is while installed. The entries
    // member is declared before previous_ and so is already constructed when the sink can first be
    // called.
    CapturedLog() : previous_(Log::setSink([this](const LogEntry& e) { entries.push_back(e); })) {}
    // Runs before the members are destroyed, so the sink that writes to entries is gone before
    // entries is.
    ~CapturedLog() { Log::setSink(previous_); }
    std::vector<LogEntry> entries;

private:
    Log::Sink previous_;
};

TEST(Log, EveryLevelReachesTheSinkFormattedAndTheSinkItReplacedComesBack) {
    {
        CapturedLog captured;
        qe::logInfo("open url: %s", "https://example.com");
        qe::logWarning("TextLayout: a text of %dx%d pixels is cut", 5000, 20);
        // 5000 characters would overrun a typical fixed formatting buffer, so a cut text would
        // show up in the comparison below.
        qe::logError("Image: %s", std::string(5000, 'x').c_str());
        ASSERT_EQ(captured.entries.size(), 3u);
        EXPECT_EQ(captured.entries[0].level, LogLevel::Info);
        EXPECT_EQ(captured.entries[0].text, "open url: https://example.com");
        EXPECT_EQ(captured.entries[1].level, LogLevel::Warning);
        EXPECT_EQ(captured.entries[1].text, "TextLayout: a text of 5000x20 pixels is cut");
        EXPECT_EQ(captured.entries[2].level, LogLevel::Error);
        EXPECT_EQ(captured.entries[2].text, "Image: " + std::string(5000, 'x')) << "no length limit";
    }
    // The test support's sink is back: it sees this warning, and nothing of the captured three.
    qe::logWarning("after the capture");
    const std::vector<LogEntry> logged = qtest::loggedSinceTestStart();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].text, "after the capture");
}

TEST(Log, TheDefaultSinkWritesTheLevelAndTheTextToStandardError) {
    // An empty function selects the default sink. The watch is held here because it sees nothing
    // until it is put back.
    const Log::Sink watch = Log::setSink({});
    testing::internal::CaptureStderr();
    qe::logWarning("audio: cannot play %s: %s", "a.mp3", "no such file");
    Log::write(LogLevel::Info, "plain");
    const std::string written = testing::internal::GetCapturedStderr();
    // Restored before the comparison, with no fatal check in between that could leave the test
    // early and keep the default sink installed.
    Log::setSink(watch);
    EXPECT_EQ(written, "quillora warning: audio: cannot play a.mp3: no such file\nquillora info: plain\n");
}

TEST(Log, EntriesFromManyThreadsArriveWholeAndOneAtATime) {
    // This sink appends to a plain vector without a lock, so the test relies on Log calling it for
    // one entry at a time.
    CapturedLog captured;
    constexpr int kThreads = 8, kEach = 200;
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i) qe::logInfo("thread %d entry %d", t, i);
        });
    // All writers must have ended before entries is read, as nothing else orders the reads after
    // the writes.
    for (std::thread& thread : threads) thread.join();
    ASSERT_EQ(captured.entries.size(), static_cast<size_t>(kThreads * kEach));
    // next[t] is the entry number expected next from thread t. Threads may interleave freely, but
    // each one has to count 0, 1, 2 and so on; with 1600 entries in all, none can be lost or
    // doubled.
    std::vector<int> next(kThreads, 0);
    for (const LogEntry& entry : captured.entries) {
        int t = -1, i = -1;
        ASSERT_EQ(std::sscanf(entry.text.c_str(), "thread %d entry %d", &t, &i), 2) << entry.text;
        // Fatal on purpose: t indexes next on the following line.
        ASSERT_TRUE(t >= 0 && t < kThreads) << entry.text;
        EXPECT_EQ(i, next[t]++) << "a thread's entries keep their order";
    }
}

}  // namespace
