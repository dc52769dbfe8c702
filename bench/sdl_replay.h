#pragma once
// The peer the frame benchmarks measure against: SDL2's software renderer drawing the same quads
// (the renderer's recorded drawings) into a surface of the same size, as an SDL user would: with
// blending only where the source is translucent.
#include <map>
#include <vector>

#include "engine/render.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

class SdlReplay {
public:
    SdlReplay(int width, int height);
    ~SdlReplay();
    SdlReplay(const SdlReplay&) = delete;
    SdlReplay& operator=(const SdlReplay&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    // Uploads the pictures and text of `records` once; draw() then replays them.
    void load(const std::vector<engine::DrawRecord>& records);
    void draw();
    // The frame drawn: straight RGBA rows, `pitch()` bytes apart, top first.
    const uint8_t* pixels() const;
    int pitch() const;

private:
    struct Upload {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
    };
    Upload textureFor(const engine::DrawRecord& r);
    void drawOne(const engine::DrawRecord& r, const Upload& upload);

    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<engine::DrawRecord> records_;
    std::vector<Upload> textures_;  // one per record (no texture for solids)
    std::map<const void*, Upload> uploaded_;
    bool clears_ = true;  // no first drawing covers the frame: it is cleared, as ours is
};
