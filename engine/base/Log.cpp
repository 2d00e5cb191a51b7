/*
 * Formats messages and hands them to one replaceable sink. The printf-style helpers build the text
 * and call Log::write, which holds a single mutex while the sink, or standard error when none is
 * set, takes the entry. setSink uses the same mutex, so a swap from another thread waits for an
 * entry being delivered.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "engine/base/String.h"

namespace qe {

namespace {
std::recursive_mutex& sinkMutex() {
    // Recursive because write() calls the sink with the lock held, and a sink that logs again
    // locks it a second time.
    static std::recursive_mutex m;
    return m;
}
Log::Sink& sink() {
    static Log::Sink s;
    return s;
}
}  // namespace

void Log::write(LogLevel level, std::string text) {
    const LogEntry entry{level, std::move(text)};
    std::lock_guard<std::recursive_mutex> lock(sinkMutex());
    if (sink())
        sink()(entry);
    else
        writeToStandardError(entry);
}

Log::Sink Log::setSink(Sink replacement) {
    std::lock_guard<std::recursive_mutex> lock(sinkMutex());
    Sink previous = std::move(sink());
    sink() = std::move(replacement);
    return previous;
}

void Log::writeToStandardError(const LogEntry& entry) {
    std::fprintf(stderr, "quillora %s: %s\n", levelName(entry.level), entry.text.c_str());
}

const char* Log::levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

// A macro because va_start must run in the variadic function itself, where `format` is the last
// named parameter.
#define QE_LOG_FORMATTED(level)                         \
    va_list args;                                       \
    va_start(args, format);                             \
    std::string text = stringWithFormatV(format, args); \
    va_end(args);                                       \
    Log::write(level, std::move(text))

void logInfo(const char* format, ...) { QE_LOG_FORMATTED(LogLevel::Info); }
void logWarning(const char* format, ...) { QE_LOG_FORMATTED(LogLevel::Warning); }
void logError(const char* format, ...) { QE_LOG_FORMATTED(LogLevel::Error); }

#undef QE_LOG_FORMATTED

}  // namespace qe
