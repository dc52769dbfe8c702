#pragma once
// The game started in-process through the host's driver, as `toyshop` starts it (the library's
// entry, then the launch), with every outward event traced. Shared by the game's tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Coustom.h"
#include "GameGlobals.h"
#include "SceneRegistry.h"
#include "driver.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "engine/transition.h"

// A path in the repository, so tests run from any build folder (the build names the root).
inline std::string repoPath(const std::string& relative) { return std::string(TOYSHOP_SOURCE_DIR) + "/" + relative; }

// The lines of a host script of host/repairs/ (none when it cannot be read).
inline std::vector<std::string> repairScriptLines(const std::string& file) {
    std::ifstream in(repoPath("host/repairs/" + file));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The scenes pushed, and how many pops were asked for, in a driver's trace.
struct PushesAndPops {
    std::vector<std::string> pushed;
    size_t pops = 0;
};
inline PushesAndPops pushesAndPops(const host::Driver& d) {
    PushesAndPops out;
    for (const host::Json& e : d.events("scene")) {
        if (e["stage"] != "request") continue;
        if (e["op"] == "push") out.pushed.push_back(e["scene"]);
        out.pops += e["op"] == "pop";
    }
    return out;
}

// The counter's visits bring only the toy kinds named, in turn (a code, or Coustom::kTeddyDraw
// for the first visit's teddy draw).
inline void narrowVisits(const std::vector<int>& codes) {
    auto& rotation = Coustom::visitRotation();
    for (size_t i = 0; i < rotation.size(); ++i) rotation[i] = codes.at(i % codes.size());
}

// While it lives, the visits are narrowed to the kinds named; the rotation comes back after.
class VisitsOnlyOf {
public:
    explicit VisitsOnlyOf(const std::vector<int>& codes) : saved_(Coustom::visitRotation()) { narrowVisits(codes); }
    ~VisitsOnlyOf() { Coustom::visitRotation() = saved_; }
    VisitsOnlyOf(const VisitsOnlyOf&) = delete;
    VisitsOnlyOf& operator=(const VisitsOnlyOf&) = delete;

private:
    std::array<int, 9> saved_;
};

// After a released key in a scene: the level chooser is the only scene, asked for once with the
// effects stopped once, and the counter is told nothing.
inline void expectOneChooser(host::Driver& d, size_t mark) {
    d.step(2);
    EXPECT_EQ(d.runningSceneName(), "LevelScreen");
    EXPECT_EQ(engine::Director::instance().stackSize(), 1u);
    size_t replaces = 0, stops = 0;
    for (const host::Json& e : d.eventsSince(mark, "scene")) replaces += e["op"] == "replace" && e["stage"] == "request";
    for (const host::Json& e : d.eventsSince(mark, "sound")) stops += e["op"] == "stopAll";
    EXPECT_EQ(replaces, 1u);
    EXPECT_EQ(stops, 1u);
    d.wait(4);
    EXPECT_EQ(COUSTOM_FLAG, 0);
    EXPECT_EQ(d.runningSceneName(), "LevelScreen");
}

// Steps the game until `done` holds; false when `seconds` of game time pass first.
inline bool stepUntil(host::Driver& driver, const std::function<bool()>& done, double seconds) {
    const double end = driver.time() + seconds;
    while (!done()) {
        if (driver.time() >= end) return false;
        driver.step();
    }
    return true;
}

class GameTest : public ::testing::Test {
protected:
    void TearDown() override {
        driver_.reset();
        if (!storeDir_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(storeDir_, ignored);
            storeDir_.clear();
        }
    }

    // The repository's assets and size table; a fresh writable folder unless a store was prepared.
    host::Options gameOptions(uint64_t seed = 1) const {
        host::Options o;
        o.assets = repoPath("assets");
        std::string sizes = o.assets + "/sizes.txt";
        if (std::filesystem::exists(sizes)) o.sizeTable = sizes;
        o.writable = storeDir_;
        o.seed = seed;
        return o;
    }

    host::Driver& startGame(host::Options options) {
        driver_.reset();
        driver_ = std::make_unique<host::Driver>(std::move(options));
        driver_->start();
        return *driver_;
    }
    host::Driver& startGame() { return startGame(gameOptions()); }
    // The game from the title through the level chooser to the shop counter, 7.5 s after it
    // opened: the first visit's toy has slid onto the counter.
    host::Driver& startAtCounter(uint64_t seed) {
        host::Driver& d = startGame(gameOptions(seed));
        d.wait(2.6);
        d.tap(384, 458);  // play
        d.wait(1.8);
        d.tap(400, 700);  // the shop counter
        d.wait(7.5);
        return d;
    }

    // The game as `toyshop --scene NAME` starts it: start-up, then `before` (hand-over globals to
    // set), then the scene opened by its class name as the game opens it; returns once it shows.
    host::Driver& openScene(const std::string& name, host::Options options, const std::function<void()>& before = {}) {
        host::Driver& d = startGame(std::move(options));
        if (before) before();
        if (!SceneRegistry::open(name)) ADD_FAILURE() << "no scene named " << name;
        d.step(1);
        return d;
    }
    host::Driver& openScene(const std::string& name, const std::function<void()>& before = {}) {
        return openScene(name, gameOptions(), before);
    }
    host::Driver& game() { return *driver_; }

    // The store as a previous run left it; the next start reads it.
    void prepareStore(const std::function<void(engine::KeyValueStore&)>& fill) {
        if (storeDir_.empty()) {
            char pattern[] = "/tmp/toyshop-store-XXXXXX";
            const char* dir = mkdtemp(pattern);
            ASSERT_NE(dir, nullptr);
            storeDir_ = dir;
        }
        engine::KeyValueStore store;
        store.open(storeDir_ + "/" + engine::KeyValueStore::kFileName);
        fill(store);
        ASSERT_TRUE(store.flush());
    }

    // The counter stand-in (a layer of class Counter) runs, then `repair` is pushed over it in the
    // counter's 1-second progress in-out; answers once the repair scene is on screen. From the
    // start, the time of every tick that ends with BACK_CUT at 100 goes to backCutSeen_.
    template <class Counter>
    host::Driver& openOver(const std::function<engine::Scene*()>& repair, const std::function<void()>& globals = {},
                           uint64_t seed = 1) {
        host::Options o = gameOptions(seed);
        o.start = [globals] {
            engine::Director::instance().setDesignResolution(768, 1024, engine::ResolutionPolicy::ExactFit);
            if (globals) globals();
            engine::Scene* counter = engine::Scene::create();
            counter->addChild(Counter::create());
            engine::Director::instance().runWithScene(counter);
        };
        host::Driver& d = startGame(o);
        d.setAfterTick([this] {
            if (BACK_CUT == 100) backCutSeen_.push_back(driver_->time());
        });
        d.step(1);
        engine::Director::instance().pushScene(
            engine::TransitionScene::create(engine::TransitionKind::ProgressInOut, 1.0f, repair()));
        d.wait(1.1);
        return d;
    }

    // The running scene's layer of class T, if it has one.
    template <class T>
    static T* top() {
        engine::Scene* s = runningScene();
        if (!s) return nullptr;
        for (engine::Node* c : s->getChildren())
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }

    static engine::Scene* runningScene() { return engine::Director::instance().getRunningScene(); }
    static engine::KeyValueStore& store() { return engine::KeyValueStore::instance(); }

    // The store's trace as "set KEY=VALUE" and "flush" lines, from a trace mark on.
    std::vector<std::string> kvSince(size_t mark = 0) const {
        std::vector<std::string> out;
        for (const host::Json& e : driver_->eventsSince(mark, "kv")) {
            if (e["op"] == "flush") out.push_back("flush");
            else out.push_back("set " + e["key"].get<std::string>() + "=" + e["value"].get<std::string>());
        }
        return out;
    }
    // The values written under one key, in order.
    std::vector<std::string> kvValues(const std::string& key, size_t mark = 0) const {
        std::vector<std::string> out;
        for (const host::Json& e : driver_->eventsSince(mark, "kv"))
            if (e["op"] == "set" && e["key"] == key) out.push_back(e["value"].get<std::string>());
        return out;
    }
    // Calls of the Java side by method name, from a trace mark on.
    std::vector<host::Json> javaCalls(const std::string& method, size_t mark = 0) const {
        std::vector<host::Json> out;
        for (const host::Json& e : driver_->eventsSince(mark, "java"))
            if (e["method"] == method) out.push_back(e);
        return out;
    }
    // Sounds played since a mark, by file, and the time and loop flag of the first play of a file.
    std::vector<std::string> played(size_t mark = 0) const {
        std::vector<std::string> out;
        for (const host::Json& e : driver_->eventsSince(mark, "sound"))
            if (e["op"] == "play") out.push_back(e["file"].get<std::string>());
        return out;
    }
    double playedAt(const std::string& file, size_t mark = 0) const {
        for (const host::Json& e : driver_->eventsSince(mark, "sound"))
            if (e["op"] == "play" && e["file"] == file) return e["t"].get<double>();
        return -1;
    }
    bool loops(const std::string& file, size_t mark = 0) const {
        for (const host::Json& e : driver_->eventsSince(mark, "sound"))
            if (e["op"] == "play" && e["file"] == file) return e["loop"].get<bool>();
        return false;
    }
    size_t stopAlls(size_t mark = 0) const {
        size_t n = 0;
        for (const host::Json& e : driver_->eventsSince(mark, "sound")) n += e["op"] == "stopAll";
        return n;
    }
    // The time the scene's pop was asked for (-1: not yet).
    double popAt(size_t mark = 0) const {
        for (const host::Json& e : driver_->eventsSince(mark, "scene"))
            if (e["op"] == "pop" && e["stage"] == "request") return e["t"].get<double>();
        return -1;
    }
    // The log lines since a mark, without the placeholder notes of pictures and particle files
    // that are not on disk.
    std::vector<std::string> gameLogs(size_t mark) const {
        std::vector<std::string> out;
        for (const std::string& l : logsSince(mark))
            if (l.rfind("Picture \"", 0) != 0 && l.rfind("Particle file \"", 0) != 0) out.push_back(l);
        return out;
    }

    // A finger down, one move to each further point, and up at the last (one tick each).
    void stroke(const std::vector<engine::Vec2>& path) {
        host::Driver& d = game();
        d.down(path.front().x, path.front().y);
        d.step();
        for (size_t i = 1; i < path.size(); ++i) {
            d.move(path[i].x, path[i].y);
            d.step();
        }
        d.up(path.back().x, path.back().y);
        d.step();
    }
    void tapAt(const engine::Vec2& p) { stroke({p}); }
    // Where a node stands on the board (world = design units on the 768 by 1024 board).
    static engine::Vec2 onBoard(const engine::Node* n) { return n->getParent()->convertToWorldSpace(n->getPosition()); }
    bool runUntil(const std::function<bool()>& done, double seconds) { return stepUntil(game(), done, seconds); }

    std::vector<std::string> logsSince(size_t mark) const {
        std::vector<std::string> out;
        for (const host::Json& e : driver_->eventsSince(mark, "log")) out.push_back(e["text"].get<std::string>());
        return out;
    }

    std::unique_ptr<host::Driver> driver_;
    std::string storeDir_;  // made by prepareStore, removed with the test
    std::vector<double> backCutSeen_;
};
