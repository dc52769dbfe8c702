#pragma once
// The two winding-key scenes (the boy's and the spaceship's): the key is dragged from the tray
// into the toy's key hole, three taps wind it, and a fourth lets it go: the key makes a 1-second
// turn, then the whole toy hops up, left, right and home, and the repair counts as done as the
// hop starts. A toy's scene is this over a table of its key, its places and its hop.
#include <vector>

#include "Clockwork_Frame.h"
#include "GameAssets.h"

// A step of the hop of the toy's layer: a move to a design point, or a wait when `move` is off.
struct ClockworkHop {
    bool move = true;
    float x = 0, y = 0;
    float seconds = 0;
};

struct ClockworkWindingLook {
    ClockworkFrameLook frame;
    int fault = 0;  // the ship's look the toy is drawn in; 0: the whole boy
    DesignPoint keyHole;
    // The boy's key goes from the tray into his back; the ship keeps a half-size key in the tray
    // on the scene layer, drawn over everything, and shows a full-size one in the key hole.
    bool twoKeys = false;
    DesignPoint inserted;             // where the key sits once dropped
    int insertedZ = 0;                // the key's local z in the toy's layer once dropped
    const char* dropSound = GameAssets::kClick;
    float turns[3] = {0, 0, 0};       // the x of the key after taps 1 to 3 (at the inserted y)
    bool tapsOnKeyOnly = false;       // winding taps count only on the key in the hole
    ClockworkArrow arrow1, arrow2;
    std::vector<ClockworkHop> hop;
};

class Clockwork_Winding : public Clockwork_Frame {
public:
    explicit Clockwork_Winding(const ClockworkWindingLook& look) : Clockwork_Frame(look.frame), winding_(look) {}
    ~Clockwork_Winding() override = default;

    // Runs as the key's turn ends: the hop of the toy's layer, and the repair done.
    void Move_Toy();

    // The key the finger drags, and the key that is wound (the same key for the boy).
    QIRImage* draggedKey() const { return dragged_; }
    QIRImage* woundKey() const { return wound_; }

protected:
    bool buildScene() override;
    void touchBegan() override;
    void touchMoved() override;
    void touchEnded() override;

private:
    void wind();
    void drop();

    const ClockworkWindingLook& winding_;
    QIRImage* dragged_ = nullptr;
    QIRImage* wound_ = nullptr;
};
