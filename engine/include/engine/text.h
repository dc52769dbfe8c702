#pragma once
// Text in the engine's font (DejaVu Sans, drawn through FreeType): one line of UTF-8 laid out as
// an 8-bit coverage mask, or as a picture in one colour. Bytes that are not UTF-8 show as U+FFFD.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Image;

struct TextMask {
    int width = 0, height = 0;     // height: the font's line height at this size
    int baseline = 0;              // rows from the top of the mask down to the baseline
    std::vector<uint8_t> coverage;  // width * height, row 0 on top
};

// `pixelSize` is the font size in pixels (its em); sizes are rounded to whole pixels, 1 to 512.
// Without the font file (one log line) every text is empty.
TextMask layOutText(const std::string& text, float pixelSize);
// The mask's size without drawing it.
Size measureText(const std::string& text, float pixelSize);
// The text in colour `c` on transparent pixels (straight alpha); false when there is nothing to show.
bool textPicture(const std::string& text, float pixelSize, Color4B c, Image& out);
// The font file in use ("" when none could be opened).
std::string fontFile();

}  // namespace engine
