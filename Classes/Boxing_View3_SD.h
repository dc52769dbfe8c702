#pragma once
// The spring box's scene: a voice asks for a tap on the box; the tap lets the spring shoot up,
// the boxing glove punches the glass pane, the pane cracks and three shards fly off, and 5 s
// after the tap the scene pops itself and hands 1001 to the counter, which reloads at once.
// Nothing is repaired: no sparkles, no praise, no BACK_CUT.
#include "XTLayer.h"
#include "engine/event.h"
#include "engine/scene.h"

class QIRImage;

class Boxing_View3_SD : public XTLayer {
public:
    // The scene's pictures, in the order they are added (each drawn over the ones before).
    enum Row {
        kBackground, kCupboard, kShelf, kPanel, kBoxBack, kSpring, kGlove, kBoxFront, kGlassPane, kCrack,
        kShard1, kShard2, kShard3, kIndicator, kRows
    };

    static Boxing_View3_SD* create();
    static engine::Scene* scene();
    // A picture of the scene's table added to `parent` as the scene places it (the counter's
    // figure shows the closed box with the same pictures).
    static QIRImage* addBoxPicture(engine::Node* parent, Row row);

    ~Boxing_View3_SD() override = default;
    bool init() override;
    void onKeyReleased(int key, engine::Event* event) override;
    void xtDoubleTapGesture(engine::Vec2 position) override;
    using XTLayer::xtTouchesBegan;
    using XTLayer::xtTouchesEnded;
    using XTLayer::xtTouchesMoved;
    virtual bool xtTouchesBegan(engine::Touch* touch, engine::Event* event);
    virtual void xtTouchesMoved(engine::Touch* touch, engine::Event* event);
    virtual void xtTouchesEnded(engine::Touch* touch, engine::Event* event);

    // 0.1 s after the tap: the crack, the sound and the shards flying off.
    void Glass_Break_Effect();
    // 5 s after the tap: 1001 for the counter, and the pop.
    void EndScene();

    QIRImage* sprite(Row row) const;
    bool tapEnabled() const { return tap_enabled; }
    const engine::Vec2& touchPoint() const { return touch_point; }

private:
    struct Picture;
    static const Picture& picture(Row row);
    void springOut();

    engine::KeyboardListener* key_listener = nullptr;
    engine::Vec2 touch_point;
    QIRImage* bg_image = nullptr;
    QIRImage* cupboard_image = nullptr;
    QIRImage* shelf_image = nullptr;
    QIRImage* panel_image = nullptr;
    QIRImage* box_back = nullptr;
    QIRImage* boxing_spring = nullptr;
    QIRImage* boxing_glove = nullptr;
    QIRImage* box_front = nullptr;
    QIRImage* glass_pane = nullptr;
    QIRImage* glass_crack = nullptr;
    QIRImage* glass_shard1 = nullptr;
    QIRImage* glass_shard2 = nullptr;
    QIRImage* glass_shard3 = nullptr;
    QIRImage* indicator = nullptr;
    bool tap_enabled = false;
    bool ended = false;
};
