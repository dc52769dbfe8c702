#include "GlobalZOrderAction.h"

#include "engine/node.h"

GlobalZOrderAction* GlobalZOrderAction::create(unsigned value) {
    auto* a = new (std::nothrow) GlobalZOrderAction();
    if (!a) return nullptr;
    if (!a->init(value)) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

bool GlobalZOrderAction::init(unsigned v) {
    value = v;
    return true;
}

void GlobalZOrderAction::startWithTarget(engine::Node* target) {
    engine::IntervalAction::startWithTarget(target);
    if (target) target->setGlobalZOrder(static_cast<float>(value));
}
