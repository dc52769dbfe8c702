// toyshop: runs the game on this machine with a fixed time step of 1/60 s.
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "Coustom.h"
#include "HandOver.h"
#include "SceneRegistry.h"
#include "driver.h"
#include "engine/director.h"
#include "engine/image.h"
#include "engine/render.h"
#include "monkey.h"
#include "recording.h"
#include "script.h"
#include "window.h"

#ifndef TOYSHOP_SOURCE_DIR
#define TOYSHOP_SOURCE_DIR "."
#endif

namespace {

// ---- options ----

struct Args {
    enum class Mode { Play, Help, ListScenes };
    Mode mode = Mode::Play;
    std::string script, assets, writable, trace, frames, sizes, scene, record;
    std::vector<std::pair<HandOver*, int>> sets;
    int visit = 0;
    int monkey = -1;
    int every = 1;
    uint64_t seed = 1;
    int width = 768, height = 1024;
    double seconds = 0;
    bool window = false, headless = false;
};

// The whole text as a whole number from lo to hi: no sign that the type cannot hold, no blanks,
// nothing after it.
template <typename T>
bool whole(const std::string& text, T lo, T hi, T& out) {
    T v{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || ptr != end || v < lo || v > hi) return false;
    out = v;
    return true;
}

template <typename T>
bool outOfRange(std::string& error, const char* option, const char* what, T lo, T hi) {
    error = std::string(option) + " takes " + what + " from " + std::to_string(lo) + " to " + std::to_string(hi);
    return false;
}

constexpr int kIntMax = std::numeric_limits<int>::max();
// As many ticks of 1/60 s as the driver steps in one go.
constexpr double kLongestSeconds = kIntMax / 60.0;
// No screen is larger on a side; a size past it is a typing slip, not a screen.
constexpr int kLargestSide = 16384;

// One option: its name, the value it takes ("" for a switch), one line for --help, and how its
// value is read into Args (false with a message when it cannot be used). The usage text is made
// from these rows alone.
struct Option {
    const char* name = "";
    const char* value = "";
    const char* usage = "";
    bool (*read)(Args&, const std::string& value, std::string& error) = nullptr;
    bool repeats = false;  // may be given more than once
    bool alone = false;    // a form of the command of its own (shown on the usage's last line)
};

const std::vector<Option>& options() {
    using A = Args;
    using S = const std::string&;
    static const std::vector<Option> all = {
        {.name = "--script", .value = "FILE|-",
         .usage = "play the file's lines (-: standard input, the trace flushed after each line)",
         .read = [](A& a, S v, std::string&) { return a.script = v, true; }},
        {.name = "--monkey", .value = "EVENTS", .usage = "send that many seeded random events, then report",
         .read = [](A& a, S v, std::string& e) {
             return whole(v, 0, kIntMax, a.monkey) || outOfRange(e, "--monkey", "a number of events", 0, kIntMax);
         }},
        {.name = "--seed", .value = "N", .usage = "seed of the game's random numbers and the monkey's (default 1)",
         .read = [](A& a, S v, std::string& e) {
             constexpr uint64_t top = std::numeric_limits<uint64_t>::max();
             return whole(v, uint64_t{0}, top, a.seed) || outOfRange(e, "--seed", "a whole number", uint64_t{0}, top);
         }},
        {.name = "--size", .value = "WxH",
         .usage = "the screen's pixels the touches come from (default 768x1024; frames and shots are 768x1024)",
         .read = [](A& a, S v, std::string& e) {
             const size_t x = v.find('x');
             if (x != std::string::npos && whole(v.substr(0, x), 1, kLargestSide, a.width) &&
                 whole(v.substr(x + 1), 1, kLargestSide, a.height))
                 return true;
             return (e = "--size takes WxH, each side from 1 to " + std::to_string(kLargestSide), false);
         }},
        {.name = "--assets", .value = "DIR", .usage = "where pictures and files are looked for (default assets/)",
         .read = [](A& a, S v, std::string&) { return a.assets = v, true; }},
        {.name = "--writable", .value = "DIR",
         .usage = "the store and the script's shots (default: a temporary folder, removed at exit)",
         .read = [](A& a, S v, std::string&) { return a.writable = v, true; }},
        {.name = "--trace", .value = "FILE|-", .usage = "write every event as JSON Lines (-: standard output)",
         .read = [](A& a, S v, std::string&) { return a.trace = v, true; }},
        {.name = "--frames", .value = "DIR", .usage = "write drawn frames as DIR/frameNNNNNN.png (N: the tick)",
         .read = [](A& a, S v, std::string&) { return a.frames = v, true; }},
        {.name = "--every", .value = "N", .usage = "with --frames, every Nth tick's frame only (default 1)",
         .read = [](A& a, S v, std::string& e) {
             return whole(v, 1, kIntMax, a.every) || outOfRange(e, "--every", "a number of ticks", 1, kIntMax);
         }},
        {.name = "--seconds", .value = "S", .usage = "after the script, S more seconds (in the window: at most S)",
         .read = [](A& a, S v, std::string& e) {
             char* end = nullptr;
             a.seconds = std::strtod(v.c_str(), &end);
             if (!v.empty() && *end == '\0' && a.seconds >= 0 && a.seconds <= kLongestSeconds) return true;
             e = "--seconds takes a number of seconds from 0 to " + std::to_string(int64_t(kLongestSeconds));
             return false;
         }},
        {.name = "--sizes", .value = "FILE",
         .usage = "picture sizes for pictures not on disk (default ASSETS/sizes.txt)",
         .read = [](A& a, S v, std::string&) { return a.sizes = v, true; }},
        {.name = "--window", .usage = "play in a window even with a script, trace or frames",
         .read = [](A& a, S, std::string&) { return a.window = true; }},
        {.name = "--headless", .usage = "never open a window",
         .read = [](A& a, S, std::string&) { return a.headless = true; }},
        {.name = "--scene", .value = "NAME", .usage = "open that scene alone after start-up (see --list-scenes)",
         .read = [](A& a, S v, std::string& e) {
             a.scene = v;
             return SceneRegistry::find(v) != nullptr ||
                    (e = "no scene named " + v + "; the scenes are: " + SceneRegistry::names(), false);
         }},
        {.name = "--set", .value = "GLOBAL=VALUE", .usage = "set a hand-over global first (--set RANDOM_TADDY=3)",
         .read = [](A& a, S v, std::string& e) {
             const size_t eq = v.find('=');
             HandOver* global = eq == std::string::npos ? nullptr : HandOver::find(v.substr(0, eq));
             if (!global)
                 return (e = "--set takes GLOBAL=VALUE with one of the hand-over globals: " + HandOver::names(), false);
             int number = 0;
             if (!whole(v.substr(eq + 1), std::numeric_limits<int>::min(), kIntMax, number))
                 return (e = "--set " + v + ": the value must be a whole number", false);
             a.sets.emplace_back(global, number);
             return true;
         },
         .repeats = true},
        {.name = "--visit", .value = "N", .usage = "counters of the run bring visit N of their rotation first",
         .read = [](A& a, S v, std::string& e) {
             return whole(v, 1, 9, a.visit) || (e = "--visit takes a visit from 1 to 9", false);
         }},
        {.name = "--record", .value = "FILE", .usage = "write a recording of the play, as the replay tests hold (scripts/record.sh)",
         .read = [](A& a, S v, std::string&) { return a.record = v, true; }},
        {.name = "--help", .usage = "print this text",
         .read = [](A& a, S, std::string&) { return a.mode = Args::Mode::Help, true; }, .alone = true},
        {.name = "--list-scenes", .usage = "print the names of the scenes --scene opens, one a line",
         .read = [](A& a, S, std::string&) { return a.mode = Args::Mode::ListScenes, true; }, .alone = true},
    };
    return all;
}

std::string form(const Option& o) { return std::string(o.name) + (*o.value ? " " : "") + o.value; }

// "usage: toyshop [--script FILE|-] ...", wrapped, and the forms that stand alone below it.
std::string synopsis() {
    const std::string head = "usage: toyshop ";
    const std::string indent(head.size(), ' ');
    constexpr size_t kWidth = 96;
    std::string out = head, line = head, alone;
    for (const Option& o : options()) {
        if (o.alone) {
            if (!alone.empty()) alone += " | ";
            alone += o.name;
            continue;
        }
        std::string item = "[";
        item += form(o);
        item += o.repeats ? "]..." : "]";
        if (line.size() > indent.size() && line.size() + 1 + item.size() > kWidth) {
            out += '\n';
            out += indent;
            line = indent;
        } else if (line.size() > indent.size()) {
            out += " ";
            line += " ";
        }
        out += item;
        line += item;
    }
    return out + "\n       toyshop " + alone + "\n";
}

std::string help() {
    std::string out = synopsis() + "\noptions:\n";
    for (const Option& o : options()) out += host::usageRow("  ", form(o), o.usage, 22);
    out += "\nscript lines (# starts a comment; coordinates are design units, origin bottom-left):\n";
    return out + host::ScriptRunner::usage("  ");
}

// "" when `path` is something a file's lines can be read from, else why not. A script may be any
// readable file but a folder (a pipe, /dev/null), which its opening checks; the size table is read
// from a plain file only.
std::string notAFile(const char* option, const std::string& path, bool plainOnly) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return std::string(option) + " " + path + ": " + std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return std::string(option) + " " + path + " is a folder, not a file";
    if (plainOnly && (!S_ISREG(st.st_mode) || ::access(path.c_str(), R_OK) != 0))
        return std::string(option) + " " + path + " cannot be read";
    return {};
}

