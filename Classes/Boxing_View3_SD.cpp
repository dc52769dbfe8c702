#include "Boxing_View3_SD.h"

#include "GameAssets.h"
#include "GameGlobals.h"
#include "Navigation.h"
#include "QIRImage.h"
#include "SceneKit.h"
#include "SettingButton.h"
#include "demoClass.h"
#include "engine/director.h"
#include "engine/log.h"

using engine::Vec2;

namespace {

// How a y value takes the layout offset I5_Height (subtracted, added, or not at all), after its
// conversion to window units.
constexpr int kDown = -1, kNone = 0, kUp = 1;

float windowY(float y, int offset) { return y * yFactor() + static_cast<float>(offset * I5_Height); }

// One step of the spring's bobbing after the punch: its height (times the y factor) and where
// the glove goes over the same time (with the downward offset).
struct Bob {
    float seconds;
    float springHeight;
    float gloveX, gloveY;
};
constexpr Bob kBobs[] = {
    {0.3f, 0.3f, 511, 536}, {0.5f, 0.9f, 528, 685}, {0.4f, 0.7f, 526, 641},
    {0.7f, 0.8f, 531, 669}, {0.7f, 0.7f, 528, 643}, {0.7f, 0.8f, 542, 678},
};
// The punch: the spring to full size and the glove out to the pane and to full size.
constexpr float kPunchSeconds = 0.1f;
constexpr float kPunchX = 531, kPunchY = 711;

struct Flight {
    Boxing_View3_SD::Row shard;
    float x, y;  // with the downward offset
};
constexpr Flight kFlights[] = {
    {Boxing_View3_SD::kShard1, -100, 100}, {Boxing_View3_SD::kShard2, 467, -100}, {Boxing_View3_SD::kShard3, 767, -100}};
constexpr float kFlightSeconds = 0.7f;
constexpr float kShardGrowth = 1.3f;  // times the mean factor

constexpr float kWiggle = 30;  // design units, right and back
constexpr float kWiggleSeconds = 0.3f;
constexpr float kEndSeconds = 5.0f;
constexpr int kSettingsZ = 500;

const char* const kVoice = "Tap on the box.m4a";
const char* const kClick = GameAssets::kClick;
const char* const kSpringSound = "Boxing_Spring.m4a";
const char* const kBreakSound = "Glass_Break.m4a";
const char* const kEndScene = "EndScene";

}  // namespace

struct Boxing_View3_SD::Picture {
    QIRImage* Boxing_View3_SD::*field;
    const char* file;
    float x, y;
    int offset;  // kDown, kNone or kUp
    float scale;  // times the stretch; 0: no size at all until the spring shoots up
    float anchorX, anchorY;
    bool hidden;
};

const Boxing_View3_SD::Picture& Boxing_View3_SD::picture(Row row) {
    using B = Boxing_View3_SD;
    static const Picture kPictures[kRows] = {
        {&B::bg_image, "MainBg_SD.png", 384, 512, kNone, 1, 0.5f, 0.5f, false},
        {&B::cupboard_image, "Cupboard_SD.png", 74, 636, kUp, 1, 0.5f, 0.5f, false},
        {&B::shelf_image, "Shelf_SD.png", 636, 908, kUp, 1, 0.5f, 0.5f, false},
        {&B::panel_image, "Pannel_SD.png", 384, 145, kDown, 1, 0.5f, 0.5f, false},
        {&B::box_back, "Blue2_Box_Back_SD.png", 288, 274, kDown, 1, 0.5f, 0.5f, false},
        {&B::boxing_spring, "Boxing_Spring_SD.png", 281, 309, kDown, 0, 0.3f, 0, false},
        {&B::boxing_glove, "Boxing_Hand_SD.png", 273, 240, kDown, 0.1f, 0.5f, 0.5f, false},
        {&B::box_front, "Blue2_Box_SD.png", 288, 274, kDown, 1, 0.5f, 0.5f, false},
        {&B::glass_pane, "Glasss_Full_SD.png", 384, 512, kNone, 1, 0.5f, 0.5f, false},
        {&B::glass_crack, "Broken_Glass_SD.png", 451, 694, kDown, 1, 0.5f, 0.5f, true},
        {&B::glass_shard1, "Broken_Glass1_SD.png", 570, 788, kDown, 1, 0.5f, 0.5f, true},
        {&B::glass_shard2, "Broken_Glass2_SD.png", 618, 769, kDown, 1, 0.5f, 0.5f, true},
        {&B::glass_shard3, "Broken_Glass3_SD.png", 636, 798, kDown, 1, 0.5f, 0.5f, true},
        {&B::indicator, "Indicator_SD.png", 550, 269, kDown, 1, 0.5f, 0.5f, false},
    };
    return kPictures[row];
}

Boxing_View3_SD* Boxing_View3_SD::create() { return engine::makeAutoreleased<Boxing_View3_SD>(); }

engine::Scene* Boxing_View3_SD::scene() { return SceneKit::sceneWith(create()); }

