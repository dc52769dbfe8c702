/*
 * Tracks the looping effects and the music that count as playing, and reports requests to the
 * monitor as SoundEvents. State is changed before the event goes out, so it is kept up even when
 * no monitor is set and emit returns early. The id from playEffect ties later stop, pause and
 * resume calls to that effect, with 0 meaning no sound.
 */
#include "engine/audio.h"

#include <algorithm>

#include "engine/monitor.h"

namespace engine {

Audio& Audio::instance() {
    static Audio audio;
    return audio;
}

void Audio::emit(const char* op, const std::string& file, unsigned id, bool loop) {
    Monitor* m = monitor();
    if (!m) return;
    SoundEvent e;
    e.op = op;
    e.file = file;
    e.id = id;
    e.loop = loop;
    m->onSound(e);
}

void Audio::emitVolume(const char* target, float v) {
    Monitor* m = monitor();
    if (!m) return;
    SoundEvent e;
    e.op = "volume";
    e.target = target;
    e.hasValue = true;
    e.value = v;
    m->onSound(e);
}

unsigned Audio::playEffect(const std::string& file, bool loop, float, float, float) {
    if (file.empty()) return 0;
    unsigned id = nextId_++;
    // Only loops stay playing; a plain effect is over as far as anyone can tell.
    if (loop) playing_.insert(id);
    emit("play", file, id, loop);
    return id;
}

// Plain effects aren't tracked, so the stop is reported for any id but 0, known or not.
void Audio::stopEffect(unsigned id) {
    if (id == 0) return;
    playing_.erase(id);
    paused_.erase(id);
    emit("stop", "", id);
}

void Audio::pauseEffect(unsigned id) {
    // Only ids in playing_ can be paused, which leaves plain effects out and keeps paused_ a
    // subset of playing_.
    if (id == 0 || !playing_.count(id)) return;
    paused_.insert(id);
    emit("pause", "", id);
}

void Audio::resumeEffect(unsigned id) {
    if (id == 0 || !paused_.count(id)) return;
    paused_.erase(id);
    emit("resume", "", id);
}

void Audio::stopAllEffects() {
    playing_.clear();
    paused_.clear();
    emit("stopAll");
}

void Audio::pauseAllEffects() {
    paused_ = playing_;
    emit("pauseAll");
}

void Audio::resumeAllEffects() {
    paused_.clear();
    emit("resumeAll");
}

void Audio::preloadEffect(const std::string& file) { emit("preload", file); }
void Audio::unloadEffect(const std::string& file) { emit("unload", file); }

void Audio::setEffectsVolume(float v) {
    // A request of 1.5 is stored and reported as 1.
    effectsVolume_ = std::clamp(v, 0.0f, 1.0f);
    emitVolume("effects", effectsVolume_);
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    if (file.empty()) return;
    musicFile_ = file;
    musicPlaying_ = true;
    emit("musicPlay", file, 0, loop);
}

void Audio::stopBackgroundMusic(bool release) {
    musicPlaying_ = false;
    if (release) musicFile_.clear();
    emit("musicStop");
}

void Audio::pauseBackgroundMusic() {
    musicPlaying_ = false;
    emit("musicPause");
}

void Audio::resumeBackgroundMusic() {
    // The file name outlives a stop without release, so music can resume after it. With no name
    // the event is still sent, but nothing counts as playing.
    if (!musicFile_.empty()) musicPlaying_ = true;
    emit("musicResume");
}

void Audio::rewindBackgroundMusic() { emit("musicRewind"); }
void Audio::preloadBackgroundMusic(const std::string& file) { emit("musicPreload", file); }

void Audio::setBackgroundMusicVolume(float v) {
    musicVolume_ = std::clamp(v, 0.0f, 1.0f);
    emitVolume("music", musicVolume_);
}

// Sends no events. Ids start at 1 again, so an id handed out earlier may come to name a new
// effect.
void Audio::reset() {
    nextId_ = 1;
    playing_.clear();
    paused_.clear();
    effectsVolume_ = 1.0f;
    musicVolume_ = 1.0f;
    musicFile_.clear();
    musicPlaying_ = false;
}

}  // namespace engine
