#pragma once
// The cut repair: the child drags the needle from its tray to the cut on the teddy's head; the
// seam close-up opens, and when it has popped the cut shows as a sewn seam. Other teddy kinds
// are this scene over a look of their own.
#include "Taddy_Frame.h"
#include "engine/scene.h"

struct TaddyCutLook {
    TaddyFrameLook frame;
    TaddyPicture cutMark, seamLine, needle;  // the needle's place is its home
    TaddyPoint target;
    const char* successLog = nullptr;
    TaddyClick needleClick = TaddyClick::OnGrab;
    bool grabClicksTwice = false;
};

class Taddy_Cut : public SceneOf<Taddy_Cut, Taddy_Frame> {
public:
    static const TaddyCutLook& bearLook();

    explicit Taddy_Cut(const TaddyCutLook& look = bearLook()) : SceneOf(look.frame), cut_(look) {}
    ~Taddy_Cut() override = default;

    // 1.0 s after the needle reached the cut: the seam instead of the cut, the needle gone.
    void Line_Show();

    QIRImage* needle() const { return needle_; }
    QIRImage* cutMark() const { return cutMark_; }
    QIRImage* seamLine() const { return seamLine_; }

protected:
    bool buildScene() override;
    void touchBegan() override;
    void touchMoved() override;
    void touchEnded() override;
    void lineStep() override { Line_Show(); }

private:
    const TaddyCutLook& cut_;
    QIRImage* cutMark_ = nullptr;
    QIRImage* seamLine_ = nullptr;
    QIRImage* needle_ = nullptr;
    QIRImage* target_ = nullptr;
    engine::Vec2 needleHome_;
};
