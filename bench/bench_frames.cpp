// Costs of the host: ticks of the tour without drawing, and single drawn frames of the shop
// counter, of the progress in-out transition into a repair, and of the seam close-up. Each frame
// is drawn twice over: with the placeholders this machine shows (fills_text) and with a picture
// file for every picture the tour draws (pictures). vs_sdl is our time over that of SDL2's
// software renderer drawing the same quads, from batches taken in turn in the same run; vs_pixman
// likewise against pixman. Each peer's picture is compared with ours: *_diff_max and
// *_diff_mean are the largest and the mean channel difference (of 255), *_off the share of
// pixels more than 8 off.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "driver.h"
#include "engine/director.h"
#include "engine/image.h"
#include "engine/render.h"
#include "engine/texture.h"
#include "engine/transition.h"
#include "script.h"
#include "pixman_replay.h"
#include "sdl_replay.h"

namespace {

namespace fs = std::filesystem;

const std::string kSource = TOYSHOP_SOURCE_DIR;

std::vector<std::string> tourLines() {
    std::ifstream in(kSource + "/host/tour.txt");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// Art of the kind a phone game ships: a cut-out shape (a rounded box) with an anti-aliased edge
// two pixels wide, transparent around it, a gradient across it.
engine::Image artwork(int w, int h, unsigned seed, bool opaque) {
    engine::Image image(w, h);
    const float radius = std::min(w, h) / 4.0f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distance inside the rounded box's edge.
            const float px = x + 0.5f, py = y + 0.5f;
            const float cx = std::clamp(px, radius, w - radius), cy = std::clamp(py, radius, h - radius);
            const float inside = radius - std::hypot(px - cx, py - cy);
            const float edge = std::min({px, py, w - px, h - py});
            const float depth = (px == cx || py == cy) ? edge : inside;
            const auto alpha = opaque ? uint8_t{255} : static_cast<uint8_t>(std::clamp(depth / 2, 0.0f, 1.0f) * 255);
            image.setPixel(x, y, engine::Color4B(static_cast<uint8_t>(60 + 150 * x / w), static_cast<uint8_t>(60 + 150 * y / h),
                                                 static_cast<uint8_t>(seed * 37 % 200 + 30), alpha));
        }
    return image;
}

// Changed whenever the art below changes, so that a kept folder is made again.
constexpr const char* kArtVersion = "3";

// The pictures the tour asks for that are not on disk, each with the size its placeholder has
// (the size table's, else the default): a headless tour, watched for the placeholders' log lines.
std::vector<std::pair<std::string, std::pair<int, int>>> picturesOfTheTour() {
    host::Options o;
    o.assets = kSource + "/assets";
    o.sizeTable = kSource + "/assets/sizes.txt";
    o.keepTrace = false;
    host::Driver driver(o);
    std::vector<std::string> asked;
    const std::regex placeholder("Picture \"(.*)\" could not be read; showing a placeholder");
    driver.watch([&](const host::Json& event) {
        std::smatch m;
        const std::string text = event.value("text", "");
        if (event.value("type", "") == "log" && std::regex_match(text, m, placeholder)) asked.push_back(m[1]);
    });
    std::vector<std::pair<std::string, std::pair<int, int>>> found;
    // A texture is in the cache right after its line: its size is read at the end of the tick.
    auto settle = [&] {
        for (const std::string& name : asked)
            if (const engine::Texture* t = engine::TextureCache::instance().find(name))
                found.push_back({name, {t->width(), t->height()}});
        asked.clear();
    };
    driver.setAfterTick(settle);
    driver.start();
    settle();
    host::ScriptRunner runner(driver);
    std::string error;
    for (const std::string& line : tourLines()) runner.run(line, error);
    settle();
    driver.setAfterTick(nullptr);
    return found;
}

// A folder holding a picture file for every picture the tour asks for, of the size it is drawn
// at, kept beside the build and made again when the art changes.
const std::string& pictureAssets() {
    static const std::string dir = [] {
        const fs::path d = fs::path(TOYSHOP_BINARY_DIR) / "art";
        const fs::path stamp = d / "art-version";
        std::string version;
        std::ifstream(stamp) >> version;
        if (version == kArtVersion) return d.string();
        fs::remove_all(d);
        fs::create_directories(d);
        unsigned seed = 0;
        for (const auto& [file, size] : picturesOfTheTour()) {
            const auto [w, h] = size;
            const fs::path path = d / file;
            if (w <= 0 || h <= 0 || fs::exists(path)) continue;
            fs::create_directories(path.parent_path());
            // Backgrounds, the size of the screen, are opaque; everything else is cut out.
            const bool background = w >= 768 && h >= 1000;
            artwork(w, h, ++seed, background).savePng(path.string(), true);
        }
        std::ofstream(stamp) << kArtVersion << "\n";
        return d.string();
    }();
    return dir;
}

host::Options options(bool pictures) {
    host::Options o;
    o.assets = pictures ? pictureAssets() : kSource + "/assets";
    o.sizeTable = kSource + "/assets/sizes.txt";
    return o;
}

using Clock = std::chrono::steady_clock;

template <class F>
double secondsPerCall(F&& f, int calls) {
    const auto start = Clock::now();
    for (int k = 0; k < calls; ++k) f();
    return std::chrono::duration<double>(Clock::now() - start).count() / calls;
}

// How far a peer's picture is from ours, on premultiplied channels (of 255).
struct Difference {
    int largest = 0;
    double mean = 0;
    double off = 0;  // the share of pixels with a channel more than 8 off
};

// `theirs`: rows `pitch` bytes apart, top first, RGBA, straight or premultiplied.
Difference compare(const engine::Image& ours, const uint8_t* theirs, size_t pitch, bool premultiplied) {
    Difference d;
    auto premultiply = [](const uint8_t* p, int k) { return k == 3 ? p[3] : (p[k] * p[3] + 127) / 255; };
    uint64_t sum = 0, off = 0;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x) {
            const uint8_t* a = ours.data() + static_cast<size_t>(y) * ours.stride() + static_cast<size_t>(x) * 4;
            const uint8_t* b = theirs + static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * 4;
            int most = 0;
            for (int k = 0; k < 4; ++k) {
                const int e = std::abs(premultiply(a, k) - (premultiplied ? b[k] : premultiply(b, k)));
                sum += static_cast<uint64_t>(e);
                most = std::max(most, e);
            }
            d.largest = std::max(d.largest, most);
            off += most > 8;
        }
    const double pixels = static_cast<double>(ours.width()) * ours.height();
    if (pixels > 0) d.mean = static_cast<double>(sum) / (pixels * 4), d.off = static_cast<double>(off) / pixels;
    return d;
}

