/*
 * Replays a recorded list of drawings through SDL's software renderer into an RGBA surface held in
 * memory. load() has to run before draw(): it copies the records, gives each an Upload at the same
 * index and decides whether the frame needs clearing. draw() walks the records in order, once per
 * clip rectangle, and drawOne() turns each into SDL calls. Uploads are cached by picture or mask
 * address until destruction, so those objects must outlive the replay and stay unchanged. Records
 * measure y upwards, so positions are turned over with height_.
 */
#include "sdl_replay.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/image.h"
#include "engine/text.h"

namespace {

// Blending only where the source is translucent. The software renderer has no custom modes; the
// erase blend is drawn as a plain blend.
SDL_BlendMode blendMode(engine::BlendFunc b, bool opaque) {
    // Tested before opacity, because an opaque additive source must still add to what lies below
    // it.
    if (b.dst == engine::BlendFactor::One) return SDL_BLENDMODE_ADD;
    return opaque && b.src != engine::BlendFactor::Zero ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

}  // namespace

SdlReplay::SdlReplay(int width, int height) : width_(width), height_(height) {
    // Needed because SDL_MAIN_HANDLED leaves main() to the program instead of SDL's own wrapper.
    SDL_SetMainReady();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // A failed surface leaves renderer_ null too, so ok() covers both failures with one test.
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
}

SdlReplay::~SdlReplay() {
    // Textures go first: destroying the renderer frees its textures, and the renderer draws into
    // the surface until it is gone.
    for (auto& [key, upload] : uploaded_)
        if (upload.texture) SDL_DestroyTexture(upload.texture);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

SdlReplay::Upload SdlReplay::textureFor(const engine::DrawRecord& r) {
    const void* key = r.picture ? static_cast<const void*>(r.picture) : static_cast<const void*>(r.mask);
    // A solid has neither picture nor mask; it gets an empty Upload and no cache entry.
    if (!key) return {};
    auto it = uploaded_.find(key);
    if (it != uploaded_.end()) return it->second;
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    Upload upload;
    if (r.picture) {
        w = r.picture->width(), h = r.picture->height();
        pixels.assign(r.picture->data(), r.picture->data() + r.picture->stride() * static_cast<size_t>(h));
        upload.opaque = true;
        // SDL blends straight colours.
        for (size_t i = 0; i < pixels.size(); i += 4) {
            const unsigned a = pixels[i + 3];
            upload.opaque = upload.opaque && a == 255;
            // Undoes premultiplying, rounded to nearest: 64 at alpha 128 becomes (64 * 255 + 64) /
            // 128 = 128. Alpha 0 would divide by zero and 255 changes nothing. The cap holds
            // channels that exceed their alpha.
            if (r.premultiplied && a != 0 && a != 255)
                for (int k = 0; k < 3; ++k) pixels[i + k] = static_cast<uint8_t>(std::min(255u, (pixels[i + k] * 255 + a / 2) / a));
        }
    } else {
        w = r.mask->width, h = r.mask->height;
        // White texels with coverage as alpha let the colour mod in drawOne() tint the text.
        for (uint8_t c : r.mask->coverage) pixels.insert(pixels.end(), {255, 255, 255, c});
    }
    if (w > 0 && h > 0) {
        upload.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        // Rows are taken as packed, so the picture's stride must equal w * 4.
        if (upload.texture) SDL_UpdateTexture(upload.texture, nullptr, pixels.data(), w * 4);
    }
    // Stored even without a texture, so an empty or failed upload is not tried again.
    uploaded_[key] = upload;
    return upload;
}

void SdlReplay::load(const std::vector<engine::DrawRecord>& records) {
    records_ = records;
    textures_.clear();
    for (const engine::DrawRecord& r : records_) textures_.push_back(textureFor(r));
    // A first drawing that copies an opaque picture over every pixel makes the clear needless.
    clears_ = true;
    if (!records_.empty()) {
        const engine::DrawRecord& r = records_.front();
        const engine::Rect box = r.toTarget.applyRect(engine::Rect(0, 0, r.quadSize.width, r.quadSize.height));
        // Without the clear, any pixel left uncovered would show the previous frame. A turned quad
        // is ruled out because its bounds can cover the frame while its corners leave gaps.
        clears_ = !(r.picture && textures_.front().opaque && r.color == engine::Color4B(255, 255, 255, 255) && r.clip.empty() &&
                    r.toTarget.b == 0 && r.toTarget.c == 0 && box.minX() <= 0 && box.minY() <= 0 && box.maxX() >= width_ &&
                    box.maxY() >= height_ && blendMode(r.blend, true) == SDL_BLENDMODE_NONE);
    }
}

// Reads surface_ directly, so call it only when ok() is true.
const uint8_t* SdlReplay::pixels() const { return static_cast<const uint8_t*>(surface_->pixels); }

int SdlReplay::pitch() const { return surface_->pitch; }

void SdlReplay::draw() {
    if (clears_) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    for (size_t k = 0; k < records_.size(); ++k) {
        const engine::DrawRecord& r = records_[k];
        // An empty clip list means unclipped, not hidden.
        if (r.clip.empty()) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            drawOne(r, textures_[k]);
            continue;
        }
        // The record is drawn again for each rectangle, so overlapping ones would blend a
        // translucent source twice. In a frame 320 high, a clip from y 20 to 120 starts at SDL row
        // 200.
        for (const engine::Rect& c : r.clip) {
            // Target rectangles are y up, SDL's y down.
            SDL_Rect clip{static_cast<int>(c.minX()), height_ - static_cast<int>(c.maxY()), static_cast<int>(c.size.width),
                          static_cast<int>(c.size.height)};
            SDL_RenderSetClipRect(renderer_, &clip);
            drawOne(r, textures_[k]);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Upright quads go through SDL's copy (its blitters), turned ones through its triangle geometry.
void SdlReplay::drawOne(const engine::DrawRecord& r, const Upload& upload) {
    SDL_Texture* texture = upload.texture;
    const engine::Color4B c = r.color;
    // A solid is as opaque as its colour, a picture as its texels and its opacity.
    const bool opaque = c.a == 255 && (!r.picture || upload.opaque);
    if (r.mask) {
        if (!texture) return;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        // Text keeps its mask's size and ignores toTarget. r.top counts rows from the bottom: in a
        // frame 320 high, 319 lands on row 0.
        SDL_FRect dst{static_cast<float>(r.left), static_cast<float>(height_ - 1 - r.top),
                      static_cast<float>(r.mask->width), static_cast<float>(r.mask->height)};
        SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
        return;
    }
    const engine::Affine& m = r.toTarget;
    const float w = r.quadSize.width, h = r.quadSize.height;
    if (m.b == 0 && m.c == 0) {
        const float x0 = m.tx, x1 = m.tx + m.a * w, y0 = m.ty, y1 = m.ty + m.d * h;
        // A negative scale swaps the edges, so the minimum and absolute size keep the rectangle
        // positive; the mirroring is left to flip below.
        SDL_FRect dst{std::fmin(x0, x1), height_ - std::fmax(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
        if (!texture) {
            SDL_SetRenderDrawBlendMode(renderer_, blendMode(r.blend, opaque));
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer_, &dst);
            return;
        }
        SDL_SetTextureBlendMode(texture, blendMode(r.blend, opaque));
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_SetTextureScaleMode(texture, r.sampling == engine::Sampling::Bilinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        SDL_Rect src{static_cast<int>(r.texRect.minX()), static_cast<int>(r.texRect.minY()),
                     static_cast<int>(r.texRect.size.width), static_cast<int>(r.texRect.size.height)};
        // A recorded flip and a negative scale cancel out: flipX with m.a = -1 draws unflipped.
        const int flip = ((r.flipX != (m.a < 0)) ? SDL_FLIP_HORIZONTAL : 0) | ((r.flipY != (m.d < 0)) ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    // Corners in local (0,0) (w,0) (w,h) (0,h), texture corners to match.
    const float lx[4] = {0, w, w, 0}, ly[4] = {0, 0, h, h};
    SDL_Vertex v[4];
    const int tw = texture ? static_cast<int>(r.picture->width()) : 1, th = texture ? static_cast<int>(r.picture->height()) : 1;
    for (int k = 0; k < 4; ++k) {
        const float x = m.a * lx[k] + m.c * ly[k] + m.tx, y = m.b * lx[k] + m.d * ly[k] + m.ty;
        v[k].position = SDL_FPoint{x, height_ - y};
        v[k].color = SDL_Color{c.r, c.g, c.b, c.a};
        // Texture rows run down while local y runs up, so the local bottom edge takes t = 1.
        float u = lx[k] / w, t = 1 - ly[k] / h;
        if (r.flipX) u = 1 - u;
        if (r.flipY) t = 1 - t;
        v[k].tex_coord = SDL_FPoint{(r.texRect.minX() + u * r.texRect.size.width) / tw,
                                    (r.texRect.minY() + t * r.texRect.size.height) / th};
    }
    // Two triangles share the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    if (texture) {
        // The tint travels in the vertex colours, so no colour or alpha mod is set here.
        SDL_SetTextureBlendMode(texture, blendMode(r.blend, opaque));
        SDL_SetTextureScaleMode(texture, r.sampling == engine::Sampling::Bilinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, blendMode(r.blend, opaque));
    }
    SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
}
