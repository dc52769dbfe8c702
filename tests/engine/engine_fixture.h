#pragma once
// What the engine's and the game's tests share: a clean director at the design size with a
// monitor that records what the engine did (EngineTest; KitTest builds on it), a scoped capture
// of log lines and a scoped temporary folder. Each engine test file names its suite after its
// module (DirectorTest, NodeTest, ...), so --gtest_filter=Director* picks one module.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/monitor.h"
#include "engine/node.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/texture.h"

// While it lives, the log lines go to `lines`.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        engine::setLogSink([this](const engine::LogLine& line) { lines.push_back(line.text); });
    }
    ~LogCapture() { engine::setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
};

// A folder of its own under the system's temporary folder, removed with everything in it.
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& prefix = "toyshop_test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder from " << pattern;
        path = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // Writes `text` to the file `name` in the folder; answers the file's path.
    std::string write(const std::string& name, const std::string& text) const {
        std::string file = (path / name).string();
        std::ofstream(file) << text;
        return file;
    }
};

struct Recorder : engine::Monitor {
    std::vector<engine::SceneEvent> scenes;
    std::vector<engine::SoundEvent> sounds;
    std::vector<engine::KvEvent> kvs;
    std::vector<engine::JavaEvent> java;
    void onScene(const engine::SceneEvent& e) override { scenes.push_back(e); }
    void onSound(const engine::SoundEvent& e) override { sounds.push_back(e); }
    void onKv(const engine::KvEvent& e) override { kvs.push_back(e); }
    void onJava(const engine::JavaEvent& e) override { java.push_back(e); }
    int soundOps(const std::string& op) const {
        int n = 0;
        for (const auto& s : sounds) n += s.op == op;
        return n;
    }
    int sceneRequests(const std::string& op) const {
        int n = 0;
        for (const auto& s : scenes) n += s.op == op && s.stage == "request";
        return n;
    }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        engine::Director::instance().setDesignResolution(768, 1024, engine::ResolutionPolicy::ExactFit);
        engine::Audio::instance().reset();
        engine::setMonitor(&rec);
        engine::setLogSink([this](const engine::LogLine& l) { logs.push_back(l.text); });
    }
    void TearDown() override {
        engine::Director::instance().reset();
        engine::SpriteFrameCache::instance().clear();
        engine::TextureCache::instance().clear();
        engine::TextureCache::instance().forgetSizes();
        engine::setMonitor(nullptr);
        engine::setLogSink(nullptr);
    }
    static engine::Director& director() { return engine::Director::instance(); }
    static void ticks(int n = 1) {
        for (int i = 0; i < n; ++i) director().tick();
    }
    // Ticks until `seconds` of game time have passed.
    static void wait(double seconds) { ticks(static_cast<int>(seconds * 60 + 0.5)); }
    // Ticks until the node runs no action; answers how many it took (at most `limit`).
    static int ticksUntilIdle(const engine::Node* node, int limit = 600) {
        int n = 0;
        while (node->getNumberOfRunningActions() > 0 && n < limit) {
            ticks();
            ++n;
        }
        return n;
    }
    // Touches in drawing coordinates (origin bottom-left) on the 768 by 1024 frame, delivered at
    // the next tick.
    static engine::Vec2 frame(float x, float y) { return engine::Vec2(x, 1024 - y); }
    static void down(float x, float y, int id = 0) { director().queueTouchBegan(id, frame(x, y)); }
    static void move(float x, float y, int id = 0) { director().queueTouchMoved(id, frame(x, y)); }
    static void up(float x, float y, int id = 0) { director().queueTouchEnded(id, frame(x, y)); }
    static void cancel(float x, float y, int id = 0) { director().queueTouchCancelled(id, frame(x, y)); }
    bool logged(const std::string& text) const {
        for (const auto& l : logs)
            if (l == text) return true;
        return false;
    }
    bool loggedPart(const std::string& part) const {
        for (const auto& l : logs)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    Recorder rec;
    std::vector<std::string> logs;
};

// A scene that counts its life-cycle calls.
class ProbeScene : public engine::Scene {
public:
    static ProbeScene* create() { return engine::makeAutoreleased<ProbeScene>(); }
    void onEnter() override {
        ++enters;
        Scene::onEnter();
    }
    void onExit() override {
        ++exits;
        Scene::onExit();
    }
    void cleanup() override {
        ++cleanups;
        Scene::cleanup();
    }
    int enters = 0, exits = 0, cleanups = 0;
};
