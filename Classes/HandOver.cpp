/*
 * Keeps named ints in one process-wide list that each object joins when built and leaves when
 * destroyed. Each assignment stores the value, then reports it to the engine's monitor if there is
 * one.
 */
#include "HandOver.h"

#include <algorithm>

#include "engine/monitor.h"

namespace {
std::vector<HandOver*>& registry() {
    // Being local to the function, the list exists before the first global registers, whichever
    // source file is initialised first.
    static std::vector<HandOver*> all;
    return all;
}
}  // namespace

HandOver::HandOver(const char* name, int atLoad) : name_(name), value_(atLoad), atLoad_(atLoad) {
    registry().push_back(this);
}

HandOver::~HandOver() {
    auto& all = registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

HandOver& HandOver::operator=(int value) {
    value_ = value;
    if (engine::Monitor* m = engine::monitor()) m->onGlobal(name_, value);
    return *this;
}

int HandOver::operator++(int) {
    // Going through operator= reports the step too.
    int old = value_;
    *this = old + 1;
    return old;
}

int HandOver::operator--(int) {
    int old = value_;
    *this = old - 1;
    return old;
}

const std::vector<HandOver*>& HandOver::all() { return registry(); }

HandOver* HandOver::find(const std::string& name) {
    for (HandOver* h : registry())
        if (name == h->name_) return h;
    return nullptr;
}

std::string HandOver::names() {
    std::string out;
    for (HandOver* h : registry()) out += (out.empty() ? "" : ", ") + std::string(h->name_);
    return out;
}

void HandOver::resetAll() {
    for (HandOver* h : registry()) h->value_ = h->atLoad_;
}
