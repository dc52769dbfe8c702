#pragma once
// A hand-over global: an int through which one scene hands state to another. The game reads and
// writes it as a plain int (`BACK_CUT = 100;`, `if (BACK_CUT == 100)`, `++count_stiker`); every
// write is reported to the engine's monitor, so the host's trace shows each one, also a write that
// the same tick undoes. Each is known by its name (the host's --set).
//
// A new one is declared `extern HandOver NAME;` in GameGlobals.h and defined in GameGlobals.cpp as
// `HandOver NAME("NAME", value_at_load);`. In printf-style calls pass `int(NAME)`.
#include <string>
#include <vector>

class HandOver {
public:
    HandOver(const char* name, int atLoad);
    HandOver(const HandOver&) = delete;
    ~HandOver();

    HandOver& operator=(int value);
    HandOver& operator=(const HandOver& other) { return *this = other.value_; }
    operator int() const { return value_; }

    HandOver& operator++() { return *this = value_ + 1; }
    HandOver& operator--() { return *this = value_ - 1; }
    int operator++(int);
    int operator--(int);
    HandOver& operator+=(int d) { return *this = value_ + d; }
    HandOver& operator-=(int d) { return *this = value_ - d; }

    const char* name() const { return name_; }

    // Every hand-over global, in the order they were defined.
    static const std::vector<HandOver*>& all();
    static HandOver* find(const std::string& name);
    // Their names, comma-separated, for messages that list them.
    static std::string names();
    // Puts each back to its value at load without reporting it (a fresh load of the library).
    static void resetAll();

private:
    const char* name_;
    int value_;
    int atLoad_;
};
