/*
 * Formats printf-style messages and hands each one as a LogLine to the installed sink, or to
 * stderr when there is none. Formatting happens before the lock is taken; one mutex then covers
 * both writing and replacing the sink. A sink must not log or call setLogSink itself, since that
 * non-recursive mutex is held while it runs.
 */
#include "engine/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/monitor.h"

namespace engine {
namespace {
// Function-local statics are built on first use, so logging also works from the initialisers of
// other static objects.
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
LogSink& sinkSlot() {
    static LogSink s;
    return s;
}
std::string vformat(const char* fmt, va_list ap) {
    va_list copy;
    // Formatting consumes a va_list, so the measuring pass works on a copy and leaves the original
    // for the second pass.
    va_copy(copy, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    // A negative result is a formatting error and zero an empty message; both give an empty
    // string.
    if (n <= 0) return {};
    // One extra byte for the terminator: "abc" measures 3, needs 4, and the string takes 3.
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), fmt, ap);
    return std::string(buf.data(), static_cast<size_t>(n));
}
}  // namespace

void setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    sinkSlot() = std::move(sink);
}

void writeLogLine(const LogLine& line) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (sinkSlot()) {
        // A failing sink loses the line, never the caller's work.
        try {
            sinkSlot()(line);
        } catch (...) {
            std::fprintf(stderr, "log sink failed on: %s\n", line.text.c_str());
        }
    } else if (line.tag.empty()) {
        std::fprintf(stderr, "%s\n", line.text.c_str());
    } else {
        std::fprintf(stderr, "%d/%s: %s\n", line.level, line.tag.c_str(), line.text.c_str());
    }
}

void log(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    LogLine line{vformat(fmt, ap), {}, 0};
    va_end(ap);
    writeLogLine(line);
}

void androidLog(int priority, const char* tag, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    // A null tag becomes an empty one, and the stderr branch then prints the line without its
    // level.
    LogLine line{vformat(fmt, ap), tag ? tag : "", priority};
    va_end(ap);
    writeLogLine(line);
}

void logAssert(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    LogLine line{"Assert failed: " + vformat(fmt, ap), {}, 0};
    va_end(ap);
    writeLogLine(line);
}

void messageBox(const std::string& text, const std::string& title) {
    // With no monitor set, the message is dropped.
    if (Monitor* m = monitor()) m->onMessageBox(title, text);
}

std::string format(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string s = vformat(fmt, ap);
    va_end(ap);
    return s;
}

}  // namespace engine