// Times the drawn frame of the first tick at which `reached` holds, against SDL2 and pixman on
// its quads, and compares their pictures with ours.
void timeFrame(benchmark::State& state, bool pictures, const std::function<bool(host::Driver&)>& reached) {
    host::Driver driver(options(pictures));
    driver.start();
    host::ScriptRunner runner(driver);
    engine::Director& director = engine::Director::instance();
    bool done = false;
    driver.setAfterTick([&] {
        if (done || !reached(driver)) return;
        done = true;
        director.drawScene();  // pictures are read on first use
        engine::Renderer& renderer = director.renderer();
        std::vector<engine::DrawRecord> records;
        renderer.setRecorder(&records);
        director.drawScene();
        renderer.setRecorder(nullptr);
        const engine::Image& ours = renderer.target();
        SdlReplay sdl(ours.width(), ours.height());
        if (!sdl.ok()) return state.SkipWithError("SDL's software renderer could not start");
        sdl.load(records);
        sdl.draw();
        PixmanReplay pixman(ours.width(), ours.height());
        pixman.load(records);
        pixman.draw();
        const Difference toSdl = compare(ours, sdl.pixels(), static_cast<size_t>(sdl.pitch()), false);
        const Difference toPixman = compare(ours, pixman.pixels(), ours.stride(), true);
        for (auto _ : state) director.drawScene();
        // The ratio from batches taken in turn, the best of each, so a busy moment hits all alike.
        double own = 1e9, theirs = 1e9, reference = 1e9;
        for (int round = 0; round < 7; ++round) {
            own = std::min(own, secondsPerCall([&] { director.drawScene(); }, 10));
            theirs = std::min(theirs, secondsPerCall([&] { sdl.draw(); }, 10));
            reference = std::min(reference, secondsPerCall([&] { pixman.draw(); }, 10));
        }
        state.counters["vs_sdl"] = own / theirs;
        state.counters["vs_pixman"] = own / reference;
        state.counters["ours_ms"] = own * 1e3;
        state.counters["sdl_ms"] = theirs * 1e3;
        state.counters["pixman_ms"] = reference * 1e3;
        state.counters["sdl_diff_max"] = toSdl.largest;
        state.counters["sdl_diff_mean"] = toSdl.mean;
        state.counters["sdl_off"] = toSdl.off;
        state.counters["pixman_diff_max"] = toPixman.largest;
        state.counters["pixman_diff_mean"] = toPixman.mean;
        state.counters["pixman_off"] = toPixman.off;
        state.counters["quads"] = static_cast<double>(records.size());
        state.SetLabel(driver.runningSceneName());
    });
    std::string error;
    for (const std::string& line : tourLines()) {
        if (done) break;
        runner.run(line, error);
    }
    if (!done) state.SkipWithError("the tour never reached the frame");
}

