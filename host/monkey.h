#pragma once
#include <cstdint>
#include <string>

#include "driver.h"

namespace host {
// Sends `events` seeded random inputs as a stress tester would; answers "" when every
// invariant held, else what broke.
std::string runMonkey(Driver& driver, int events, uint64_t seed);
// The invariants themselves: no NaN in the scene, a bounded stack, no listener of a released node.
std::string checkInvariants();
}  // namespace host
