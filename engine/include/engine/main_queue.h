#pragma once
// Functions handed from any thread to the main thread, which runs them once a tick.
#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainQueue {
public:
    // The queue the director drains every tick.
    static MainQueue& instance();

    MainQueue() = default;
    MainQueue(const MainQueue&) = delete;
    MainQueue& operator=(const MainQueue&) = delete;

    // Safe from any thread. An empty function is ignored.
    void post(std::function<void()> fn);

    // Runs, on the calling thread and in arrival order, what was queued when the drain began;
    // what those functions post runs in the next drain. A drain from inside a queued function
    // runs nothing. Answers how many functions ran.
    size_t drain();

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::atomic<bool> draining_{false};
};

}  // namespace engine
