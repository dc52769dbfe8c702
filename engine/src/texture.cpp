/*
 * Loads PNG pictures when they are first needed and hands out their pixels within one memory
 * budget. TextureCache::addImage reads just a picture's size and keeps the texture under its name;
 * pixels() decodes it, and drawingPixels() prefers a premultiplied form. Decoding may start
 * earlier in small steps, whose finished buffers are tallied apart from the budget until a first
 * use takes them over. A file picture that cannot be read or does not fit becomes a placeholder.
 * Sprite frames pair a retained texture with a rectangle and are cached by name.
 */
#include "engine/texture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sstream>

#include "engine/files.h"
#include "engine/image.h"
#include "engine/log.h"
#include "png_common.h"

namespace engine {

Texture::Texture(std::string name, int width, int height, std::string path, bool placeholder)
    : name_(std::move(name)), path_(std::move(path)), width_(width), height_(height), placeholder_(placeholder) {}

Texture::~Texture() {
    // Settles both tallies while ahead_ still exists, then leaves the waiting queue, which holds
    // plain pointers and would otherwise step a destroyed texture.
    TextureCache& cache = TextureCache::instance();
    cache.giveBack(counted_);
    cache.aheadDropped(aheadBytes());
    cache.forget(this);
}

namespace {
// Four bytes a pixel, widened before multiplying: 40000 by 40000 is 6,400,000,000 bytes, too many
// for an int.
size_t bytesOf(const Image& image) { return static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()) * 4; }

// Rows [from, to) opaque from end to end, told by their opaque runs.
bool opaqueRows(const std::vector<Image::OpaqueRun>& runs, int from, int to, int width) {
    // A row passes when its first opaque run spans the full width. An empty range passes too, so a
    // step that gained no rows does not start a premultiplied copy.
    for (int y = from; y < to; ++y)
        if (runs[static_cast<size_t>(y)].first != 0 || runs[static_cast<size_t>(y)].end != width) return false;
    return true;
}

// The colours multiplied by alpha, x * a / 255 rounded as the rasteriser does, two channels a step.
void premultiplyPixels(uint8_t* p, size_t n) {
    for (; n > 0; --n, p += 4) {
        uint32_t v;
        std::memcpy(&v, p, 4);
        // Alpha is taken from the top byte of the word, which is the fourth byte in memory on a
        // little-endian machine.
        const uint32_t a = v >> 24;
        if (a == 255) continue;
        auto lanes = [a](uint32_t x) {
            // Each channel has a 16-bit lane, and the largest sum stays below 65536, so nothing
            // carries into the neighbour. For 200 at alpha 128: 25600 + 128 = 25728, plus 25728 >>
            // 8 = 100, shifted down gives 100.
            const uint32_t t = x * a + 0x00800080u;
            return ((t + ((t >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
        };
        v = lanes(v & 0x00ff00ffu) | lanes((v >> 8) & 0xffu) << 8 | a << 24;
        std::memcpy(p, &v, 4);
    }
}

std::unique_ptr<Image> premultipliedCopy(const Image& straight) {
    auto copy = std::make_unique<Image>(straight);
    premultiplyPixels(copy->data(), static_cast<size_t>(copy->width()) * copy->height());
    return copy;
}


constexpr int kPixelsAStep = 1 << 16;  // about a tenth of a millisecond of reading ahead

void logOverBudget(const std::string& name, int w, int h) {
    const TextureCache& cache = TextureCache::instance();
    log("Picture \"%s\" (%dx%d) does not fit in the picture budget (%zu of %zu MiB in use); showing a placeholder",
        name.c_str(), w, h, cache.bytesInUse() >> 20, cache.budget() >> 20);
}
}  // namespace

void Texture::keep(std::unique_ptr<Image> image) {
    // The old picture's bytes go back before the new ones are reserved, so replacing a picture by
    // one of equal size works even with a full budget. Setting counted_ to 0 keeps them from being
    // given back twice.
    TextureCache::instance().giveBack(counted_);
    counted_ = 0;
    dropAhead();
    premultiplied_.reset();  // made again from the new picture when it is drawn
    runs_.clear();
    opaqueChecked_ = false;
    image_ = std::move(image);
    // A picture made in memory exists already: it is counted when the budget holds it, never refused.
    if (image_ && TextureCache::instance().reserve(bytesOf(*image_))) counted_ = bytesOf(*image_);
}

Texture* Texture::fromImage(const std::string& name, std::unique_ptr<Image> image) {
    int w = image ? image->width() : 0;
    int h = image ? image->height() : 0;
    // Reserved before the texture is made, and given back below if that fails. Here a full budget
    // gives null, unlike replaceImage(), which keeps the picture uncounted. A null image is
    // accepted and gives a 0 by 0 texture.
    if (image && !TextureCache::instance().reserve(bytesOf(*image))) {
        logOverBudget(name, w, h);
        return nullptr;
    }
    auto* t = new (std::nothrow) Texture(name, w, h, "", false);
    if (!t) {
        if (image) TextureCache::instance().giveBack(bytesOf(*image));
        return nullptr;
    }
    t->counted_ = image ? bytesOf(*image) : 0;
    t->image_ = std::move(image);
    t->inMemory_ = true;
    t->autorelease();
    return t;
}

void Texture::replaceImage(std::unique_ptr<Image> image) {
    keep(std::move(image));
    // The argument has been moved away by now, so the size is read from image_.
    width_ = image_ ? image_->width() : 0;
    height_ = image_ ? image_->height() : 0;
}

// A stable colour per name, so placeholders are told apart in a screenshot; light enough for
// dark text.
Color4B Texture::placeholderColor() const {
    uint32_t h = 2166136261u;
    for (unsigned char c : name_) h = (h ^ c) * 16777619u;
    // Seven bits of the hash go to each channel, so values run from 110 to 237.
    return Color4B(static_cast<uint8_t>(110 + (h & 0x7f)), static_cast<uint8_t>(110 + ((h >> 8) & 0x7f)),
                   static_cast<uint8_t>(110 + ((h >> 16) & 0x7f)), 255);
}

// A decoding begun before the picture's first use. Its pixels are in `rows` while a common picture
// is being read, and in `image` once complete or when the loader read the file whole. Rows below
// `checked` are settled in `runs` and, if it exists, in `premultiplied`; `opaque` turns false at
// the first step with a row that is not opaque.
struct Texture::Ahead {
    bool started = false, done = false;
    std::unique_ptr<CommonPngRows> rows;  // a common picture while its rows are undone
    bool read = false;
    std::string failure;  // the loader's line, when not read
    std::unique_ptr<Image> image, premultiplied;
    bool opaque = true;
    int checked = 0;  // rows looked at for opacity and opaque runs (and premultiplied, once one is not opaque)
    std::vector<Image::OpaqueRun> runs;
};

bool Texture::waitsForDecoding() const {
    // A finished reading ahead no longer waits, although image_ stays null until pixels() takes
    // the result.
    return !image_ && !placeholder_ && !path_.empty() && !(ahead_ && ahead_->done);
}

// Counts the finished image and the premultiplied copy. A picture still held by `rows` enters the
// sum when it moves to `image`.
size_t Texture::aheadBytes() const {
    if (!ahead_) return 0;
    return (ahead_->image ? bytesOf(*ahead_->image) : 0) + (ahead_->premultiplied ? bytesOf(*ahead_->premultiplied) : 0);
}

void Texture::dropAhead() {
    // The size has to be taken before the reset, while the buffers are still there.
    TextureCache::instance().aheadDropped(aheadBytes());
    ahead_.reset();
}

bool Texture::decodeAheadStep() {
    // Counted against the cache's bound wherever the step is taken from: the cache's own loop, a
    // first drawing of the first rows, or a first use that finishes the reading.
    const size_t before = aheadBytes();
    const bool done = stepAhead();
    // Reports just the growth of this step; the min keeps the unsigned difference from wrapping. A
    // step that allocates the premultiplied copy of a 100 by 100 picture adds 40000.
    TextureCache::instance().aheadGrew(aheadBytes() - std::min(before, aheadBytes()));
    return done;
}

bool Texture::stepAhead() {
    // True tells the cache to drop the texture from its queue, also when a first use has already
    // decoded it.
    if (!waitsForDecoding()) return true;
    if (!ahead_) ahead_ = std::make_unique<Ahead>();
    Ahead& a = *ahead_;
    if (!a.started) {
        // The common kind is read a few rows a step; anything else whole, by the loader, which
        // also says what is wrong with a file.
        a.started = true;
        std::string bytes;
        auto rows = std::make_unique<CommonPngRows>();
        if (readFile(path_, bytes) == 0 && rows->open(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) {
            a.rows = std::move(rows);
        } else {
            a.image = std::make_unique<Image>();
            a.read = Image::decodePng(path_, *a.image, a.failure);
        }
        // Not done even if the loader has read the whole picture: its rows are still checked for
        // opacity in later steps.
        return false;
    }
    // Rows a step, so that wide and narrow pictures cost about the same: 65536 / 1024 = 64 rows at
    // width 1024, and at least one row at any width.
    const int step = std::max(1, kPixelsAStep / std::max(1, width_));
    if (a.rows && !a.rows->done()) a.rows->next(step);
    const Image& image = a.rows ? a.rows->image() : *a.image;
    // An unreadable picture, or one whose size is not the expected one, ends here. pixels() meets
    // the same condition at first use and makes the placeholder then.
    if (!a.rows && (!a.read || image.width() != width_ || image.height() != height_)) return a.done = true;
    // What drawing needs of the rows read so far: whether they are opaque, else their premultiplied copy.
    const int from = a.checked, to = std::min(a.rows ? a.rows->rowsDone() : image.height(), from + step);
    a.runs.resize(static_cast<size_t>(image.height()));
    image.findOpaqueRuns(from, to, a.runs.data());
    // An opaque picture never gets a second buffer. At width 1024, if row 70 is the first that is
    // not opaque, the copy starts in the step from 64: rows 0 to 63 are copied as they are, then
    // 64 to 127 are copied and premultiplied.
    if (!a.premultiplied && !opaqueRows(a.runs, from, to, image.width())) {
        a.opaque = false;
        a.premultiplied = std::make_unique<Image>();
        a.premultiplied->allocate(image.width(), image.height());  // each row written as it is read; those above are opaque: as they are
        std::memcpy(a.premultiplied->data(), image.data(), static_cast<size_t>(from) * image.stride());
    }
    if (a.premultiplied) {
        uint8_t* rows = a.premultiplied->data() + static_cast<size_t>(from) * image.stride();
        std::memcpy(rows, image.data() + static_cast<size_t>(from) * image.stride(), static_cast<size_t>(to - from) * image.stride());
        premultiplyPixels(rows, static_cast<size_t>(to - from) * image.width());
    }
    a.checked = to;
    // The picture leaves `rows` only when all rows are both read and checked, so the checks above
    // have one source for the whole reading.
    if (a.rows && a.rows->done() && a.checked == height_) {
        a.image = a.rows->take();
        a.read = true;
        a.rows.reset();
    }
    if (!a.rows && a.checked == height_) a.done = true;  // (`image` may have moved just above)
    return a.done;
}

// The picture's first use: its bytes are counted, or refused (one log line, a placeholder from now).
bool Texture::firstUse() {
    // The bytes are reserved once, though both the drawing of first rows and pixels() come through
    // here.
    if (reserved_) return true;
    if (path_.empty()) return placeholder_ = true, false;
    const size_t bytes = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
    if (!TextureCache::instance().reserve(bytes)) {
        placeholder_ = true;
        dropAhead();
        logOverBudget(name_, width_, height_);
        return false;
    }
    counted_ += bytes;  // given back when the texture goes, read to the end or not
    return reserved_ = true;
}

const Image& Texture::pixels() {
    // Static, so the reference returned for a missing picture stays valid.
    static const Image kNone;
    if (image_) return *image_;
    if (placeholder_ || !firstUse()) return kNone;
    // Decoded once; a failure leaves a placeholder behind.
    const size_t bytes = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
    TextureCache& cache = TextureCache::instance();
    auto image = std::make_unique<Image>();
    std::string why;
    bool read = false;
    if (ahead_) decodeAhead();  // what was begun is finished
    // firstUse() has already reserved these bytes in the budget, so here they leave the tally for
    // reading ahead. Once the image is moved out, a later dropAhead() counts only the
    // premultiplied copy.
    if (ahead_ && ahead_->image) {
        read = ahead_->read;
        why = ahead_->failure;
        image = std::move(ahead_->image);
        cache.aheadDropped(bytesOf(*image));
    } else {
        read = Image::decodePng(path_, *image, why);
    }
    // The file may have changed since its size was read. Callers rely on width_ and height_, so a
    // picture of another size is refused like an unreadable one, and the reservation is undone.
    if (!read || image->width() != width_ || image->height() != height_) {
        if (!read) log("%s", why.c_str());
        dropAhead();
        cache.giveBack(bytes);
        counted_ -= bytes;
        reserved_ = false;
        placeholder_ = true;
        return kNone;
    }
    image_ = std::move(image);
    return *image_;
}

// Answers the pixels to draw from and sets `premultiplied` to say which form they have. With
// `rows` below the height, a picture still being read may be returned with just its first `rows`
// rows settled.
const Image& Texture::drawingPixels(bool& premultiplied, int rows) {
    premultiplied = false;
    if (!inMemory_ && rows < height_ && waitsForDecoding()) {
        // Only the first rows are shown yet: drawn from those, once the picture is known to read.
        if (!ahead_ || !ahead_->started) decodeAheadStep();
        if (ahead_ && ahead_->rows) {
            // A refusal has made the texture a placeholder, so pixels() answers the empty image
            // here.
            if (!firstUse()) return pixels();
            while (ahead_->rows && ahead_->checked < rows) decodeAheadStep();
            // The loop may have finished the picture, which clears `rows`; the ordinary path below
            // then takes over. Otherwise the reference belongs to the unfinished reading and may
            // end with a later step.
            if (ahead_->rows) {
                premultiplied = true;  // opaque rows are their own premultiplied copy
                return ahead_->premultiplied ? *ahead_->premultiplied : ahead_->rows->image();
            }
        }
    }
    const Image& straight = pixels();
    // Pictures made in memory are drawn straight, with no premultiplied copy and no opacity check.
    if (inMemory_ || straight.empty()) return straight;
    if (!opaqueChecked_) {
        opaqueChecked_ = true;
        // Runs found while reading ahead are reused when they cover the full height; otherwise the
        // picture is scanned once here.
        if (ahead_ && ahead_->runs.size() == static_cast<size_t>(straight.height())) {
            runs_ = std::move(ahead_->runs);
        } else {
            runs_.resize(static_cast<size_t>(straight.height()));
            straight.findOpaqueRuns(0, straight.height(), runs_.data());
        }
        opaque_ = ahead_ ? ahead_->opaque : opaqueRows(runs_, 0, straight.height(), straight.width());
    }
    // At alpha 255 multiplying changes nothing, so the straight pixels serve as premultiplied and
    // no second buffer is paid for.
    if (opaque_) {
        dropAhead();
        return premultiplied = true, straight;
    }
    if (!premultiplied_) {
        // The copy is counted as well: a 512 by 512 picture with transparency takes 1 MiB straight
        // and 1 MiB premultiplied. If it does not fit, the straight pixels are returned with
        // `premultiplied` false, and the next call tries again.
        if (!TextureCache::instance().reserve(bytesOf(straight))) {
            dropAhead();
            return straight;
        }
        counted_ += bytesOf(straight);
        if (ahead_ && ahead_->premultiplied) {
            TextureCache::instance().aheadDropped(bytesOf(*ahead_->premultiplied));
            premultiplied_ = std::move(ahead_->premultiplied);
        } else {
            premultiplied_ = premultipliedCopy(straight);
        }
        dropAhead();
    }
    premultiplied = true;
    return *premultiplied_;
}

bool TextureCache::reserve(size_t bytes) {
    // Written without adding, which could overflow; the first test keeps the subtraction from
    // wrapping. With a budget of 100 and 70 in use, 30 more fits (70 > 70 is false) and 40 does
    // not (70 > 60).
    if (bytes > budget_ || bytesInUse_ > budget_ - bytes) return false;
    bytesInUse_ += bytes;
    return true;
}

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::find(const std::string& file) const {
    auto it = textures_.find(file);
    return it == textures_.end() ? nullptr : it->second;
}

// The returned pointer is borrowed: the cache owns the reference, and a caller that keeps the
// texture retains it. Failures are cached as placeholders too, so a bad name is looked up and
// logged once while it stays cached. An empty name gives a placeholder without a log line.
Texture* TextureCache::addImage(const std::string& file) {
    if (Texture* t = find(file)) return t;
    int w = 0, h = 0;
    bool placeholder = true;
    std::string path;
    if (!file.empty()) {
        path = Files::instance().fullPath(file);
        if (!path.empty() && Image::readPngSize(path, w, h)) {
            placeholder = false;
            if (w > kMaxSide || h > kMaxSide) {
                log("Picture \"%s\" is %dx%d, over the %d-pixel side limit; showing a placeholder", file.c_str(), w,
                    h, kMaxSide);
                placeholder = true;
                // A size from the table wins; without one the placeholder keeps the file's real,
                // too large size. An unreadable file has no size of its own and falls back to
                // defaultSize_.
                auto it = sizes_.find(file);
                if (it != sizes_.end()) std::tie(w, h) = it->second;
            }
        } else {
            auto it = sizes_.find(file);
            std::tie(w, h) = it != sizes_.end() ? it->second : defaultSize_;
            log("Picture \"%s\" could not be read; showing a placeholder", file.c_str());
        }
    }
    auto* t = new (std::nothrow) Texture(file, w, h, path, placeholder);
    if (!t) return nullptr;
    auto shapes = shapes_.find(file);
    if (shapes != shapes_.end()) t->setPlaceholderShapes(shapes->second);
    textures_[file] = t;  // the cache keeps the creation reference
    if (decodingAhead_ && t->waitsForDecoding()) waiting_.push_back(t);
    return t;
}

void TextureCache::setDecodingAhead(bool on) {
    if (on == decodingAhead_) return;
    decodingAhead_ = on;
    // Switching on fills the queue afresh from the textures already cached; addImage() adds later
    // ones. Switching off empties the queue but leaves begun readings with their textures.
    waiting_.clear();
    if (!on) return;
    for (const auto& entry : textures_)
        if (entry.second->waitsForDecoding()) waiting_.push_back(entry.second);
}

void TextureCache::forget(const Texture* t) {
    waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), t), waiting_.end());
}

void TextureCache::decodeAhead(std::chrono::steady_clock::time_point until) {
    // Time and memory are looked at before a step, not during it, so either bound can be passed by
    // one step. That step may be long when a file has to be decoded whole.
    while (!waiting_.empty() && std::chrono::steady_clock::now() < until && aheadBytes_ <= kMostAhead) {
        if (waiting_.front()->decodeAheadStep()) waiting_.pop_front();
    }
}

void TextureCache::purgeUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 means that the cache holds the last reference, so release() destroys the
        // texture. Its destructor touches the waiting queue but not textures_, which keeps this
        // iterator valid.
        if (it->second->referenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::clear() {
    // Textures retained elsewhere live on, but a later addImage() of the same name makes a new
    // object.
    for (auto& kv : textures_) kv.second->release();
    textures_.clear();
}

namespace {
constexpr int kLargestTableSide = 8192;
}  // namespace

bool TextureCache::loadSizeTable(const std::string& path) {
    std::error_code ec;
    std::ifstream in(path);
    // The file type is tested as well because a directory can be opened as a stream on some
    // systems. Nothing has been changed yet if this fails.
    if (!std::filesystem::is_regular_file(path, ec) || !in) {
        log("Size table \"%s\" could not be read", path.c_str());
        return false;
    }
    std::string line;
    int lineNo = 0;
    shapes_.clear();  // a table brings all its shapes; loading it again does not add them twice
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        // A shape line holds a picture, x, y, width, height and a name, as in "shape cat.png 10 20
        // 30 40 ear". Fields are split at blanks, so neither the picture nor the shape name can
        // contain one.
        if (line.compare(0, 6, "shape ") == 0) {
            std::istringstream fields(line.substr(6));
            std::string picture, name;
            float x = 0, y = 0, w = 0, h = 0;
            if (fields >> picture >> x >> y >> w >> h >> name && w > 0 && h > 0)
                shapes_[picture].push_back({Rect(x, y, w, h), name});
            else
                log("Size table \"%s\" line %d is malformed", path.c_str(), lineNo);
            continue;
        }
        // Names may hold blanks ("Bus .png"): the last two fields are the size.
        auto lastField = [](const std::string& text, size_t end, size_t& begin) {
            while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
            begin = end;
            while (begin > 0 && !std::isspace(static_cast<unsigned char>(text[begin - 1]))) --begin;
            return text.substr(begin, end - begin);
        };
        // Read from the right: "Bus .png 64 32" gives "32", then "64" before it, and what is left,
        // trimmed, is "Bus .png".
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
            // stoi stops at the first character it cannot use, so "12px" would pass as 12 without
            // the length test. Its own exceptions, for empty or too large numbers, reach the same
            // handler.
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
        // Sizes are merged: a later line or table replaces the same name and leaves the others,
        // unlike shapes. Textures already cached keep the size they were made with.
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
    // Retained before remove(): when the same frame is added again under its name, remove() might
    // otherwise release the last reference and leave a dead pointer to store.
    frame->retain();
    remove(name);
    frames_[name] = frame;
}

// The pointer is borrowed from the cache and may die with remove() or clear() unless the caller
// retains it; an unknown name gives null.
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
