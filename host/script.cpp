/*
 * Runs the lines of a play script against the driver, one at a time. ScriptRunner::run() splits a
 * line into words, finds the command by its first word in the table from commands(), and calls the
 * handler named there. A handler checks its words before it touches the driver and returns false
 * with a message if it cannot use them. The same table supplies the usage text and the wording of
 * those messages, so a new command needs only a handler and a row.
 */
#include "script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/event.h"
#include "engine/log.h"

namespace host {

int keyCodeFromName(const std::string& name) {
    if (name == "back") return engine::kKeyBack;
    if (name == "menu") return engine::kKeyMenu;
    char* end = nullptr;
    long v = std::strtol(name.c_str(), &end, 10);
    // A name must be a number to its last character, so "12a" gives -1. An empty name needs its
    // own test, since strtol stops at its end as well. Values too large for long come back as
    // LONG_MAX and fail the upper limit, which also makes the cast to int fit.
    if (name.empty() || *end != '\0' || v < 0 || v > 100000) return -1;
    return static_cast<int>(v);
}

namespace {

using Line = ScriptRunner::Line;

bool number(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // strtod also reads "inf" and "nan" and turns 1e999 into infinity, so isfinite() is needed to
    // keep these out. `out` is written even when the answer is false.
    return !s.empty() && *end == '\0' && std::isfinite(out);
}

// The words from `from` on as numbers; false when there are fewer or one is not a number.
bool numbers(const Line& l, size_t from, size_t count, std::vector<double>& out) {
    out.clear();
    for (size_t i = from; i < from + count; ++i) {
        double v = 0;
        if (i >= l.words.size() || !number(l.words[i], v)) return false;
        out.push_back(v);
    }
    return true;
}

// "#F" at `at` names finger F (0 to 9); no word there is finger 0.
bool finger(const Line& l, size_t at, int& f) {
    // Set first, so a line without a finger word gives finger 0 and still succeeds.
    f = 0;
    if (l.words.size() <= at) return true;
    const std::string& w = l.words[at];
    if (w.size() < 2 || w[0] != '#') return false;
    double v = 0;
    if (!number(w.substr(1), v) || v < 0 || v > 9) return false;
    f = static_cast<int>(v);
    return true;
}

// The cast is needed because isspace() is undefined for negative values, which a plain char can
// hold for bytes above 127.
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

// Works on the original text, not on the words, so inner blanks and a "#" remark are kept. For
// "java ScaleMyView 89", word 1 starts at 5 and is 11 long, so the search starts at 16, skips the
// blank and returns "89".
std::string ScriptRunner::Line::after(size_t word) const {
    if (word >= words.size()) return "";
    size_t from = at[word] + words[word].size();
    while (from < text.size() && (text[from] == ' ' || text[from] == '\t')) ++from;
    return text.substr(from);
}

ScriptRunner::Line ScriptRunner::split(const std::string& text) {
    Line l;
    l.text = text;
    // A "#" in the first column makes the whole line a remark, even when a digit follows it.
    if (!text.empty() && text[0] == '#') return l;
    for (size_t i = 0; i < text.size();) {
        if (isBlank(text[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && !isBlank(text[end])) ++end;
        std::string word = text.substr(i, end - i);
        // Further on, "#" and a digit is a finger, and any other word that starts with "#" begins
        // a remark. "tap 10 20 #1 # left" gives the words tap, 10, 20 and #1.
        if (word[0] == '#' && (word.size() == 1 || !std::isdigit(static_cast<unsigned char>(word[1])))) break;
        l.words.push_back(std::move(word));
        l.at.push_back(i);
        i = end;
    }
    return l;
}

namespace {

const ScriptRunner::Command* commandNamed(const std::string& name) {
    for (const ScriptRunner::Command& c : ScriptRunner::commands())
        if (name == c.name) return &c;
    return nullptr;
}

// The message for words a command cannot use: what it takes, from the table.
bool takes(const Line& l, std::string& error) {
    // Returns false in every case, so a handler can refuse a line with a single return. The first
    // word has already been matched with the table when a handler runs.
    const ScriptRunner::Command* c = commandNamed(l.words[0]);
    error = l.words[0] + " takes " + (c ? c->takes : "");
    return false;
}

// Refuses a span longer than the driver steps in one go.
bool tooLong(ScriptRunner& r, const Line& l, double seconds, std::string& error) {
    if (seconds <= r.driver().longestWait()) return false;
    // The limit is rounded down so that the message does not promise too much: 59.9 is shown as
    // 59, where %.0f alone would say 60.
    error = engine::format("%s %g: longer than the longest a script line can last (%.0f s)", l.words[0].c_str(),
                           seconds, std::floor(r.driver().longestWait()));
    return true;
}

bool waitFor(ScriptRunner& r, const Line& l, std::string& error) {
    std::vector<double> n;
    // A negative time is refused here, before the driver sees it.
    if (!numbers(l, 1, 1, n) || n[0] < 0) return takes(l, error);
    if (tooLong(r, l, n[0], error)) return false;
    r.driver().wait(n[0]);
    return true;
}

bool tap(ScriptRunner& r, const Line& l, std::string& error) {
    std::vector<double> n;
    int f = 0;
    if (!numbers(l, 1, 2, n) || !finger(l, 3, f)) return takes(l, error);
    r.driver().tap(static_cast<float>(n[0]), static_cast<float>(n[1]), f);
    return true;
}

bool drag(ScriptRunner& r, const Line& l, std::string& error) {
    std::vector<double> n;
    if (!numbers(l, 1, 4, n)) return takes(l, error);
    double s = 0.5;
    // The command and its four coordinates make five words, so a sixth is the duration. Without
    // one, the half second above holds.
    if (l.words.size() > 5 && (!number(l.words[5], s) || s < 0)) return takes(l, error);
    if (tooLong(r, l, s, error)) return false;
    r.driver().drag(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
                    static_cast<float>(n[3]), s);
    return true;
}

// down, move and up: one finger's event, then one tick.
template <void (Driver::*send)(float, float, int)>
bool fingerAt(ScriptRunner& r, const Line& l, std::string& error) {
    std::vector<double> n;
    int f = 0;
    if (!numbers(l, 1, 2, n) || !finger(l, 3, f)) return takes(l, error);
    (r.driver().*send)(static_cast<float>(n[0]), static_cast<float>(n[1]), f);
    r.driver().step(1);
    return true;
}

bool cancel(ScriptRunner& r, const Line& l, std::string& error) {
    int f = 0;
    if (!finger(l, 1, f)) return takes(l, error);
    r.driver().cancel(f);
    r.driver().step(1);
    return true;
}

bool key(ScriptRunner& r, const Line& l, std::string& error) {
    const int code = l.words.size() > 1 ? keyCodeFromName(l.words[1]) : -1;
    const std::string how = l.words.size() > 2 ? l.words[2] : "";
    if (code < 0 || (!how.empty() && how != "press" && how != "release")) return takes(l, error);
    if (how.empty()) {
        // No step is added here, because the driver's key() covers both press and release. The
        // single press or release below needs its own tick.
        r.driver().key(code);
        return true;
    }
    if (how == "press") r.driver().keyPress(code);
    else r.driver().keyRelease(code);
    r.driver().step(1);
    return true;
}

// background and foreground: the life-cycle step, then one tick.
template <void (Driver::*change)()>
bool lifeCycle(ScriptRunner& r, const Line&, std::string&) {
    (r.driver().*change)();
    r.driver().step(1);
    return true;
}

bool java(ScriptRunner& r, const Line& l, std::string& error) {
    if (l.words.size() < 2) return takes(l, error);
    // The text is the rest of the line after the name, as written, blanks inside kept.
    r.driver().java(l.words[1], l.after(1));
    r.driver().step(1);
    return true;
}

bool shot(ScriptRunner& r, const Line& l, std::string& error) {
    if (l.words.size() < 2) return takes(l, error);
    std::string path = l.words[1];
    // Only relative names are placed in the shot directory, and only if one is set. Words are
    // never empty, so path[0] can be read.
    if (path[0] != '/' && !r.shotDir().empty()) path = r.shotDir() + "/" + path;
    if (!r.driver().shot(path)) return (error = "could not write " + path, false);
    return true;
}

bool dump(ScriptRunner& r, const Line&, std::string&) {
    r.driver().dumpTree();
    return true;
}

}  // namespace

const std::vector<ScriptRunner::Command>& ScriptRunner::commands() {
    // Built on the first call and kept, so pointers to its rows stay valid. `takes` must be "" and
    // not null for a command without words, because usage() reads its first character.
    static const std::vector<Command> all = {
        {"wait", "S", "let S seconds of game time pass (rounded to whole ticks)", waitFor},
        {"tap", "X Y [#F]", "finger down and up, one tick apart", tap},
        {"drag", "X1 Y1 X2 Y2 [S]",
         "down at the first point, move each tick over S seconds (default 0.5), up at the second", drag},
        {"down", "X Y [#F]", "finger F (default 0) down, then one tick", fingerAt<&Driver::down>},
        {"move", "X Y [#F]", "finger F moves, then one tick", fingerAt<&Driver::move>},
        {"up", "X Y [#F]", "finger F up, then one tick", fingerAt<&Driver::up>},
        {"cancel", "[#F]", "finger F's touch cancelled, then one tick", cancel},
        {"key", "NAME [press|release]",
         "a key (back, menu or a key code): pressed and released one tick apart unless one is named", key},
        {"background", "", "the application goes to the background, then one tick",
         lifeCycle<&Driver::background>},
        {"foreground", "", "the application comes back, then one tick", lifeCycle<&Driver::foreground>},
        {"java", "NAME [TEXT]",
         "a native callback with the rest of the line as its text, sent from a second thread as the Java "
         "side does (java ScaleMyView 89)",
         java},
        {"shot", "FILE", "save the current frame as PNG (a relative FILE lands under --writable)", shot},
        {"dump", "", "write the running scene's node tree into the trace", dump},
    };
    return all;
}

std::string ScriptRunner::usage(const char* indent) {
    std::string out;
    for (const Command& c : commands())
        out += usageRow(indent, std::string(c.name) + (*c.takes ? " " : "") + c.takes, c.does, 26);
    return out;
}

std::string usageRow(const std::string& indent, const std::string& form, const std::string& does, size_t column) {
    constexpr size_t kWidth = 100;
    std::string out = indent + form;
    // Pads the form so that the description starts at `column` after the indent, or one blank
    // after a longer form. With an indent of 2, column 26 and "wait S", the text is padded from 8
    // to 28 characters.
    out.resize(std::max(out.size() + 1, indent.size() + column), ' ');
    const size_t left = out.size();
    size_t width = left;
    for (size_t i = 0; i < does.size();) {
        size_t end = does.find(' ', i);
        if (end == std::string::npos) end = does.size();
        const std::string word = does.substr(i, end - i);
        // Breaks the line when the next word would pass kWidth. The first word of a line is placed
        // without this test, so one too long for the space overflows and does not leave an empty
        // row.
        if (width > left && width + 1 + word.size() > kWidth) {
            out += '\n';
            out.append(left, ' ');
            width = left;
        } else if (width > left) {
            out += ' ';
            ++width;
        }
        out += word;
        width += word.size();
        i = end + 1;
    }
    return out + "\n";
}

bool ScriptRunner::run(const std::string& text, std::string& error) {
    const Line line = split(text);
    // A blank line or a remark has no words and counts as done.
    if (line.words.empty()) return true;
    const Command* c = commandNamed(line.words[0]);
    if (!c) return (error = "unknown command " + line.words[0], false);
    return c->run(*this, line, error);
}

}  // namespace host
