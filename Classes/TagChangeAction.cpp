#include "TagChangeAction.h"

#include "engine/node.h"

TagChangeAction* TagChangeAction::create(unsigned value) {
    auto* a = new (std::nothrow) TagChangeAction();
    if (!a) return nullptr;
    if (!a->init(value)) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

bool TagChangeAction::init(unsigned v) {
    value = v;
    return true;
}

void TagChangeAction::startWithTarget(engine::Node* target) {
    engine::IntervalAction::startWithTarget(target);
    if (target) target->setTag(static_cast<int>(value));
}
