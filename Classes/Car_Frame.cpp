#include "Car_Frame.h"

#include "GameGlobals.h"
#include "LevelScreen.h"
#include "QIRImage.h"
#include "SceneListeners.h"
#include "SettingButton.h"
#include "demoClass.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/particle.h"

using engine::ParticleSystem;
using engine::Vec2;

namespace {
const char* const kStepParticle = "One_Part_Complete.plist";
const char* const kFinishSound = "Partical_3.m4a";
const char* const kTouchEndLog = "->applyPosition(POSX*%3.0f, POSY*%3.0f);";
const char* const kStartParticleKey = "Start_Particle";
const char* const kStopParticleKey = "Stop_Particle";
const char* const kEndSceneKey = "endScene";

constexpr int kSettingsZ = 500;
constexpr int kConfettiZ = 200;
constexpr int kZoomLayerZ = 50;
constexpr float kVoiceGap = 2.5f;
constexpr float kMiddleDelay = 0.8f;
constexpr float kEndDelay = 3.0f;

enum Colour { kWhite, kPurple, kBlue };

// One confetti system of a trio.
struct Confetti {
    const char* file;
    int colour;
};
// Creation order: right, middle, left, each purple, blue, white.
const Confetti kRightConfetti[] = {{"right_purple.plist", kPurple}, {"right_blue.plist", kBlue}, {"right_white.plist", kWhite}};
const Confetti kMiddleConfetti[] = {
    {"middle_purple.plist", kPurple}, {"middle_blue.plist", kBlue}, {"middle_white.plist", kWhite}};
const Confetti kLeftConfetti[] = {{"left_purple.plist", kPurple}, {"left_blue.plist", kBlue}, {"left_white.plist", kWhite}};
const Vec2 kRightAt(770, -2), kMiddleAt(400, 1015), kLeftAt(-15, -2);

// Firing order of the finish's first half, then of its second.
const int kRightFiring[] = {kPurple, kWhite, kBlue};
const int kLeftFiring[] = {kBlue, kPurple, kWhite};
const int kMiddleFiring[] = {kBlue, kPurple, kWhite};

ParticleSystem* stoppedSystem(const char* file) {
    ParticleSystem* p = ParticleSystem::create(file);
    if (!p) return nullptr;
    p->stopSystem();
    p->setScaleX(xFactor());
    p->setScaleY(yFactor());
    return p;
}

void fire(ParticleSystem* p) {
    if (p) p->resetSystem();
}
}  // namespace

// ---------------------------------------------------------------- set-up

bool Car_Frame::init() {
    if (!engine::Layer::init()) return false;
    // A flag left by a scene that was left in the frame of its completion must not end this one.
    BACK_CUT = 0;
    demoClass::QIRPromotion_ShowHomeScreenPopup(false);
    if (SettingButton* settings = SettingButton::create()) {
        addChild(settings, kSettingsZ);
        settings->setPosition(window(50, 0));
    }
    windowSize_ = engine::Director::instance().getWinSize();
    if (look_.damageBeforeWall) recordDamage();
    wall_ = stretched(this, "Wall.png", 384, 512);
    I5_Height = 0;
    if (!look_.damageBeforeWall) recordDamage();
    if (!addRoom() || !addPlayLayers() || !addParticles()) return false;
    if (!buildBoard()) built_ = false;
    if (!look_.intro.empty()) scheduleVoice(0, look_.introDelay);
    scheduleUpdate();
    keyListener_ = listenForKeys(this);
    // Every touch reaches the scene for its whole life; a cancelled one ends as a lift does.
    listenForTouches(this, /*swallow=*/false, /*cancelIsLift=*/true);
    return built_;
}

bool Car_Frame::addRoom() {
    cupboard_ = stretched(this, "Cupboard.png", 78, 639 + static_cast<float>(I5_Height));
    panel_ = stretched(this, "Pannel.png", 384, 145);
    shelf_ = stretched(this, "Shelf_Heer.png", 635, 909 + static_cast<float>(I5_Height));
    return wall_ && cupboard_ && panel_ && shelf_;
}

bool Car_Frame::addPlayLayers() {
    auto layer = [this](int z) {
        QIRLayer* l = QIRLayer::layerAdd(this);
        if (!l) return l;
        l->applyContentSize(windowSize_.width / 2, windowSize_.height / 2);
        if (z != 0) l->setLocalZOrder(z);
        return l;
    };
    carLayer_ = layer(0);
    if (!carLayer_) return false;
    if (look_.tyreLayer && !(tyreLayer_ = layer(look_.tyreLayerZ))) return false;
    if (look_.zoomLayer) {
        if (!(zoomLayer_ = layer(kZoomLayerZ))) return false;
        zoomLayer_->applyScaleX(0);
        zoomLayer_->applyScaleY(0);
    }
    return true;
}

