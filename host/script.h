#pragma once
// The host's script language, one line at a time.
#include <string>

#include "driver.h"

namespace host {

class ScriptRunner {
public:
    explicit ScriptRunner(Driver& driver) : driver_(driver) {}
    // Runs one line; false (with a message) for a line that cannot be understood.
    bool run(const std::string& line, std::string& error);
    // Where `shot` writes relative names.
    void setShotDir(const std::string& dir) { shotDir_ = dir; }

private:
    Driver& driver_;
    std::string shotDir_;
};

// "back", "menu" or a key code; -1 when neither.
int keyCodeFromName(const std::string& name);

}  // namespace host
