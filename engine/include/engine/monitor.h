#pragma once
// One observer of what the engine does outwardly (scene switches, sounds, stored values,
// Java calls, message boxes, the application's hand-over values), so the host can trace a run
// and tests can assert on it.
#include <string>
#include <vector>

namespace engine {

struct SoundEvent {
    std::string op;      // play, stop, stopAll, pause, resume, pauseAll, resumeAll, preload, unload, volume, music...
    std::string file;
    unsigned id = 0;
    bool loop = false;
    bool hasValue = false;
    float value = 0;
    std::string target;  // for volume: "effects" or "music"
};

struct KvEvent {
    std::string op;    // set, flush
    std::string key;
    std::string kind;  // bool, int, float, double, text
    std::string value; // printed value
};

struct JavaEvent {
    std::string className;
    std::string method;
    std::string signature;
    std::vector<std::string> args;
    bool skipped = false;
};

struct SceneEvent {
    std::string op;     // run, push, pop, popToRoot, replace, end
    std::string stage;  // request, shown, dropped
    std::string scene;  // class name of the scene's first child, or of the scene
    std::string transition;  // kind, empty when none
    float duration = 0;
};

class Monitor {
public:
    virtual ~Monitor() = default;
    virtual void onScene(const SceneEvent&) {}
    virtual void onSound(const SoundEvent&) {}
    virtual void onKv(const KvEvent&) {}
    virtual void onJava(const JavaEvent&) {}
    virtual void onMessageBox(const std::string& /*title*/, const std::string& /*text*/) {}
    // A named value that the application hands from one scene to another was written.
    virtual void onGlobal(const std::string& /*name*/, int /*value*/) {}
};

// The current observer (null when nobody watches). Set on the main thread before running.
Monitor* monitor();
void setMonitor(Monitor* m);

}  // namespace engine
