/*
 * Measures text and renders it to coverage masks with FreeType, using one font face shared by the
 * process. A string is decoded to code points, each looked up as a glyph at the wanted pixel size
 * and drawn into a cache the first time; advances then add up to the width, and layout copies the
 * glyphs along a moving pen. The public functions take the font's mutex for their whole run,
 * because face, current size and glyph cache are shared.
 */
#include "engine/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/image.h"
#include "engine/log.h"

#ifndef TOYSHOP_FONT_FILE
// Used unless the build defines another path.
#define TOYSHOP_FONT_FILE "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes UTF-8; each byte that does not start a well-formed sequence gives one U+FFFD.
std::u32string decode(const std::string& text) {
    std::u32string out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        // The lead byte tells how many continuation bytes follow: 0x41 none, 0xC3 one, 0xE2 two,
        // 0xF0 three. A stray continuation byte such as 0x80 gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = extra >= 0;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + static_cast<size_t>(k) >= n || (s[i + k] & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        const char32_t least[] = {0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms, surrogates and values past U+10FFFF. C0 AF decodes to 0x2F,
        // below the 0x80 a two-byte form must reach, so it is not taken for a slash. Testing `ok`
        // first keeps `least` from being read at -1.
        if (ok && (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (ok) {
            out.push_back(cp);
            i += static_cast<size_t>(extra) + 1;
        } else {
            out.push_back(kReplacement);
            // Moves one byte only, so a good character right after a broken one is still found. A
            // cut-off E2 82 at the end gives two replacements.
            ++i;
        }
    }
    return out;
}

// A glyph as drawn at one size: its coverage, where that sits from the pen, and the advance.
struct Glyph {
    int advance = 0;
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> coverage;
};

// The one face, opened on first use, and the glyphs drawn so far; FreeType calls are serialised.
class Font {
public:
    static Font& instance() {
        static Font font;
        return font;
    }
    ~Font() {
        // The face goes first: FT_Done_FreeType also destroys the faces of its library, so the
        // other order would free it twice.
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }
    // The other methods take no lock themselves; callers hold this mutex for as long as they use
    // the face or glyph pointers.
    std::mutex& mutex() { return mutex_; }
    // Null without a font.
    FT_Face face(int pixels) {
        if (!opened_) open();
        if (!face_) return nullptr;
        // The face has one current size, so it is set again only when another is asked for.
        // Metrics and glyph loads depend on it.
        if (pixels != size_) {
            if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels)) != 0) return nullptr;
            size_ = pixels;
        }
        return face_;
    }
    const std::string& file() {
        if (!opened_) open();
        return file_;
    }
    // Bounds the glyphs kept, for runs that show endless new text; never while a layout holds some.
    void trim() {
        // Clearing ends the life of every pointer glyph() has given out.
        if (glyphs_.size() > 8192) glyphs_.clear();
    }
    // Null without a font. Glyphs are drawn once a size: labels are laid out again and again.
    const Glyph* glyph(int pixels, char32_t cp) {
        // Size in the upper 32 bits, code point in the lower: 'A' at 16 pixels has the key
        // 0x1000000041.
        const uint64_t key = static_cast<uint64_t>(pixels) << 32 | cp;
        auto it = glyphs_.find(key);
        if (it != glyphs_.end()) return &it->second;
        FT_Face f = face(pixels);
        if (!f) return nullptr;
        // The entry is made before loading, so a glyph that fails stays cached as empty with no
        // advance and is not tried again. Later insertions do not move it, which lets a layout
        // collect pointers.
        Glyph& g = glyphs_[key];
        if (FT_Load_Char(f, cp, FT_LOAD_RENDER) != 0) return &g;
        const FT_GlyphSlot slot = f->glyph;
        const FT_Bitmap& b = slot->bitmap;
        // Advances are in 64ths of a pixel and are rounded to the nearest whole: 10.5 pixels is
        // 672, and (672 + 32) >> 6 is 11.
        g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        if (b.pixel_mode != FT_PIXEL_MODE_GRAY) return &g;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = static_cast<int>(b.width);
        g.height = static_cast<int>(b.rows);
        g.coverage.resize(static_cast<size_t>(g.width) * static_cast<size_t>(g.height));
        // Copied row by row because FreeType's rows may be padded, while `coverage` is packed.
        for (int row = 0; row < g.height; ++row)
            std::copy_n(b.buffer + static_cast<size_t>(row) * static_cast<size_t>(std::abs(b.pitch)), g.width,
                        g.coverage.begin() + static_cast<std::ptrdiff_t>(row) * g.width);
        return &g;
    }

