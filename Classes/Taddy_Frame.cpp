#include "Taddy_Frame.h"

#include "GameGlobals.h"
#include "LevelScreen.h"
#include "QIRImage.h"
#include "SettingButton.h"
#include "Stichise_Zoom.h"
#include "demoClass.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/particle.h"

using engine::Vec2;

namespace {
constexpr const char* kClick = "Button.m4a";
constexpr const char* kStepSound = "partical-2.m4a";
constexpr const char* kStepBurst = "dogIsClean.plist";
constexpr const char* kClosingBurst = "my_partical.plist";
constexpr const char* kTarget = "Icon-Small.png";
constexpr int kLayerZ = 10;
constexpr int kStepBurstZ = 4000;
constexpr int kClosingBurstZ = 20;
}  // namespace

TaddyArrow taddyPickArrow(float x, float y) { return {{x, y}, {x, y - 10}, {x, y + 10}, false}; }
TaddyArrow taddyDropArrow(float x, float y) { return {{x, y}, {x + 10, y}, {x - 10, y}, true}; }

Taddy_Frame::~Taddy_Frame() {
    if (look_.settingsGlobal && *look_.settingsGlobal == settings_) *look_.settingsGlobal = nullptr;
}

// ---- set-up ----

bool Taddy_Frame::init() {
    if (!XTLayer::init()) return false;
    // A flag left by a scene that was left in the frame of its completion must not end this one.
    BACK_CUT = 0;
    if (look_.stickerRepair) count_stiker = 0;
    if (look_.hidesPopup) demoClass::QIRPromotion_ShowHomeScreenPopup(false);
    if (!addSettings()) return false;
    playVoices();
    scheduleUpdate();
    step_ = 1;
    drag_ = 0;
    setTouchEnabled(true);  // feeds the gesture recogniser only
    if (!makeLayers() || !addBench() || !buildBody() || !buildScene() || !addArrows()) return false;
    keyListener_ = TaddyKit::listenKeys(this, [this](int key, engine::Event* e) { onKeyReleased(key, e); });
    TaddyKit::listenTouches(
        this, [this](engine::Touch* t, engine::Event* e) { return xtTouchesBegan(t, e); },
        [this](engine::Touch* t, engine::Event* e) { xtTouchesMoved(t, e); },
        [this](engine::Touch* t, engine::Event* e) { xtTouchesEnded(t, e); });
    return built_;
}

bool Taddy_Frame::addSettings() {
    settings_ = SettingButton::create();
    if (!settings_) return false;
    addChild(settings_, look_.settingsZ);
    settings_->setPosition(TaddyKit::window(50, 0));
    if (look_.settingsGlobal) *look_.settingsGlobal = settings_;
    return true;
}

void Taddy_Frame::playVoices() {
    int n = 0;
    for (const TaddyVoice& v : look_.voices) {
        const std::string file = v.file;
        if (v.delay <= 0) QIRSound::playEffect(file);
        else scheduleOnce([file](float) { QIRSound::playEffect(file); }, v.delay, engine::format("vocal%d", ++n));
    }
}

bool Taddy_Frame::makeLayers() {
    for (int i = 0; i < look_.layers; ++i) {
        engine::Layer* l = engine::Layer::create();
        if (!l) return false;
        addChild(l, kLayerZ);
        layers_.push_back(l);
    }
    return true;
}

bool Taddy_Frame::addBench() {
    bool ok = add(-1, "main_Background.png", 384, 512) != nullptr;
    if (look_.cupboard) ok = ok && add(-1, "Zoom_Cupboard.png", 77, 636) && add(-1, "Zoom_Shelf.png", 636, 909);
    ok = ok && add(look_.trayLayer, "Zoom_Pannel.png", 384, 131);
    for (float x : look_.trays) ok = ok && add(look_.trayLayer, "box_cleanning.png", x, 70);
    return ok;
}

