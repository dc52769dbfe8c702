#include "script.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "engine/event.h"
#include "engine/log.h"

namespace host {

int keyCodeFromName(const std::string& name) {
    if (name == "back") return engine::kKeyBack;
    if (name == "menu") return engine::kKeyMenu;
    char* end = nullptr;
    long v = std::strtol(name.c_str(), &end, 10);
    if (name.empty() || *end != '\0' || v < 0 || v > 100000) return -1;
    return static_cast<int>(v);
}

namespace {
bool number(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && *end == '\0' && std::isfinite(out);
}
bool finger(const std::vector<std::string>& w, size_t at, int& f) {
    f = 0;
    if (w.size() <= at) return true;
    if (w[at].size() < 2 || w[at][0] != '#') return false;
    double v = 0;
    if (!number(w[at].substr(1), v) || v < 0 || v > 9) return false;
    f = static_cast<int>(v);
    return true;
}
}  // namespace

bool ScriptRunner::run(const std::string& raw, std::string& error) {
    std::string line = raw.substr(0, raw.find('#') == 0 ? 0 : raw.size());
    // A '#' starts a comment unless it names a finger ("#1" right after a coordinate).
    std::vector<std::string> w;
    {
        std::istringstream ss(line);
        std::string word;
        while (ss >> word) {
            if (word[0] == '#' && (word.size() == 1 || !std::isdigit(static_cast<unsigned char>(word[1])))) break;
            w.push_back(word);
        }
    }
    if (w.empty()) return true;
    const std::string& cmd = w[0];
    auto nums = [&](size_t from, size_t count, std::vector<double>& out) {
        out.clear();
        for (size_t i = from; i < from + count; ++i) {
            double v = 0;
            if (i >= w.size() || !number(w[i], v)) return false;
            out.push_back(v);
        }
        return true;
    };
    std::vector<double> n;
    int f = 0;
    auto tooLong = [&](double seconds) {
        if (seconds <= driver_.longestWait()) return false;
        error = engine::format("%s %g: longer than the longest a script line can last (%.0f s)", cmd.c_str(), seconds,
                               std::floor(driver_.longestWait()));
        return true;
    };
    if (cmd == "wait") {
        if (!nums(1, 1, n) || n[0] < 0) return (error = "wait needs seconds", false);
        if (tooLong(n[0])) return false;
        driver_.wait(n[0]);
    } else if (cmd == "tap") {
        if (!nums(1, 2, n) || !finger(w, 3, f)) return (error = "tap needs X Y", false);
        driver_.tap(static_cast<float>(n[0]), static_cast<float>(n[1]), f);
    } else if (cmd == "drag") {
        if (!nums(1, 4, n)) return (error = "drag needs X1 Y1 X2 Y2 [S]", false);
        double s = 0.5;
        if (w.size() > 5 && (!number(w[5], s) || s < 0)) return (error = "drag seconds must be a number", false);
        if (tooLong(s)) return false;
        driver_.drag(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
                     static_cast<float>(n[3]), s);
    } else if (cmd == "down" || cmd == "move" || cmd == "up") {
        if (!nums(1, 2, n) || !finger(w, 3, f)) return (error = cmd + " needs X Y [#F]", false);
        float x = static_cast<float>(n[0]), y = static_cast<float>(n[1]);
        if (cmd == "down") driver_.down(x, y, f);
        if (cmd == "move") driver_.move(x, y, f);
        if (cmd == "up") driver_.up(x, y, f);
        driver_.step(1);
    } else if (cmd == "cancel") {
        if (!finger(w, 1, f)) return (error = "cancel takes [#F]", false);
        driver_.cancel(f);
        driver_.step(1);
    } else if (cmd == "key") {
        int code = w.size() > 1 ? keyCodeFromName(w[1]) : -1;
        if (code < 0) return (error = "key needs back, menu or a key code", false);
        std::string how = w.size() > 2 ? w[2] : "";
        if (how == "press") {
            driver_.keyPress(code);
            driver_.step(1);
        } else if (how == "release") {
            driver_.keyRelease(code);
            driver_.step(1);
        } else if (how.empty()) {
            driver_.key(code);
        } else {
            return (error = "key takes press or release", false);
        }
    } else if (cmd == "background") {
        driver_.background();
        driver_.step(1);
    } else if (cmd == "foreground") {
        driver_.foreground();
        driver_.step(1);
    } else if (cmd == "java") {
        if (w.size() < 2) return (error = "java needs a callback name", false);
        // The text is the rest of the line as written, blanks kept.
        std::string text;
        size_t at = raw.find(w[1]);
        if (at != std::string::npos) {
            at += w[1].size();
            while (at < raw.size() && raw[at] == ' ') ++at;
            text = raw.substr(at);
        }
        driver_.java(w[1], text);
        driver_.step(1);
    } else if (cmd == "shot") {
        if (w.size() < 2) return (error = "shot needs a file name", false);
        std::string path = w[1];
        if (!shotDir_.empty() && path[0] != '/') path = shotDir_ + "/" + path;
        if (!driver_.shot(path)) return (error = "could not write " + path, false);
    } else if (cmd == "dump") {
        driver_.dumpTree();
    } else {
        return (error = "unknown command " + cmd, false);
    }
    return true;
}

}  // namespace host