// The drawn frames: the counter with the customer and the broken teddy on it, just before the
// tap that opens the repair; halfway through the progress in-out transition from the counter
// into the repair scene; the seam close-up during the stitching. Each is drawn with this
// machine's placeholders (solid fills and text) and with a picture file for every picture.
const bool kFramesRegistered = [] {
    using Reached = std::function<bool(host::Driver&)>;
    const std::pair<const char*, Reached> frames[] = {
        {"BM_CounterFrame", [](host::Driver& d) { return d.runningSceneName() == "Coustom" && d.tick() >= 740; }},
        {"BM_TransitionFrame",
         [](host::Driver&) {
             auto* t = dynamic_cast<engine::TransitionScene*>(engine::Director::instance().getRunningScene());
             return t && t->kind() == engine::TransitionKind::ProgressInOut && t->progress() >= 0.5f;
         }},
        {"BM_CloseUpFrame", [](host::Driver& d) { return d.runningSceneName() == "Stichise_Zoom" && d.tick() >= 1100; }},
    };
    for (const auto& [name, reached] : frames)
        for (const auto& [look, pictures] : {std::pair{"fills_text", false}, std::pair{"pictures", true}})
            benchmark::RegisterBenchmark((std::string(name) + "/" + look).c_str(),
                                         [pictures = pictures, reached = reached](benchmark::State& state) {
                                             timeFrame(state, pictures, reached);
                                         })
                ->Unit(benchmark::kMillisecond);
    return true;
}();

// The whole tour headless, without the driver's start-up and shutdown: the rate the game ticks at.
void BM_TourTicks(benchmark::State& state) {
    const std::vector<std::string> lines = tourLines();
    int64_t ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            host::Driver driver(options(false));
            driver.start();
            host::ScriptRunner runner(driver);
            std::string error;
            const int64_t first = driver.tick();
            state.ResumeTiming();
            for (const std::string& l : lines) runner.run(l, error);
            ticks += driver.tick() - first;
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["ticks/s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TourTicks)->Unit(benchmark::kMillisecond);

// The whole tour drawn at every tick, as a window draws it: the cost of the slowest tick says
// whether a window keeps real time (a tick every 16.7 ms), with the pictures (1) or without (0).
void BM_TourDrawnTicks(benchmark::State& state) {
    const std::vector<std::string> lines = tourLines();
    double worst = 0, total = 0;
    int64_t ticks = 0, late = 0;
    std::string lateOnes;  // tick:scene:ms of each tick over 1/60 s
    for (auto _ : state) {
        host::Options o = options(state.range(0) == 1);
        o.drawing = true;
        host::Driver driver(o);
        driver.start();
        host::ScriptRunner runner(driver);
        std::string error;
        Clock::time_point last = Clock::now();
        driver.setAfterTick([&] {
            const Clock::time_point now = Clock::now();
            const double ms = std::chrono::duration<double, std::milli>(now - last).count();
            last = now;
            worst = std::max(worst, ms);
            total += ms;
            if (ms > 1000.0 / 60) {
                ++late;
                lateOnes += " " + std::to_string(driver.tick()) + ":" + driver.runningSceneName() + ":" + std::to_string(std::lround(ms));
            }
            ++ticks;
        });
        for (const std::string& l : lines) runner.run(l, error);
        driver.setAfterTick(nullptr);
    }
    state.counters["worst_ms"] = worst;
    state.counters["mean_ms"] = ticks ? total / static_cast<double>(ticks) : 0;
    state.counters["late_ticks"] = static_cast<double>(late);
    if (!lateOnes.empty()) state.SetLabel("late" + lateOnes);
}
// Over repetitions, the worst run counts: "max" beside the usual mean and median.
BENCHMARK(BM_TourDrawnTicks)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

}  // namespace

BENCHMARK_MAIN();
