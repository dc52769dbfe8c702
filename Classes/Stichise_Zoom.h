#pragma once
// The seam close-up: a diagonal tear in the teddy's fur, sewn with five stitches. Two seconds
// after the fifth it pops itself and sets BACK_CUT to 100, which completes the repair scene
// that pushed it. Every teddy kind's needle repairs use it; the fur follows taddy_no.
#include <vector>

#include "Stichise_Frame.h"
#include "engine/scene.h"

class Stichise_Zoom : public SceneOf<Stichise_Zoom, Stichise_Frame> {
public:
    static const StichiseLook& seamLook();

    Stichise_Zoom() : SceneOf(seamLook()) {}
    ~Stichise_Zoom() override = default;

    QIRImage* tear() const { return tear_; }
    // Stitches and arrows by number, from 1.
    QIRImage* stitch(int i) const { return at(stitches_, i); }
    QIRImage* arrow(int i) const { return at(arrows_, i); }

protected:
    bool buildScene() override;
    void showStitch(int number) override;

private:
    static QIRImage* at(const std::vector<QIRImage*>& v, int i) {
        return i >= 1 && i <= static_cast<int>(v.size()) ? v[i - 1] : nullptr;
    }

    QIRImage* tear_ = nullptr;
    std::vector<QIRImage*> stitches_;
    std::vector<QIRImage*> arrows_;
};
