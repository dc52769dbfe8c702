#pragma once
// The repairs that put a spare part back and then sew it on (ear, arm, leg): the child drags the
// spare from the left tray onto its place, where it snaps in with sparkles, then the needle from
// the right tray to the seam, which opens the seam close-up. Each repair, of each teddy kind, is
// this scene over a look of its own.
#include "Taddy_Frame.h"

struct TaddyMendLook {
    TaddyFrameLook frame;   // its `missing` rows are the part being replaced
    TaddyPicture spare;     // where the spare lies at the start
    float spareScale = 1;   // times the two factors
    TaddyPoint spareHome;   // where a missed spare slides back to
    bool spareMirrored = false;
    // True: the spare itself stays on its target. False: the missing part shows again and the
    // spare is put out of sight: parked far away, or hidden on the target when `spareHides`.
    bool spareSnaps = false;
    bool spareHides = false;
    engine::Vec2 sparePark{100000, 100000};  // window units: where a spare that is not kept or hidden goes
    TaddyPoint spareTarget, needleTarget;  // equal points share one target
    bool needleTargetOfItsOwn = false;     // two targets even on one point
    TaddyPicture seamLine;                 // no file: no seam picture
    TaddyPicture needle;                   // its place is its home
    TaddyPoint arrowOverNeedle;
    const char* successLog = nullptr;
    int successLogTimes = 1;  // lines written for one needle hit
    TaddyClick needleClick = TaddyClick::OnGrab, spareClick = TaddyClick::OnGrab;
};

class Taddy_Mend : public Taddy_Frame {
public:
    explicit Taddy_Mend(const TaddyMendLook& look) : Taddy_Frame(look.frame), mend_(look) {}
    ~Taddy_Mend() override = default;

    // 1.0 s after the needle reached the seam: the seam shows and the needle slides away.
    void LineShow();

    int partAttached() const { return attached_; }
    QIRImage* spare() const { return spare_; }
    QIRImage* needle() const { return needle_; }
    QIRImage* seamLine() const { return seamLine_; }

protected:
    bool buildScene() override;
    void touchBegan() override;
    void touchMoved() override;
    void touchEnded() override;
    void lineStep() override { LineShow(); }

private:
    void attach();

    const TaddyMendLook& mend_;
    QIRImage* spareTarget_ = nullptr;
    QIRImage* needleTarget_ = nullptr;
    QIRImage* spare_ = nullptr;
    QIRImage* seamLine_ = nullptr;
    QIRImage* needle_ = nullptr;
    engine::Vec2 spareHome_, needleHome_;
    int attached_ = 0;
};
