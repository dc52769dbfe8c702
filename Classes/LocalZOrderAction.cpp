/*
 * Sets the target's local z-order to the action's stored value, with any fraction cut off.
 */
#include "LocalZOrderAction.h"

#include "engine/node.h"

void LocalZOrderAction::apply(engine::Node* target) { target->setLocalZOrder(static_cast<int>(value)); }
