/*
 * Keeps actions in one flat list, each entry pairing an action with its target, so per-node
 * queries match on the target pointer.
 */
#pragma once
// Runs every node's actions once a tick, in the order they were started.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    void add(Action* action, Node* target);
    void remove(Action* action);
    void removeAll(Node* target);
    void removeByTag(int tag, Node* target);
    Action* findByTag(int tag, const Node* target) const;
    size_t count(const Node* target) const;
    size_t total() const;
    void run(float dt, int64_t tick);
    void clear();

private:
    struct Entry {
        Action* action = nullptr;
        Node* target = nullptr;
        // run() receives the tick as well, so an action added during a tick can be told from older
        // ones.
        int64_t bornTick = 0;
        bool dead = false;
    };
    void kill(Entry& e);
    void compact();

    std::vector<Entry> entries_;
    int running_ = 0;
    std::vector<Entry> graveyard_;
};

}  // namespace engine
