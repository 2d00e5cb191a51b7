#pragma once
#include <functional>
#include <string>

namespace qe {

// The engine's one channel for what it has to say: a failure it recovers from (an error), a limit
// it works around (a warning) or a plain notice (an info). Entries go to one sink, standard error
// unless the host or a test puts another in; tests read what the engine said there instead of
// scraping its output.
enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogEntry& entry)>;

    // Thread-safe: decoders on worker threads report through it too, one entry at a time (a sink
    // that writes to the log again does not deadlock).
    static void write(LogLevel level, std::string text);
    // Replaces the sink (an empty one restores standard error) and answers the one it replaced,
    // so a scope can put it back.
    static Sink setSink(Sink sink);
    // The default sink: "quillora error: TEXT" on standard error.
    static void writeToStandardError(const LogEntry& entry);
    static const char* levelName(LogLevel level);
};

void logInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace qe
