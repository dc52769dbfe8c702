/*
 * Plays a shape puzzle from a table: init stacks the pieces at scale 0 in the centre, then two
 * timers fly them out and open play. While a finger drags a piece, a hidden marker travels with
 * it, and the piece snaps as soon as that marker meets a free target marker. A lift that finds
 * every piece placed starts the voice and the confetti. Touches are governed by playOn, fingerId
 * and each piece's grabbed and placed flags. Piece numbers are 1-based, so piece k is entry k - 1
 * in both pieces_ and the table.
 */
#include "MiniGame_Frame_H.h"

#include "GameAssets.h"
#include "GameGlobals.h"
#include "Navigation.h"
#include "SceneKit.h"
#include "SettingButton.h"
#include "demoClass.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/particle.h"

using engine::Vec2;

namespace {
const char* const kBackground = "minigame_bg_H.png";
const char* const kMarker = "hidden.png";
const char* const kNextPicture = "next.png";
const char* const kLevelPicture = GameAssets::kLevelButton;
const char* const kClick = GameAssets::kClick;
const char* const kArrange = "Arrange parts as per their shapes.m4a";
const char* const kPop = "Pop up afterevery process.m4a";
const char* const kBurstSound = GameAssets::kConfettiSound;
const char* const kStepBurst = GameAssets::kStepBurst;
const char* const kTouchEndLog = "->applyPosition(POSX*%3.0f, POSY*%3.0f);";

const Vec2 kCentre{384, 512};  // the background's place; the pieces grow out of it wherever the board stands
// Far off the board, so that a marker left here meets nothing until it is moved.
const Vec2 kParked{10000, 10000};
const Vec2 kNextAt{650, 50};
const Vec2 kLevelAt{600, 850};
const int kLevelTag = 1001;
const int kFrontZ = 500;
const int kBurstZ = 200;
const int kLevelZ = 50;
const float kFlight = 0.5f;
const float kTurn = 0.2f;
const float kTilt = 10;
const float kGlideHome = 0.2f;
const float kCelebrationDelay = 0.8f;
}  // namespace

Vec2 MiniGame_Frame_H::inWindow(Vec2 design) { return SceneKit::window(design); }

MiniGame_Frame_H::~MiniGame_Frame_H() = default;

// ---------------------------------------------------------------- set-up

bool MiniGame_Frame_H::init() {
    if (!engine::Layer::init()) return false;
    demoClass::QIRPromotion_ShowHomeScreenPopup(false);
    windowSize = engine::Director::instance().getWinSize();
    addBackground();
    addParticles();
    Create_Playarea();
    addNextButton();
    addSettings();
    addLevelButton();
    addListeners();
    return true;
}

void MiniGame_Frame_H::addBackground() {
    SceneKit::stretched(this, kBackground, kCentre.x, kCentre.y);
    I5_Height = 0;
}

void MiniGame_Frame_H::addParticles() {
    stepBurst = SceneKit::stoppedBurst(this, kStepBurst, Vec2(), kFrontZ);  // each snap places it
    confetti.build(this, kBurstZ);
}

void MiniGame_Frame_H::addNextButton() {
    nextItem = QIRButtonImage::imageAdd(kNextPicture, kNextPicture, this, &MiniGame_Frame_H::next_button);
    // A button that cannot be made is left out and init carries on; the puzzle does not depend on
    // it.
    if (!nextItem) return;
    nextItem->applyScale(meanFactor() * 0.6f);
    Vec2 at = inWindow(kNextAt);
    nextMenu = QIRButton::btnAdd(nextItem, this, at.x, at.y, nullptr);
    if (nextMenu) nextMenu->setLocalZOrder(kFrontZ);
}

