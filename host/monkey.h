#pragma once
// The monkey: seeded random input that plays the game. It mostly touches and drags what it finds
// in the running scene's node tree (buttons, parts, tools, hidden hit areas), now and then taps or
// drags anywhere, and rarely sends the back key, the life cycle or a native callback with an odd
// text; after every event it checks the engine's invariants. It reports what it reached.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "driver.h"

namespace host {

struct MonkeyReport {
    std::string broken;  // what broke, "" when every invariant held
    int events = 0;      // events sent
    // Game seconds on screen per scene (a transition counts for the scene coming in), in the
    // order the scenes were first shown.
    std::vector<std::pair<std::string, double>> secondsPerScene;
    int closeUpsOpened = 0;
    int repairsFinished = 0;
    int customersReturned = 0;
    int puzzlesSolved = 0;
    int homeReopened = 0;  // times the home scene was opened again

    double totalSeconds() const;
    // A few lines for a person: the events, the share of time per scene, the counts.
    std::string summary() const;
    // The same as a trace event of type "monkey".
    Json event() const;
};

// Sends `events` seeded random inputs and answers what they reached and whether anything broke;
// the report is also recorded in the trace. With a home scene (a class name the scene registry
// knows), the monkey opens that scene again whenever the game has been elsewhere for a while,
// so a run started there spends most of its time there.
MonkeyReport playMonkey(Driver& driver, int events, uint64_t seed, const std::string& home = "");
// The same, answering only what broke ("" when every invariant held).
std::string runMonkey(Driver& driver, int events, uint64_t seed);
// The invariants themselves: no NaN in the scene, a bounded stack, no listener of a released node.
std::string checkInvariants();

}  // namespace host
