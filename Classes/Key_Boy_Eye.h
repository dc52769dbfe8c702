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

protected:
    bool buildScene() override;
    void touchBegan() override;
    void touchMoved() override;
    void touchEnded() override;

private:
    void settle();

    QIRImage* new_eye = nullptr;
    QIRImage* cross_eye = nullptr;
    int voice_played = 0;
};