void MiniGame_Frame_H::addLevelButton() {
    levelItem = QIRButtonImage::imageAdd(kLevelPicture, kLevelPicture, this, &MiniGame_Frame_H::method_level);
    if (levelItem) {
        levelItem->applyScaleX(xFactor());
        levelItem->applyScaleY(yFactor() * 0.8f);
        levelItem->applyTag(kLevelTag);
        Vec2 at = inWindow(kLevelAt);
        // Created without a parent so that addChild below can give it kLevelZ: at 50 it lies under
        // a dragged piece (100) and the next button (500).
        levelMenu = QIRButton::btnAdd(levelItem, nullptr, at.x, at.y, nullptr);
        if (levelMenu) addChild(levelMenu, kLevelZ);
    }
}

void MiniGame_Frame_H::addSettings() {
    SettingButton* settings = SettingButton::create();
    if (!settings) return;
    addChild(settings, kFrontZ);
    // The y value 0 is not scaled; the small window keeps the layer's own scale.
    if (windowSize == engine::Size(320, 480)) {
        settings->setPosition(80 * xFactor(), 0);
    } else {
        settings->setPosition(150 * xFactor(), 0);
        settings->setScale(meanFactor() * 0.7f);
    }
}

void MiniGame_Frame_H::addListeners() {
    keyListener = SceneKit::listenForKeys(this);
    // Not swallowed: the buttons in front have had their chance already.
    touchListener = SceneKit::listenForTouches(this, /*swallow=*/false, /*cancelIsLift=*/true);
    engine::Director::instance().eventDispatcher().setEnabled(true);
}

void MiniGame_Frame_H::Create_Playarea() {
    Vec2 boardAt = inWindow(table_.board);
    if (QIRImage* board = QIRImage::imageAdd(this, engine::format("blank_%d.png", table_.picture), boardAt.x, boardAt.y)) {
        board->applyScaleX(xFactor());
        board->applyScaleY(yFactor());
    }
    // Must come before addPieces and addMarkers: pieceCount() is the size of this vector, so their
    // loops would otherwise do nothing.
    pieces_.assign(table_.pieces.size(), Piece());
    addPieces();
    addMarkers();
    // All or nothing, because later steps use these pointers unchecked. On a failure the list is
    // emptied and Move_Parts is not scheduled, so playOn stays false while the buttons and keys
    // still lead out.
    for (size_t i = 0; i < pieces_.size(); ++i) {
        if (!pieces_[i].sprite || !pieces_[i].target || !pieces_[i].drag) {
            engine::log("puzzle %d: piece %zu could not be built; the puzzle stays closed", table_.picture, i + 1);
            pieces_.clear();
            return;
        }
    }
    QIRTimer::QIRScheduleOnce(this, &MiniGame_Frame_H::Move_Parts, table_.openingDelay);
}

// Board order: later pieces are drawn over earlier ones until the first snap restacks them.
void MiniGame_Frame_H::addPieces() {
    const Vec2 centre = inWindow(kCentre);
    for (int k = 1; k <= pieceCount(); ++k) {
        if (table_.logsBuild) {
            engine::log("object: - %d", table_.picture);
            engine::log("value of i :- %d", k);
        }
        QIRImage* sprite = QIRImage::imageAdd(this, engine::format("Minigame_%d_%d.png", table_.picture, k), centre.x, centre.y);
        pieces_[k - 1].sprite = sprite;
        // The null sprite stays in the list for Create_Playarea to find in its check.
        if (!sprite) continue;
        sprite->applyScale(0);
        pieceCreated(k, sprite);
    }
}

QIRImage* MiniGame_Frame_H::addMarker(Vec2 design) {
    Vec2 at = inWindow(design);
    QIRImage* marker = QIRImage::imageAdd(this, kMarker, at.x, at.y);
    if (marker) {
        marker->applyScale(meanFactor());
        // Hiding stops only the drawing; the marker's bounding box still serves the overlap test
        // in slotMet.
        marker->applyHidden(true);
    }
    return marker;
}

void MiniGame_Frame_H::addMarkers() {
    for (Piece& piece : pieces_) {
        piece.target = addMarker(kParked);
        piece.drag = addMarker(kParked);
        piece.placed = 0;
    }
    for (int k = 1; k <= pieceCount(); ++k) {
        Piece& piece = pieces_[k - 1];
        Vec2 target = inWindow(table_.pieces[k - 1].target);
        if (piece.target) piece.target->applyPosition(target.x, target.y);
        piece.slotTaken = false;
    }
}

