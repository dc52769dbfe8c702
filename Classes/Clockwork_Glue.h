#pragma once
// The clockwork boy's three glue repairs (ear, hand, leg): the boy stands without the part, which
// lies enlarged in the left tray, with the glue tube in the right one. The part dragged onto the
// boy snaps into place with sparkles; the tube dragged onto the joint pushes the glue close-up,
// which comes back with BACK_CUT at 100. A repair is this scene over a table of its own.
#include <functional>
#include <vector>

#include "ClockworkBoy.h"
#include "Clockwork_Frame.h"
#include "engine/scene.h"

struct ClockworkGlueLook {
    ClockworkFrameLook frame;
    ClockworkBoy::Part part = ClockworkBoy::RightEar;  // left out of the boy; the spare is its picture
    DesignPoint snapAt;                   // the drop zone, where the part snaps
    bool movesTarget = false;             // while the tube is held the drop zone stands at `glueAt`
    DesignPoint glueAt;
    ClockworkArrow arrow2;                // the arrow beside the target
    const char* firstTouchVoice = nullptr;  // the first touch on the part, once a scene
    bool clicksFirstMove = false;         // the first move of each part drag clicks again
    std::vector<const char*> snapSounds;  // as the part snaps, before anything else
    const char* snapVoice = nullptr;      // as the snap ends
    // The part lies among the boy's parts where it belongs, the legs drawn under the body; it is
    // raised over everything while held and sinks back under the body when it snaps.
    bool underBody = false;
    std::function<engine::Scene*()> closeUp;
};

class Clockwork_Glue : public Clockwork_Frame {
public:
    explicit Clockwork_Glue(const ClockworkGlueLook& look) : Clockwork_Frame(look.frame), glue_look(look) {}
    ~Clockwork_Glue() override = default;

    QIRImage* spare() const { return spare_part; }
    QIRImage* glueTube() const { return glue_tube; }
    int partPlaced() const { return part_placed; }

protected:
    bool buildScene() override;
    void touchBegan() override;
    void touchMoved() override;
    void touchEnded() override;

private:
    void snap();

    const ClockworkGlueLook& glue_look;
    QIRImage* glue_tube = nullptr;
    QIRImage* spare_part = nullptr;
    engine::Vec2 glue_home, part_home;
    int part_placed = 0;
    int voice_played = 0;
};
