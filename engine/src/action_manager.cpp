/*
 * Keeps the running actions in one list and steps them once per run(). Adding an action retains it
 * and its node; kill() marks the entry dead and stops the action, and compact() later drops the
 * entry and gives back both references. While run() is on the stack compact() does nothing, so
 * steps may add or remove actions without shifting the entries being walked.
 */
#include "engine/action_manager.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/node.h"

namespace engine {

void ActionManager::add(Action* action, Node* target) {
    if (!action || !target) return;
    for (auto& e : entries_)
        if (!e.dead && e.action == action) return;  // one action object runs on one node at a time
    action->retain();
    target->retain();  // an action keeps its target alive while it runs
    entries_.push_back({action, target, Director::instance().tickCount(), false});
    action->startWithTarget(target);
}

void ActionManager::kill(Entry& e) {
    if (e.dead) return;
    // Marked first, so a stop() that leads back here finds the entry dead and is not run twice.
    e.dead = true;
    e.action->stop();
    // Released after the loop, so a step that stops its own action finishes safely.
    graveyard_.push_back(e);
}

void ActionManager::remove(Action* action) {
    for (auto& e : entries_)
        if (!e.dead && e.action == action) kill(e);
    compact();
}

void ActionManager::removeAll(Node* target) {
    for (auto& e : entries_)
        if (!e.dead && e.target == target) kill(e);
    compact();
}

void ActionManager::removeByTag(int tag, Node* target) {
    for (auto& e : entries_)
        if (!e.dead && e.target == target && e.action->tag() == tag) {
            kill(e);
            break;
        }
    compact();
}

Action* ActionManager::findByTag(int tag, const Node* target) const {
    for (auto& e : entries_)
        if (!e.dead && e.target == target && e.action->tag() == tag) return e.action;
    return nullptr;
}

size_t ActionManager::count(const Node* target) const {
    size_t n = 0;
    for (auto& e : entries_)
        if (!e.dead && e.target == target) ++n;
    return n;
}

size_t ActionManager::total() const {
    size_t n = 0;
    for (auto& e : entries_)
        if (!e.dead) ++n;
    return n;
}

void ActionManager::run(float dt, int64_t tick) {
    ++running_;
    // Fixed before the loop: entries added by a step lie past n and wait for a later run.
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        // bornTick keeps an action added in tick 7 from being stepped by the run of tick 7. The
        // actions of an inactive node stand still and go on later from the same point.
        if (entries_[i].dead || entries_[i].bornTick >= tick || !entries_[i].target->isActive()) continue;
        Action* a = entries_[i].action;
        a->step(dt);
        // The step may have added entries (moving the vector) or stopped this one.
        Entry& e = entries_[i];
        if (!e.dead && a->isDone()) kill(e);
    }
    --running_;
    compact();
}

void ActionManager::compact() {
    if (running_ > 0) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }),
                   entries_.end());
    while (!graveyard_.empty()) {
        std::vector<Entry> batch;
        // Swapped out first because a release can lead to further kills, which then fill the
        // emptied list and are taken by the next pass.
        batch.swap(graveyard_);
        for (auto& e : batch) {
            e.action->release();
            e.target->release();
        }
    }
}

void ActionManager::clear() {
    for (auto& e : entries_) kill(e);
    compact();
}

}  // namespace engine
