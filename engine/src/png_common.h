#pragma once
// The pictures a game ships are nearly all one kind of PNG: 8-bit RGB or RGBA, not interlaced,
// without a palette or a transparency chunk. Those are read here with a fast inflater, several
// times quicker than libpng's; anything else, and any fault, is left to libpng.
#include <cstddef>
#include <cstdint>

#include "engine/image.h"

namespace engine {

// Decodes a whole PNG file held in memory into `out`; false (and `out` untouched) when the file
// is not of the common kind or anything in it is amiss.
bool decodeCommonPng(const uint8_t* bytes, size_t size, Image& out);

}  // namespace engine
