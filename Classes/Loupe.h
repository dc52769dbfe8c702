#pragma once
// The magnifying glass a close-up shows: the blurred room, the dark veil and the handle, the
// magnified subject, the glass and its frame. A close-up that is a scene of its own (the needle
// and glue close-ups) stands on it through CloseUpFrame; a close-up that grows inside its repair
// scene (the screw close-ups) builds its own table of magnifier pictures into its zoom layer with
// build() and grows and shrinks the layer with open() and close().
#include <vector>

#include "FigureTable.h"

namespace engine {
class Node;
}
class QIRImage;

struct LoupePicture {
    const char* file = nullptr;
    float x = 0, y = 0;
    FigureScale scaling = FigureScale::Mean;
    float scale = 1;  // times the factors
};

class Loupe {
public:
    Loupe() = delete;

    // The usual glass: blur, veil and handle stretched, then `subject` (when it has a picture),
    // then the glass and the frame at (384, 580), kept in proportion.
    static std::vector<LoupePicture> standard(const LoupePicture& subject);
    // Adds the pictures to `parent` in order (their sprites into `sprites` when given). False
    // when one could not be made.
    static bool build(engine::Node* parent, const std::vector<LoupePicture>& pictures,
                      std::vector<QIRImage*>* sprites = nullptr);
    // Grows `zoomLayer` to full size, or shrinks it away, in 0.3 s, stopping its earlier moves.
    static void open(engine::Node* zoomLayer);
    static void close(engine::Node* zoomLayer);
};
