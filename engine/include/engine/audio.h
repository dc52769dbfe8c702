#pragma once
// The audio player. Nothing is heard on this machine: every call is recorded through the
// monitor, so a trace shows what would play.
#include <set>
#include <string>

namespace engine {

class Audio {
public:
    static Audio& instance();

    // Ids increase from 1; an empty file name plays nothing and answers 0.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    // Harmless for 0 or an id already stopped.
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    void setEffectsVolume(float v);
    float getEffectsVolume() const { return effectsVolume_; }
    bool isPlaying(unsigned id) const { return playing_.count(id) > 0; }
    size_t playingCount() const { return playing_.size(); }

    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic(bool release = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    void preloadBackgroundMusic(const std::string& file);
    bool isBackgroundMusicPlaying() const { return musicPlaying_; }
    bool willPlayBackgroundMusic() const { return !musicFile_.empty() && !musicPlaying_; }
    void setBackgroundMusicVolume(float v);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    void reset();

private:
    void emit(const char* op, const std::string& file = "", unsigned id = 0, bool loop = false);
    void emitVolume(const char* target, float v);

    unsigned nextId_ = 1;
    std::set<unsigned> playing_;
    std::set<unsigned> paused_;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    std::string musicFile_;
    bool musicPlaying_ = false;
};

}  // namespace engine
