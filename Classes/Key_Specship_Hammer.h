#pragma once
// The spaceship's dent scene: the hammer dragged from the tray onto the dent strikes twice to the
// hammering loop, the dent fades away, and the repair is done.
#include <vector>

#include "ClockworkShip.h"
#include "Clockwork_Frame.h"

class Key_Specship_Hammer : public SceneOf<Key_Specship_Hammer, Clockwork_Frame> {
public:
    static const ClockworkFrameLook& frameLook();

    Key_Specship_Hammer() : SceneOf(frameLook()) {}
    ~Key_Specship_Hammer() override = default;

    // 1 s after the hit, once the dent has faded: the hammer goes and the repair is done.
    void Hammer_Hide();

    QIRImage* hammer() const { return hammer_image; }
    QIRImage* dent() const { return dent_image; }
    bool hammerSoundOn() const { return hammer_sound_on == 1; }

protected:
    bool buildScene() override;
    void touchBegan() override;
    void touchMoved() override;
    void touchEnded() override;

private:
    void strike();

    QIRImage* hammer_image = nullptr;
    int swing_down = 100;
    int swing_up = -100;
    int hammer_sound_on = 0;
    unsigned hammer_sound_id = 0;
    QIRImage* dent_image = nullptr;
};
