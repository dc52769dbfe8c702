#pragma once
// The sticker close-up: the sticker chosen last (Stiker_Globel), large on the teddy's fur, sewn
// on with twelve stitches around it. A second after the last it praises, pops itself and counts
// itself in count_stiker; the close-up that brings the count to 2 sets BACK_CUT to 100.
#include "Stichise_Frame.h"
#include "engine/scene.h"

class Stichise_Zoom_Stiker : public SceneOf<Stichise_Zoom_Stiker, Stichise_Frame> {
public:
    static const StichiseLook& stickerLook();

    Stichise_Zoom_Stiker() : SceneOf(stickerLook()) {}
    ~Stichise_Zoom_Stiker() override = default;

    QIRImage* sticker() const { return sticker_; }
    QIRImage* hintArrow() const { return arrow_; }

protected:
    bool buildScene() override;
    void showStitch(int stitch) override;
    void leave() override;

private:
    QIRImage* sticker_ = nullptr;
    QIRImage* stitchPicture_ = nullptr;
    QIRImage* arrow_ = nullptr;
};
