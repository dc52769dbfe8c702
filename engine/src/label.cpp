/*
 * Derives a short label from a picture path and breaks it into lines by measured pixel width.
 * labelText cuts the path down; labelLines wraps the result and, if that takes too many lines,
 * looks for the longest end of the text that still fits behind an ellipsis. Each candidate end is
 * wrapped afresh, because the line count depends on where the breaks fall.
 */
#include "label.h"

#include <cstring>
#include <utility>

#include "engine/text.h"

namespace engine {

std::string labelText(const std::string& name) {
    // Without a slash the whole name is kept. For "ui/btn.png" the slash is at 2, so the text
    // starts at 3: "btn.png".
    std::string text = name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
    for (const char* ext : {".png", ".PNG", ".jpg", ".jpeg"}) {
        const size_t n = std::char_traits<char>::length(ext);
        // The strict comparison keeps a name that is nothing but an extension, such as ".png". One
        // extension at most is cut: "a.png.jpg" becomes "a.png".
        if (text.size() > n && text.compare(text.size() - n, n, ext) == 0) {
            text.resize(text.size() - n);
            break;
        }
    }
    return text;
}

namespace {

const char* const kEllipsis = "\xE2\x80\xA6";

// Pieces of a name that a line may end after: words and the separators that follow them.
std::vector<std::string> breakable(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        part += c;
        // The separator stays with the piece before it: "sound_on" gives "sound_" and "on". The
        // clear makes the moved-from string definitely empty again.
        if (c == '_' || c == '-' || c == ' ' || c == '.') parts.push_back(std::move(part)), part.clear();
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

// Lines of at most `width` pixels; a piece wider than that is cut between characters.
std::vector<std::string> wrap(const std::string& text, int pixels, float width) {
    auto fits = [&](const std::string& s) { return measureText(s, static_cast<float>(pixels)).width <= width; };
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& part : breakable(text)) {
        if (fits(line + part)) {
            line += part;
            continue;
        }
        if (!line.empty()) lines.push_back(line), line.clear();
        // A piece that fits on a line of its own passes through here uncut, and the line stays
        // open for the next piece.
        for (size_t i = 0; i < part.size(); ++i) {
            const auto byte = static_cast<unsigned char>(part[i]);
            // UTF-8 continuation bytes have the form 10xxxxxx; cutting before one would split a
            // character.
            const bool startsCharacter = (byte & 0xC0) != 0x80;
            // An empty line accepts its first character whatever the width, so a very narrow width
            // still makes progress.
            if (startsCharacter && !line.empty() && !fits(line + part[i])) lines.push_back(line), line.clear();
            line += part[i];
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

std::vector<std::string> labelLines(const std::string& text, int pixels, float width, int mostLines) {
    std::vector<std::string> lines = wrap(text, pixels, width);
    // A limit below 1 means no limit.
    if (mostLines < 1 || static_cast<int>(lines.size()) <= mostLines) return lines;
    // The longest end of the name that fits behind an ellipsis: whole pieces first, then characters.
    auto fits = [&](const std::string& tail) {
        return static_cast<int>(wrap(kEllipsis + tail, pixels, width).size()) <= mostLines;
    };
    const std::vector<std::string> parts = breakable(text);
    std::string tail;
    for (auto it = parts.rbegin(); it != parts.rend() && fits(*it + tail); ++it) tail = *it + tail;
    // Not even the last piece fits whole, so the tail grows backwards one character at a time. If
    // no character fits either, the ellipsis stands alone.
    if (tail.empty()) {
        for (size_t i = text.size(); i-- > 0;) {
            const std::string longer = text.substr(i);
            if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // inside a character
            if (!fits(longer)) break;
            tail = longer;
        }
    }
    return wrap(kEllipsis + tail, pixels, width);
}

}  // namespace engine
