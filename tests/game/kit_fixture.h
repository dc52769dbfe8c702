#pragma once
// A clean director at the board size with one running scene and a root layer to build on, a
// recorder of sounds and scene switches, and touches given in drawing coordinates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameGlobals.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/monitor.h"
#include "engine/scene.h"
#include "engine/texture.h"

struct KitRecorder : engine::Monitor {
    std::vector<engine::SceneEvent> scenes;
    std::vector<engine::SoundEvent> sounds;
    void onScene(const engine::SceneEvent& e) override { scenes.push_back(e); }
    void onSound(const engine::SoundEvent& e) override { sounds.push_back(e); }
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

class KitTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        engine::Director::instance().setDesignResolution(768, 1024, engine::ResolutionPolicy::ExactFit);
        engine::Audio::instance().reset();
        engine::setMonitor(&rec);
        engine::setLogSink([this](const engine::LogLine& l) { logs.push_back(l.text); });
        music = 1;
        effects = 1;
        I5_Height = 44;
        isIphone5 = true;
        scene = engine::Scene::create();
        root = engine::Layer::create();
        scene->addChild(root);
        director().runWithScene(scene);
        tick();
    }
    void TearDown() override {
        engine::Director::instance().reset();
        engine::SpriteFrameCache::instance().clear();
        engine::TextureCache::instance().clear();
        engine::setMonitor(nullptr);
        engine::setLogSink(nullptr);
    }
    static engine::Director& director() { return engine::Director::instance(); }
    static void tick(int n = 1) {
        for (int i = 0; i < n; ++i) director().tick();
    }
    // Ticks until the node runs no action; answers how many it took (at most `limit`).
    static int ticksUntilIdle(const engine::Node* node, int limit = 600) {
        int n = 0;
        while (node->getNumberOfRunningActions() > 0 && n < limit) {
            tick();
            ++n;
        }
        return n;
    }
    // Touches in drawing coordinates (origin bottom-left) on the 768 by 1024 frame, delivered
    // at the next tick.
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

    KitRecorder rec;
    std::vector<std::string> logs;
    engine::Scene* scene = nullptr;
    engine::Layer* root = nullptr;
};
