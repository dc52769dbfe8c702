#pragma once
// Pictures: textures loaded once and shared, placeholders for missing files, sprite frames.
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/ref.h"

namespace engine {

// A shape that a placeholder shows on itself, in its picture's pixels (origin top-left): what the
// missing picture would show there, such as the silhouette of a puzzle piece on its board.
struct PlaceholderShape {
    Rect rect;
    std::string name;
};

class Texture : public Ref {
public:
    Texture(std::string name, int width, int height, std::string path, bool placeholder);
    ~Texture() override;
    bool init() { return true; }

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    // A placeholder has no pixels: the renderer draws it as a box in its own colour with its name.
    bool isPlaceholder() const { return placeholder_; }
    Color4B placeholderColor() const;
    const std::vector<PlaceholderShape>& placeholderShapes() const { return shapes_; }
    void setPlaceholderShapes(std::vector<PlaceholderShape> shapes) { shapes_ = std::move(shapes); }
    // Pixels are read on first use, so a headless run that never draws never decodes a picture.
    // A picture that cannot be read, or that the picture budget cannot hold, becomes a placeholder
    // then (one log line) and answers an empty picture.
    const Image& pixels();
    // The picture with its colours multiplied by its alpha, made once for drawing (an opaque picture is
    // its own); false in `premultiplied` (and the picture as it is) for pictures made in memory, which
    // may change, and when the budget cannot hold the copy.
    // `rows`: only rows 0 to rows - 1 are drawn from (what a transition shows of a picture at
    // first); a picture being read ahead is then drawn from those before its other rows are read.
    const Image& drawingPixels(bool& premultiplied, int rows = INT_MAX);
    // Every pixel of the picture is opaque (known once drawingPixels() has looked).
    bool isOpaque() const { return opaqueChecked_ && opaque_; }
    // The longest run of opaque pixels in each row, a row a picture row, once drawingPixels() has
    // made the whole picture ready (null before, and for pictures made in memory).
    const Image::OpaqueRun* opaqueRuns() const { return runs_.empty() ? nullptr : runs_.data(); }
    // A texture made from pixels in memory (render targets).
    static Texture* fromImage(const std::string& name, std::unique_ptr<Image> image);
    void replaceImage(std::unique_ptr<Image> image);

    // A picture file not read yet, nor read ahead to the end.
    bool waitsForDecoding() const;
    // Reads the picture ahead of its first use, and makes what drawing needs of it, one short step
    // at a time (true once it is done): no log line, nothing counted in the budget. Its first use
    // finishes it, and only then counts it, refuses it or says what was wrong with the file, at
    // the tick it always would.
    bool decodeAheadStep();
    void decodeAhead() {
        while (!decodeAheadStep()) {
        }
    }
    // Bytes of pixels read ahead and not yet used.
    size_t aheadBytes() const;

private:
    void keep(std::unique_ptr<Image> image);
    bool stepAhead();
    void dropAhead();
    bool firstUse();
    struct Ahead;  // a picture being read ahead, and what was read

    std::string name_;
    std::string path_;
    int width_ = 0;
    int height_ = 0;
    bool placeholder_ = false;
    std::unique_ptr<Image> image_;
    size_t counted_ = 0;  // bytes of image_ and premultiplied_ in the picture budget
    bool inMemory_ = false;
    bool opaqueChecked_ = false, opaque_ = false;
    bool reserved_ = false;  // the picture's bytes are counted in the budget (its first use happened)
    std::unique_ptr<Image> premultiplied_;
    std::vector<Image::OpaqueRun> runs_;
    std::unique_ptr<Ahead> ahead_;
    std::vector<PlaceholderShape> shapes_;
};

class TextureCache {
public:
    // What a phone can hold: a picture may have sides up to kMaxSide pixels, and all pictures in
    // memory together up to the budget. Beyond either a picture is refused (one log line) and shown
    // as a placeholder, which costs no pixels.
    static constexpr int kMaxSide = 4096;
    static constexpr size_t kDefaultBudget = size_t{384} << 20;