bool Taddy_Frame::buildBody() {
    engine::Node* holder = layer(look_.bodyLayer);
    if (!look_.body || !holder || !look_.body->build(holder, parts_, look_.bodyExtras, &bodyExtras_, look_.leftOut))
        return false;
    for (int row : look_.missing)
        if (QIRImage* p = part(row)) p->setVisible(false);
    for (int row : look_.followingEyes)
        if (QIRImage* p = part(row)) eyeHomes_.push_back(p->getPosition());
    return true;
}

bool Taddy_Frame::addArrows() {
    arrow1_ = add(look_.arrowLayer, "Hint_1_Arrow.png", look_.arrow1.at.x, look_.arrow1.at.y);
    arrow2_ = add(look_.arrowLayer, "Hint_2_Arrow.png", look_.arrow2.at.x, look_.arrow2.at.y);
    if (!arrow1_ || !arrow2_) return false;
    arrow1_->applyFlipX(look_.arrow1.mirrored);
    arrow2_->applyFlipX(look_.arrow2.mirrored);
    TaddyKit::bob(arrow1_, look_.arrow1.first, look_.arrow1.second);
    TaddyKit::bob(arrow2_, look_.arrow2.first, look_.arrow2.second);
    arrow2_->setVisible(false);
    return true;
}

QIRImage* Taddy_Frame::add(int index, const char* file, float x, float y, float k) {
    engine::Node* parent = layer(index);
    QIRImage* s = parent && file ? TaddyKit::stretched(parent, file, x, y, k) : nullptr;
    if (!s) built_ = false;
    return s;
}

QIRImage* Taddy_Frame::addTarget(int index, const TaddyPoint& at) {
    QIRImage* t = add(index, kTarget, at.x, at.y);
    if (t) t->setVisible(false);
    return t;
}

engine::Node* Taddy_Frame::layer(int index) {
    if (index < 0) return this;
    return index < static_cast<int>(layers_.size()) ? layers_[index] : nullptr;
}

QIRImage* Taddy_Frame::part(int row) const {
    return row >= 0 && row < static_cast<int>(parts_.size()) ? parts_[row] : nullptr;
}

// ---- touches ----

bool Taddy_Frame::xtTouchesBegan(engine::Touch* touch, engine::Event*) {
    touchPoint_ = TaddyKit::touchIn(this, touch);
    leanEyes();
    touchBegan();
    return true;
}

void Taddy_Frame::xtTouchesMoved(engine::Touch* touch, engine::Event*) {
    touchPoint_ = TaddyKit::touchIn(this, touch);
    leanEyes();
    touchMoved();
}

void Taddy_Frame::xtTouchesEnded(engine::Touch* touch, engine::Event*) {
    touchPoint_ = TaddyKit::touchIn(this, touch);
    TaddyKit::logTouchEnd(touchPoint_);
    eyesHome();
    touchEnded();
}

// The eyes lean a hundredth of the way towards the finger. A slide home still running would add
// its remaining way to the lean, so it stops first.
void Taddy_Frame::leanEyes() {
    for (size_t i = 0; i < eyeHomes_.size(); ++i)
        if (QIRImage* eye = part(look_.followingEyes[i])) {
            eye->stopAllActions();
            eye->setPosition(eyeHomes_[i] + (touchPoint_ - eyeHomes_[i]) * 0.01f);
        }
}

void Taddy_Frame::eyesHome() {
    for (size_t i = 0; i < eyeHomes_.size(); ++i)
        if (QIRImage* eye = part(look_.followingEyes[i]))
            eye->runAction(QIRMoveTo::applyMove(0.1f, eyeHomes_[i].x, eyeHomes_[i].y));
}

bool Taddy_Frame::touching(const engine::Node* tool, bool mustBeStill) const {
    if (!tool || !tool->getBoundingBox().containsPoint(touchPoint_)) return false;
    return !mustBeStill || tool->getNumberOfRunningActions() == 0;
}

void Taddy_Frame::carry(engine::Node* tool) const {
    if (tool) tool->setPosition(touchPoint_);
}

bool Taddy_Frame::reaches(const engine::Node* tool, const engine::Node* target) const {
    return tool && target && tool->getBoundingBox().intersectsRect(target->getBoundingBox());
}

