#pragma once
// Timers and per-frame updates on target nodes, run by the director's frame loop.
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

using TimerCallback = std::function<void(float)>;

class Scheduler {
public:
    static constexpr unsigned kRepeatForever = UINT_MAX - 1;

    // A repeating timer first fires after `delay` (or one interval when the delay is 0),
    // then `repeat` more times. Scheduling a key again replaces the timer and restarts it.
    void schedule(Node* target, const std::string& key, TimerCallback callback, float interval,
                  unsigned repeat = kRepeatForever, float delay = 0.0f);
    // A one-shot; when one is already pending for this target and key, that one and its time stay.
    void scheduleOnce(Node* target, const std::string& key, TimerCallback callback, float delay);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    size_t timerCount(const Node* target) const;

    // Calls target->update(dt) every tick; lower priorities first, then in scheduling order.
    void scheduleUpdate(Node* target, int priority = 0);
    void unscheduleUpdate(Node* target);
    bool hasUpdate(const Node* target) const;

    void runUpdates(float dt, int64_t tick);
    void runTimers(float dt, int64_t tick);
    size_t totalTimers() const;
    void clear();

private:
    struct Timer {
        Node* target = nullptr;
        std::string key;
        TimerCallback callback;
        double interval = 0;
        unsigned repeat = 0;  // fires left after the first
        double delay = 0;
        double elapsed = 0;      // active time since scheduled
        double nextFire = 0;     // elapsed time of the next call
        double lastFire = 0;
        bool once = false;
        bool dead = false;
        int64_t bornTick = 0;
    };
    struct Update {
        Node* target = nullptr;
        int priority = 0;
        uint64_t order = 0;
        bool dead = false;
        int64_t bornTick = 0;
    };
    Timer* findTimer(const Node* target, const std::string& key);
    const Timer* findTimer(const Node* target, const std::string& key) const;
    void compact();

    std::vector<Timer> timers_;
    std::vector<Update> updates_;
    uint64_t updateOrder_ = 0;
    int64_t currentTick_ = 0;
    int running_ = 0;  // >0 while iterating: entries are marked dead, not erased
};

// The key that identifies a member function as a timer's key.
template <class M>
std::string memberKey(M member) {
    return std::string(reinterpret_cast<const char*>(&member), sizeof(member));
}

}  // namespace engine
