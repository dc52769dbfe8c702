/*
 * Takes three tools in a fixed order: cotton at step 1, the ear at step 2, the needle at step 3.
 * touchBegan picks up only the tool of the current step, touchMoved carries it and runs the step's
 * result when it reaches its target, and touchEnded sends an unfinished tool home. Each result
 * clears the held code, so the rest of the same drag does nothing. Two timed calls finish the
 * pictures: Cotton_Done after the last push and LineShow after the needle.
 */
#include "Taddy_Faceout.h"

#include "GameAssets.h"
#include "GameGlobals.h"
#include "QIRImage.h"

using B = Taddy_Body;

namespace {
constexpr int kTrays = 0, kBear = 1, kTools = 2;
constexpr int kCottonHeld = 1, kEarHeld = 2, kNeedleHeld = 3;
constexpr int kEarStep = 2, kNeedleStep = 3, kSewing = 4;
}  // namespace

const TaddyFaceoutLook& Taddy_Faceout::bearLook() {
    static const TaddyFaceoutLook look = [] {
        TaddyFaceoutLook l;
        l.frame.body = &Taddy_Body::bear();
        l.frame.missing = {B::Face, B::RightEar};
        // The order of the extras matters: stuffingExtra defaults to 0 and stuffedFaceExtra to 1,
        // and this look keeps both defaults.
        l.frame.bodyExtras = {
            {.file = "Cotton_2.png", .x = 541, .y = 734, .beforeRow = 0},
            {.file = "Taddy_Cotton_Face.png", .x = 363, .y = 623, .scale = 1.01f, .beforeRow = B::Face + 1}};
        l.frame.layers = 3;
        l.frame.trayLayer = kTrays;
        l.frame.bodyLayer = kBear;
        l.frame.arrowLayer = kBear;
        l.frame.cupboard = true;
        l.frame.trays = {157, 384, 611};
        l.frame.arrow1 = taddyPickArrow(148, 196);
        l.frame.arrow2 = taddyDropArrow(466, 755);
        l.frame.praise = "Awesome.m4a";
        l.frame.parksOnCompletion = true;
        l.face = B::Face;
        l.ear = B::RightEar;
        l.cottonButton = {"Cotton_btn.png", 155, 91};
        l.spareEar = {"Taddy_1_Ear.png", 382, 93};
        l.needle = {"Hand_soi.png", 600, 110};
        l.cottonPiece = {"Cotton_move.png", 155, 91};
        l.faceTarget = {540, 774};
        l.needleTarget = {540, 800};
        l.arrowOverEar = {384, 196};
        l.arrowOverNeedle = {606, 196};
        l.successLog = "SUCUESS TADDY FACEOUT";
        return l;
    }();
    return look;
}

bool Taddy_Faceout::buildScene() {
    cottonButton_ = add(kTools, face_.cottonButton, face_.cottonButtonScale);
    ear_ = add(kTools, face_.spareEar, face_.spareEarScale);
    needle_ = add(kTools, face_.needle);
    // Scale 0 keeps the piece unseen until a touch on the button makes it grow.
    cotton_ = add(kTools, face_.cottonPiece, 0);
    faceTarget_ = addTarget(kTools, face_.faceTarget);
    needleTarget_ = addTarget(kTools, face_.needleTarget);
    if (!cottonButton_ || !ear_ || !needle_ || !cotton_ || !faceTarget_ || !needleTarget_) return false;
    auto isExtra = [this](int i) { return i >= 0 && i < static_cast<int>(bodyExtras_.size()); };
    // Cotton_Done indexes bodyExtras_ without a check, so a bad index has to fail here.
    // buildFigure fills the list and must have run before.
    if (!isExtra(face_.stuffingExtra) || !isExtra(face_.stuffedFaceExtra)) return false;
    ear_->applyFlipX(face_.spareEarMirrored);
    cottonHome_ = SceneKit::window(face_.cottonPiece.x, face_.cottonPiece.y);
    return true;
}

void Taddy_Faceout::pickUp(engine::Node* tool, int code) {
    tool->stopAllActions();
    take(code);
}

