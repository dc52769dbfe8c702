#pragma once
// Render-to-texture: an offscreen picture that nodes are drawn into, shown by a sprite of its own.
#include <string>

#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/node.h"

namespace engine {

class Sprite;
class Texture;

class RenderTexture : public Node {
public:
    // A whole-pixel size in design units (one pixel a unit). Null, with the picture's log line,
    // for a size a picture cannot have.
    static RenderTexture* create(int width, int height);
    RenderTexture() = default;
    ~RenderTexture() override;
    bool initWithSize(int width, int height);

    int pixelWidth() const { return image_ ? image_->width() : 0; }
    int pixelHeight() const { return image_ ? image_->height() : 0; }

    // Sets every pixel, inside or outside begin and end.
    void clear(Color4B color);
    // Channels from 0 to 1.
    void clear(float r, float g, float b, float a);

    // Until end(), whatever is drawn through the director's renderer lands in this picture.
    void begin();
    void end();
    bool isDrawing() const { return drawing_; }

    // Draws `node` and its children into the picture now, with the node's own transform taken
    // from the picture's lower-left corner. Any node will do, in a scene or in none.
    void visit(Node* node);
    using Node::visit;

    // Shows the picture, centred on this node; give it the blend function it is to be shown with.
    Sprite* getSprite() const { return sprite_; }
    // The picture, upright (row 0 is the top row).
    const Image& image() const;
    Image newImage() const { return image(); }
    // Into the writable path; false (with the picture's log line) when the file cannot be written.
    bool saveToFile(const std::string& fileName, bool withAlpha) const;

private:
    Image* image_ = nullptr;     // owned by texture_
    Texture* texture_ = nullptr;  // retained
    Sprite* sprite_ = nullptr;    // a child
    Image* previousTarget_ = nullptr;
    bool drawing_ = false;
};

}  // namespace engine
