/*
 * Passes the action's value, converted to float, to the target node as its global z-order; the
 * target must not be null.
 */
#include "GlobalZOrderAction.h"

#include "engine/node.h"

void GlobalZOrderAction::apply(engine::Node* target) { target->setGlobalZOrder(static_cast<float>(value)); }
