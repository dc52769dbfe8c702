#include "engine/main_queue.h"

#include <exception>

#include "engine/log.h"

namespace engine {
namespace {

// A throwing function must not cost the ones queued after it.
void runGuarded(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        log("MainQueue: a queued function threw: %s", e.what());
    } catch (...) {
        log("MainQueue: a queued function threw");
    }
}

}  // namespace

MainQueue& MainQueue::instance() {
    static MainQueue queue;
    return queue;
}

void MainQueue::post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(std::move(fn));
}

size_t MainQueue::drain() {
    // A nested drain would run newer functions before older ones still waiting in the outer one.
    if (draining_.exchange(true)) return 0;
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(pending_);
    }
    for (const auto& fn : batch) runGuarded(fn);
    draining_.store(false);
    return batch.size();
}

}  // namespace engine
