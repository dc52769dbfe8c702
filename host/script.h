#pragma once
// The host's script language, one line at a time.
#include <string>
#include <vector>

#include "driver.h"

namespace host {

class ScriptRunner {
public:
    // One line split into words, each with where it starts in the line as written.
    struct Line {
        std::string text;
        std::vector<std::string> words;
        std::vector<size_t> at;
        // The text after word `word` as written, from the first character that is not a blank.
        std::string after(size_t word) const;
    };
    // A '#' starts a comment unless it names a finger ("#1" right after a coordinate); a line that
    // begins with '#' is all comment.
    static Line split(const std::string& text);
    // A command of the language: its name, the words it takes (as the usage shows them), what
    // it does, and its handler (false, with a message, for words it cannot use).
    struct Command {
        const char* name = "";
        const char* takes = "";
        const char* does = "";
        bool (*run)(ScriptRunner&, const Line&, std::string& error) = nullptr;
    };
    static const std::vector<Command>& commands();
    // The commands' usage text, one line a command, from the table above.
    static std::string usage(const char* indent = "");

    explicit ScriptRunner(Driver& driver) : driver_(driver) {}
    // Runs one line; false (with a message) for a line that cannot be understood.
    bool run(const std::string& line, std::string& error);

    Driver& driver() { return driver_; }
    // Where `shot` writes relative names.
    const std::string& shotDir() const { return driver_.writablePath(); }

private:
    Driver& driver_;
};

// One row of a usage text: `form` in a column `column` wide, then `does`, wrapped to 100 columns
// under itself.
std::string usageRow(const std::string& indent, const std::string& form, const std::string& does, size_t column);

// "back", "menu" or a key code; -1 when neither.
int keyCodeFromName(const std::string& name);

}  // namespace host
