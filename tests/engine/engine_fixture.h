#pragma once
// A clean director at the design size, and a monitor that records what the engine did.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/monitor.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/texture.h"

struct Recorder : engine::Monitor {
    std::vector<engine::SceneEvent> scenes;
    std::vector<engine::SoundEvent> sounds;
    std::vector<engine::KvEvent> kvs;
    std::vector<engine::JavaEvent> java;
    void onScene(const engine::SceneEvent& e) override { scenes.push_back(e); }
    void onSound(const engine::SoundEvent& e) override { sounds.push_back(e); }
    void onKv(const engine::KvEvent& e) override { kvs.push_back(e); }
    void onJava(const engine::JavaEvent& e) override { java.push_back(e); }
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
        engine::setMonitor(nullptr);
        engine::setLogSink(nullptr);
    }
    engine::Director& director() { return engine::Director::instance(); }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) director().tick();
    }
    // Ticks until `seconds` of game time have passed.
    void wait(double seconds) { ticks(static_cast<int>(seconds * 60 + 0.5)); }
    // A touch in drawing coordinates (origin bottom-left), for a 768 by 1024 frame.
    void down(float x, float y, int id = 0) { director().queueTouchBegan(id, engine::Vec2(x, 1024 - y)); }
    void move(float x, float y, int id = 0) { director().queueTouchMoved(id, engine::Vec2(x, 1024 - y)); }
    void up(float x, float y, int id = 0) { director().queueTouchEnded(id, engine::Vec2(x, 1024 - y)); }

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
