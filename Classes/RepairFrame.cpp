/*
 * Runs a toy repair scene from the table in repairLook_, from building to the pop. init clears
 * BACK_CUT, then builds settings, room, container layers, bursts, the derived scene's own content
 * and last the hint arrows, with add() recording a failed picture in built_. Touch hooks of the
 * derived scene move tools through touching, take or grab, carry, reaches and letGo, which share
 * touchPoint_, heldItem_ and the two arrows. The end travels through the global BACK_CUT: finish
 * sets it, update polls it each frame, celebrate starts the sounds and the end timer, and EndScene
 * pops the scene and sets COUSTOM_FLAG.
 */
#include "RepairFrame.h"

#include <type_traits>

#include "GameAssets.h"
#include "GameGlobals.h"
#include "QIRImage.h"
#include "SettingButton.h"
#include "XTLayer.h"
#include "demoClass.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/particle.h"

using engine::Vec2;

namespace {
constexpr const char* kTarget = GameAssets::kHiddenMark;
constexpr float kTopConfettiAfter = 0.8f;
constexpr float kGlideHome = 0.5f;
}  // namespace

// The bob goes to the lower point first: pickArrow(200, 300) gives first (200, 290) and second
// (200, 310).
RepairArrow pickArrow(float x, float y) { return {.at = {x, y}, .first = {x, y - 10}, .second = {x, y + 10}}; }
// The swing starts to the right: dropArrow(200, 300) gives first (210, 300) and second (190, 300).
RepairArrow dropArrow(float x, float y) {
    return {.at = {x, y}, .first = {x + 10, y}, .second = {x - 10, y}, .mirrored = true};
}

template <class Base>
RepairFrame<Base>::~RepairFrame() {
    // The global is cleared only while it still holds this scene's layer, so a pointer published
    // since by another scene survives this destructor.
    if (repairLook_.settingsGlobal && *repairLook_.settingsGlobal == settings_) *repairLook_.settingsGlobal = nullptr;
}

// ---- set-up ----

template <class Base>
bool RepairFrame<Base>::init() {
    if (!Base::init()) return false;
    // A flag left by a scene that was left in the frame of its completion must not end this one.
    BACK_CUT = 0;
    starting();
    if (repairLook_.hidesPopup) demoClass::QIRPromotion_ShowHomeScreenPopup(false);
    if (!addSettings()) return false;
    playVoices();
    // update is what notices BACK_CUT, so without this call finish would have no effect.
    this->scheduleUpdate();
    step_ = 1;
    heldItem_ = 0;
    if constexpr (std::is_base_of_v<XTLayer, Base>) this->setTouchEnabled(true);  // feeds the gesture recogniser only
    // A room picture that names a container needs layersFirst. With the room first, layers_ is
    // still empty, so layer(0) answers null and init fails; only layer -1 works then.
    const bool roomAndLayers = repairLook_.layersFirst ? makeLayers() && addRoom() : addRoom() && makeLayers();
    if (!roomAndLayers || !addBursts() || !buildFigure() || !buildScene() || !addArrows()) return false;
    this->listen(repairLook_.cancelIsLift);
    // buildScene may return true although one of its add() calls failed; built_ carries that
    // failure to here.
    return built_;
}

template <class Base>
bool RepairFrame<Base>::addSettings() {
    settings_ = SettingButton::create();
    if (!settings_) return false;
    this->addChild(settings_, repairLook_.settingsZ);
    settings_->setPosition(SceneKit::window(50, 0));
    if (repairLook_.settingsGlobal) *repairLook_.settingsGlobal = settings_;
    return true;
}

template <class Base>
void RepairFrame<Base>::playVoices() {
    // Counts delayed lines only, to give each timer its own key. Delays 0, 2 and 5 play the first
    // line at once and schedule the others as vocal1 and vocal2.
    int n = 0;
    for (const RepairVoice& v : repairLook_.voices) {
        const std::string file = v.file;
        if (v.delay <= 0) QIRSound::playEffect(file);
        else this->scheduleOnce([file](float) { QIRSound::playEffect(file); }, v.delay, engine::format("vocal%d", ++n));
    }
}

template <class Base>
bool RepairFrame<Base>::makeLayers() {
    const engine::Size win = engine::Director::instance().getWinSize();
    for (const RepairLayer& layer : repairLook_.layers) {
        engine::Layer* l = engine::Layer::create();
        if (!l) return false;
        if (layer.halfWindow) l->setContentSize(engine::Size(win.width / 2, win.height / 2));
        if (layer.scale != 1) l->setScale(layer.scale);
        this->addChild(l, layer.z);
        // The position in layers_ is the index that layer() and the table's layer fields use, so
        // reordering the table moves pictures to other containers.
        layers_.push_back(l);
    }
    return true;
}