// ---------------------------------------------------------------- opening

void MiniGame_Frame_H::runOpening(Piece& piece, const PieceEntry& entry) {
    Vec2 start = inWindow(entry.start);
    // Here kPerAxis, which is 0, selects a case and is not a factor; any other value multiplies
    // the mean factor, so kMean gives 1 x the mean on both axes.
    engine::ScaleTo* grow = entry.scale == kPerAxis ? QIRScaleTo::applyScale(kFlight, xFactor(), yFactor())
                                                   : QIRScaleTo::applyScale(kFlight, meanFactor() * entry.scale);
    const float tilt = kTilt * static_cast<float>(entry.wiggle);
    piece.sprite->stopAllActions();
    piece.sprite->applyAction(QIRSequence::applySequence(
        QIRSpawn::applyWithTwoActions(grow, QIRMoveTo::applyMove(kFlight, start.x, start.y)),
        QIRRotateTo::applyRotate(kTurn, tilt), QIRRotateTo::applyRotate(kTurn, -2 * tilt),
        QIRRotateTo::applyRotate(kTurn, tilt), nullptr));
}

// The settle timer starts with the animation, not with the scene, so with the default delays play
// opens 0.5 + 1.1 = 1.6 s after set-up.
void MiniGame_Frame_H::Move_Parts(float) {
    for (int k = 1; k <= pieceCount(); ++k) runOpening(pieces_[k - 1], table_.pieces[k - 1]);
    QIRTimer::QIRScheduleOnce(this, &MiniGame_Frame_H::Set_Parts_Position, table_.settleDelay);
}

void MiniGame_Frame_H::Set_Parts_Position(float) {
    QIRSound::playEffect(kArrange);
    // Homes are read back from the sprites, so the flight must be over by now. Play opens after
    // this, since dropHeld sends pieces to these homes.
    for (Piece& piece : pieces_) piece.home = piece.sprite->getPosition();
    playOn = true;
}

// ---------------------------------------------------------------- piece play

Vec2 MiniGame_Frame_H::touchPoint(engine::Touch* touch) const {
    Vec2 gl = engine::Director::instance().convertToGL(touch->getLocationInView());
    return convertToNodeSpace(gl);
}

// A snapped piece no longer counts as held even while the finger stays down, so further moves
// carry nothing. At most one piece is held, because a finger grabs one and no second finger is
// accepted.
int MiniGame_Frame_H::heldPiece() const {
    for (int k = 1; k <= pieceCount(); ++k)
        if (pieces_[k - 1].grabbed == 1 && pieces_[k - 1].placed == 0) return k;
    return 0;
}

bool MiniGame_Frame_H::ccTouchesBegan(engine::Touch* touch, engine::Event*) {
    // Before the pieces settle, and for a second finger while one is down, nothing listens.
    if (!playOn) return false;
    // This check comes before the next one; otherwise a finger whose lift was lost would be
    // refused as a second finger, and play would stay locked.
    if (touch->getID() == fingerId) forgetLostFinger();
    if (fingerId != -1) return false;
    fingerId = touch->getID();
    touchPoint_ = touchPoint(touch);
    // Where loose pieces overlap, the lowest number wins, whatever the draw order, and the break
    // keeps the grab to one piece.
    for (int k = 1; k <= pieceCount(); ++k) {
        Piece& piece = pieces_[k - 1];
        if (piece.placed != 0 || !piece.sprite->getBoundingBox().containsPoint(touchPoint_)) continue;
        // A piece in hand is carried by the finger alone: no glide home or wiggle goes on
        // moving it, and a wiggle cut short leaves it upright.
        piece.sprite->stopAllActions();
        piece.sprite->applyRotation(0);
        piece.grabbed = 1;
        QIRSound::playEffect(kClick);
        pieceGrabbed(k);
        break;
    }
    // True even when no piece was hit, so that the lift of this finger arrives and frees fingerId.
    return true;
}

