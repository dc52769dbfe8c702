#include "engine/texture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sstream>

#include "engine/files.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/raster.h"

namespace engine {

Texture::Texture(std::string name, int width, int height, std::string path, bool placeholder)
    : name_(std::move(name)), path_(std::move(path)), width_(width), height_(height), placeholder_(placeholder) {}

Texture::~Texture() = default;

Texture* Texture::fromImage(const std::string& name, std::unique_ptr<Image> image) {
    int w = image ? image->width() : 0;
    int h = image ? image->height() : 0;
    auto* t = new (std::nothrow) Texture(name, w, h, "", false);
    if (!t) return nullptr;
    t->image_ = std::move(image);
    t->autorelease();
    return t;
}

void Texture::replaceImage(std::unique_ptr<Image> image) {
    image_ = std::move(image);
    width_ = image_ ? image_->width() : 0;
    height_ = image_ ? image_->height() : 0;
}

namespace {
// A stable tint per name, so placeholders are told apart in a screenshot.
Color4B tintFor(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return Color4B(static_cast<uint8_t>(96 + (h & 0x7f)), static_cast<uint8_t>(96 + ((h >> 8) & 0x7f)),
                   static_cast<uint8_t>(96 + ((h >> 16) & 0x7f)), 160);
}
}  // namespace

const Image& Texture::pixels() {
    if (image_) return *image_;
    image_ = std::make_unique<Image>();
    if (!placeholder_ && !path_.empty() && Image::loadPng(path_, *image_) && image_->width() == width_ &&
        image_->height() == height_) {
        return *image_;
    }
    // A placeholder: a tinted box with the picture's name on it.
    image_->create(width_, height_, tintFor(name_));
    if (width_ > 2 && height_ > 2) {
        Color4B edge(40, 40, 40, 230);
        float w = static_cast<float>(width_), h = static_cast<float>(height_);
        fillRect(*image_, Rect(0, 0, w, 1), edge, BlendFunc::normal());
        fillRect(*image_, Rect(0, h - 1, w, 1), edge, BlendFunc::normal());
        fillRect(*image_, Rect(0, 0, 1, h), edge, BlendFunc::normal());
        fillRect(*image_, Rect(w - 1, 0, 1, h), edge, BlendFunc::normal());
        // The name as large as fits (14 units at most), down to the font's own 7-pixel height.
        float fitWidth = (w - 6) / std::fmax(1.0f, measureText(name_, 1.0f).width);
        float textHeight = std::fmax(7.0f, std::min({14.0f, h * 0.8f, fitWidth}));
        if (textHeight <= h) drawText(*image_, name_, Vec2(3, h * 0.5f - textHeight * 0.5f), textHeight, edge);
    }
    return *image_;
}

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::find(const std::string& file) const {
    auto it = textures_.find(file);
    return it == textures_.end() ? nullptr : it->second;
}

Texture* TextureCache::addImage(const std::string& file) {
    if (Texture* t = find(file)) return t;
    int w = 0, h = 0;
    bool placeholder = true;
    std::string path;
    if (!file.empty()) {
        path = Files::instance().fullPath(file);
        if (!path.empty() && Image::readPngSize(path, w, h)) {
            placeholder = false;
        } else {
            auto it = sizes_.find(file);
            std::tie(w, h) = it != sizes_.end() ? it->second : defaultSize_;
            log("Picture \"%s\" could not be read; showing a placeholder", file.c_str());
        }
    }
    auto* t = new (std::nothrow) Texture(file, w, h, path, placeholder);
    if (!t) return nullptr;
    textures_[file] = t;  // the cache keeps the creation reference
    return t;
}

void TextureCache::purgeUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->referenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::clear() {
    for (auto& kv : textures_) kv.second->release();
    textures_.clear();
}

namespace {
constexpr int kLargestTableSide = 8192;
}  // namespace

bool TextureCache::loadSizeTable(const std::string& path) {
    std::error_code ec;
    std::ifstream in(path);
    if (!std::filesystem::is_regular_file(path, ec) || !in) {
        log("Size table \"%s\" could not be read", path.c_str());
        return false;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        // Names may hold blanks ("Bus .png"): the last two fields are the size.
        auto lastField = [](const std::string& text, size_t end, size_t& begin) {
            while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
            begin = end;
            while (begin > 0 && !std::isspace(static_cast<unsigned char>(text[begin - 1]))) --begin;
            return text.substr(begin, end - begin);
        };
        size_t hAt = 0, wAt = 0;
        std::string hText = lastField(line, line.size(), hAt);
        std::string wText = lastField(line, hAt, wAt);
        std::string name = line.substr(0, wAt);
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
        int w = 0, h = 0;
        try {
            size_t usedW = 0, usedH = 0;
            w = std::stoi(wText, &usedW);
            h = std::stoi(hText, &usedH);
            if (usedW != wText.size() || usedH != hText.size() || name.empty()) throw std::invalid_argument("size");
        } catch (...) {
            log("Size table \"%s\" line %d is malformed", path.c_str(), lineNo);
            continue;
        }
        if (w < 0 || h < 0 || w > kLargestTableSide || h > kLargestTableSide) {
            log("Size table \"%s\" line %d: %d by %d is outside 0 to %d; \"%s\" keeps the default size",
                path.c_str(), lineNo, w, h, kLargestTableSide, name.c_str());
            continue;
        }
        sizes_[name] = {w, h};
    }
    return true;
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
    auto* f = new (std::nothrow) SpriteFrame(texture, rect);
    if (f) f->autorelease();
    return f;
}

SpriteFrame::SpriteFrame(Texture* texture, const Rect& rect) : rect_(rect) { assignRetained(texture_, texture); }

SpriteFrame::~SpriteFrame() { safeRelease(texture_); }

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

void SpriteFrameCache::add(const std::string& name, SpriteFrame* frame) {
    if (!frame) return;
    frame->retain();
    remove(name);
    frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::find(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::remove(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    it->second->release();
    frames_.erase(it);
}

void SpriteFrameCache::clear() {
    for (auto& kv : frames_) kv.second->release();
    frames_.clear();
}

}  // namespace engine