template <class Base>
bool RepairFrame<Base>::addRoom() {
    bool ok = true;
    // After the first failure the && skips the remaining add() calls.
    for (const RoomPicture& p : repairLook_.room) ok = ok && add(p.layer, p.file, p.x, p.y);
    return ok;
}

template <class Base>
bool RepairFrame<Base>::addBursts() {
    if (repairLook_.step.made) {
        engine::Node* parent = layer(repairLook_.step.layer);
        // The empty position is a placeholder, since fireStep places the burst before each
        // restart.
        stepBurst_ = parent ? SceneKit::stoppedBurst(parent, repairLook_.step.file, Vec2(), repairLook_.step.z) : nullptr;
        if (!stepBurst_) return false;
    }
    return !repairLook_.confetti.used || confetti_.build(this, repairLook_.confetti.z);
}

template <class Base>
bool RepairFrame<Base>::addArrows() {
    // A table without two pictures is valid: both arrows stay null, and the functions that show or
    // aim them test for that.
    if (repairLook_.arrowFiles.size() < 2) return true;
    arrow1_ = add(repairLook_.arrowLayer, repairLook_.arrowFiles[0], repairLook_.arrow1.at.x, repairLook_.arrow1.at.y);
    arrow2_ = add(repairLook_.arrowLayer, repairLook_.arrowFiles[1], repairLook_.arrow2.at.x, repairLook_.arrow2.at.y);
    if (!arrow1_ || !arrow2_) return false;
    arrow1_->applyFlipX(repairLook_.arrow1.mirrored);
    arrow2_->applyFlipX(repairLook_.arrow2.mirrored);
    SceneKit::bob(arrow1_, repairLook_.arrow1.first, repairLook_.arrow1.second);
    SceneKit::bob(arrow2_, repairLook_.arrow2.first, repairLook_.arrow2.second);
    arrow2_->setVisible(false);
    return true;
}

template <class Base>
QIRImage* RepairFrame<Base>::add(int index, const char* file, float x, float y, float k) {
    engine::Node* parent = layer(index);
    QIRImage* s = parent && file ? SceneKit::stretched(parent, file, x, y, k) : nullptr;
    // Reached for an index out of range, a null file or a sprite that could not be made. built_ is
    // read only at the end of init, so after that a failure shows only in the null result.
    if (!s) built_ = false;
    return s;
}

template <class Base>
QIRImage* RepairFrame<Base>::addTarget(int index, const DesignPoint& at) {
    QIRImage* t = add(index, kTarget, at.x, at.y);
    // Hiding does not disable the target, because reaches() compares boxes and does not look at
    // visibility.
    if (t) t->setVisible(false);
    return t;
}

template <class Base>
engine::Node* RepairFrame<Base>::layer(int index) {
    if (index < 0) return this;
    return index < static_cast<int>(layers_.size()) ? layers_[index] : nullptr;
}

// ---- touches ----

template <class Base>
bool RepairFrame<Base>::touching(const engine::Node* tool, bool mustBeStill) const {
    if (!tool || !tool->getBoundingBox().containsPoint(touchPoint_)) return false;
    // With mustBeStill a tool gliding home after letGo cannot be caught until its 0.5 s move has
    // ended.
    return !mustBeStill || tool->getNumberOfRunningActions() == 0;
}

template <class Base>
void RepairFrame<Base>::carry(engine::Node* tool) const {
    if (tool) tool->setPosition(touchPoint_);
}

template <class Base>
bool RepairFrame<Base>::reaches(const engine::Node* tool, const engine::Node* target) const {
    return tool && target && tool->getBoundingBox().intersectsRect(target->getBoundingBox());
}

template <class Base>
void RepairFrame<Base>::take(int code) {
    if (repairLook_.click) QIRSound::playEffect(repairLook_.click);
    heldItem_ = code;
    showDropArrow();
}

template <class Base>
void RepairFrame<Base>::grab(engine::Node* tool, int code) {
    if (tool) tool->stopAllActions();
    take(code);
}

template <class Base>
void RepairFrame<Base>::letGo(engine::Node* tool, const Vec2& home) {
    showPickArrow();
    heldItem_ = 0;
    // home goes to the move unscaled, so the caller passes a converted point, not design units.
    if (tool) tool->runAction(QIRSequence::applySequence(QIRMoveTo::applyMove(kGlideHome, home.x, home.y), nullptr));
}

template <class Base>
void RepairFrame<Base>::showPickArrow() {
    if (arrow1_) arrow1_->setVisible(true);
    if (arrow2_) arrow2_->setVisible(false);
}

template <class Base>
void RepairFrame<Base>::showDropArrow() {
    if (arrow1_) arrow1_->setVisible(false);
    if (arrow2_) arrow2_->setVisible(true);
}

