#pragma once
// What the two needle close-ups share: the teddy's fur under a magnifying glass (chosen by
// taddy_no), a needle that follows the finger, three invisible probes that travel with it and
// the hidden hit points they must pass in order. Every third counted hit finishes a stitch: the
// needle turns, a sparkle bursts, and after the last stitch the close-up pops itself. A close-up
// is its own pictures over a table of stitches (points, probe order, angles, sounds).
#include <array>
#include <vector>

#include "CloseUpFrame.h"
#include "Taddy_Body.h"
#include "XTLayer.h"

struct StichiseStitch {
    std::array<int, 3> points;  // the hit point (from 0) each probe is tested on
    std::array<int, 3> order;   // the probes, in the order their hits count
    int sounding = 0;           // the probe whose hit plays "Needle.m4a"
    std::array<TaddyPoint, 3> offsets;  // of the probes from the touch point, design units
    float needleAngle = 0;      // where the needle turns to when the stitch is done
    const char* sound = nullptr;
};

struct StichiseLook {
    std::vector<TaddyPoint> hitPoints;
    std::vector<StichiseStitch> stitches;
    bool firstPairOnly = false;  // a move considers only the first probe that meets its point
    const char* probeFile = nullptr;
    std::array<TaddyPoint, 3> probeStarts;
    TaddyPicture needle;
    float needleScale = 1;  // times the mean factor
    float needleRotation = 0;
    float popDelay = 0;     // after the last stitch
    bool logsCount = false; // "INT_TOUCH=%d" every frame
};

class Stichise_Frame : public CloseUpFrame<XTLayer> {
public:
    explicit Stichise_Frame(const StichiseLook& look) : look_(look) {}
    ~Stichise_Frame() override = default;
    void update(float dt) override;
    bool init() override;

    // The sparkle of a finished stitch, at the needle.
    void Step_Partical();
    // The end, once: the close-up leaves and reports.
    void POP_SCENE() { popBack(); }

    int hitCount() const { return INT_TOUCH; }
    int currentStitch() const { return current_; }
    size_t stitchCount() const { return look_.stitches.size(); }
    QIRImage* needle() const { return needle_; }
    QIRImage* probe(int i) const { return i >= 0 && i < 3 ? probes_[i] : nullptr; }
    QIRImage* hitPoint(int i) const;
    QIRImage* fur() const { return subjectSprite(); }

protected:
    // The fur of the teddy kind on the counter (taddy_no).
    LoupePicture subject() const override;
    void touchMoved() override;
    // A stitch (from 1) is finished: the scene's own pictures change.
    virtual void showStitch(int stitch) = 0;

    bool addNeedle();
    bool addHitPoints();
    bool addProbes();

    const StichiseLook& look_;

private:
    void placeProbes();
    void countHits();
    bool counts(int stitch, int probe) const;
    void finishStitch(int stitch);

    QIRImage* needle_ = nullptr;
    std::vector<QIRImage*> hitPoints_;
    std::array<QIRImage*, 3> probes_{};
    int current_ = 1;
    int INT_TOUCH = 0;
    std::vector<std::array<int, 3>> hitFlags_;  // per stitch and probe: 100 once counted
    std::vector<int> stepGuards_;               // per stitch: 100 once finished
    engine::ParticleSystem* lastBurst_ = nullptr;
};