    static TextureCache& instance();
    ~TextureCache() { clear(); }

    // The shared texture of a picture file; a placeholder (one log line) when it cannot be
    // read. "" gives a 0 by 0 picture and logs nothing.
    Texture* addImage(const std::string& file);
    Texture* find(const std::string& file) const;
    // Drops textures that nothing but the cache holds.
    void purgeUnused();
    void clear();
    size_t count() const { return textures_.size(); }

    // Sizes for pictures that are not on disk, read from lines "name width height"; lines
    // "shape PICTURE X Y W H NAME" (names without blanks) add a shape to that picture's placeholder.
    bool loadSizeTable(const std::string& path);
    void setPlaceholderSize(const std::string& file, int w, int h) { sizes_[file] = {w, h}; }
    void setDefaultPlaceholderSize(int w, int h) { defaultSize_ = {w, h}; }
    // Forgets the sizes and shapes given, and the default size given, for a fresh start.
    void forgetSizes() {
        sizes_.clear();
        shapes_.clear();
        defaultSize_ = kDefaultPlaceholderSize;
    }

    // Bytes of decoded pictures now in memory (render targets and text included), and the budget.
    size_t bytesInUse() const { return bytesInUse_; }
    size_t budget() const { return budget_; }
    void setBudget(size_t bytes) { budget_ = bytes; }
    // Counts `bytes` in, or answers false (nothing counted) when the budget cannot hold them.
    bool reserve(size_t bytes);
    void giveBack(size_t bytes) { bytesInUse_ -= std::min(bytes, bytesInUse_); }

    // While on (from when drawing starts), pictures of files wait, in the order they are asked
    // for, to be read ahead of their first drawing: a scene's pictures are read while the tick
    // that builds it and the transition that brings it have time to spare, not all in its first frame.
    void setDecodingAhead(bool on);
    // Reads waiting pictures, oldest first, a short step at a time, until `until` and while what
    // was read ahead and not used yet stays under kMostAhead bytes.
    void decodeAhead(std::chrono::steady_clock::time_point until);
    void decodeAllWaiting() { decodeAhead(std::chrono::steady_clock::time_point::max()); }
    size_t waitingCount() const { return waiting_.size(); }
    // Bytes read ahead and not used yet, held to kMostAhead.
    size_t bytesReadAhead() const { return aheadBytes_; }
    static constexpr size_t kMostAhead = size_t{96} << 20;

private:
    friend class Texture;
    void forget(const Texture* t);
    void aheadGrew(size_t bytes) { aheadBytes_ += bytes; }
    void aheadDropped(size_t bytes) { aheadBytes_ -= std::min(bytes, aheadBytes_); }

    std::unordered_map<std::string, Texture*> textures_;
    std::unordered_map<std::string, std::pair<int, int>> sizes_;
    std::unordered_map<std::string, std::vector<PlaceholderShape>> shapes_;
    static constexpr std::pair<int, int> kDefaultPlaceholderSize{64, 64};
    std::pair<int, int> defaultSize_ = kDefaultPlaceholderSize;
    size_t bytesInUse_ = 0;
    size_t budget_ = kDefaultBudget;
    bool decodingAhead_ = false;
    std::deque<Texture*> waiting_;  // not owned: a texture leaves the queue when it goes
    size_t aheadBytes_ = 0;
};

class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture* texture, const Rect& rect);
    SpriteFrame(Texture* texture, const Rect& rect);
    ~SpriteFrame() override;
    bool init() { return true; }
    Texture* texture() const { return texture_; }
    const Rect& rect() const { return rect_; }

private:
    Texture* texture_ = nullptr;
    Rect rect_;
};

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();
    ~SpriteFrameCache() { clear(); }
    void add(const std::string& name, SpriteFrame* frame);
    SpriteFrame* find(const std::string& name) const;
    void remove(const std::string& name);
    void clear();

private:
    std::map<std::string, SpriteFrame*> frames_;
};

}  // namespace engine