QIRImage* Boxing_View3_SD::addBoxPicture(engine::Node* parent, Row row) {
    const Picture& p = picture(row);
    QIRImage* s = QIRImage::imageAdd(parent, p.file, p.x * xFactor(), windowY(p.y, p.offset));
    if (!s) return nullptr;
    s->applyScaleX(xFactor() * p.scale);
    s->applyScaleY(yFactor() * p.scale);
    s->applyAnchorPoint(p.anchorX, p.anchorY);
    s->applyHidden(p.hidden);
    return s;
}

QIRImage* Boxing_View3_SD::sprite(Row row) const { return row >= 0 && row < kRows ? this->*picture(row).field : nullptr; }

bool Boxing_View3_SD::init() {
    if (!XTLayer::init()) return false;
    demoClass::QIRPromotion_ShowHomeScreenPopup(false);
    if (SettingButton* settings = SettingButton::create()) addChild(settings, kSettingsZ);
    tap_enabled = true;
    setTouchEnabled(true);  // the gesture recogniser, for the double tap
    for (int row = 0; row < kRows; ++row) {
        QIRImage* s = addBoxPicture(this, static_cast<Row>(row));
        if (!s) return false;
        this->*picture(static_cast<Row>(row)).field = s;
    }
    indicator->runAction(QIRRepeatForever::applyRepeatForever(QIRSequence::applyWithTwoActions(
        QIRMoveBy::applyMove(kWiggleSeconds, kWiggle * xFactor(), 0),
        QIRMoveBy::applyMove(kWiggleSeconds, -kWiggle * xFactor(), 0))));
    QIRSound::playEffect(kVoice);
    SceneKit::listenForTouches(this, false, true, &Boxing_View3_SD::xtTouchesBegan, &Boxing_View3_SD::xtTouchesMoved,
                               &Boxing_View3_SD::xtTouchesEnded);
    key_listener = SceneKit::listenForKeys(this);
    return true;
}

bool Boxing_View3_SD::xtTouchesBegan(engine::Touch* touch, engine::Event*) {
    touch_point = SceneKit::touchIn(this, touch);
    if (tap_enabled && box_front && box_front->getBoundingBox().containsPoint(touch_point)) springOut();
    return true;
}

void Boxing_View3_SD::xtTouchesMoved(engine::Touch* touch, engine::Event*) { touch_point = SceneKit::touchIn(this, touch); }

void Boxing_View3_SD::xtTouchesEnded(engine::Touch* touch, engine::Event*) { touch_point = SceneKit::touchIn(this, touch); }

void Boxing_View3_SD::springOut() {
    tap_enabled = false;
    indicator->setVisible(false);
    QIRSound::playEffect(kClick);
    QIRSound::playEffect(kSpringSound);
    const float fx = xFactor(), fy = yFactor();
    auto gloveTo = [](float seconds, float x, float y) {
        return QIRMoveTo::applyMove(seconds, x * xFactor(), windowY(y, kDown));
    };
    std::vector<engine::FiniteAction*> spring{QIRScaleTo::applyScale(kPunchSeconds, fx, fy)};
    std::vector<engine::FiniteAction*> glove{
        QIRSpawn::applyWithTwoActions(gloveTo(kPunchSeconds, kPunchX, kPunchY), QIRScaleTo::applyScale(kPunchSeconds, fx, fy)),
        QIRCallFunc::create(this, &Boxing_View3_SD::Glass_Break_Effect)};
    for (const Bob& b : kBobs) {
        spring.push_back(QIRScaleTo::applyScale(b.seconds, fx, b.springHeight * fy));
        glove.push_back(gloveTo(b.seconds, b.gloveX, b.gloveY));
    }
    boxing_spring->runAction(engine::Sequence::create(spring));
    boxing_glove->runAction(engine::Sequence::create(glove));
    scheduleOnce([this](float) { EndScene(); }, kEndSeconds, kEndScene);
}

void Boxing_View3_SD::Glass_Break_Effect() {
    glass_crack->setVisible(true);
    QIRSound::playEffect(kBreakSound);
    for (const Flight& f : kFlights) {
        QIRImage* shard = sprite(f.shard);
        shard->setVisible(true);
        shard->runAction(QIRSpawn::applyWithTwoActions(
            QIRMoveTo::applyMove(kFlightSeconds, f.x * xFactor(), windowY(f.y, kDown)),
            QIRScaleTo::applyScale(kFlightSeconds, kShardGrowth * meanFactor())));
    }
}

void Boxing_View3_SD::EndScene() {
    // The scene ends once.
    if (ended) return;
    ended = true;
    COUSTOM_FLAG = 1001;
    engine::Director::instance().popScene();
}

void Boxing_View3_SD::xtDoubleTapGesture(Vec2) { engine::log("Double Tap"); }

void Boxing_View3_SD::onKeyReleased(int, engine::Event*) {
    // One chooser however many handlers answer the key, with the stack beneath it cleared.
    Navigation::leaveForChooser();
}
