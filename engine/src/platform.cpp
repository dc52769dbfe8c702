/*
 * Supplies repeatable random numbers and a clock that moves only when setClockSeconds is called.
 * One mutex guards the two generator words, which change together; the clock is a separate atomic.
 */
#include "engine/platform.h"

#include <atomic>
#include <cmath>
#include <mutex>

namespace engine {
namespace {
std::mutex g_randomMutex;
uint64_t g_state = 0x853c49e6748fea9bULL;
uint64_t g_inc = 0xda3e39cb94b95bdbULL;
std::atomic<double> g_clock{0.0};
// Fixed epoch so repeated runs see the same times of day.
constexpr long kEpochSeconds = 1700000000L;
}  // namespace

uint32_t random32() {
    std::lock_guard<std::mutex> lock(g_randomMutex);
    // PCG-XSH-RR: small, fast and repeatable.
    uint64_t old = g_state;
    g_state = old * 6364136223846793005ULL + g_inc;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // Masking keeps the left shift at 0 when rot is 0, since shifting by 32 is undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

void seedRandom(uint64_t seed) {
    std::lock_guard<std::mutex> lock(g_randomMutex);
    g_state = 0;
    // The increment must be odd for the generator to reach its full period.
    g_inc = (seed << 1u) | 1u;
    g_state = g_state * 6364136223846793005ULL + g_inc;
    g_state += seed ^ 0x9E3779B97F4A7C15ULL;
    g_state = g_state * 6364136223846793005ULL + g_inc;
}

void setClockSeconds(double seconds) { g_clock.store(seconds); }
double clockSeconds() { return g_clock.load(); }

void timeOfDay(struct timeval* tv) {
    if (!tv) return;
    double s = g_clock.load();
    double whole = std::floor(s);
    tv->tv_sec = kEpochSeconds + static_cast<long>(whole);
    tv->tv_usec = static_cast<long>(std::llround((s - whole) * 1e6));
    // Rounding can reach a full second: 2.9999999 gives 2 s and 1000000 us, carried here to 3 s
    // and 0.
    if (tv->tv_usec >= 1000000) {
        tv->tv_sec += 1;
        tv->tv_usec -= 1000000;
    }
}

}  // namespace engine

extern "C" uint32_t engine_arc4random(void) { return engine::random32(); }
