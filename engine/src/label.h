#pragma once
// The names drawn on placeholders: what of a picture's name is shown, and how it wraps.
#include <string>
#include <vector>

namespace engine {

// The picture's file name without its folder and its picture extension.
std::string labelText(const std::string& pictureName);
// Lines of at most `width` pixels in the engine's font at `pixels`, broken after separators
// ('_', '-', ' ', '.') where possible, else between characters. When more than `mostLines` are
// needed, the last ones are kept and the first of them starts with an ellipsis: names differ at
// their ends ("setting_sound_on", "setting_sound_off").
std::vector<std::string> labelLines(const std::string& text, int pixels, float width, int mostLines);

}  // namespace engine
