/*
 * Turns a teddy look into the general repair table, builds the figure and passes touches on to the
 * derived scene. For each touch event touchPoint_ is updated first, then the eyes move, then the
 * scene's own hook runs. Scenes can take a tool through offer and report a finished needle drag
 * through needleReached, which opens the close-up and has their lineStep called later.
 */
#include "Taddy_Frame.h"

#include "GameAssets.h"
#include "GameGlobals.h"
#include "QIRImage.h"
#include "Stichise_Zoom.h"
#include "Workbench.h"
#include "engine/log.h"

using engine::Vec2;

namespace {
constexpr int kLayerZ = 10;
}  // namespace

// The constructor calls this to feed the base class, when look_ is not yet bound, so it is static
// and reads only its argument.
RepairLook Taddy_Frame::repairLook(const TaddyFrameLook& look) {
    RepairLook r;
    // A zero or negative count gives no layers; cast directly, a negative one would become a huge
    // size.
    r.layers.assign(static_cast<size_t>(look.layers > 0 ? look.layers : 0), RepairLayer{kLayerZ});
    r.layersFirst = true;
    r.room = workbench(look.cupboard, look.trayLayer, look.trays);
    r.settingsZ = look.settingsZ;
    r.settingsGlobal = look.settingsGlobal;
    r.hidesPopup = look.hidesPopup;
    r.voices = look.voices;
    workbenchSparkles(r);
    r.finish.praise = look.praise;
    r.arrowFiles = {GameAssets::kPickArrow, GameAssets::kDropArrow};
    r.arrowLayer = look.arrowLayer;
    r.arrow1 = look.arrow1;
    r.arrow2 = look.arrow2;
    return r;
}

void Taddy_Frame::starting() {
    if (look_.stickerRepair) count_stiker = 0;
}

bool Taddy_Frame::buildFigure() {
    engine::Node* holder = layer(look_.bodyLayer);
    if (!look_.body || !holder || !look_.body->build(holder, parts_, look_.bodyExtras, &bodyExtras_, look_.leftOut))
        return false;
    for (int row : look_.missing)
        if (QIRImage* p = part(row)) p->setVisible(false);
    // leanEyes and eyesHome pair eyeHomes_[i] with followingEyes[i], so each listed row has to
    // exist in the body.
    for (int row : look_.followingEyes)
        if (QIRImage* p = part(row)) eyeHomes_.push_back(p->getPosition());
    return true;
}

// Rows outside the list, such as the -1 that stands for none, give null, so callers test the
// result.
QIRImage* Taddy_Frame::part(int row) const {
    return row >= 0 && row < static_cast<int>(parts_.size()) ? parts_[row] : nullptr;
}

// ---- touches ----

bool Taddy_Frame::xtTouchesBegan(engine::Touch* touch, engine::Event*) {
    touchPoint_ = SceneKit::touchIn(this, touch);
    leanEyes();
    touchBegan();
    return true;
}

void Taddy_Frame::xtTouchesMoved(engine::Touch* touch, engine::Event*) {
    touchPoint_ = SceneKit::touchIn(this, touch);
    leanEyes();
    touchMoved();
}

void Taddy_Frame::xtTouchesEnded(engine::Touch* touch, engine::Event*) {
    touchPoint_ = SceneKit::touchIn(this, touch);
    SceneKit::logTouchEnd(touchPoint_);
    eyesHome();
    touchEnded();
}

bool Taddy_Frame::offer(const engine::Node* tool, TaddyClick click, bool admits, int code, bool clicksTwice) {
    if (!touching(tool, false)) return false;
    const bool still = tool->getNumberOfRunningActions() == 0;
    const bool clicks = repairLook_.click != nullptr;
    // A tool still sliding home clicks under OnAnyTouch but is not taken.
    if (clicks && (click == TaddyClick::OnAnyTouch || (click == TaddyClick::OnStillTouch && still)))
        QIRSound::playEffect(repairLook_.click);
    if (!still || !admits) return false;
    if (clicks && clicksTwice) QIRSound::playEffect(repairLook_.click);
    if (click == TaddyClick::OnGrab) {
        take(code);
    } else {
        heldItem_ = code;
        showDropArrow();
    }
    return true;
}

// The eyes lean a hundredth of the way towards the finger. A slide home still running would add
// its remaining way to the lean, so it stops first.
void Taddy_Frame::leanEyes() {
    for (size_t i = 0; i < eyeHomes_.size(); ++i)
        if (QIRImage* eye = part(look_.followingEyes[i])) {
            eye->stopAllActions();
            // Measured from the home place, so leans do not add up: with home (100, 200) and the
            // finger at (600, 700) the eye stands at (105, 205).
            eye->setPosition(eyeHomes_[i] + (touchPoint_ - eyeHomes_[i]) * 0.01f);
        }
}

void Taddy_Frame::eyesHome() {
    for (size_t i = 0; i < eyeHomes_.size(); ++i)
        if (QIRImage* eye = part(look_.followingEyes[i]))
            eye->runAction(QIRMoveTo::applyMove(0.1f, eyeHomes_[i].x, eyeHomes_[i].y));
}

void Taddy_Frame::needleReached(const char* successLog, int times) {
    // The needle that opened the close-up cannot open a second one.
    if (closeUpOpened_) return;
    closeUpOpened_ = true;
    scheduleOnce([this](float) { lineStep(); }, 1.0f, "LineShow");
    if (look_.needleSound) QIRSound::playEffect(look_.needleSound);
    // With nothing held, the finger's remaining moves and its release leave the needle alone.
    heldItem_ = 0;
    for (int i = 0; successLog && i < times; ++i) engine::log("%s", successLog);
    SceneKit::pushInProgress(Stichise_Zoom::scene());
}

// ---- completion ----

void Taddy_Frame::celebrating() {
    if (look_.parksOnCompletion) {
        // 1000 is neither a step nor a held code of Taddy_Faceout, which sets parksOnCompletion,
        // so its tools no longer respond.
        step_ = heldItem_ = 1000;
        if (arrow2_) arrow2_->setPosition(500000, 50000);
        if (arrow1_) arrow1_->setPosition(500000, 50000);
    }
    if (look_.stickerRepair) count_stiker = 0;
}