bool Car_Frame::addParticles() {
    stepParticle_ = stoppedSystem(kStepParticle);
    if (!stepParticle_) return false;
    engine::Node* parent = look_.particleInCarLayer ? static_cast<engine::Node*>(carLayer_) : this;
    parent->addChild(stepParticle_, look_.particleZ);
    auto trio = [this](const Confetti (&files)[3], const Vec2& at, std::array<ParticleSystem*, 3>& out) {
        for (const Confetti& c : files) {
            ParticleSystem* p = stoppedSystem(c.file);
            if (!p) return false;
            p->setPosition(window(at.x, at.y));
            addChild(p, kConfettiZ);
            out[static_cast<size_t>(c.colour)] = p;
        }
        return true;
    };
    return trio(kRightConfetti, kRightAt, right_) && trio(kMiddleConfetti, kMiddleAt, middle_) &&
           trio(kLeftConfetti, kLeftAt, left_);
}

void Car_Frame::scheduleVoice(size_t index, float delay) {
    const CarFrameLook::Voice& voice = look_.intro[index];
    scheduleOnce(
        [this, index](float) {
            QIRSound::playEffect(look_.intro[index].file);
            if (index + 1 < look_.intro.size()) scheduleVoice(index + 1, kVoiceGap);
        },
        delay, voice.method);
}

// ---------------------------------------------------------------- helpers

Vec2 Car_Frame::window(float x, float y, bool lessOffset) {
    return Vec2(x * xFactor(), y * yFactor() - (lessOffset ? static_cast<float>(I5_Height) : 0.0f));
}

QIRImage* Car_Frame::stretched(engine::Node* parent, const char* file, float x, float y, bool lessOffset) {
    const Vec2 at = window(x, y, lessOffset);
    QIRImage* s = parent ? QIRImage::imageAdd(parent, file, at.x, at.y) : nullptr;
    if (!s) {
        built_ = false;
        return nullptr;
    }
    s->applyScaleX(xFactor());
    s->applyScaleY(yFactor());
    return s;
}

QIRImage* Car_Frame::meanScaled(engine::Node* parent, const char* file, float x, float y, bool lessOffset) {
    const Vec2 at = window(x, y, lessOffset);
    QIRImage* s = parent ? QIRImage::imageAdd(parent, file, at.x, at.y) : nullptr;
    if (!s) {
        built_ = false;
        return nullptr;
    }
    s->applyScale(meanFactor());
    return s;
}

void Car_Frame::fireStepParticle(const Vec2& at) {
    if (!stepParticle_) return;
    stepParticle_->setPosition(at);
    stepParticle_->resetSystem();
}

void Car_Frame::scheduleFinish(float delay) {
    scheduleOnce([this](float) { Start_Particle(); }, delay, kStartParticleKey);
}

Vec2 Car_Frame::touchIn(const engine::Node* layer) const { return layer ? layer->convertToNodeSpace(world_) : world_; }

// ---------------------------------------------------------------- touches

void Car_Frame::takeTouch(engine::Touch* touch) {
    world_ = engine::Director::instance().convertToGL(touch->getLocationInView());
    scenePoint_ = convertToNodeSpace(world_);
}

bool Car_Frame::ccTouchesBegan(engine::Touch* touch, engine::Event*) {
    takeTouch(touch);
    touchBegan();
    return true;
}

void Car_Frame::ccTouchesMoved(engine::Touch* touch, engine::Event*) {
    takeTouch(touch);
    touchMoved();
}

void Car_Frame::ccTouchesEnded(engine::Touch* touch, engine::Event*) {
    takeTouch(touch);
    touchEnded();
    engine::log(kTouchEndLog, scenePoint_.x, scenePoint_.y);
}

// ---------------------------------------------------------------- the finish

void Car_Frame::Start_Particle() {
    // The finish runs once, whatever calls it later.
    if (!finishing_ && finishReady()) {
        finishing_ = true;
        QIRSound::playEffect(kFinishSound);
        finishStarted();
        for (int colour : kRightFiring) fire(right_[static_cast<size_t>(colour)]);
        for (int colour : kLeftFiring) fire(left_[static_cast<size_t>(colour)]);
        scheduleOnce([this](float) { Stop_Particle(); }, kMiddleDelay, kStopParticleKey);
    }
    if (look_.finishCancelsItself) unschedule(kStartParticleKey);
}

void Car_Frame::Stop_Particle() {
    for (int colour : kMiddleFiring) fire(middle_[static_cast<size_t>(colour)]);
    BACK_CUT = 100;
}

void Car_Frame::update(float) {
    if (BACK_CUT != 100) return;
    BACK_CUT = 0;
    QIRSound::stopAllEffects();
    if (look_.praise) QIRSound::playEffect(look_.praise);
    scheduleOnce([this](float) { endScene(); }, kEndDelay, kEndSceneKey);
}

void Car_Frame::endScene() {
    if (ended_) return;
    ended_ = true;
    engine::Director::instance().popScene();
    COUSTOM_FLAG = 100;
}

void Car_Frame::onKeyReleased(int, engine::Event*) {
    // One chooser however many handlers answer the key, with the stack beneath it cleared.
    LevelScreen::returnToChooser();
}
