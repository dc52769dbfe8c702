#pragma once
// The frame of a close-up that is a scene of its own, pushed over its repair scene: the loupe with
// the magnified subject, the listeners, the touch point, the back key that leaves for one level
// chooser, and the pop back to the repair scene beneath, once.
//
// How a new close-up uses it:
//  - derive from SceneOf<MyZoom, CloseUpFrame<XTLayer>> (or <engine::Layer>) and name the
//    magnified subject (subject(), e.g. the toy's fur or joint, on the loupe's glass);
//  - add its own pictures in buildScene() with add() (kept in proportion) or SceneKit::stretched;
//  - play in touchBegan(), touchMoved(), touchEnded() with touchPoint();
//  - when done, popBack() (scheduled after its own delay): the default leave() pops the close-up
//    and sets BACK_CUT to 100, which completes the repair scene beneath.
#include <vector>

#include "Loupe.h"
#include "SceneKit.h"
#include "ToyScene.h"
#include "engine/event.h"
#include "engine/layer.h"

template <class Base>
class CloseUpFrame : public ToyScene<Base> {
public:
    CloseUpFrame() = default;
    ~CloseUpFrame() override = default;
    bool init() override;

    // The end, once: the close-up leaves and reports.
    void popBack();

    QIRImage* subjectSprite() const { return subject_; }
    // The loupe's sprites in drawing order (the subject among them), for a close-up that draws
    // the glass again elsewhere.
    const std::vector<QIRImage*>& loupeSprites() const { return loupe_; }

protected:
    // The magnified subject on the glass (no picture: none).
    virtual LoupePicture subject() const { return {}; }
    // The close-up's own pictures, after the loupe.
    virtual bool buildScene() = 0;
    // Pops the running scene and reports what the scene beneath relies on.
    virtual void leave();

    // A sprite scaled by the mean factor times k; a failure fails init.
    QIRImage* add(const char* file, float x, float y, float k = 1);
    QIRImage* add(const DesignPicture& p, float k = 1) { return add(p.file, p.x, p.y, k); }
    void failBuild() { built_ = false; }

    using ToyScene<Base>::touchPoint_;

private:
    std::vector<QIRImage*> loupe_;
    QIRImage* subject_ = nullptr;
    bool built_ = true;
    bool popped_ = false;
};