const Option* optionNamed(const std::string& name) {
    for (const Option& o : options())
        if (name == o.name) return &o;
    return nullptr;
}

bool readOptions(int argc, char** argv, Args& a, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const Option* o = optionNamed(argv[i]);
        if (!o) return (error = std::string("unknown argument ") + argv[i], false);
        const bool takesValue = *o->value != '\0';
        if (takesValue && i + 1 >= argc) return (error = form(*o) + ": the value is missing", false);
        if (!o->read(a, takesValue ? argv[++i] : "", error)) return false;
    }
    if (!a.script.empty() && a.script != "-" && !(error = notAFile("--script", a.script, false)).empty()) return false;
    if (!a.sizes.empty() && !(error = notAFile("--sizes", a.sizes, true)).empty()) return false;
    return true;
}

// ---- trace ----

struct TraceOutput {
    std::unique_ptr<std::ofstream> file;
    std::ostream* out = nullptr;
    std::string name;

    bool open(const Args& a) {
        name = a.trace;
        if (a.trace == "-") out = &std::cout;
        else if (!a.trace.empty()) {
            file = std::make_unique<std::ofstream>(a.trace);
            if (!*file) {
                std::fprintf(stderr, "toyshop: --trace %s: cannot write there (%s)\n", a.trace.c_str(),
                             std::strerror(errno));
                return false;
            }
            out = file.get();
        }
        return true;
    }
    // Whether every event reached the trace; a lost trace is an error of the run.
    // `error`: the errno of the first write the driver saw fail, 0 when none did.
    bool finish(int error) {
        if (!out) return true;
        out->flush();
        if (file) file->close();
        if (error == 0 && !out->fail()) return true;
        std::fprintf(stderr, "toyshop: --trace %s: the trace could not be written (%s)\n", name.c_str(),
                     std::strerror(error ? error : EIO));
        return false;
    }
};

