/*
 * Draws a broken teddy from a table of looks. init() makes the empty parts layer; afterwards
 * RandomLoad() or one of the named fault methods picks a look, and build() fills the layer and
 * parts_ from the body table. The first build that yields parts is final, since later ones are
 * refused. Touches are only remembered as a point and do not change the figure.
 */
#include "Taddy_Character.h"

#include "GameGlobals.h"
#include "QIRImage.h"
#include "demoClass.h"
#include "engine/director.h"
#include "engine/log.h"

using B = Taddy_Body;

// Entry n - 1 serves fault n, so the order of the looks matters. An extra's beforeRow sets its
// depth: in fault 4 the tuft goes before row 0, behind the whole bear, while the cotton face goes
// before row 6, just after the hidden face in row 5 and under the parts that follow.
const TaddyCharacterTable& Taddy_Character::bearTable() {
    const int afterAll = B::kBearParts;
    static const TaddyCharacterTable table{
        .body = &Taddy_Body::bear(),
        .looks =
            {
                {.fault = 1, .extras = {{.file = "Taddy_Cut.png", .x = 237, .y = 708, .beforeRow = afterAll}}},
                {.fault = 2, .hidden = {B::RightEar}},
                {.fault = 3,
                 .hidden = {B::RightEyeWhite, B::RightEyeball},
                 .extras = {{.file = "Taddy_1_Cross.png", .x = 502, .y = 621, .beforeRow = afterAll}}},
                {.fault = 4,
                 .hidden = {B::Face, B::RightEar},
                 .extras =
                     {{.file = "Cotton_2.png", .x = 541, .y = 734, .beforeRow = 0},
                      {.file = "Taddy_Cotton_Face.png", .x = 363, .y = 623, .scale = 1.01f, .beforeRow = B::Face + 1}}},
                {.fault = 5, .hidden = {B::RightHand}},
                {.fault = 6, .hidden = {B::RightLeg}},
                {.fault = 7,
                 .extras = {{.file = "Stiker_Cotton_1.png", .x = 291, .y = 761, .scale = 0.8f, .beforeRow = afterAll},
                            {.file = "Stiker_Cotton_1.png", .x = 367, .y = 313, .scale = 0.6f, .beforeRow = afterAll}}},
            },
        .cleaning = {.fault = 0,
                     .extras = {{.file = "Dirty_Teddy_Bear_1.png", .x = 360, .y = 528, .beforeRow = afterAll}}},
    };
    return table;
}

Taddy_Character* Taddy_Character::create() { return engine::makeAutoreleased<Taddy_Character>(); }

engine::Scene* Taddy_Character::scene() { return SceneKit::sceneOf<Taddy_Character>(); }

bool Taddy_Character::init() {
    if (!engine::Layer::init()) return false;
    demoClass::QIRPromotion_ShowHomeScreenPopup(false);
    // build() refuses to run without this layer, so a look can be built only after init().
    partsLayer_ = engine::Layer::create();
    if (!partsLayer_) return false;
    addChild(partsLayer_, 10);
    if (table_.logsBackKey)
        keyListener_ = SceneKit::listenKeys(this, [this](int key, engine::Event* e) { onKeyReleased(key, e); });
    return true;
}

void Taddy_Character::onKeyReleased(int, engine::Event*) {
    // The counter's settings layer answers the same key; the figure only reports it.
    demoClass::getInstance();
    engine::log("Back Key Click");
}

void Taddy_Character::RandomLoad() {
    // Read once, so the range check, the look and the reported fault all use the same number. Zero
    // or 8 with the bear's seven looks returns before anything is drawn or written.
    const int fault = RANDOM_TADDY;
    if (fault < 1 || fault > static_cast<int>(table_.looks.size())) return;
    if (table_.logsLevel) engine::log("LEVEL=%d", 0);
    buildLook(fault);
    // The number reported is the look's own fault field, not its place in the list.
    TOY_RANDOM_DIGIT = table_.looks[fault - 1].fault;
}

// The range is checked here as well because the named fault methods come straight here, without
// RandomLoad().
void Taddy_Character::buildLook(int fault) {
    if (fault >= 1 && fault <= static_cast<int>(table_.looks.size())) build(table_.looks[fault - 1]);
}

bool Taddy_Character::build(const TaddyLook& look) {
    // A figure shows one look; a second build would stack a second bear.
    const FigureTable* body = look.body ? look.body : table_.body;
    // A filled parts_ doubles as the mark that a look has been built.
    if (!parts_.empty() || !partsLayer_ || !body) return false;
    FigureOptions options;
    options.extras = look.extras;
    options.hidden = look.hidden;
    options.leftOut = look.leftOut;
    return body->build(partsLayer_, parts_, options);
}

// Only the first touch counts, and an empty list keeps the previous point. The result is in GL
// coordinates, not in the parts layer's own space.
void Taddy_Character::storeTouch(const std::vector<engine::Touch*>& touches) {
    if (touches.empty() || !touches.front()) return;
    touchPoint_ = engine::Director::instance().convertToGL(touches.front()->getLocationInView());
}

void Taddy_Character::xtTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) { storeTouch(touches); }
void Taddy_Character::xtTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) { storeTouch(touches); }
// The lift is stored too, so the last point stays readable after the finger has gone.
void Taddy_Character::xtTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) { storeTouch(touches); }
