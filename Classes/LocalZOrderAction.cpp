#include "LocalZOrderAction.h"

#include "engine/node.h"

LocalZOrderAction* LocalZOrderAction::create(unsigned value) {
    auto* a = new (std::nothrow) LocalZOrderAction();
    if (!a) return nullptr;
    if (!a->init(value)) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

bool LocalZOrderAction::init(unsigned v) {
    value = v;
    return true;
}

void LocalZOrderAction::startWithTarget(engine::Node* target) {
    engine::IntervalAction::startWithTarget(target);
    if (target) target->setLocalZOrder(static_cast<int>(value));
}
