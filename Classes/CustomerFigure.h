#pragma once
// A customer drawn as a puppet: a face layer of separate part sprites at their home points,
// built from the customer's table, and the one expression template that every face of every
// form is filled into. The waiting and returning forms build on it.
//
// The counter creates each of the four forms once with its create(), adds it at z 1 and parks
// it at design point (-700, -80); it walks a form in and out by moving the form node itself
// (the parts stand at their home points inside it, so at (0, -80) the figure stands 80 design
// units below them).
#include <array>
#include <string>
#include <vector>

#include "CustomerLook.h"
#include "QIRImage.h"
#include "XTLayer.h"

class CustomerFigure : public XTLayer {
public:
    // The counter moves, scales and anchors the form as one node; the breathing it runs on the
    // form is the figure's own, so that it can be stopped again:
    // - startBreathing(): anchors the form at its bottom centre (0.5, 0) and swells it for ever
    //   (height scale to 1.01 in 1.0 s, back to 1 in 2.0 s); an earlier breathing is replaced,
    //   so however often a customer comes, one breathing at most runs on it.
    // - stopBreathing(): call when the form has left the board (the waiting forms when they are
    //   sent away, the returning form once its out-walk is over); stops the breathing only (any
    //   walk goes on) and puts the scale back to 1.
    void startBreathing();
    void stopBreathing();
    bool isBreathing() const;

    // The part sprite and its home point in window units (null for a part the customer lacks).
    QIRImage* partSprite(CustomerPart part) const { return parts_[part]; }
    engine::Vec2 homePoint(CustomerPart part) const { return home_[part]; }
    engine::Layer* faceLayer() const { return faceLayer_; }

protected:
    explicit CustomerFigure(const CustomerLook& look) : look_(&look) {}

    // The face layer, the home point table and the parts; the lips start with `lipsPicture`.
    void buildFigure(const std::string& lipsPicture);
    // Starts every action of `face` at once; nothing running is stopped.
    void showFace(const CustomerFace& face, int moodSide);
    const CustomerLook& look() const { return *look_; }
    // A design point in window units.
    static engine::Vec2 toWindow(const engine::Vec2& design);

private:
    void moveHome(CustomerPart part, engine::EaseKind easing);
    void hop(CustomerPart part, const engine::Vec2& to, float height, int jumps, float duration);
    void animate(CustomerPart part, const std::string& series, int first, int last);
    void showLips(const CustomerFace& face);
    void showEyeballs(const CustomerFace& face, int moodSide);
    void dart(CustomerPart ball, const std::vector<engine::Vec2>& path);
    void showEyebrow(CustomerPart part, const std::string& series, int pair);

    const CustomerLook* look_ = nullptr;
    engine::Layer* faceLayer_ = nullptr;
    std::array<engine::Vec2, kCustomerPartCount> home_{};
    std::array<QIRImage*, kCustomerPartCount> parts_{};
};