template <class Base>
void RepairFrame<Base>::aimPickArrow(const DesignPoint& at, bool jump) {
    if (!arrow1_) return;
    arrow1_->setVisible(true);
    // The old bob repeats without end and must stop first, or it would pull the arrow against the
    // new one.
    arrow1_->stopAllActions();
    if (jump) arrow1_->setPosition(SceneKit::window(at));
    SceneKit::bob(arrow1_, {at.x, at.y - 10}, {at.x, at.y + 10});
}

template <class Base>
void RepairFrame<Base>::sparkle(const engine::Node* target, bool withSound) {
    if (withSound && repairLook_.step.sound) QIRSound::playEffect(repairLook_.step.sound);
    // The sound was dealt with above, so fireStep is told to stay silent; otherwise it would play
    // twice.
    if (target) fireStep(target->getPosition(), false);
}

template <class Base>
void RepairFrame<Base>::fireStep(const Vec2& at, bool withSound) {
    if (withSound && repairLook_.step.sound) QIRSound::playEffect(repairLook_.step.sound);
    // A burst made in init is moved and restarted, so there is one at a time. Otherwise each step
    // makes a new one on the scene layer, and particle_ keeps the latest that succeeded.
    if (stepBurst_) {
        stepBurst_->setPosition(at);
        stepBurst_->resetSystem();
    } else if (repairLook_.step.file) {
        if (auto* p = SceneKit::burst(this, repairLook_.step.file, at, repairLook_.step.z)) particle_ = p;
    }
}

template <class Base>
void RepairFrame<Base>::endTouch() {
    if (!repairLook_.logsPlacement) return ToyScene<Base>::endTouch();
    this->touchEnded();
    SceneKit::logPlacement(touchPoint_);
}

// ---- the finish ----

template <class Base>
void RepairFrame<Base>::finish() {
    BACK_CUT = 100;
}

template <class Base>
void RepairFrame<Base>::Start_Particle() {
    if (finishPasses()) fireSides();
}

template <class Base>
void RepairFrame<Base>::Stop_Particle() {
    fireTop();
    finish();
}

template <class Base>
void RepairFrame<Base>::fireSides() {
    if (repairLook_.confetti.sound) QIRSound::playEffect(repairLook_.confetti.sound);
    finishStarting();
    confetti_.fire(repairLook_.confetti.sides);
    // The call is virtual, so a scene's own Stop_Particle runs here. An override has to reach
    // finish() or set BACK_CUT itself, or the scene does not end.
    this->scheduleOnce([this](float) { Stop_Particle(); }, kTopConfettiAfter, "Stop_Particle");
}

template <class Base>
void RepairFrame<Base>::fireTop() const {
    confetti_.fire(repairLook_.confetti.top);
}

template <class Base>
void RepairFrame<Base>::update(float) {
    if (BACK_CUT != 100) return;
    // Cleared before the completing_ test, so a flag raised again during the celebration is used
    // up too.
    BACK_CUT = 0;
    // The scene completes once however often BACK_CUT is set.
    if (completing_) return;
    completing_ = true;
    celebrate();
}

template <class Base>
void RepairFrame<Base>::celebrate() {
    celebrating();
    const FinishLook& f = repairLook_.finish;
    // Must come before the praise and the finish sound, which it would otherwise cut off.
    if (f.stopsEffects) QIRSound::stopAllEffects();
    this->scheduleOnce([this](float) { EndScene(); }, f.endDelay, "EndScene");
    if (f.praiseFirst) praise();
    if (f.sound) QIRSound::playEffect(f.sound);
    if (f.burst) {
        if (auto* p = SceneKit::burst(this, f.burst, SceneKit::window(f.burstAt), f.burstZ, f.burstSeconds)) particle_ = p;
    }
    if (!f.praiseFirst) praise();
}

template <class Base>
void RepairFrame<Base>::praise() {
    const FinishLook& f = repairLook_.finish;
    if (f.praise) QIRSound::playEffect(f.praise);
    if (!f.praiseDraws.empty()) {
        // A draw of 7 with three lines picks index 1. The empty() test above keeps the remainder
        // from dividing by zero, and a null entry means silence.
        const char* line = f.praiseDraws[arc4random() % f.praiseDraws.size()];
        if (line) QIRSound::playEffect(line);
    }
}

template <class Base>
void RepairFrame<Base>::EndScene() {
    // EndScene is public as well as called by the timer; a second pop would also remove the scene
    // underneath.
    if (ended_) return;
    ended_ = true;
    if (repairLook_.finish.stopsEffectsAtEnd) QIRSound::stopAllEffects();
    engine::Director::instance().popScene();
    COUSTOM_FLAG = 100;
}

// The method bodies are in this .cpp, so a scene on another base links only once that base is
// instantiated here.
template class RepairFrame<engine::Layer>;
template class RepairFrame<XTLayer>;
