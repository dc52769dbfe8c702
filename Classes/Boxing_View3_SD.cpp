/*
 * Builds a scene from one table of pictures and plays a single timed sequence in it. init places a
 * picture per row and stores it in the field the row names; the first touch on the box front calls
 * springOut. That starts two action sequences of equal timing, for the spring and the glove, and a
 * timer. The glove's sequence calls Glass_Break_Effect between the punch and the bobbing, and the
 * timer calls EndScene. tap_enabled lets the sequence start once, and ended guards the pop.
 */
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

// Only y is scaled; the offset is added in window units as it is. With a factor of 2 and I5_Height
// 40, y 100 gives 160 for kDown, 200 for kNone and 240 for kUp.
float windowY(float y, int offset) { return y * yFactor() + static_cast<float>(offset * I5_Height); }

// One step of the spring's bobbing after the punch: its height (times the y factor) and where
// the glove goes over the same time (with the downward offset).
struct Bob {
    float seconds = 0;
    float springHeight = 0;
    float gloveX = 0, gloveY = 0;
};
// The times add up to 3.3 s, so with the 0.1 s punch the motion is over 3.4 s after the tap, ahead
// of the scene's end at 5 s. Longer steps must still fit in that time.
constexpr Bob kBobs[] = {
    {.seconds = 0.3f, .springHeight = 0.3f, .gloveX = 511, .gloveY = 536},
    {.seconds = 0.5f, .springHeight = 0.9f, .gloveX = 528, .gloveY = 685},
    {.seconds = 0.4f, .springHeight = 0.7f, .gloveX = 526, .gloveY = 641},
    {.seconds = 0.7f, .springHeight = 0.8f, .gloveX = 531, .gloveY = 669},
    {.seconds = 0.7f, .springHeight = 0.7f, .gloveX = 528, .gloveY = 643},
    {.seconds = 0.7f, .springHeight = 0.8f, .gloveX = 542, .gloveY = 678},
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

// A row names its field by member pointer, so one loop in init can fill all the named sprites. A
// new picture needs a field, a Row value and a table entry together.
struct Boxing_View3_SD::Picture {
    QIRImage* Boxing_View3_SD::*field = nullptr;
    const char* file = nullptr;
    float x = 0, y = 0;
    int offset = kNone;  // kDown, kNone or kUp
    float scale = 1;     // times the stretch; 0: no size at all until the spring shoots up
    float anchorX = 0.5f, anchorY = 0.5f;
    bool hidden = false;
};

const Boxing_View3_SD::Picture& Boxing_View3_SD::picture(Row row) {
    using B = Boxing_View3_SD;
    // The entries stand in the order of Row, which is the index: an entry out of place would make
    // sprite and addBoxPicture answer with the wrong picture. There is no range check here, and
    // kRows itself is already past the end.
    static const Picture kPictures[kRows] = {
        {.field = &B::bg_image, .file = "MainBg_SD.png", .x = 384, .y = 512},
        {.field = &B::cupboard_image, .file = "Cupboard_SD.png", .x = 74, .y = 636, .offset = kUp},
        {.field = &B::shelf_image, .file = "Shelf_SD.png", .x = 636, .y = 908, .offset = kUp},
        {.field = &B::panel_image, .file = "Pannel_SD.png", .x = 384, .y = 145, .offset = kDown},
        {.field = &B::box_back, .file = "Blue2_Box_Back_SD.png", .x = 288, .y = 274, .offset = kDown},
        {.field = &B::boxing_spring, .file = "Boxing_Spring_SD.png", .x = 281, .y = 309, .offset = kDown, .scale = 0,
         .anchorX = 0.3f, .anchorY = 0},
        {.field = &B::boxing_glove, .file = "Boxing_Hand_SD.png", .x = 273, .y = 240, .offset = kDown, .scale = 0.1f},
        {.field = &B::box_front, .file = "Blue2_Box_SD.png", .x = 288, .y = 274, .offset = kDown},
        {.field = &B::glass_pane, .file = "Glasss_Full_SD.png", .x = 384, .y = 512},
        {.field = &B::glass_crack, .file = "Broken_Glass_SD.png", .x = 451, .y = 694, .offset = kDown, .hidden = true},
        {.field = &B::glass_shard1, .file = "Broken_Glass1_SD.png", .x = 570, .y = 788, .offset = kDown,
         .hidden = true},
        {.field = &B::glass_shard2, .file = "Broken_Glass2_SD.png", .x = 618, .y = 769, .offset = kDown,
         .hidden = true},
        {.field = &B::glass_shard3, .file = "Broken_Glass3_SD.png", .x = 636, .y = 798, .offset = kDown,
         .hidden = true},
        {.field = &B::indicator, .file = "Indicator_SD.png", .x = 550, .y = 269, .offset = kDown},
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
    // The spring's anchor of (0.3, 0) fixes its foot, so scaling its height makes it grow upward
    // from the box instead of both ways from its middle.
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
        // One missing picture fails the whole init. springOut and Glass_Break_Effect rely on that
        // and use the sprites without null checks.
        if (!s) return false;
        this->*picture(static_cast<Row>(row)).field = s;
    }
    // The two moves cancel out, 30 units right and 30 back, so the endless repeat does not drift
    // from the start position.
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
    // Cleared before anything runs, so a second tap cannot lay another pair of sequences over the
    // first.
    tap_enabled = false;
    indicator->setVisible(false);
    QIRSound::playEffect(kClick);
    QIRSound::playEffect(kSpringSound);
    const float fx = xFactor(), fy = yFactor();
    auto gloveTo = [](float seconds, float x, float y) {
        return QIRMoveTo::applyMove(seconds, x * xFactor(), windowY(y, kDown));
    };
    // The spring starts at scale 0 both ways. The punch brings it to full size, and the bobs then
    // change only its height, to 0.3 of full in the first. Spring and glove take the same
    // durations from kBobs and so stay together.
    std::vector<engine::FiniteAction*> spring{QIRScaleTo::applyScale(kPunchSeconds, fx, fy)};
    // The callback sits between punch and bobs and takes no time itself, so the glass breaks 0.1 s
    // in and the glove's later steps keep pace with the spring's.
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
    // Move and growth share the same 0.7 s. The first shard, for instance, goes from x 570 to -100
    // and from y 788 to 100 in design units while it grows to 1.3 times the mean factor.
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
    // Set before the pop, so the scene beneath finds the value as soon as it runs again.
    COUSTOM_FLAG = 1001;
    engine::Director::instance().popScene();
}

void Boxing_View3_SD::xtDoubleTapGesture(Vec2) { engine::log("Double Tap"); }

void Boxing_View3_SD::onKeyReleased(int, engine::Event*) {
    // One chooser however many handlers answer the key, with the stack beneath it cleared.
    Navigation::leaveForChooser();
}
