#pragma once
// Log lines, assertion lines and the native message box. Safe from any thread; a log call never
// throws, whatever the sink does.
#include <functional>
#include <string>

namespace engine {

// Android log priorities, kept with their platform numbers.
enum LogPriority { kLogVerbose = 2, kLogDebug = 3, kLogInfo = 4, kLogWarn = 5, kLogError = 6, kLogFatal = 7 };

struct LogLine {
    std::string text;
    std::string tag;   // empty for plain engine lines
    int level = 0;     // 0 for plain engine lines, else a LogPriority
};

using LogSink = std::function<void(const LogLine&)>;

// Replaces where lines go (stderr when no sink is set). Pass nullptr to restore stderr.
void setLogSink(LogSink sink);

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void androidLog(int priority, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
// An assertion line: written, never aborts.
void logAssert(const char* format, ...) __attribute__((format(printf, 1, 2)));
void writeLogLine(const LogLine& line);

// The native message box: recorded through the monitor, never blocks.
void messageBox(const std::string& text, const std::string& title);

// printf-style formatting into a std::string.
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine
