#pragma once
// What a person sees and hears in the car's and the robot's scenes, read from the node tree and
// the trace, against rows written as the layouts give them: the pictures a layer draws, bottom to
// top, with their places, z-orders, mirroring and scales; the sounds in the order they come, with
// their times; a node followed along its way.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "QIRImage.h"
#include "driver.h"
#include "engine/node.h"

namespace seen {

constexpr double kTick = 1.0 / 60;
constexpr double kTraceRounding = 0.002;
constexpr float kParked = 10000;

// A picture as drawn: its file, its place in its parent (design units on the 768 by 1024 board),
// its z-order, whether it is mirrored, and its scale.
struct Row {
    std::string picture;
    float x = 0, y = 0;
    int z = 0;
    bool mirrored = false;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
};

inline std::string describe(const Row& r) {
    char at[96];
    std::snprintf(at, sizeof at, " at (%.0f, %.0f) z %d", r.x, r.y, r.z);
    std::string out = r.picture + at;
    if (r.mirrored) out += " mirrored";
    if (r.rotation != 0) {
        char t[48];
        std::snprintf(t, sizeof t, " turned %.0f", r.rotation);
        out += t;
    }
    if (r.scaleX != 1 || r.scaleY != 1) {
        char s[64];
        std::snprintf(s, sizeof s, " scale %.2f x %.2f", r.scaleX, r.scaleY);
        out += s;
    }
    return out;
}

inline bool onBoard(const engine::Node* n) {
    return std::fabs(n->getPositionX()) < kParked / 2 && std::fabs(n->getPositionY()) < kParked / 2;
}

// The pictures `parent` draws, bottom to top: its shown children on the board whose picture
// `keep` accepts (all of them when it is empty).
inline std::vector<Row> drawn(const engine::Node* parent, const std::function<bool(const std::string&)>& keep = {}) {
    std::vector<Row> out;
    for (engine::Node* c : parent->sortedChildren()) {
        auto* s = dynamic_cast<QIRImage*>(c);
        if (!s || !s->isVisible() || !onBoard(s)) continue;
        if (keep && !keep(s->pictureName())) continue;
        out.push_back({s->pictureName(), s->getPositionX(), s->getPositionY(), s->getLocalZOrder(), s->isFlippedX(),
                       s->getScaleX(), s->getScaleY(), s->getRotation()});
    }
    return out;
}

inline bool same(const Row& a, const Row& b) {
    return a.picture == b.picture && std::fabs(a.x - b.x) <= 0.5f && std::fabs(a.y - b.y) <= 0.5f && a.z == b.z &&
           a.mirrored == b.mirrored && std::fabs(a.scaleX - b.scaleX) <= 0.005f && std::fabs(a.scaleY - b.scaleY) <= 0.005f &&
           std::fabs(a.rotation - b.rotation) <= 0.05f;
}

// Fails with the first picture that differs, bottom to top, and both rows.
inline void expectDrawn(const std::vector<Row>& got, const std::vector<Row>& want, const std::string& what) {
    for (size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
        const std::string g = i < got.size() ? describe(got[i]) : "nothing";
        const std::string w = i < want.size() ? describe(want[i]) : "nothing";
        if (i < got.size() && i < want.size() && same(got[i], want[i])) continue;
        ADD_FAILURE() << what << ", picture " << i + 1 << " from the bottom: drawn " << g << ", should be " << w;
        return;
    }
}

// ---- sounds ----

// A sound event: "play FILE", "loop FILE" (played looping) or "stopAll", and when.
struct Heard {
    double at = 0;
    std::string what;
};

inline std::vector<Heard> heard(const host::Driver& d, size_t mark) {
    std::vector<Heard> out;
    for (const host::Json& e : d.eventsSince(mark, "sound")) {
        const std::string op = e["op"];
        if (op == "play") out.push_back({e["t"].get<double>(), (e["loop"].get<bool>() ? "loop " : "play ") + e["file"].get<std::string>()});
        if (op == "stopAll") out.push_back({e["t"].get<double>(), "stopAll"});
    }
    return out;
}

// The sounds since `mark`, their times counted from `from`, against rows of the same form; fails
// at the first sound that differs in name or comes more than `slack` off its time.
inline void expectHeard(const std::vector<Heard>& got, double from, const std::vector<Heard>& want, const std::string& what,
                        double slack = kTick + kTraceRounding) {
    for (size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
        char g[160] = "nothing", w[160] = "nothing";
        if (i < got.size()) std::snprintf(g, sizeof g, "%s at %.3f s", got[i].what.c_str(), got[i].at - from);
        if (i < want.size()) std::snprintf(w, sizeof w, "%s at %.3f s", want[i].what.c_str(), want[i].at);
        if (i < got.size() && i < want.size() && got[i].what == want[i].what &&
            std::fabs(got[i].at - from - want[i].at) <= slack)
            continue;
        ADD_FAILURE() << what << ", sound " << i + 1 << ": heard " << g << ", should be " << w;
        return;
    }
}

// ---- motions ----

inline std::string seconds(double t) {
    char out[32];
    std::snprintf(out, sizeof out, "%.2f s", t);
    return out;
}

inline engine::Vec2 lerp(const engine::Vec2& a, const engine::Vec2& b, float t) { return a + (b - a) * t; }

// A place a node should pass at a time (seconds from a start), with what it is.
struct Waypoint {
    double at = 0;
    float x = 0, y = 0;
};

// Steps the game to each waypoint in turn (times counted from `start`) and checks the node's
// place there; fails with the first place off by more than `tolerance`.
inline void expectPath(host::Driver& d, const engine::Node* n, double start, const std::vector<Waypoint>& path,
                       const std::string& what, float tolerance = 1.0f) {
    for (const Waypoint& p : path) {
        while (d.time() + kTick / 2 < start + p.at) d.step();
        const engine::Vec2 at = n->getPosition();
        if (std::fabs(at.x - p.x) > tolerance || std::fabs(at.y - p.y) > tolerance) {
            char got[64], want[64];
            std::snprintf(got, sizeof got, "(%.1f, %.1f)", at.x, at.y);
            std::snprintf(want, sizeof want, "(%.1f, %.1f)", p.x, p.y);
            ADD_FAILURE() << what << " at " << seconds(p.at) << ": at " << got << ", should be at " << want;
            return;
        }
    }
}

// A value a motion should have at a time (seconds from a start).
struct Sample {
    double at = 0;
    float value = 0;
};

// Steps the game to each sample in turn (times counted from `start`) and checks `value()` there;
// fails with the first sample off by more than `tolerance`.
inline void expectAlong(host::Driver& d, double start, const std::vector<Sample>& samples, const std::function<float()>& value,
                        const std::string& what, float tolerance) {
    for (const Sample& s : samples) {
        while (d.time() + kTick / 2 < start + s.at) d.step();
        const float got = value();
        if (std::fabs(got - s.value) > tolerance) {
            ADD_FAILURE() << what << " at " << seconds(s.at) << ": " << got << ", should be " << s.value;
            return;
        }
    }
}

}  // namespace seen