void Taddy_Frame::take(int code) {
    QIRSound::playEffect(kClick);
    hold(code);
}

void Taddy_Frame::hold(int code) {
    drag_ = code;
    showDropArrow();
}

bool Taddy_Frame::offer(const engine::Node* tool, TaddyClick click, bool admits, int code, bool clicksTwice) {
    if (!touching(tool, false)) return false;
    const bool still = tool->getNumberOfRunningActions() == 0;
    if (click == TaddyClick::OnAnyTouch || (click == TaddyClick::OnStillTouch && still))
        QIRSound::playEffect(kClick);
    if (!still || !admits) return false;
    if (click == TaddyClick::OnGrab) QIRSound::playEffect(kClick);
    if (clicksTwice) QIRSound::playEffect(kClick);
    hold(code);
    return true;
}

void Taddy_Frame::letGo(engine::Node* tool, const Vec2& home) {
    showPickArrow();
    drag_ = 0;
    if (tool) tool->runAction(QIRSequence::applySequence(QIRMoveTo::applyMove(0.5f, home.x, home.y), nullptr));
}

void Taddy_Frame::showPickArrow() {
    if (arrow1_) arrow1_->setVisible(true);
    if (arrow2_) arrow2_->setVisible(false);
}

void Taddy_Frame::showDropArrow() {
    if (arrow1_) arrow1_->setVisible(false);
    if (arrow2_) arrow2_->setVisible(true);
}

void Taddy_Frame::aimPickArrow(const TaddyPoint& at, bool jump) {
    if (!arrow1_) return;
    arrow1_->setVisible(true);
    arrow1_->stopAllActions();
    if (jump) arrow1_->setPosition(TaddyKit::window(at));
    TaddyKit::bob(arrow1_, {at.x, at.y - 10}, {at.x, at.y + 10});
}

void Taddy_Frame::sparkle(const engine::Node* target, bool withSound) {
    if (withSound) QIRSound::playEffect(kStepSound);
    if (!target) return;
    if (auto* p = TaddyKit::burst(this, kStepBurst, target->getPosition(), kStepBurstZ)) particle_ = p;
}

void Taddy_Frame::needleReached(const char* successLog) {
    // The needle that opened the close-up cannot open a second one.
    if (closeUpOpened_) return;
    closeUpOpened_ = true;
    scheduleOnce([this](float) { lineStep(); }, 1.0f, "LineShow");
    if (look_.needleSound) QIRSound::playEffect(look_.needleSound);
    if (successLog) engine::log("%s", successLog);
    drag_ = 0;
    TaddyKit::pushInProgress(Stichise_Zoom::scene());
}

// ---- completion and leaving ----

void Taddy_Frame::update(float) {
    if (BACK_CUT != 100) return;
    if (completing_) {
        BACK_CUT = 0;  // the scene completes once
        return;
    }
    completing_ = true;
    if (look_.parksOnCompletion) {
        step_ = drag_ = 1000;
        if (arrow2_) arrow2_->setPosition(500000, 50000);
        if (arrow1_) arrow1_->setPosition(500000, 50000);
    }
    BACK_CUT = 0;
    celebrate();
}

void Taddy_Frame::celebrate() {
    QIRSound::stopAllEffects();
    if (look_.stickerRepair) count_stiker = 0;
    scheduleOnce([this](float) { EndScene(); }, 3.0f, "EndScene");
    if (look_.praise) QIRSound::playEffect(look_.praise);
    QIRSound::playEffect(kStepSound);
    if (auto* p = TaddyKit::burst(this, kClosingBurst, TaddyKit::window(384, 512), kClosingBurstZ, 2.0f)) particle_ = p;
}

void Taddy_Frame::EndScene() {
    if (ended_) return;
    ended_ = true;
    engine::Director::instance().popScene();
    COUSTOM_FLAG = 100;
}

void Taddy_Frame::onKeyReleased(int, engine::Event*) {
    // One chooser however many handlers answer the key, with the stack beneath it cleared.
    LevelScreen::returnToChooser();
}
