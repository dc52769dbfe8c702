#pragma once
// Particle systems: a node that runs a ParticleEmitter from a property-list file and draws its
// particles as tinted, textured quads in its parent's space.
#include <cstddef>
#include <string>

#include "engine/node.h"
#include "engine/particle_emitter.h"
#include "engine/blend.h"

namespace engine {

class Texture;

class ParticleSystem : public Node {
public:
    // The file is found through the search paths. A missing, unreadable or malformed file logs
    // one line and gives the finite 0.5 s fallback burst. A file is read and parsed once and
    // kept by its path (again once it changes on disk), as pictures are.
    static ParticleSystem* create(const std::string& plistFile);
    // Forgets the files parsed so far.
    static void clearFileCache();
    // Files read and parsed since the start of the process.
    static size_t filesParsed();
    static ParticleSystem* createWithConfig(const EmitterConfig& config);
    ~ParticleSystem() override;
    bool initWithFile(const std::string& plistFile);
    bool initWithConfig(const EmitterConfig& config);

    // Seconds of emission from the last reset; negative means endless.
    void setDuration(float seconds) { emitter_.setDuration(seconds); }
    float getDuration() const { return emitter_.config().duration; }
    // No more emission; live particles finish their lives.
    void stopSystem() { emitter_.stop(); }
    // Clears the live particles and restarts emission at the current position.
    void resetSystem();
    bool isActive() const { return emitter_.isActive(); }
    // When on, the system removes itself from its parent once it has stopped and is empty.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    size_t getParticleCount() const { return emitter_.particleCount(); }
    const ParticleEmitter& emitter() const { return emitter_; }
    const std::string& fileName() const { return file_; }
    BlendFunc getBlendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }

    // Advances the emitter (scheduled at creation, so it pauses with the scene).
    void update(float dt) override;
    void visit(Renderer& renderer, const Affine& parentTransform) override;
    void draw(Renderer& renderer, const Affine& transform) override;
    std::string pictureName() const override { return emitter_.config().textureFileName; }

private:
    void follow();  // hands the node's position and scale to the emitter

    ParticleEmitter emitter_{EmitterConfig()};
    std::string file_;
    Texture* texture_ = nullptr;  // retained; null draws soft dots
    BlendFunc blend_ = BlendFunc::normal();
    bool autoRemove_ = false;
    Affine parentTransform_;
};

// The blend factor of a GL blend constant from a particle file; null for an unknown one.
bool blendFactorFromGl(int glFactor, BlendFactor& out);

}  // namespace engine
