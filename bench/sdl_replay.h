#pragma once
// The peer the frame benchmarks measure against: SDL2's software renderer drawing the same quads
// (the renderer's recorded drawings) into a surface of the same size.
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

private:
    SDL_Texture* textureFor(const engine::DrawRecord& r);
    void drawOne(const engine::DrawRecord& r, SDL_Texture* texture);

    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<engine::DrawRecord> records_;
    std::vector<SDL_Texture*> textures_;  // one per record (null for solids)
    std::map<const void*, SDL_Texture*> uploaded_;
};