void Taddy_Faceout::touchBegan() {
    if (step_ == 1 && touching(cottonButton_, false)) {
        pickUp(cotton_, kCottonHeld);
        // The piece grows where it last came to rest: on the button, or on the face after a push.
        cotton_->runAction(QIRScaleTo::applyScale(0.5f, meanFactor()));
    } else if (step_ == kEarStep && touching(ear_, false)) {
        pickUp(ear_, kEarHeld);
    } else if (step_ == kNeedleStep && touching(needle_, false)) {
        pickUp(needle_, kNeedleHeld);
    }
}

void Taddy_Faceout::touchMoved() {
    if (heldItem_ == kCottonHeld) {
        carry(cotton_);
        if (reaches(cotton_, faceTarget_)) pushCotton();
    } else if (heldItem_ == kEarHeld) {
        carry(ear_);
        if (reaches(ear_, faceTarget_)) fitEar();
    } else if (heldItem_ == kNeedleHeld) {
        carry(needle_);
        if (!reaches(needle_, needleTarget_)) return;
        needleReached(face_.successLog);
        // Step 4 admits no tool, so the needle stays where it is until LineShow hides it.
        step_ = kSewing;
    }
}

void Taddy_Faceout::pushCotton() {
    QIRSound::playEffect("Cotton press.m4a");
    ++pushes_;
    const engine::Vec2 in = faceTarget_->getPosition();
    // The slide and the shrinking take 0.5 s each, so the piece is gone as Cotton_Done comes 1.0 s
    // after the last push.
    cotton_->runAction(QIRSequence::applySequence(QIRMoveTo::applyMove(0.5f, in.x, in.y),
                                                  QIRScaleTo::applyScale(0.5f, 0), nullptr));
    heldItem_ = 0;
    showPickArrow();
    // With 3 pushes, the first two return here at step 1 and the button can be touched again; the
    // third goes on to the ear.
    if (pushes_ != face_.pushes) return;
    QIRSound::playEffect(GameAssets::kSparkleSound);
    step_ = kEarStep;
    scheduleOnce([this](float) { Cotton_Done(); }, 1.0f, "Cotton_Done");
    aimPickArrow(face_.arrowOverEar, false);
    sparkle(faceTarget_, false);
}

void Taddy_Faceout::fitEar() {
    if (!face_.spareEarSnaps) {
        ear_->setVisible(false);
        if (QIRImage* own = part(face_.ear)) own->setVisible(true);
    } else if (QIRImage* place = part(face_.ear)) {
        // faceTarget_ only decides when the ear is close enough; a snapping spare takes its final
        // place from the hidden body ear.
        ear_->setPosition(place->getPosition());
    }
    heldItem_ = 0;
    step_ = kNeedleStep;
    if (arrow2_) arrow2_->setVisible(false);
    aimPickArrow(face_.arrowOverNeedle, false);
    sparkle(faceTarget_);
}

void Taddy_Faceout::touchEnded() {
    if (heldItem_ == kCottonHeld) {
        // The piece goes back to the button and shrinks to nothing in 1.0 s. A new touch on the
        // button within that time stops the sequence in pickUp, and the piece grows again from its
        // current size.
        heldItem_ = 0;
        cotton_->runAction(QIRSequence::applySequence(QIRMoveTo::applyMove(0.5f, cottonHome_.x, cottonHome_.y),
                                                      QIRScaleTo::applyScale(0.5f, 0), nullptr));
        showPickArrow();
    } else if (heldItem_ == kEarHeld) {
        letGo(ear_, SceneKit::window(face_.spareEar.x, face_.spareEar.y));
    } else if (heldItem_ == kNeedleHeld) {
        letGo(needle_, SceneKit::window(face_.needle.x, face_.needle.y));
    }
}

void Taddy_Faceout::Cotton_Done() {
    bodyExtras_[face_.stuffedFaceExtra]->setVisible(false);
    if (QIRImage* face = part(face_.face)) face->setVisible(true);
    bodyExtras_[face_.stuffingExtra]->setVisible(false);
    cottonButton_->setVisible(false);
}

void Taddy_Faceout::LineShow() {
    needle_->setVisible(false);
    if (arrow1_) arrow1_->setVisible(false);
    if (arrow2_) arrow2_->setVisible(false);
}
