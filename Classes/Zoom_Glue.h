#pragma once
// What the three glue-painting close-ups share: the boy's joint under a magnifying glass, a
// glue tube the finger drags over it, and a full-window paint layer (a snapshot of the loupe's
// own pictures) that the brush erases along the stroke, so the glued joint beneath shows through
// where the stroke passes over it. Once the tube has touched all eighteen hidden checkpoints the
// joint sparkles, and 2 s later the close-up sets BACK_CUT to 100 and pops back to its repair
// scene. A close-up is a table of its joint pictures, its second arrow and its checkpoints.
#include <array>
#include <vector>

#include "CloseUpFrame.h"
#include "SceneKit.h"
#include "XTLayer.h"

namespace engine {
class RenderTexture;
}

struct ZoomGlueLook {
    DesignPicture zoomView;  // the joint without glue, scaled by the mean factor times the scale
    float zoomViewScale = 1;
    DesignPicture zoomGlue;  // the glued joint, beneath the paint layer
    DesignPoint arrowAt;     // the arrow at the joint, bobbing 10 units left and right of here
    // Checkpoints placed one by one from a table, or laid in two rows of 20-unit steps from x 264
    // (y 625, then y 685) with the ninth moved up to the second row, `ninthShift` past the first
    // row's end.
    std::vector<DesignPoint> checkpointTable;
    float ninthShift = 0;
};

class Zoom_Glue : public CloseUpFrame<XTLayer> {
public:
    static constexpr int kCheckpoints = 18;
    enum PaintState { kWaiting = 0, kTubeTaken = 1, kDone = 2 };

    explicit Zoom_Glue(const ZoomGlueLook& look) : look_(look) {}
    ~Zoom_Glue() override = default;

    // Draws the loupe's pictures into the paint layer; once, while the close-up is made.
    void reset();
    // BACK_CUT to 100 and the pop back to the repair scene; once.
    void POP_SCENE() { popBack(); }

    int paintState() const { return paint_state; }
    bool isCovered(int k) const { return k >= 1 && k <= kCheckpoints && covered[k - 1] == 1; }
    QIRImage* checkpoint(int k) const { return k >= 1 && k <= kCheckpoints ? checkpoints[k - 1] : nullptr; }
    QIRImage* glueTube() const { return glue_tube; }
    QIRImage* zoomGlue() const { return zoom_glue_image; }
    QIRImage* zoomView() const { return zoom_view_image; }
    QIRImage* firstArrow() const { return hint_arrow1; }
    QIRImage* secondArrow() const { return hint_arrow2; }
    engine::RenderTexture* paintLayer() const { return paint_layer; }
    QIRImage* brushSprite() const { return brush; }
    bool glueSoundOn() const { return glue_sound_on == 100; }

protected:
    LoupePicture subject() const override;
    bool buildScene() override;
    void touchBegan() override;
    void touchMoved() override;
    void touchEnded() override;

private:
    QIRImage* addTool(const char* file, float x, float y);
    bool addPaintLayer();
    bool addBrush();
    bool addTools();
    bool layCheckpoints();
    void glueSound();
    void paint(const engine::Touch* touch);
    void cover();
    void complete();

    const ZoomGlueLook& look_;
    QIRImage* blur_image = nullptr;
    QIRImage* black_image = nullptr;
    QIRImage* glass_image = nullptr;
    QIRImage* frame_image = nullptr;
    QIRImage* handle_image = nullptr;
    QIRImage* boy_eye_image = nullptr;
    QIRImage* zoom_view_image = nullptr;
    QIRImage* zoom_glue_image = nullptr;
    QIRImage* glue_tube = nullptr;
    QIRImage* hint_arrow1 = nullptr;
    QIRImage* hint_arrow2 = nullptr;
    std::array<QIRImage*, 25> checkpoints{};
    int checkpoint_x = 0;
    int paint_state = kWaiting;
    std::array<int, 25> covered{};
    int celebrated = 0;
    engine::RenderTexture* paint_layer = nullptr;
    QIRImage* brush = nullptr;
    engine::Size window_size;
    int glue_sound_on = 0;
    unsigned glue_sound_id = 0;
};
