#pragma once
// The face-stuffing repair: stuffing comes out of the teddy's head and its right ear is gone.
// The child pushes cotton into the head three times (the face turns whole a second later),
// puts the ear back and sews it in the seam close-up.
#include "Taddy_Frame.h"
#include "engine/scene.h"

struct TaddyFaceoutLook {
    TaddyFrameLook frame;  // its body extras hold the ear stuffing and the stuffed face
    int face = 0, ear = 0;  // body rows: the face shown again, the ear's place
    int stuffingExtra = 0, stuffedFaceExtra = 1;  // which body extra is which
    TaddyPicture cottonButton, spareEar, needle, cottonPiece;
    float cottonButtonScale = 1.5f;
    float spareEarScale = 1;  // times the two factors
    // True: the spare ear itself stays on the head. False: the body's ear shows again and the
    // spare is hidden.
    bool spareEarSnaps = true;
    TaddyPoint faceTarget, needleTarget;
    TaddyPoint arrowOverEar, arrowOverNeedle;
    int pushes = 3;
    const char* successLog = nullptr;
    bool spareEarMirrored = true;
};

class Taddy_Faceout : public SceneOf<Taddy_Faceout, Taddy_Frame> {
public:
    static const TaddyFaceoutLook& bearLook();

    explicit Taddy_Faceout(const TaddyFaceoutLook& look = bearLook()) : SceneOf(look.frame), face_(look) {}
    ~Taddy_Faceout() override = default;

    // 1.0 s after the last push: the face is whole again.
    void Cotton_Done();
    // 1.0 s after the needle reached the seam: the needle and the arrows go.
    void LineShow();

    int pushCount() const { return pushes_; }
    QIRImage* cottonPiece() const { return cotton_; }
    QIRImage* spareEar() const { return ear_; }
    QIRImage* needle() const { return needle_; }

protected:
    bool buildScene() override;
    void touchBegan() override;
    void touchMoved() override;
    void touchEnded() override;
    void lineStep() override { LineShow(); }

private:
    void pushCotton();
    void fitEar();
    // A tool picked up stops its own running moves, so an old glide cannot pull it away.
    void pickUp(engine::Node* tool, int code);

    const TaddyFaceoutLook& face_;
    QIRImage* cottonButton_ = nullptr;
    QIRImage* ear_ = nullptr;
    QIRImage* needle_ = nullptr;
    QIRImage* cotton_ = nullptr;
    QIRImage* faceTarget_ = nullptr;
    QIRImage* needleTarget_ = nullptr;
    engine::Vec2 cottonHome_;
    int pushes_ = 0;
};
