// Memory over a long session at the counter, as the host runs it (the trace streamed, not kept):
// every visit's toy is tapped, its repair scene completes, the customer comes back for the
// repaired toy and the next visit follows. Prints the resident set size after the visits.
//   visit_memory VISITS [--keep]     (--keep: keep the trace in memory, as the tests do)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <ostream>
#include <streambuf>
#include <string>

#include "Coustom.h"
#include "GameGlobals.h"
#include "SceneRegistry.h"
#include "driver.h"
#include "engine/director.h"
#include "engine/scene.h"

namespace {

// Counts what the trace would write, so the run pays for serialising it as `--trace` does.
struct CountingBuffer : std::streambuf {
    unsigned long long bytes = 0;
    int overflow(int c) override {
        ++bytes;
        return c;
    }
    std::streamsize xsputn(const char*, std::streamsize n) override {
        bytes += static_cast<unsigned long long>(n);
        return n;
    }
};

long statusKiB(const char* field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::string(field).size());
    return -1;
}

Coustom* counter() {
    engine::Scene* s = engine::Director::instance().getRunningScene();
    if (!s || s->getChildren().empty()) return nullptr;
    return dynamic_cast<Coustom*>(s->getChildren().front());
}

bool stepUntil(host::Driver& d, const std::function<bool()>& done, double seconds) {
    for (int64_t end = d.tick() + static_cast<int64_t>(seconds * 60); d.tick() < end; d.step(1))
        if (done()) return true;
    return done();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: visit_memory VISITS [--keep]\n");
        return 2;
    }
    const int visits = std::atoi(argv[1]);
    host::Options o;
    o.assets = std::string(TOYSHOP_SOURCE_DIR) + "/assets";
    o.sizeTable = o.assets + "/sizes.txt";
    o.keepTrace = argc > 2 && std::string(argv[2]) == "--keep";
    CountingBuffer buffer;
    std::ostream traceOut(&buffer);
    host::Driver d(o);
    d.streamTo(&traceOut);
    d.start();
    SceneRegistry::open("Coustom");
    d.step(1);
    for (int v = 0; v < visits; ++v) {
        if (!stepUntil(d, [] { return counter() && counter()->toyAwaitsRepair(); }, 60)) {
            std::fprintf(stderr, "visit %d: no toy came\n", v + 1);
            return 1;
        }
        d.tap(274, 303);
        auto repairShown = [] {
            const SceneRegistry::Entry* e = SceneRegistry::find(engine::Director::instance().getRunningScene()
                                                                    ? engine::Director::instance().getRunningScene()->traceName()
                                                                    : "");
            return e && e->role == SceneRegistry::Role::Repair;
        };
        if (!stepUntil(d, repairShown, 5)) {
            std::fprintf(stderr, "visit %d: no repair scene opened\n", v + 1);
            return 1;
        }
        if (d.runningSceneName() == "Boxing_View3_SD") {
            d.wait(1.0);  // past the transition, which takes no touches
            d.tap(288, 230);  // the spring box opens itself and hands its visit back 5 s later
        } else {
            BACK_CUT = 100;  // the repair's last step done: the scene celebrates and pops back
        }
        if (!stepUntil(d, [] { return counter() != nullptr; }, 10)) {
            std::fprintf(stderr, "visit %d: the repair scene did not return to the counter\n", v + 1);
            return 1;
        }
    }
    std::printf("visits %d (%d toys brought, %.0f s of play)  trace events %llu (%llu bytes)  rss %ld KiB  peak %ld KiB\n", visits,
                counter() ? counter()->toysBroughtCount() : -1, d.time(),
                static_cast<unsigned long long>(d.eventCount()), buffer.bytes, statusKiB("VmRSS:"),
                statusKiB("VmHWM:"));

    return 0;
}