// ---- script ----

struct ScriptInput {
    std::string path;  // as messages name it
    std::unique_ptr<std::ifstream> file;
    std::istream* in = nullptr;
    bool tour = false;

    // The tour starts at the title: a scene opened by name plays only the script given.
    bool open(const Args& a, const std::string& source) {
        tour = a.script.empty() && a.scene.empty() && a.monkey < 0;
        path = tour ? source + "/host/tour.txt" : a.script;
        if (path == "-") {
            in = &std::cin;
            return true;
        }
        file = std::make_unique<std::ifstream>();
        in = file.get();
        if (path.empty()) return true;  // nothing to play
        // Any file that can be read: a pipe or /dev/null as well as a plain file.
        file->open(path);
        if (*file) return true;
        std::fprintf(stderr, "toyshop: --script %s cannot be read (%s)\n", path.c_str(), std::strerror(errno));
        return false;
    }
};

// ---- play ----

std::string sizeTableFor(const Args& a, const std::string& assets) {
    if (!a.sizes.empty()) return a.sizes;
    const std::string beside = assets + "/sizes.txt";
    struct stat st;
    if (::stat(beside.c_str(), &st) != 0) return "";
    if (S_ISREG(st.st_mode)) return beside;
    std::fprintf(stderr, "toyshop: %s is not a file; pictures not on disk get the default size\n", beside.c_str());
    return "";
}

// The folder and any missing parents; a path that cannot be one stops the run here rather than
// failing every frame's save.
bool makeFramesFolder(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!ec && std::filesystem::is_directory(dir)) return true;
    std::fprintf(stderr, "toyshop: --frames %s: cannot make that folder (%s)\n", dir.c_str(),
                 ec ? ec.message().c_str() : "not a folder");
    return false;
}

// A window when asked for, or when nothing else would show the run; never for the monkey.
bool windowFor(const Args& a) {
    bool want = !a.headless && (a.window || (a.script.empty() && a.monkey < 0 && a.frames.empty() && a.trace.empty()));
    if (want && a.monkey >= 0) {
        std::fprintf(stderr, "toyshop: the monkey runs headless\n");
        want = false;
    }
    const bool window = want && host::windowAvailable();
    if (a.window && want && !window)
        std::fprintf(stderr, "toyshop: no window here (no display, or built without SDL2); running headless\n");
    return window;
}

host::Options driverOptions(const Args& a, bool window) {
    const std::string source = TOYSHOP_SOURCE_DIR;
    host::Options o;
    o.frameWidth = a.width;
    o.frameHeight = a.height;
    o.assets = a.assets.empty() ? source + "/assets" : a.assets;
    o.writable = a.writable;
    o.sizeTable = sizeTableFor(a, o.assets);
    o.seed = a.seed;
    o.keepTrace = false;  // streamed to --trace, never kept
    // The frame writer draws only the frames it writes; the window draws every tick.
    o.drawing = window;
    return o;
}

