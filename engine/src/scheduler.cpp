/*
 * Runs per-frame updates and keyed timers for nodes. Entries sit in two vectors, and removal only
 * marks them dead; compact erases them once no run loop is active, so neither vector shrinks under
 * a loop. runUpdates and runTimers skip dead entries, inactive nodes and entries born in the given
 * tick or later. Lookups and counts ignore dead entries, so a key can be reused at once.
 */
#include "engine/scheduler.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/node.h"

namespace engine {

namespace {
// Slack for rounding in summed frame times, so a timer due at 0.3 still fires when the sum is a
// hair under it.
constexpr double kEps = 1e-6;
int64_t nowTick() { return Director::instance().tickCount(); }
}  // namespace

Scheduler::Timer* Scheduler::findTimer(const Node* target, const std::string& key) {
    for (auto& t : timers_)
        if (!t.dead && t.target == target && t.key == key) return &t;
    return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(const Node* target, const std::string& key) const {
    for (auto& t : timers_)
        if (!t.dead && t.target == target && t.key == key) return &t;
    return nullptr;
}

void Scheduler::schedule(Node* target, const std::string& key, TimerCallback callback, float interval,
                         unsigned repeat, float delay) {
    if (!target || !callback) return;
    if (Timer* old = findTimer(target, key)) old->dead = true;
    Timer t;
    t.target = target;
    t.key = key;
    t.callback = std::move(callback);
    t.interval = std::max(0.0f, interval);
    t.repeat = repeat;
    t.delay = std::max(0.0f, delay);
    t.nextFire = t.delay > 0 ? t.delay : t.interval;
    t.bornTick = nowTick();
    timers_.push_back(std::move(t));
}

void Scheduler::scheduleOnce(Node* target, const std::string& key, TimerCallback callback, float delay) {
    if (!target || !callback) return;
    if (Timer* pending = findTimer(target, key)) {
        // A pending one-shot wins: its callback and delay stay, and the new ones are dropped. A
        // repeating timer under the key is replaced instead.
        if (pending->once) return;
        pending->dead = true;
    }
    Timer t;
    t.target = target;
    t.key = key;
    t.callback = std::move(callback);
    t.once = true;
    t.delay = std::max(0.0f, delay);
    t.nextFire = t.delay;
    t.bornTick = nowTick();
    timers_.push_back(std::move(t));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (Timer* t = findTimer(target, key)) t->dead = true;
    compact();
}

void Scheduler::unscheduleAll(Node* target) {
    for (auto& t : timers_)
        if (t.target == target) t.dead = true;
    for (auto& u : updates_)
        if (u.target == target) u.dead = true;
    compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return findTimer(target, key) != nullptr;
}

size_t Scheduler::timerCount(const Node* target) const {
    size_t n = 0;
    for (auto& t : timers_)
        if (!t.dead && t.target == target) ++n;
    return n;
}

size_t Scheduler::totalTimers() const {
    size_t n = 0;
    for (auto& t : timers_)
        if (!t.dead) ++n;
    return n;
}

void Scheduler::scheduleUpdate(Node* target, int priority) {
    if (!target || hasUpdate(target)) return;
    Update u;
    u.target = target;
    u.priority = priority;
    u.order = ++updateOrder_;
    u.bornTick = nowTick();
    // Keep the list sorted by priority, then scheduling order.
    auto pos = std::find_if(updates_.begin(), updates_.end(), [&](const Update& o) { return o.priority > priority; });
    updates_.insert(pos, u);
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto& u : updates_)
        if (u.target == target) u.dead = true;
    compact();
}

bool Scheduler::hasUpdate(const Node* target) const {
    for (auto& u : updates_)
        if (!u.dead && u.target == target) return true;
    return false;
}

void Scheduler::runUpdates(float dt, int64_t tick) {
    currentTick_ = tick;
    ++running_;
    size_t n = updates_.size();
    for (size_t i = 0; i < n && i < updates_.size(); ++i) {
        // Copied, because update may schedule another node and make the vector reallocate.
        Update u = updates_[i];
        if (u.dead || u.bornTick >= tick || !u.target->isActive()) continue;
        u.target->update(dt);
    }
    --running_;
    compact();
}

void Scheduler::runTimers(float dt, int64_t tick) {
    currentTick_ = tick;
    ++running_;
    size_t n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
        Timer& t = timers_[i];
        if (t.dead || t.bornTick >= tick || !t.target->isActive()) continue;
        t.elapsed += dt;
        if (t.elapsed + kEps < t.nextFire) continue;
        float since = static_cast<float>(t.elapsed - t.lastFire);
        t.lastFire = t.elapsed;
        // The callback may schedule or unschedule anything, which may move the vector.
        TimerCallback cb = t.callback;
        // The timer's state is settled before the call, since t may dangle afterwards.
        if (t.once || t.repeat == 0) {
            t.dead = true;
        } else {
            if (t.repeat != kRepeatForever) --t.repeat;
            // With interval 0.1, a timer due at 0.1 but reached at 0.35 would next be due at 0.2,
            // already past, so it is set to 0.45. An interval of 0 makes it due again on the next
            // tick.
            t.nextFire = t.interval > 0 ? t.nextFire + t.interval : t.elapsed;
            // Never more than one call a tick: a late timer catches up one step at a time.
            if (t.nextFire <= t.elapsed + kEps && t.interval > 0) t.nextFire = t.elapsed + t.interval;
        }
        cb(since);
    }
    --running_;
    compact();
}

void Scheduler::compact() {
    // The run loops hold indices into these vectors, so nothing is erased until the outermost run
    // ends.
    if (running_ > 0) return;
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.dead; }), timers_.end());
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const Update& u) { return u.dead; }),
                   updates_.end());
}

void Scheduler::clear() {
    for (auto& t : timers_) t.dead = true;
    for (auto& u : updates_) u.dead = true;
    compact();
}

}  // namespace engine
