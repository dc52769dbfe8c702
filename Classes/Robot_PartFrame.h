#pragma once
// What the robot's ear and leg repairs share over the robot frame: the lit robot without the parts
// the scene fits, a button on the panel for each part (with its backing), the drag of a part from
// its button onto its socket (it snaps as soon as its invisible proxy meets the socket's marker;
// let go elsewhere it glides back and the button returns 0.5 s later), the pointing hand's hints,
// and the magnified screw close-up that the screwdriver opens on the fitted part. A scene is a
// table of its parts (RobotPartLook), the close-up's table, and its builders and finishing step.
#include <vector>

#include "Robot_Body.h"
#include "Robot_Frame.h"
#include "ScrewZoom.h"

// One part the child fits: its button and backing on the panel, how it shows in hand and once it
// snaps, the steps it belongs to, and the screwdriver hint after its snap.
struct RobotPartLook {
    struct Button {
        const char* picture = nullptr;  // "%d": the model
        DesignPoint at{};
        FigureScale scaling = FigureScale::Mean;
        float rotation = 0;
        int z = 0;
        int turnedModel = 0;  // a model whose button is mirrored and turned to `turnedRotation`
        float turnedRotation = 0;
    };
    struct Backing {
        DesignPoint at{}, away{};  // its place, and where it slides at the snap, off the board
    };
    struct InHand {
        DesignPoint at{};        // where the part shows once its button is pressed
        DesignPoint missedTo{};  // where it glides, let go short of its socket
        int z = 200, draggedZ = 100;
        bool lowersNextButton = false;  // dragging it puts the next part's button at z 0
    };
    struct Snap {
        const char* sound = nullptr;
        int z = -1;
        int keepsDraggedZ = 0;  // a model whose snapped part keeps its dragged z
        const char* voice = nullptr;
    };
    struct Steps {
        int reacts = 0;  // the step in which its button and its drop react
        int snapped = 1;
    };
    // The hand's turn as it jumps above the screwdriver's backing, and how far right (or left) of
    // its aim it slides.
    struct Hint {
        float angle = -90, side = 80;
    };

    RobotPart part = RobotPart::Left_Ear;
    Button button{};
    Backing backing{};
    InHand hand{};
    Snap snap{};
    Steps steps{};
    Hint hint{};
};

class Robot_PartFrame : public Robot_Frame {
public:
    int stepValue() const { return repairStep; }
    const RobotSprites& sprites() const { return robot; }
    const ScrewZoom& closeUp() const { return zoom; }
    QIRImage* button(size_t row) const { return row < parts_.size() ? parts_[row].button : nullptr; }
    QIRImage* buttonBase(size_t row) const { return row < parts_.size() ? parts_[row].base : nullptr; }
    QIRImage* targetMarker(size_t row) const { return row < parts_.size() ? parts_[row].target : nullptr; }
    bool holding(size_t row) const { return row < parts_.size() && parts_[row].dragging == 1; }
    // The part's place on the robot, where it snaps (window units).
    const engine::Vec2& socket(size_t row) const { return parts_[row].socket; }

    // The step after the close-up, 0.7 s after it closed.
    virtual void ScrewDriver_MenuHide() = 0;

    // The part's row of the robot's part table (the left ear, leg and foot).
    static const RobotPartLook& partLook(RobotPart part);

protected:
    Robot_PartFrame(RobotScene scene, const ScrewZoomTable& zoomTable, std::vector<RobotPart> parts);

    // The lit robot in the container layer, with an invisible marker for each part's socket made
    // parked among its pictures.
    bool buildRobot();
    // Takes the placed part's place as its socket and puts the marker there.
    void takeSocket(size_t row);
    // The part's backing, proxy and button, the part itself taken off the robot.
    void buildPart(size_t row);
    // The hint that ends `side` units beside `aim`, after a jump above `base` turned to `angle`.
    void hint(const engine::Node* base, float angle, const engine::Node* aim, float side);
    // The screwdriver and the close-up, over the drop target the scene names.
    void buildCloseUp(QIRImage** dropTarget);
    // The close-up has closed (before the scene's own step 0.7 s later).
    virtual void closeUpClosed() {}
    // What the screwdriver hint after a snap aims at.
    virtual QIRImage* aim(size_t row) const = 0;

    // A part's button pressed, its button back after a miss.
    void partAction(size_t row);
    void partMenuHide(size_t row);
    // The finish after the last close-up: tools off the board, step 100, Start_Particle 0.6 s later.
    void finishRepair();
    QIRImage* partSprite(size_t row) const { return robot[looks_[row]->part]; }

    int repairStep = 0;
    RobotSprites robot;
    ScrewZoom zoom;

private:
    struct PartState {
        QIRImage* button = nullptr;
        QIRImage* base = nullptr;
        QIRImage* proxy = nullptr;
        QIRImage* target = nullptr;
        engine::Vec2 socket;
        int dragging = 0;
    };

    void ccTouchesBegan() override;
    void ccTouchesMoved() override;
    void ccTouchesEnded() override;
    void snap(size_t row);
    std::string menuHideKey(size_t row) const;

    std::vector<const RobotPartLook*> looks_;
    std::vector<PartState> parts_;
};