private:
    void open() {
        // Set before the attempts, so a missing font is tried and logged once.
        opened_ = true;
        if (FT_Init_FreeType(&library_) != 0) {
            library_ = nullptr;
            log("The font engine could not start; text is not drawn");
            return;
        }
        if (FT_New_Face(library_, TOYSHOP_FONT_FILE, 0, &face_) != 0) {
            face_ = nullptr;
            log("Font \"%s\" could not be read; text is not drawn", TOYSHOP_FONT_FILE);
            return;
        }
        file_ = TOYSHOP_FONT_FILE;
    }

    std::mutex mutex_;
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    bool opened_ = false;
    int size_ = 0;
    std::string file_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
};

// Rounds to a whole size from 1 to 512: 13.5 gives 14, 0.2 gives 1. Infinity and NaN give 1, as
// lround has no defined answer for them.
int wholePixels(float size) {
    if (!std::isfinite(size)) return 1;
    return static_cast<int>(std::clamp(std::lround(size), 1L, 512L));
}

struct LineMetrics {
    int ascent = 0, height = 0;
};

LineMetrics metrics(FT_Face face) {
    const FT_Size_Metrics& m = face->size->metrics;
    LineMetrics l;
    // Both parts round up so that no edge is cut. The descender is negative below the baseline:
    // 973 and -243 give an ascent of 16 and a height of 16 + 4 = 20.
    l.ascent = static_cast<int>((m.ascender + 63) >> 6);
    l.height = std::max(1, l.ascent + static_cast<int>((-m.descender + 63) >> 6));
    return l;
}

}  // namespace

Size measureText(const std::string& text, float pixelSize) {
    Font& font = Font::instance();
    std::lock_guard<std::mutex> lock(font.mutex());
    font.trim();
    const int pixels = wholePixels(pixelSize);
    FT_Face face = font.face(pixels);
    if (!face || text.empty()) return Size(0, 0);
    int width = 0;
    for (char32_t cp : decode(text))
        if (const Glyph* g = font.glyph(pixels, cp)) width += g->advance;
    return Size(static_cast<float>(width), static_cast<float>(metrics(face).height));
}

TextMask layOutText(const std::string& text, float pixelSize) {
    Font& font = Font::instance();
    std::lock_guard<std::mutex> lock(font.mutex());
    TextMask mask;
    font.trim();
    const int pixels = wholePixels(pixelSize);
    FT_Face face = font.face(pixels);
    if (!face || text.empty()) return mask;
    const LineMetrics line = metrics(face);
    std::vector<const Glyph*> glyphs;
    int width = 0;
    for (char32_t cp : decode(text))
        if (const Glyph* g = font.glyph(pixels, cp)) glyphs.push_back(g), width += g->advance;
    if (width <= 0) return mask;
    mask.width = width;
    mask.height = line.height;
    mask.baseline = line.ascent;
    mask.coverage.assign(static_cast<size_t>(width) * static_cast<size_t>(line.height), 0);
    int pen = 0;
    for (const Glyph* g : glyphs) {
        for (int row = 0; row < g->height; ++row) {
            // `top` counts upward from the baseline and y counts downward: with an ascent of 16
            // and a top of 12, the glyph's first row lands on y 4. Parts outside the mask are
            // clipped.
            const int y = line.ascent - g->top + row;
            if (y < 0 || y >= mask.height) continue;
            for (int col = 0; col < g->width; ++col) {
                const int x = pen + g->left + col;
                if (x < 0 || x >= mask.width) continue;
                uint8_t& dst = mask.coverage[static_cast<size_t>(y) * static_cast<size_t>(mask.width) + static_cast<size_t>(x)];
                // Neighbouring glyphs may overlap; taking the larger coverage keeps one glyph's
                // empty pixels from erasing another's.
                dst = std::max(dst, g->coverage[static_cast<size_t>(row) * static_cast<size_t>(g->width) + static_cast<size_t>(col)]);
            }
        }
        pen += g->advance;
    }
    return mask;
}

bool textPicture(const std::string& text, float pixelSize, Color4B c, Image& out) {
    const TextMask mask = layOutText(text, pixelSize);
    if (mask.width == 0 || !out.create(mask.width, mask.height)) return false;
    uint8_t* p = out.data();
    for (uint8_t coverage : mask.coverage) {
        p[0] = c.r, p[1] = c.g, p[2] = c.b;
        // Scales the colour's alpha by coverage, rounded: 128 and 128 give (16384 + 127) / 255 =
        // 64.
        p[3] = static_cast<uint8_t>((c.a * coverage + 127) / 255);
        if (p[3] == 0) p[0] = p[1] = p[2] = 0;
        p += 4;
    }
    return true;
}

std::string fontFile() {
    Font& font = Font::instance();
    std::lock_guard<std::mutex> lock(font.mutex());
    return font.file();
}

}  // namespace engine
