/*
 * Plays a wind-up key: it is dragged into the hole, tapped to wind it, and tapped once more to set
 * the toy hopping. step_ carries the progress: 1 while the key waits in the tray, 2 from drop(), 3
 * to 5 after the winding taps, then kLetGo. The boy has a single key sprite, so dragged_ and
 * wound_ are the same pointer; the ship has two, and drop() hides one and shows the other.
 * touchBegan() both takes the key and passes taps on to wind(), whose last step leads through the
 * turn to Move_Toy() and finish().
 */
#include "Clockwork_Winding.h"

#include "ClockworkBoy.h"
#include "ClockworkShip.h"
#include "GameGlobals.h"
#include "QIRImage.h"
#include "engine/log.h"

namespace {
constexpr int kToy = 0;
constexpr int kHeld = 1;
constexpr int kIn = 1000;
// A value of step_, unlike kHeld and kIn, which belong to heldItem_. wind() has no case for it, so
// taps after the fourth do nothing.
constexpr int kLetGo = 300;
constexpr DesignPoint kTray{382, 73};
constexpr int kTrayKeyZ = 500;  // over the whole toy layer
// The ship's tray key is moved here as well as hidden, so that it does not lie under the taps
// meant for the key in the hole.
constexpr DesignPoint kTrayKeyParked{20000, 200000};
const char* const kKeySound = "Key.m4a";
const char* const kWoundVoice = "Wow its like new again.m4a";

// The key's turn as it is let go: 1 s about the vertical axis, a quarter turn from 270 degrees.
engine::FiniteAction* turn() { return engine::OrbitCamera::create(1.0f, 1, 0, 270, 90, 90, 0); }
}  // namespace

bool Clockwork_Winding::buildScene() {
    engine::Node* toy = toyLayer();
    if (!toy) return false;
    if (!winding_.twoKeys) {
        if (!ClockworkBoy::figure().build(toy, figure_)) return false;
        drop_zone = addTarget(kToy, winding_.keyHole);
        wound_ = dragged_ = addMean(kToy, ClockworkBoy::kKey, kTray.x, kTray.y, ClockworkBoy::kKeyScale);
    } else {
        const FigureTable* ship = ClockworkShip::look(winding_.fault);
        std::vector<QIRImage*> keys;
        FigureOptions options;
        // The key in the hole is built along with the ship's own parts, so it hops with their
        // layer; the tray key is made on the scene and stays out of the hop.
        options.extras = {{.file = ClockworkBoy::kKey,
                           .x = winding_.inserted.x,
                           .y = winding_.inserted.y,
                           .beforeRow = ClockworkShip::row(winding_.fault, ClockworkShip::Cut)}};
        options.extraSprites = &keys;
        if (!ship || !ship->build(toy, figure_, options) || keys.empty()) return false;
        wound_ = keys[0];
        wound_->setLocalZOrder(winding_.insertedZ);
        wound_->setVisible(false);
        dragged_ = SceneKit::meanScaled(this, ClockworkBoy::kKey, kTray.x, kTray.y, ClockworkBoy::kKeyScale);
        // Checked at once because the next line uses it; the boy's key is checked together with
        // the drop zone below.
        if (!dragged_) return false;
        dragged_->setLocalZOrder(kTrayKeyZ);
        drop_zone = addTarget(kToy, winding_.keyHole);
    }
    if (!drop_zone || !dragged_) return false;
    item_home = dragged_->getPosition();
    arrow1_ = addArrow(winding_.arrow1);
    arrow2_ = addArrow(winding_.arrow2);
    return arrow1_ && arrow2_;
}

void Clockwork_Winding::touchBegan() {
    // A key flying back to the tray, or turning, is not taken and does not click.
    if (hits(dragged_)) {
        const bool still = dragged_->getNumberOfRunningActions() == 0;
        if (still) {
            if (step_ == 1) take(kHeld);
            else QIRSound::playEffect(repairLook_.click);
        }
        // The ship's tray key is a touch of its own: it winds nothing.
        if (winding_.twoKeys) return;
    }
    // The touch that takes the boy's key gets here too, but at step 1 wind() has no case for it.
    wind();
}

void Clockwork_Winding::wind() {
    // With tapsOnKeyOnly off, the tap does not have to land on the key.
    if (winding_.tapsOnKeyOnly && !hits(wound_)) return;
    // The taps change only x, from inserted.x to turns[0], turns[1] and turns[2], so the key
    // slides along one height.
    const float y = winding_.inserted.y;
    switch (step_) {
        case 2:
            QIRSound::playEffect(repairLook_.click);
            // drop() gives this scale to the boy's key only; the ship's key gets it here, at the
            // first tap.
            wound_->setScale(meanFactor());
            wound_->setPosition(SceneKit::window(winding_.turns[0], y));
            step_ = 3;
            break;
        case 3:
            QIRSound::playEffect(repairLook_.click);
            wound_->setPosition(SceneKit::window(winding_.turns[1], y));
            step_ = 4;
            break;
        case 4:
            wound_->setPosition(SceneKit::window(winding_.turns[2], y));
            step_ = 5;
            arrow2_->setVisible(false);
            QIRSound::playEffect(kKeySound);
            QIRSound::playEffect(kWoundVoice);
            sparkle(drop_zone);
            break;
        case 5:
            // Set before the turn starts, so that a tap during its 1 s cannot start a second turn
            // and a second hop.
            step_ = kLetGo;
            wound_->runAction(QIRSequence::applyWithTwoActions(turn(), QIRCallFunc::create(this, &Clockwork_Winding::Move_Toy)));
            engine::log("layer position=== %f  %f", toyLayer()->getPositionX(), toyLayer()->getPositionY());
            break;
        default: break;
    }
}

void Clockwork_Winding::touchMoved() {
    if (heldItem_ != kHeld) return;
    carry(dragged_);  // the key keeps its tray size while held
    if (reaches(dragged_, drop_zone)) drop();
}

// The key snaps in at the first overlap; the rest of the touch changes nothing.
void Clockwork_Winding::drop() {
    QIRSound::playEffect(winding_.dropSound);
    if (winding_.twoKeys) {
        dragged_->setVisible(false);
        dragged_->setPosition(SceneKit::window(kTrayKeyParked));
        wound_->setVisible(true);
    } else {
        wound_->setLocalZOrder(winding_.insertedZ);  // behind the boy's parts
        wound_->setScale(meanFactor());
        wound_->setPosition(SceneKit::window(winding_.inserted));
    }
    // Ends the dragging, since touchBegan() takes the key only at step 1, and opens the first case
    // of wind().
    step_ = 2;
    heldItem_ = kIn;
}

void Clockwork_Winding::touchEnded() {
    if (heldItem_ == kHeld) letGo(dragged_, item_home);
}

void Clockwork_Winding::Move_Toy() {
    std::vector<engine::FiniteAction*> hop;
    for (const ClockworkHop& h : winding_.hop) {
        // The moves go to absolute points, so the layer ends where the last one puts it: the table
        // has to close with the home point or the toy stays displaced.
        if (h.move) hop.push_back(QIRMoveTo::applyMove(h.seconds, SceneKit::window(h.x, h.y).x, SceneKit::window(h.x, h.y).y));
        else hop.push_back(QIRDelayTime::applyDelayTime(h.seconds));
    }
    toyLayer()->runAction(engine::Sequence::create(hop));
    // The repair counts as finished as the hop starts.
    finish();
}