// A finger begins only when it is not down, so our own finger beginning again had its lift
// dropped (the game stood still): it has lifted, and a piece it held goes home.
void MiniGame_Frame_H::forgetLostFinger() {
    if (const int k = heldPiece()) dropHeld(k);
    fingerId = -1;
}

void MiniGame_Frame_H::ccTouchesMoved(engine::Touch* touch, engine::Event*) {
    if (!playOn || touch->getID() != fingerId) return;
    touchPoint_ = touchPoint(touch);
    const int k = heldPiece();
    if (!k) return;
    Piece& piece = pieces_[k - 1];
    // The marker has to follow along with the sprite, because slotMet tests the marker's box and
    // not the picture's.
    piece.drag->applyPosition(touchPoint_.x, touchPoint_.y);
    piece.sprite->applyPosition(touchPoint_.x, touchPoint_.y);
    piece.sprite->setLocalZOrder(kDragZ);
    // The snap happens in the middle of the drag, without waiting for the lift.
    if (const int owner = slotMet(k)) snap(k, owner);
}

// The piece whose target marker (for a group piece: the first free slot of its group) the drag
// marker of piece k meets, or 0.
int MiniGame_Frame_H::slotMet(int k) const {
    const int group = table_.pieces[k - 1].group;
    const engine::Rect dragBox = pieces_[k - 1].drag->getBoundingBox();
    for (int j = 1; j <= pieceCount(); ++j) {
        const bool candidate = group == kNoGroup ? j == k : table_.pieces[j - 1].group == group;
        // Only group slots are ever marked taken; for an ungrouped piece the flag stays false and
        // its single candidate is its own target.
        if (!candidate || pieces_[j - 1].slotTaken) continue;
        if (dragBox.intersectsRect(pieces_[j - 1].target->getBoundingBox())) return j;
    }
    return 0;
}

// The owner is the piece whose marker was met, and it differs from k when a group piece takes
// another's slot. That is why placed is set on k but slotTaken on the owner.
void MiniGame_Frame_H::snap(int k, int owner) {
    QIRSound::playEffect(kPop);
    Piece& piece = pieces_[k - 1];
    const Vec2 slot = pieces_[owner - 1].target->getPosition();
    // The hook may rest the picture away from the marker, as the first car's body does at (384,
    // 512) against its target (385, 516). The drag marker and the burst still use the slot.
    const Vec2 rest = restPoint(k, slot);
    piece.sprite->applyPosition(rest.x, rest.y);
    piece.drag->applyPosition(slot.x, slot.y);
    piece.grabbed = 0;
    piece.placed = 1;
    if (table_.pieces[k - 1].group != kNoGroup) pieces_[owner - 1].slotTaken = true;
    applyPlacedZ(k, owner);
    if (stepBurst) {
        stepBurst->setPosition(slot);
        stepBurst->resetSystem();
    }
}

void MiniGame_Frame_H::applyPlacedZ(int, int) {
    // Restacks every piece, not just k: this brings k down from kDragZ, and with it any loose
    // piece still there from an earlier drop.
    for (int j = 1; j <= pieceCount(); ++j) setPieceZ(j, table_.pieces[j - 1].z);
}

void MiniGame_Frame_H::setPieceZ(int k, int z) { pieces_[k - 1].sprite->setLocalZOrder(z); }

void MiniGame_Frame_H::dropHeld(int k) {
    Piece& piece = pieces_[k - 1];
    piece.sprite->stopAllActions();
    piece.sprite->applyAction(QIRMoveTo::applyMove(kGlideHome, piece.home.x, piece.home.y));
    piece.grabbed = 0;  // it keeps the drag z-order until the next snap restacks
}

