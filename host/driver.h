#pragma once
// The host's driver: starts the game on our engine, steps the fixed clock, sends input in
// design coordinates and records everything the game does as trace events.
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Node;
}

namespace host {

using Json = nlohmann::ordered_json;

struct Options {
    int frameWidth = 768;
    int frameHeight = 1024;
    std::string assets = "assets";
    std::string writable;       // a fresh temporary folder when empty
    std::string sizeTable;      // picture sizes for pictures that are not on disk
    uint64_t seed = 1;
    double tickSeconds = 1.0 / 60;
    bool drawing = false;       // render every tick (frames, shots, the window)
    // Keeps every trace event in memory for events(), eventsSince() and the rest (tests read
    // them); a long run that only streams its trace turns it off and stays flat in memory.
    bool keepTrace = true;
    // What starts the game; the game library's entry when empty.
    std::function<void()> start;
};

class Driver {
public:
    explicit Driver(Options options);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    void start();
    void step(int ticks = 1);
    // Lets `seconds` of game time pass, rounded to whole ticks; at most longestWait().
    void wait(double seconds);
    // The longest wait or drag the driver steps in one call: as many ticks as an int holds.
    double longestWait() const;
    bool ended() const;
    double time() const;
    int64_t tick() const;

    // Design units, origin bottom-left; converted to frame pixels as a screen would send them.
    void down(float x, float y, int finger = 0);
    void move(float x, float y, int finger = 0);
    void up(float x, float y, int finger = 0);
    void cancel(int finger = 0);
    void tap(float x, float y, int finger = 0);
    // Down at the first point, a move each tick for `seconds` (at most longestWait()), up at the second.
    void drag(float x1, float y1, float x2, float y2, double seconds = 0.5, int finger = 0);
    void keyPress(int code);
    void keyRelease(int code);
    void key(int code);
    void background();
    void foreground();
    // A native callback by name, sent from a second thread as the Java side does.
    bool java(const std::string& name, const std::string& text);

    // ---- what a person would see and hear (kept only with Options::keepTrace) ----
    const std::vector<Json>& trace() const { return trace_; }
    std::vector<Json> events(const std::string& type) const;
    std::vector<std::string> logLines() const;
    std::vector<std::string> soundsPlayed() const;  // file names of "play" events, in order
    size_t traceMark() const { return trace_.size(); }
    std::vector<Json> eventsSince(size_t mark, const std::string& type = "") const;
    Json tree() const;
    void dumpTree();
    std::string runningSceneName() const;
    // Writes each new trace line to `out` as it happens.
    void streamTo(std::ostream* out) { stream_ = out; }
    // The errno of the first trace line that could not be written to that stream, 0 while none failed.
    int streamError() const { return streamError_; }
    // Calls `fn` with each new trace event as it happens (kept or not); answers an id for unwatch().
    int watch(std::function<void(const Json&)> fn);
    void unwatch(int id);
    // Trace events recorded so far, kept or not.
    uint64_t eventCount() const { return eventCount_; }
    bool shot(const std::string& pngPath);
    const std::string& writablePath() const { return writable_; }

    // Nodes of the running scene whose C++ class or picture matches, in drawing order.
    std::vector<engine::Node*> find(const std::string& classOrPicture) const;

    // Adds one event to the trace. Text that is not UTF-8 is written with replacement
    // characters, and nothing here throws into the game.
    void record(Json event);
    // Runs after every tick (frame writers, invariant checks).
    void setAfterTick(std::function<void()> fn) { afterTick_ = std::move(fn); }

private:
    struct Monitor;
    Options options_;
    std::string writable_;
    bool ownWritable_ = false;
    std::unique_ptr<Monitor> monitor_;
    std::vector<Json> trace_;
    std::ostream* stream_ = nullptr;
    int streamError_ = 0;
    std::vector<std::pair<int, std::function<void(const Json&)>>> watchers_;
    int nextWatcher_ = 1;
    uint64_t eventCount_ = 0;
    bool started_ = false;
    std::function<void()> afterTick_;
};

// Rounds to 1/1000 so traces compare between runs and machines.
double rounded(double v);
// The text with every byte that does not belong to a well-formed UTF-8 sequence replaced by U+FFFD.
std::string validUtf8(const std::string& text);

}  // namespace host
