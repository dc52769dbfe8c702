#include "Taddy_Character.h"

#include "GameGlobals.h"
#include "QIRImage.h"
#include "demoClass.h"
#include "engine/director.h"
#include "engine/log.h"

using B = Taddy_Body;

const TaddyCharacterTable& Taddy_Character::bearTable() {
    const int afterAll = B::kBearParts;
    static const TaddyCharacterTable table{
        &Taddy_Body::bear(),
        {
            {1, {}, {{"Taddy_Cut.png", 237, 708, 1, afterAll}}},
            {2, {B::RightEar}, {}},
            {3, {B::RightEyeWhite, B::RightEyeball}, {{"Taddy_1_Cross.png", 502, 621, 1, afterAll}}},
            {4, {B::Face, B::RightEar},
             {{"Cotton_2.png", 541, 734, 1, 0}, {"Taddy_Cotton_Face.png", 363, 623, 1.01f, B::Face + 1}}},
            {5, {B::RightHand}, {}},
            {6, {B::RightLeg}, {}},
            {7, {},
             {{"Stiker_Cotton_1.png", 291, 761, 0.8f, afterAll}, {"Stiker_Cotton_1.png", 367, 313, 0.6f, afterAll}}},
        },
        {0, {}, {{"Dirty_Teddy_Bear_1.png", 360, 528, 1, afterAll}}},
    };
    return table;
}

Taddy_Character* Taddy_Character::create() { return engine::makeAutoreleased<Taddy_Character>(); }

engine::Scene* Taddy_Character::scene() { return SceneKit::sceneOf<Taddy_Character>(); }

bool Taddy_Character::init() {
    if (!engine::Layer::init()) return false;
    demoClass::QIRPromotion_ShowHomeScreenPopup(false);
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
    const int fault = RANDOM_TADDY;
    if (fault < 1 || fault > static_cast<int>(table_.looks.size())) return;
    if (table_.logsLevel) engine::log("LEVEL=%d", 0);
    buildLook(fault);
    TOY_RANDOM_DIGIT = table_.looks[fault - 1].fault;
}

void Taddy_Character::buildLook(int fault) {
    if (fault >= 1 && fault <= static_cast<int>(table_.looks.size())) build(table_.looks[fault - 1]);
}

bool Taddy_Character::build(const TaddyLook& look) {
    // A figure shows one look; a second build would stack a second bear.
    const FigureTable* body = look.body ? look.body : table_.body;
    if (!parts_.empty() || !partsLayer_ || !body) return false;
    FigureOptions options;
    options.extras = look.extras;
    options.hidden = look.hidden;
    options.leftOut = look.leftOut;
    return body->build(partsLayer_, parts_, options);
}

void Taddy_Character::storeTouch(const std::vector<engine::Touch*>& touches) {
    if (touches.empty() || !touches.front()) return;
    touchPoint_ = engine::Director::instance().convertToGL(touches.front()->getLocationInView());
}

void Taddy_Character::xtTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) { storeTouch(touches); }
void Taddy_Character::xtTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*) { storeTouch(touches); }
void Taddy_Character::xtTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) { storeTouch(touches); }