void MiniGame_Frame_H::ccTouchesEnded(engine::Touch* touch, engine::Event*) {
    if (touch->getID() != fingerId) return;
    // Freed before the playOn check, so a lift clears the finger even when play is closed.
    fingerId = -1;
    if (!playOn) return;
    touchPoint_ = touchPoint(touch);
    // A piece still held at the lift has met no slot, since a snap would have cleared its grabbed
    // flag.
    if (const int k = heldPiece()) dropHeld(k);
    // Completion waits for the lift that follows the last snap.
    if (allPlaced()) completionStep();
    // The point is already in layer coordinates, so converting it again flips y: in a window 1024
    // high, 300 is logged as 724.
    const Vec2 logged = table_.logsLayerPoint ? touchPoint_ : engine::Director::instance().convertToGL(touchPoint_);
    engine::log(kTouchEndLog, logged.x, logged.y);
}

bool MiniGame_Frame_H::allPlaced() const {
    // An empty list means the puzzle could not be built; without this test the loop would pass and
    // a lift would start the celebration.
    if (pieces_.empty()) return false;
    for (const Piece& piece : pieces_)
        if (piece.placed != 1) return false;
    return true;
}

// ---------------------------------------------------------------- completion and celebration

void MiniGame_Frame_H::completionStep() {
    // Members may replace this step, but the flags are changed below in any case, so a replacement
    // cannot make the completion repeat.
    startCelebration();
    restartCornerBursts();
    for (Piece& piece : pieces_) piece.placed = 10;  // the completion runs once
}

void MiniGame_Frame_H::startCelebration() {
    if (!table_.voice.empty()) QIRSound::playEffect(table_.voice, table_.voiceLoops);
    QIRTimer::QIRScheduleOnce(this, &MiniGame_Frame_H::Final_Particle, kCelebrationDelay);
}

void MiniGame_Frame_H::restartCornerBursts() {
    confetti.fire(Confetti::sidesAsMade());
}

const char* MiniGame_Frame_H::praiseLine(unsigned draw) {
    static const char* const kLines[] = {"I am impressed.m4a", "Great effort.m4a", "Beautiful.m4a", "Cool.m4a",
                                         "I am impressed.m4a", "I am impressed.m4a", "Wow.m4a",
                                         "Well done.m4a",      "Sweet.m4a",         "Wonderfull.m4a"};
    // A draw of 7 gives entry 6, "Wow.m4a"; 0 or 11 falls back to the first line. That line fills
    // three of the ten entries, so it comes up in about 30 percent of draws.
    return draw >= 1 && draw <= 10 ? kLines[draw - 1] : kLines[0];
}

void MiniGame_Frame_H::Final_Particle(float) {
    QIRSound::playEffect(kBurstSound);
    confetti.fire(Confetti::topShots());
    // Stop_Sound cuts every effect, so a praise line that lasts longer than this delay is cut
    // along with the voice.
    if (table_.stopSoundDelay > 0) QIRTimer::QIRScheduleOnce(this, &MiniGame_Frame_H::Stop_Sound, table_.stopSoundDelay);
    // The remainder is 0 to 9, and adding 1 gives the 1 to 10 that praiseLine expects.
    QIRSound::playEffect(praiseLine(arc4random() % 10 + 1));
}

void MiniGame_Frame_H::Stop_Sound(float) { QIRSound::stopAllEffects(); }

// ---------------------------------------------------------------- ways out

void MiniGame_Frame_H::next_button(engine::Ref*) {
    // The stop comes first, or it would silence the click as well.
    QIRSound::stopAllEffects();
    QIRSound::playEffect(kClick);
    // The table holds a function rather than a scene, so the next puzzle is built only now. In a
    // ring, building each successor in advance would never end.
    if (table_.successor) QIRNavigation::presentView(table_.successor());
}

void MiniGame_Frame_H::method_level(engine::Ref*) {
    if (levelItem) levelItem->applyEnabled(false);  // it cannot fire twice
    // Piece play, touches and keys are all closed before leaving, so no key press can ask for the
    // chooser a second time and no piece can be moved meanwhile.
    playOn = false;
    if (touchListener) touchListener->setEnabled(false);
    if (keyListener) keyListener->setEnabled(false);
    // The chooser's one way back stops the effects once; the click is heard after that.
    Navigation::leaveForChooser();
    QIRSound::playEffect(kClick);
}

void MiniGame_Frame_H::onKeyReleased(int, engine::Event*) { Navigation::leaveForChooser(); }
