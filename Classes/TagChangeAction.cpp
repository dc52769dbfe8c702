/*
 * Sets the target's tag to the action's value, cast to int.
 */
#include "TagChangeAction.h"

#include "engine/node.h"

void TagChangeAction::apply(engine::Node* target) { target->setTag(static_cast<int>(value)); }
