#pragma once
// The robot toy in its five models (Car_Selection): nineteen parts, each in a plain picture (the
// dark robot) or, for some parts of some models, a lighting picture (the lit robot), placed,
// mirrored and stacked by one table per model. Every view of the robot builds it here: the broken
// and the repaired robot on the counter and the robot of the four repair scenes. The battery
// views add the battery compartment inside the body, behind the shut door; the dent views add
// dent pictures with a pointing hand beside each.
#include <array>
#include <string>
#include <vector>

#include "FigureTable.h"

namespace engine {
class Node;
}
class QIRImage;

// The robot's parts, in the order every view makes them.
enum class RobotPart {
    Robo_Body_Shedow,
    Nack,
    Face_Up_Light,
    Left_Ear,
    Right_Ear,
    Face,
    Lips,
    Left_Eye,
    Right_Eye,
    Right_Foot,
    Left_Foot,
    Left_Leg,
    Right_Leg,
    Lag_Up_Part,
    Body_Down,
    Left_Hand,
    Right_Hand,
    Body,
    Cloes_Dor,
};

// Which robot a view draws.
enum class RobotLook {
    Lit,             // the lit robot, whole
    Battery,         // the dark robot with its battery compartment under the shut door (the counter)
    BatteryOpening,  // the same with the open door beside it, hidden until the door opens (the scene)
};

// The sprites of one built robot: a part each, and the battery compartment where the look has one.
struct RobotSprites {
    static constexpr size_t kParts = 19;
    std::array<QIRImage*, kParts> parts{};
    QIRImage* viewBox = nullptr;     // Bettry_View_Box, the inside of the compartment
    std::vector<QIRImage*> gears{};  // Gear 1 to N
    QIRImage* batteryBox = nullptr;  // Bettry_Box
    QIRImage* openDoor = nullptr;    // Open_Dor

    QIRImage* operator[](RobotPart p) const { return parts[static_cast<size_t>(p)]; }
};

class Robot_Body {
public:
    Robot_Body() = delete;

    static constexpr int kModels = 5;
    static constexpr int kDents = 8;  // dent pictures 1 to 8; dent 2 has a picture but no point

    // Builds the robot of `model` into `parent`: every part made parked off the board in the order
    // of RobotPart (the compartment between the Body and the Cloes_Dor), then placed, mirrored and
    // stacked for the model. Any other model leaves every sprite parked and has no gears. False
    // when a sprite could not be made.
    static bool build(int model, RobotLook look, engine::Node* parent, RobotSprites& out);

    // The gears of a model's compartment: 8, 7, 13, 15, 13; none outside 1 to 5.
    static int gearCount(int model);
    // A part's picture in the dark robot and in the lit one.
    static std::string plainPicture(RobotPart part, int model);
    static std::string litPicture(RobotPart part, int model);
    // The parts that blink between their plain and lit pictures once a new battery is in, in the
    // order they start.
    static const std::vector<RobotPart>& blinkingParts(int model);

    // ---- dents ----
    // Dent `dent`'s picture ("R_%d_Dant_%d.png"), stretched, at z 100, parked.
    static QIRImage* makeDent(engine::Node* parent, int model, int dent);
    // A dent's pointing hand ("Indicator_SD.png"), stretched by 0.7, at z 10, parked.
    static QIRImage* makeDentHand(engine::Node* parent);
    // Where a dent lies on a model (design units); false for dent 2 and outside the table.
    static bool dentPoint(int model, int dent, DesignPoint& at);
    // Puts the dent on its point, then its hand beside it, mirrored and turned as the dent wants,
    // bobbing between two points for ever. False where the dent has no point.
    static bool showDent(int model, int dent, QIRImage* picture, QIRImage* hand);
};
