#pragma once
// A node that shows a rectangle of a picture.
#include <string>

#include "engine/node.h"
#include "engine/blend.h"

namespace engine {

class SpriteFrame;
class Texture;

class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    ~Sprite() override;
    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture* texture);
    bool initWithTexture(Texture* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Keeps the rectangle, position, scale and flip; the part of the rectangle outside a
    // smaller picture draws transparent.
    void setTexture(Texture* texture);
    void setTexture(const std::string& file);
    Texture* getTexture() const { return texture_; }
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }
    // Picture, rectangle and content size from the frame; flip, anchor and scale stay.
    void setSpriteFrame(SpriteFrame* frame);

    void setBlendFunc(BlendFunc b) { blend_ = b; }
    BlendFunc getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const Affine& transform) override;
    std::string pictureName() const override;

protected:
    Texture* texture_ = nullptr;
    Rect rect_;
    BlendFunc blend_ = BlendFunc::normal();
};

}  // namespace engine
