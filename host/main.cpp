// toyshop: runs the game on this machine with a fixed time step of 1/60 s.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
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

const char* kUsage =
    "usage: toyshop [--script FILE] [--monkey EVENTS] [--seed N] [--size WxH] [--assets DIR]\n"
    "               [--writable DIR] [--trace FILE|-] [--frames DIR] [--every N] [--seconds S]\n"
    "               [--sizes FILE] [--window] [--headless]\n"
    "               [--scene NAME] [--set GLOBAL=VALUE]... [--visit N] [--record FILE]\n";

struct Args {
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

bool isFile(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// "" when `path` names a file that can be read, else why not.
std::string unreadable(const char* option, const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return std::string(option) + " " + path + ": " + std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return std::string(option) + " " + path + " is a folder, not a file";
    if (!S_ISREG(st.st_mode) || ::access(path.c_str(), R_OK) != 0) return std::string(option) + " " + path + " cannot be read";
    return {};
}

// As many ticks of 1/60 s as the driver steps in one go.
constexpr double kLongestSeconds = INT32_MAX / 60.0;

bool integer(const std::string& text, int& out) {
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

bool parse(int argc, char** argv, Args& a, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string k = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (k == "--window") a.window = true;
        else if (k == "--headless") a.headless = true;
        else if (k == "--script" && value(a.script)) {}
        else if (k == "--assets" && value(a.assets)) {}
        else if (k == "--writable" && value(a.writable)) {}
        else if (k == "--trace" && value(a.trace)) {}
        else if (k == "--frames" && value(a.frames)) {}
        else if (k == "--sizes" && value(a.sizes)) {}
        else if (k == "--record" && value(a.record)) {}
        else if (k == "--scene" && value(a.scene)) {
            if (!SceneRegistry::find(a.scene))
                return (error = "no scene named " + a.scene + "; the scenes are: " + SceneRegistry::names(), false);
        } else if (k == "--set" && value(v)) {
            size_t eq = v.find('=');
            HandOver* global = eq == std::string::npos ? nullptr : HandOver::find(v.substr(0, eq));
            if (!global)
                return (error = "--set takes GLOBAL=VALUE with one of the hand-over globals: " + HandOver::names(), false);
            int number = 0;
            if (!integer(v.substr(eq + 1), number)) return (error = "--set " + v + ": the value must be a whole number", false);
            a.sets.emplace_back(global, number);
        } else if (k == "--visit" && value(v)) {
            if (!integer(v, a.visit) || a.visit < 1 || a.visit > 9) return (error = "--visit takes a visit from 1 to 9", false);
        }
        else if (k == "--monkey" && value(v)) a.monkey = std::atoi(v.c_str());
        else if (k == "--every" && value(v)) a.every = std::max(1, std::atoi(v.c_str()));
        else if (k == "--seed" && value(v)) a.seed = std::strtoull(v.c_str(), nullptr, 10);
        else if (k == "--seconds" && value(v)) {
            char* end = nullptr;
            a.seconds = std::strtod(v.c_str(), &end);
            if (v.empty() || *end != '\0' || !(a.seconds >= 0) || a.seconds > kLongestSeconds)
                return (error = "--seconds takes a number of seconds from 0 to " + std::to_string(int64_t(kLongestSeconds)), false);
        }
        else if (k == "--size" && value(v)) {
            if (std::sscanf(v.c_str(), "%dx%d", &a.width, &a.height) != 2 || a.width <= 0 || a.height <= 0)
                return (error = "--size takes WxH", false);
        } else {
            return (error = "unknown or incomplete argument " + k, false);
        }
    }
    if (!a.script.empty() && a.script != "-" && !(error = unreadable("--script", a.script)).empty()) return false;
    if (!a.sizes.empty() && !(error = unreadable("--sizes", a.sizes)).empty()) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Args a;
    std::string error;
    if (!parse(argc, argv, a, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), kUsage);
        return 2;
    }
    const std::string source = TOYSHOP_SOURCE_DIR;
    host::Options o;
    o.frameWidth = a.width;
    o.frameHeight = a.height;
    o.assets = a.assets.empty() ? source + "/assets" : a.assets;
    o.writable = a.writable;
    o.sizeTable = !a.sizes.empty() ? a.sizes : (isFile(o.assets + "/sizes.txt") ? o.assets + "/sizes.txt" : "");
    o.seed = a.seed;
    o.keepTrace = false;  // streamed to --trace, never kept
    bool wantWindow = !a.headless && (a.window || (a.script.empty() && a.monkey < 0 && a.frames.empty() && a.trace.empty()));
    if (wantWindow && a.monkey >= 0) {
        std::fprintf(stderr, "toyshop: the monkey runs headless\n");
        wantWindow = false;
    }
    bool window = wantWindow && host::windowAvailable();
    if (a.window && wantWindow && !window)
        std::fprintf(stderr, "toyshop: no window here (no display, or built without SDL2); running headless\n");
    // The frame writer draws only the frames it writes; the window draws every tick.
    o.drawing = window;

    std::unique_ptr<std::ofstream> traceFile;
    std::ostream* traceOut = nullptr;
    if (a.trace == "-") traceOut = &std::cout;
    else if (!a.trace.empty()) {
        traceFile = std::make_unique<std::ofstream>(a.trace);
        if (!*traceFile) {
            std::fprintf(stderr, "cannot write %s\n", a.trace.c_str());
            return 2;
        }
        traceOut = traceFile.get();
    }

    host::Driver driver(o);
    driver.streamTo(traceOut);
    std::unique_ptr<host::Window> shown;
    bool scripted = true;  // the window paces the script's ticks; afterwards it steps them itself
    std::unique_ptr<host::Recorder> recorder;
    if (!a.record.empty() && !(recorder = host::startRecording(driver, a.record, argc, argv, error))) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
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
    if (!a.frames.empty()) {
        // The folder and any missing parents; a path that cannot be one stops the run here
        // rather than failing every frame's save.
        std::error_code ec;
        std::filesystem::create_directories(a.frames, ec);
        if (ec || !std::filesystem::is_directory(a.frames)) {
            std::fprintf(stderr, "toyshop: --frames %s: cannot make that folder (%s)\n", a.frames.c_str(),
                         ec ? ec.message().c_str() : "not a folder");
            return 2;
        }
    }
    driver.start();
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

    // The tour starts at the title: a scene opened by name plays only the script given.
    const bool tour = a.script.empty() && a.scene.empty();
    std::string scriptPath = tour ? source + "/host/tour.txt" : a.script;
    host::ScriptRunner runner(driver);
    runner.setShotDir(a.frames);
    std::unique_ptr<std::ifstream> file;
    std::istream* in = &std::cin;
    if (scriptPath.empty()) {
        file = std::make_unique<std::ifstream>();
        in = file.get();
    } else if (scriptPath != "-") {
        file = std::make_unique<std::ifstream>(scriptPath);
        if (!*file) {
            std::fprintf(stderr, "cannot read %s\n", scriptPath.c_str());
            return 2;
        }
        in = file.get();
    }
    std::string line;
    int lineNo = 0;
    while (!driver.ended() && !(shown && shown->closed()) && std::getline(*in, line)) {
        ++lineNo;
        if (!runner.run(line, error)) {
            std::fprintf(stderr, "%s:%d: %s\n", scriptPath.c_str(), lineNo, error.c_str());
            return 2;
        }
    }
    if (tour) std::fprintf(stderr, "tour: %.1f s of play, %llu trace events\n", driver.time(),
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
