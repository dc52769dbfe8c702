#include "engine/particle.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "engine/files.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/render.h"
#include "engine/texture.h"

namespace engine {

namespace {

// What a particle without a picture looks like: a soft white dot.
const Image& softDot() {
    static const Image dot = [] {
        constexpr int kSide = 16;
        Image image(kSide, kSide);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                float dx = x + 0.5f - kSide / 2.0f, dy = y + 0.5f - kSide / 2.0f;
                float fade = std::clamp(kSide / 2.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                image.setPixel(x, y, Color4B(255, 255, 255, static_cast<uint8_t>(fade * 255 + 0.5f)));
            }
        return image;
    }();
    return dot;
}

BlendFunc blendFromConfig(const EmitterConfig& config) {
    BlendFunc blend;
    if (!blendFactorFromGl(config.blendFuncSource, blend.src) ||
        !blendFactorFromGl(config.blendFuncDestination, blend.dst))
        return BlendFunc::normal();
    return blend;
}

uint8_t channel(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

// Files read and parsed, by full path: a file is parsed again only once it changes on disk. A
// file that failed is remembered too, so it is neither parsed nor logged again until it changes.
struct ParsedFile {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    bool parsed = false;
    EmitterConfig config;
};
std::unordered_map<std::string, ParsedFile>& parsedFiles() {
    static std::unordered_map<std::string, ParsedFile> files;
    return files;
}
size_t g_filesParsed = 0;

// The file's settings, parsed or from the cache; false when it cannot be read or parsed (the
// reader has logged why, the first time).
bool configOfFile(const std::string& path, EmitterConfig& out) {
    std::error_code sizeError, timeError;
    const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
    const auto written = std::filesystem::last_write_time(path, timeError);
    const bool stamped = !sizeError && !timeError;
    auto& files = parsedFiles();
    auto it = files.find(path);
    if (stamped && it != files.end() && it->second.size == size && it->second.written == written) {
        if (it->second.parsed) out = it->second.config;
        return it->second.parsed;
    }
    ++g_filesParsed;
    const bool parsed = EmitterConfig::parsePlist(path, out);
    if (stamped) files[path] = ParsedFile{size, written, parsed, parsed ? out : EmitterConfig{}};
    else if (it != files.end()) files.erase(it);
    return parsed;
}

// A texture name in a file is looked for beside the file first, as particle editors save them.
std::string texturePath(const std::string& plistFile, const std::string& textureName) {
    size_t slash = plistFile.rfind('/');
    if (textureName.empty() || slash == std::string::npos || textureName[0] == '/') return textureName;
    std::string beside = plistFile.substr(0, slash + 1) + textureName;
    return Files::instance().exists(beside) ? beside : textureName;
}

}  // namespace

bool blendFactorFromGl(int glFactor, BlendFactor& out) {
    switch (glFactor) {
        case 0: out = BlendFactor::Zero; return true;
        case 1: out = BlendFactor::One; return true;
        case 0x0300: out = BlendFactor::SrcColor; return true;
        case 0x0301: out = BlendFactor::OneMinusSrcColor; return true;
        case 0x0302: out = BlendFactor::SrcAlpha; return true;
        case 0x0303: out = BlendFactor::OneMinusSrcAlpha; return true;
        case 0x0304: out = BlendFactor::DstAlpha; return true;
        case 0x0305: out = BlendFactor::OneMinusDstAlpha; return true;
        case 0x0306: out = BlendFactor::DstColor; return true;
        case 0x0307: out = BlendFactor::OneMinusDstColor; return true;
        default: return false;
    }
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* system = new (std::nothrow) ParticleSystem();
    if (!system) return nullptr;
    if (!system->initWithFile(plistFile)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystem* ParticleSystem::createWithConfig(const EmitterConfig& config) {
    auto* system = new (std::nothrow) ParticleSystem();
    if (!system) return nullptr;
    if (!system->initWithConfig(config)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystem::~ParticleSystem() { safeRelease(texture_); }

void ParticleSystem::clearFileCache() { parsedFiles().clear(); }

size_t ParticleSystem::filesParsed() { return g_filesParsed; }

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    file_ = plistFile;
    EmitterConfig config = EmitterConfig::fallback();
    std::string path = Files::instance().fullPath(plistFile);
    if (path.empty()) {
        log("Particle file \"%s\" not found; showing a short burst", plistFile.c_str());
    } else if (!configOfFile(path, config)) {
        config = EmitterConfig::fallback();  // the reader has logged why when it first failed
    } else {
        config.textureFileName = texturePath(plistFile, config.textureFileName);
    }
    return initWithConfig(config);
}

bool ParticleSystem::initWithConfig(const EmitterConfig& config) {
    if (!init()) return false;
    // One number from the engine's random source, so a seeded run repeats its particles.
    emitter_ = ParticleEmitter(config, random32());
    blend_ = blendFromConfig(config);
    if (!config.textureFileName.empty()) {
        Texture* texture = TextureCache::instance().addImage(config.textureFileName);
        if (texture && !texture->isPlaceholder() && texture->width() > 0 && texture->height() > 0)
            assignRetained(texture_, texture);
    }
    scheduleUpdate();
    return true;
}

void ParticleSystem::follow() {
    emitter_.setPosition(position_);
    emitter_.setScale(scaleX_, scaleY_);
}

void ParticleSystem::resetSystem() {
    follow();
    emitter_.reset();
}

void ParticleSystem::update(float dt) {
    follow();
    emitter_.update(dt);
    // Removal may release this node, so it comes last.
    if (autoRemove_ && emitter_.isFinished() && parent_) removeFromParent();
}

void ParticleSystem::visit(Renderer& renderer, const Affine& parentTransform) {
    // Particles live in the parent's space; children (if any) follow the node as usual.
    parentTransform_ = parentTransform;
    follow();
    Node::visit(renderer, parentTransform);
}

void ParticleSystem::draw(Renderer& renderer, const Affine& /*transform*/) {
    if (emitter_.particleCount() == 0 || opacity_ == 0) return;
    const Image& picture = texture_ ? texture_->pixels() : softDot();
    const Rect whole(0, 0, static_cast<float>(picture.width()), static_cast<float>(picture.height()));
    for (const Particle& p : emitter_.particles()) {
        if (!(p.size > 0)) continue;
        Vec2 at = emitter_.particlePosition(p);
        float turn = degToRad(p.rotation), cs = std::cos(turn), sn = std::sin(turn);
        // Centred on the particle, turned clockwise, then stretched with the system.
        Affine place = Affine::translation(at.x, at.y) * Affine{scaleX_, 0, 0, scaleY_, 0, 0} *
                       Affine{cs, -sn, sn, cs, 0, 0} * Affine::translation(-p.size / 2, -p.size / 2);
        Color4B tint(channel(p.color.r), channel(p.color.g), channel(p.color.b),
                     channel(p.color.a * static_cast<float>(opacity_) / 255.0f));
        if (tint.a == 0) continue;
        renderer.drawImage(picture, whole, Size(p.size, p.size), parentTransform_ * place, false, false, tint, blend_);
    }
}

}  // namespace engine
