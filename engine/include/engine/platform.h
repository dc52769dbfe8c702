#pragma once
// System shims that the host and tests drive: the random source and the time of day.
#include <cstdint>
#include <sys/time.h>

namespace engine {

// Seeded, repeatable 32-bit random numbers (the game's arc4random goes here).
uint32_t random32();
void seedRandom(uint64_t seed);

// Time of day derived from the frame clock, so gesture timing is repeatable.
void timeOfDay(struct timeval* tv);
// The clock that timeOfDay reads: seconds since the run started (set by the director each tick).
void setClockSeconds(double seconds);
double clockSeconds();

}  // namespace engine

// The game calls these by their system names.
extern "C" uint32_t engine_arc4random(void);
