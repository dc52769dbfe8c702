#pragma once
// The spaceship's two replacement scenes (window pane, lamp): the broken piece is dragged off the
// ship and falls out of the picture wherever it is let go; then the new piece from the tray goes
// into its place, which finishes the repair. A scene is this over a table of its pieces.
#include <vector>

#include "ClockworkShip.h"
#include "Clockwork_Frame.h"

struct ClockworkSwapLook {
    ClockworkFrameLook frame;
    int fault = 0;                         // the look the ship is drawn in
    ClockworkShip::Part broken = ClockworkShip::BrokenGlass;  // the piece pulled off
    DesignPoint dropAt;                    // the new piece's target
    ClockworkShip::Part fresh = ClockworkShip::Glass;  // the new piece, in the tray
    float freshScale = 1;                  // times the mean factor while in the tray and held
    DesignPoint indicatorAt;
    int indicatorZ = 0;                    // on the scene layer
    DesignPoint targetArrowAt;
    float fallTo = 0;                      // the design y the broken piece falls to
    // The pane falls out of reach; the lamp can be taken up again while it falls.
    bool fallOutOfReach = false;
    DesignPoint snapTo;
    float snapSeconds = 0;
    std::vector<const char*> snapSounds;   // with "partical-2.m4a" after them
};

class Clockwork_Swap : public Clockwork_Frame {
public:
    explicit Clockwork_Swap(const ClockworkSwapLook& look) : Clockwork_Frame(look.frame), swap_look(look) {}
    ~Clockwork_Swap() override = default;

    // The end of the broken piece's fall: it is parked far away and the new piece may be taken.
    void Indication();

    QIRImage* brokenPiece() const { return broken_piece; }
    QIRImage* newPiece() const { return new_piece; }
    QIRImage* indicator() const { return indicator_image; }
    QIRImage* trayArrow() const { return tray_arrow; }
    QIRImage* targetArrow() const { return target_arrow; }
    bool newPartReady() const { return new_part_ready == 1; }

protected:
    bool buildScene() override;
    void touchBegan() override;
    void touchMoved() override;
    void touchEnded() override;

private:
    void snap();

    const ClockworkSwapLook& swap_look;
    QIRImage* broken_piece = nullptr;
    QIRImage* new_piece = nullptr;
    QIRImage* indicator_image = nullptr;
    QIRImage* tray_arrow = nullptr;
    QIRImage* target_arrow = nullptr;
    int new_part_ready = 0;
};
