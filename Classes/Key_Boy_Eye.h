#pragma once
// The clockwork boy's eye repair: a crossed-out eye sits over his empty right socket and a new
// eye lies enlarged in the tray. Dragged onto the socket the eye snaps in; three taps anywhere
// settle it (1.2, 1.1, then 1.0 of the mean factor), and the third finishes the repair.
#include <vector>

#include "ClockworkBoy.h"
#include "Clockwork_Frame.h"

class Key_Boy_Eye : public SceneOf<Key_Boy_Eye, Clockwork_Frame> {
public:
    static const ClockworkFrameLook& frameLook();

    Key_Boy_Eye() : SceneOf(frameLook()) {}
    ~Key_Boy_Eye() override = default;

    QIRImage* newEye() const { return new_eye; }
    QIRImage* crossEye() const { return cross_eye; }
    QIRImage* dropZone() const { return drop_zone; }
    QIRImage* part(ClockworkBoy::Part p) const { return p >= 0 && p < ClockworkBoy::kParts ? parts_[p] : nullptr; }

protected:
    bool buildScene() override;
    void touchBegan() override;
    void touchMoved() override;
    void touchEnded() override;

private:
    void settle();

    std::vector<QIRImage*> parts_;
    QIRImage* new_eye = nullptr;
    QIRImage* cross_eye = nullptr;
    QIRImage* drop_zone = nullptr;
    QIRImage* hint_arrow1 = nullptr;
    QIRImage* hint_arrow2 = nullptr;
    engine::Vec2 item_home;
    int click_played = 0;
    int voice_played = 0;
};