int play(const Args& a, bool window, ScriptInput& script, host::Driver& driver, host::Recorder* recorder) {
    std::unique_ptr<host::Window> shown;
    bool scripted = true;  // the window paces the script's ticks; afterwards it steps them itself
    std::string error;
    driver.setAfterTick([&] {
        if (recorder) recorder->afterTick();
        if (!a.frames.empty() && driver.tick() % a.every == 0) {
            char name[64];
            std::snprintf(name, sizeof name, "/frame%06lld.png", static_cast<long long>(driver.tick()));
            engine::Director::instance().drawScene();
            engine::Director::instance().renderer().target().savePng(a.frames + name, false);
        }
        if (shown && scripted) shown->afterScriptTick();
    });
    driver.start();
    const engine::Size drawn = engine::Director::instance().getWinSize();
    if ((!a.frames.empty() || !a.script.empty()) && (a.width != drawn.width || a.height != drawn.height))
        std::fprintf(stderr, "toyshop: frames and shots are drawn at %gx%g; --size %dx%d only scales the touches\n",
                     drawn.width, drawn.height, a.width, a.height);
    // After start-up, which puts back what a fresh load of the library gives.
    if (a.visit) Coustom::setFirstVisit(a.visit);
    for (auto& [global, value] : a.sets) *global = value;
    if (!a.scene.empty()) SceneRegistry::open(a.scene);
    if (window) {
        shown = std::make_unique<host::Window>(driver);
        if (!shown->open()) return 2;
    }

    if (a.monkey >= 0) {
        host::MonkeyReport report = host::playMonkey(driver, a.monkey, a.seed, a.scene);
        std::fputs(report.summary().c_str(), stderr);
        return report.broken.empty() ? 0 : 1;
    }

    host::ScriptRunner runner(driver);
    std::string line;
    int lineNo = 0;
    while (!driver.ended() && !(shown && shown->closed()) && driver.streamError() == 0 &&
           std::getline(*script.in, line)) {
        ++lineNo;
        if (!runner.run(line, error)) {
            std::fprintf(stderr, "%s:%d: %s\n", script.path.c_str(), lineNo, error.c_str());
            return 2;
        }
    }
    if (script.tour)
        std::fprintf(stderr, "tour: %.1f s of play, %llu trace events\n", driver.time(),
                     static_cast<unsigned long long>(driver.eventCount()));
    if (shown) {
        if (shown->closed() || driver.ended()) return 0;
        scripted = false;
        std::fprintf(stderr, "toyshop: the script has ended: play on in the window (the mouse is the finger, "
                             "Escape the back key)\n");
        return shown->playOn(a.seconds);
    }
    if (a.seconds > 0 && !driver.ended()) driver.wait(a.seconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Args a;
    std::string error;
    if (!readOptions(argc, argv, a, error)) {
        std::fprintf(stderr, "toyshop: %s\n%s", error.c_str(), synopsis().c_str());
        return 2;
    }
    if (a.mode == Args::Mode::Help) return std::fputs(help().c_str(), stdout) < 0 ? 1 : 0;
    if (a.mode == Args::Mode::ListScenes) {
        for (const SceneRegistry::Entry& e : SceneRegistry::entries()) std::printf("%s\n", e.name);
        return 0;
    }
    TraceOutput trace;
    if (!trace.open(a)) return 2;
    ScriptInput script;
    if (!script.open(a, TOYSHOP_SOURCE_DIR)) return 2;
    if (!a.frames.empty() && !makeFramesFolder(a.frames)) return 2;
    const bool window = windowFor(a);
    int rc = 0, traceError = 0;
    {
        host::Driver driver(driverOptions(a, window));
        driver.streamTo(trace.out);
        // `argc` and `argv` as given, for the recording's first line.
        std::string error;
        std::unique_ptr<host::Recorder> recorder;
        if (!a.record.empty() && !(recorder = host::startRecording(driver, a.record, argc, argv, error))) {
            std::fprintf(stderr, "%s\n", error.c_str());
            rc = 2;
        } else {
            rc = play(a, window, script, driver, recorder.get());
            // A recording cut short (a full disk) must not pass for the whole play.
            if (recorder && !recorder->close()) {
                std::fprintf(stderr, "--record %s: the recording could not be written whole\n", a.record.c_str());
                rc = 2;
            }
        }
        traceError = driver.streamError();
    }  // the driver's last events go to the trace as it closes
    if (!trace.finish(traceError)) rc = 2;
    return rc;
}
