#include "Coustom.h"

#include <iterator>

#include "Boxing_Character.h"
#include "Boxing_View3_SD.h"
#include "CarPhase1_H.h"
#include "CarPhase4_H.h"
#include "CarPhase5_H.h"
#include "Car_Character.h"
#include "Car_Layer.h"
#include "GameAssets.h"
#include "GameGlobals.h"
#include "Key_Boy_Ear.h"
#include "Key_Boy_Eye.h"
#include "Key_Boy_Hand.h"
#include "Key_Boy_Key.h"
#include "Key_Boy_Leg.h"
#include "Key_Character.h"
#include "Key_Specship_BrokenGlass.h"
#include "Key_Specship_Hammer.h"
#include "Key_Specship_Key.h"
#include "Key_Specship_Light.h"
#include "Spaceship_Character.h"
#include "Spaceship_Layer.h"
#include "key_Layer.h"
#include "Navigation.h"
#include "MW_Background.h"
#include "MW_Pannel.h"
#include "Main_Character_Back.h"
#include "Main_Character_Layer.h"
#include "QIRImage.h"
#include "Robot_Battery_View_Character.h"
#include "Robot_Battery_View_H.h"
#include "Robot_Battery_View_Layer.h"
#include "Robot_DentView_H.h"
#include "Robot_Ear_View_H.h"
#include "Robot_Leg_View_H.h"
#include "SceneKit.h"
#include "Second_Character_Back.h"
#include "Second_Character_Layer.h"
#include "SettingButton.h"
#include "TaddyFox_Character.h"
#include "TaddyFox_Cut.h"
#include "TaddyFox_Ear.h"
#include "TaddyFox_Eye.h"
#include "TaddyFox_Faceout.h"
#include "TaddyFox_Layer.h"
#include "TaddyFox_Leg.h"
#include "TaddyFox_Stiker.h"
#include "TaddyFox_hand.h"
#include "Taddy_Character.h"
#include "Taddy_Cut.h"
#include "Taddy_Ear.h"
#include "Taddy_Eye.h"
#include "Taddy_Faceout.h"
#include "Taddy_Layer.h"
#include "Taddy_Leg.h"
#include "Taddy_Stiker.h"
#include "Taddy_hand.h"
#include "TaddyGiraffe_Character.h"
#include "TaddyGiraffe_Cut.h"
#include "TaddyGiraffe_Ear.h"
#include "TaddyGiraffe_Eye.h"
#include "TaddyGiraffe_Layer.h"
#include "TaddyGiraffe_Sticker.h"
#include "TaddyPanda_Character.h"
#include "TaddyPanda_Cut.h"
#include "TaddyPanda_Ear.h"
#include "TaddyPanda_Eye.h"
#include "TaddyPanda_Facecut.h"
#include "TaddyPanda_Layer.h"
#include "TaddyPanda_Leg.h"
#include "TaddyPanda_Sticker.h"
#include "TaddyPanda_hand.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/transition.h"

using engine::Node;
using engine::Vec2;

FigurePointer<Main_Character_Layer> maincharacterlayer;
FigurePointer<Main_Character_Back> secondchar;
FigurePointer<Second_Character_Layer> secondcharacterlayer;
FigurePointer<Second_Character_Back> secondsecondchar;

FigurePointer<Taddy_Character> taddycharacter;
FigurePointer<Taddy_Layer> taddyLayer;
FigurePointer<TaddyFox_Character> taddyfoxcharacter;
FigurePointer<TaddyFox_Layer> taddyFoxLayer;
FigurePointer<TaddyGiraffe_Character> taddygiraffecharacter;
FigurePointer<TaddyGiraffe_Layer> taddygiraffeLayer;
FigurePointer<TaddyPanda_Character> taddypandacharacter;
FigurePointer<TaddyPanda_Layer> taddypandalayer;
FigurePointer<Key_Character> keycharacter;
FigurePointer<key_Layer> keylayer;
FigurePointer<Spaceship_Character> spaceshipcharacter;
FigurePointer<Spaceship_Layer> spaceshiplayer;
FigurePointer<Boxing_Character> boxingcharacter;
FigurePointer<Robot_Battery_View_Character> robotcharacter;
FigurePointer<Robot_Battery_View_Layer> robotlayer;
FigurePointer<Car_Character> carcharacter;
FigurePointer<Car_Layer> carlayer;

namespace {

const char* const kFootstepSound = "Footstep.m4a";
const char* const kClickSound = GameAssets::kClick;
const char* const kRandomLoadKey = "RandomLoad";
const char* const kStikerShowKey = "StikerShow";

// Z-orders inside the counter, back to front.
constexpr int kZShelf = 1;
constexpr int kZCustomer = 1;
constexpr int kZPannel = 10;
constexpr int kZToy = 20;
constexpr int kZMenu = 50;
constexpr int kZSettings = 500;
constexpr int kZHint = 10000;

// Customers wait off the board to the left; every walk point has the same y.
constexpr float kParkX = -700;
constexpr float kCustomerY = -80;
constexpr float kWalkIn[] = {-650, -600, -550, -500, -450, -400, -350, -300, -250, -200, -150, -100, -50, 0};
constexpr float kWalkOut[] = {0, -50, -100, -150, -200, -250, -300, -350, -400, -450, -500, -550, -600, -650};
constexpr float kJumpSeconds = 0.3f;
constexpr float kJumpHeight = 20;

constexpr float kRepairedScale = 0.4f;
const Vec2 kToyExit(-600, -220);
constexpr float kSlideSeconds = 1.0f;
constexpr float kRepairTransitionSeconds = 1.0f;
constexpr int kLastVisit = 9;
int g_firstVisit = 1;

Vec2 toWindow(const Vec2& design) { return SceneKit::window(design); }

engine::FiniteAction* slideTo(const Vec2& design) {
    return QIREaseBackInOut::applyAction(QIRMoveTo::applyMove(kSlideSeconds, toWindow(design).x, toWindow(design).y));
}

// A fault number from 1 to `faults`, drawn evenly.
int drawFault(size_t faults) { return 1 + static_cast<int>(arc4random() % faults); }

void logKind(int code) { engine::log("RAND_TOY=%d", code); }

// The kind entry of a toy whose broken figure draws its fault in RandomLoad and whose repaired
// figure waits hidden until the swap.
template <class Broken, class Repaired>
Coustom::ToyKind figureKind(int code, FigurePointer<Broken>& broken, FigurePointer<Repaired>& repaired,
                            std::vector<Coustom::RepairScene> scenes, const Vec2& start, const Vec2& end) {
    Coustom::ToyKind kind;
    kind.code = code;
    kind.makeBroken = [&broken]() -> Node* { return broken = Broken::create(); };
    kind.randomLoad = [](Node* figure) { static_cast<Broken*>(figure)->RandomLoad(); };
    kind.makeRepaired = [&repaired]() -> Node* { return repaired = Repaired::create(); };
    kind.fault = []() -> int { return TOY_RANDOM_DIGIT; };
    kind.scenes = std::move(scenes);
    kind.start = start;
    kind.end = end;
    return kind;
}

// Shows the stickers the sticker repair chose, 0.1 s after the swap, when the fault was the sticker one.
template <class Repaired>
std::function<void(Node*)> showStickersAfterFault(int stickerFault) {
    return [stickerFault](Node* repaired) {
        if (RANDOM_TADDY != stickerFault) return;
        repaired->scheduleOnce([repaired](float) { static_cast<Repaired*>(repaired)->StikerShow(); }, 0.1f,
                               kStikerShowKey);
    };
}

// Where a teddy's draw writes its "RAND_TOY=" line: after taddy_no, before it, or not at all.
enum class KindLine { AfterNumber, BeforeNumber, None };

// A teddy kind: its figures slide on from the left, its repair scenes by fault number, its draw
// picks one of them and writes which teddy it is, and the repaired figure shows the chosen
// stickers after the sticker fault.
template <class Broken, class Repaired, class... Repairs>
Coustom::ToyKind teddyKind(int code, FigurePointer<Broken>& broken, FigurePointer<Repaired>& repaired,
                           int stickerFault, KindLine line) {
    Coustom::ToyKind kind = figureKind(code, broken, repaired, {{&Repairs::scene, ""}...}, Vec2(-600, -220),
                                       Vec2(-100, -220));
    kind.draw = [code, line, faults = kind.scenes.size()] {
        RANDOM_TADDY = drawFault(faults);
        if (line == KindLine::BeforeNumber) logKind(code);
        taddy_no = code;  // a teddy's number is its kind code
        if (line == KindLine::AfterNumber) logKind(code);
    };
    kind.afterSwap = showStickersAfterFault<Repaired>(stickerFault);
    return kind;
}

Coustom::ToyKind teddyBear() {
    return teddyKind<Taddy_Character, Taddy_Layer, Taddy_Cut, Taddy_Ear, Taddy_Eye, Taddy_Faceout, Taddy_hand, Taddy_Leg,
                     Taddy_Stiker>(Coustom::kBear, taddycharacter, taddyLayer, 7, KindLine::AfterNumber);
}

Coustom::ToyKind teddyFox() {
    return teddyKind<TaddyFox_Character, TaddyFox_Layer, TaddyFox_Cut, TaddyFox_Ear, TaddyFox_Eye, TaddyFox_Faceout,
                     TaddyFox_hand, TaddyFox_Leg, TaddyFox_Stiker>(Coustom::kFox, taddyfoxcharacter, taddyFoxLayer, 7,
                                                                   KindLine::None);
}

Coustom::ToyKind teddyGiraffe() {
    return teddyKind<TaddyGiraffe_Character, TaddyGiraffe_Layer, TaddyGiraffe_Cut, TaddyGiraffe_Ear, TaddyGiraffe_Eye,
                     TaddyGiraffe_Sticker>(Coustom::kGiraffe, taddygiraffecharacter, taddygiraffeLayer, 4,
                                           KindLine::BeforeNumber);
}

// The panda's repairs write their class names to the log as they open, all but the leg's.
Coustom::ToyKind teddyPanda() {
    Coustom::ToyKind panda =
        teddyKind<TaddyPanda_Character, TaddyPanda_Layer, TaddyPanda_Cut, TaddyPanda_Ear, TaddyPanda_Eye,
                  TaddyPanda_Sticker, TaddyPanda_Facecut, TaddyPanda_hand, TaddyPanda_Leg>(
            Coustom::kPanda, taddypandacharacter, taddypandalayer, 4, KindLine::BeforeNumber);
    const char* const names[] = {"TaddyPanda_Cut", "TaddyPanda_Ear", "TaddyPanda_Eye", "TaddyPanda_Sticker",
                                 "TaddyPanda_Facecut", "TaddyPanda_hand"};
    for (size_t i = 0; i < std::size(names) && i < panda.scenes.size(); ++i) panda.scenes[i].logName = names[i];
    return panda;
}

// The robot: the counter draws its model and its fault; its figures read them.
Coustom::ToyKind robot() {
    Coustom::ToyKind robot = figureKind(Coustom::kRobot, robotcharacter, robotlayer,
                                        {{&Robot_Battery_View_H::scene, ""},
                                         {&Robot_Leg_View_H::scene, ""},
                                         {&Robot_Ear_View_H::scene, ""},
                                         {&Robot_DentView_H::scene, ""}},
                                        Vec2(-600, -180), Vec2(-100, -180));
    robot.draw = [faults = robot.scenes.size()] {
        const int model = static_cast<int>(arc4random() % 5);
        engine::log("random body :- %d ", model);
        Car_Selection = model + 1;
        engine::log("Car_Selection=%d", int(Car_Selection));
        TOY_RANDOM_DIGIT = drawFault(faults);
        engine::log("TOY_RANDOM_DIGIT=%d", int(TOY_RANDOM_DIGIT));
    };
    return robot;
}

// The car: the counter draws its fault, then its model; its figure reads them. Model 4 has no
// flat-tyre look, so a flat tyre (fault 3) draws among the other four.
Coustom::ToyKind car() {
    Coustom::ToyKind car = figureKind(Coustom::kCar, carcharacter, carlayer,
                                      {{&CarPhase1_H::scene, ""}, {&CarPhase4_H::scene, ""}, {&CarPhase5_H::scene, ""}},
                                      Vec2(-600, -180), Vec2(-100, -180));
    car.draw = [faults = car.scenes.size()] {
        static constexpr int kFlatTyreModels[] = {1, 2, 3, 5};
        TOY_RANDOM_DIGIT = drawFault(faults);
        engine::log("TOY_RANDOM_DIGIT=%d", int(TOY_RANDOM_DIGIT));
        const bool flatTyre = TOY_RANDOM_DIGIT == 3;
        const int d = static_cast<int>(flatTyre ? arc4random() & 3 : arc4random() % 5);
        engine::log("random body :- %d ", d);
        Car_Selection = flatTyre ? kFlatTyreModels[d] : d + 1;
        engine::log("Car_Selection=%d", int(Car_Selection));
    };
    return car;
}

// The clockwork boy: his repaired figure shows his key by itself when the key was his fault.
Coustom::ToyKind clockworkBoy() {
    Coustom::ToyKind boy = figureKind(Coustom::kClockworkBoy, keycharacter, keylayer,
                                      {{&Key_Boy_Ear::scene, ""},
                                       {&Key_Boy_Ear::scene, ""},
                                       {&Key_Boy_Eye::scene, ""},
                                       {&Key_Boy_Leg::scene, ""},
                                       {&Key_Boy_Key::scene, ""},
                                       {&Key_Boy_Hand::scene, ""},
                                       {&Key_Boy_Leg::scene, ""}},
                                      Vec2(-600, -220), Vec2(-100, -220));
    boy.draw = [faults = boy.scenes.size()] {
        logKind(Coustom::kClockworkBoy);
        RANDOM_Key = drawFault(faults);
    };
    return boy;
}

// The spaceship: at the swap its repaired figure is told to show its key, or not, on the next
// frame; it shows it exactly when the key was the fault.
Coustom::ToyKind spaceship() {
    Coustom::ToyKind ship = figureKind(Coustom::kSpaceship, spaceshipcharacter, spaceshiplayer,
                                       {{&Key_Specship_BrokenGlass::scene, ""},
                                        {&Key_Specship_Hammer::scene, ""},
                                        {&Key_Specship_Key::scene, ""},
                                        {&Key_Specship_Light::scene, ""}},
                                       Vec2(-600, -220), Vec2(-100, -220));
    ship.draw = [faults = ship.scenes.size()] {
        logKind(Coustom::kSpaceship);
        RANDOM_KEY_LEVEL = drawFault(faults);
    };
    ship.afterSwap = [](Node* repaired) {
        auto* layer = static_cast<Spaceship_Layer*>(repaired);
        const bool key = RANDOM_KEY_LEVEL == ClockworkShip::kKey;
        layer->scheduleOnce([layer, key](float) { key ? layer->key_on() : layer->key_off(); }, 0.0f,
                            key ? engine::memberKey(&Spaceship_Layer::key_on) : engine::memberKey(&Spaceship_Layer::key_off));
    };
    return ship;
}

// The spring box: no fault to draw and no repaired figure; boxing_int picks its scene, and only
// its third variant is in the shop.
Coustom::ToyKind springBox() {
    Coustom::ToyKind box;
    box.code = Coustom::kSpringBox;
    box.draw = [] {
        logKind(Coustom::kSpringBox);
        boxing_int = 3;
    };
    box.makeBroken = []() -> Node* { return boxingcharacter = Boxing_Character::create(); };
    box.fault = [] { return int(boxing_int); };
    box.scenes = {{nullptr, ""}, {nullptr, ""}, {&Boxing_View3_SD::scene, ""}};
    box.start = Vec2(-600, -50);
    box.end = Vec2(-100, -50);
    box.scale = 0.8f;
    return box;
}

}  // namespace

// ---------------------------------------------------------------- the table of toy kinds

std::vector<Coustom::ToyKind>& Coustom::toyKinds() {
    static std::vector<ToyKind> kinds{teddyBear(),    teddyFox(),  teddyGiraffe(), teddyPanda(), clockworkBoy(),
                                      spaceship(), springBox(), robot(),        car()};
    return kinds;
}

// Visit 1 draws a teddy; 2 to 6 bring the clockwork boy, the spaceship, the spring box, the robot
// and the car; 7 to 9 keep the car.
std::array<int, 9>& Coustom::visitRotation() {
    static_assert(kLastVisit == 9);
    static std::array<int, 9> rotation{kTeddyDraw, kClockworkBoy, kSpaceship, kSpringBox, kRobot, kCar, kCar, kCar, kCar};
    return rotation;
}

const Coustom::ToyKind* Coustom::findToyKind(int code) {
    for (const ToyKind& kind : toyKinds())
        if (kind.code == code) return &kind;
    return nullptr;
}

// ---------------------------------------------------------------- scene set-up

engine::Scene* Coustom::scene() { return SceneKit::sceneOf<Coustom>(); }

Coustom* Coustom::create() { return engine::makeAutoreleased<Coustom>(); }

bool Coustom::setFirstVisit(int visit) {
    if (visit < 1 || visit > kLastVisit) return false;
    g_firstVisit = visit;
    return true;
}

int Coustom::firstVisit() { return g_firstVisit; }

Coustom::~Coustom() {
    // The globals must not outlive what they point at: the forms and the visit's figures.
    for (Node* child : getChildren()) FigurePointerBase::forget(child);
}

namespace {
template <class Form>
void addCustomer(Coustom* counter, FigurePointer<Form>& slot) {
    slot = Form::create();
    if (!slot) return;
    counter->addChild(slot, kZCustomer);
    slot->setPosition(toWindow(Vec2(kParkX, kCustomerY)));
}

// An image button in a one-item menu of its own, added to the counter.
QIRButton* addButton(Coustom* counter, const char* picture, int tag, const Vec2& design, std::function<void()> action,
                     QIRButtonImage*& item) {
    item = QIRButtonImage::imageAdd(picture, picture);
    if (!item) return nullptr;
    item->setCallback([action](engine::Ref*) { action(); });
    item->applyScaleX(xFactor());
    item->applyScaleY(0.8f * yFactor());
    item->applyTag(tag);
    QIRButton* menu = QIRButton::btnAdd(item, nullptr, toWindow(design).x, toWindow(design).y);
    if (menu) counter->addChild(menu, kZMenu);
    return menu;
}
}  // namespace

bool Coustom::init() {
    if (!Layer::init()) return false;
    const float sx = xFactor(), sy = yFactor();

    if (SettingButton* settings = SettingButton::create()) {
        addChild(settings, kZSettings);
        settings->setPosition(50 * sx, 0);
    }
    visitCounter = g_firstVisit - 1;
    if (MW_Background* shelf = MW_Background::create()) addChild(shelf, kZShelf);
    addCustomer(this, maincharacterlayer);
    addCustomer(this, secondchar);
    addCustomer(this, secondcharacterlayer);
    addCustomer(this, secondsecondchar);

    // The tap target: only its box counts, it is never drawn.
    hitArea = QIRImage::imageAdd(this, "Icon.png", 274 * sx, 303 * sy);
    if (hitArea) {
        hitArea->applyScaleX(4 * sx);
        hitArea->applyScaleY(4 * sy);
        hitArea->setLocalZOrder(kZHint);
        hitArea->setVisible(false);
    }
    handHint = QIRImage::imageAdd(this, "CoustomHand_Indicator.png", 474 * sx, 303 * sy);
    if (handHint) {
        handHint->applyScaleX(2 * sx);
        handHint->applyScaleY(2 * sy);
        handHint->setLocalZOrder(kZHint);
        handHint->runAction(QIRRepeatForever::applyRepeatForever(QIRSequence::applyWithTwoActions(
            QIRMoveTo::applyMove(0.2f, 484 * sx, 303 * sy), QIRMoveTo::applyMove(0.2f, 474 * sx, 303 * sy))));
        handHint->setVisible(false);
    }

    cancelMood();
    characterCome();
    pannelLoad();
    after(5.0f, &Coustom::toyLoad);
    after(6.0f, &Coustom::touchON);
    scheduleUpdate();

    nextMenu = addButton(this, "next_button.png", 1005, Vec2(600, 950), [this] { method_next(); }, nextItem);
    levelMenu = addButton(this, GameAssets::kLevelButton, 1001, Vec2(600, 820), [this] { method_level(); }, levelItem);

    touchListener = SceneKit::listenForTouches(this, /*swallow=*/false, /*cancelIsLift=*/false);
    return true;
}

void Coustom::pannelLoad() {
    if (MW_Pannel* pannel = MW_Pannel::create()) addChild(pannel, kZPannel);
}

void Coustom::LoadShop() {}

// ---------------------------------------------------------------- timing helpers

// A one-shot of a counter step; one already pending for the same step keeps its time.
void Coustom::after(float delay, void (Coustom::*step)()) {
    scheduleOnce([this, step](float) { (this->*step)(); }, delay, engine::memberKey(step));
}

void Coustom::touchON() { setTouchEnabled(true); }
void Coustom::touchOFF() { setTouchEnabled(false); }
void Coustom::HandShow() {
    if (handHint) handHint->setVisible(true);
}
void Coustom::HandHide() {
    if (handHint) handHint->setVisible(false);
}

void Coustom::startFootSound() {
    // A loop still playing would never be stopped once its id is overwritten.
    if (engine::Audio::instance().isPlaying(footSoundId)) stopFootSound();
    footSoundId = QIRSound::playEffect(kFootstepSound, true);
}

void Coustom::stopFootSound() { QIRSound::stopEffect(footSoundId); }

// ---------------------------------------------------------------- customers

CustomerFigure* Coustom::waitingForm(int customer) const {
    return customer == 1 ? static_cast<CustomerFigure*>(maincharacterlayer)
                         : static_cast<CustomerFigure*>(secondcharacterlayer);
}

CustomerFigure* Coustom::returningForm(int customer) const {
    return customer == 1 ? static_cast<CustomerFigure*>(secondchar) : static_cast<CustomerFigure*>(secondsecondchar);
}

void Coustom::placeCustomer(Node* form) const {
    if (form) form->setPosition(toWindow(Vec2(kParkX, kCustomerY)));
}

// Fourteen hops of 0.3 s; the out-walk ends the form's breathing once it is off the board.
void Coustom::startWalk(CustomerFigure* form, bool in) const {
    if (!form) return;
    std::vector<engine::FiniteAction*> hops;
    for (float x : in ? kWalkIn : kWalkOut)
        hops.push_back(QIRJumpTo::applyJump(kJumpSeconds, x * xFactor(), kCustomerY * yFactor(), kJumpHeight * yFactor(), 1));
    if (!in) hops.push_back(engine::CallFunc::create([form] { form->stopBreathing(); }));
    form->runAction(engine::Sequence::create(hops));
}

// The mood step is keyed by the form's own member, so this meets the schedule the form made itself.
void Coustom::startMood(int customer) {
    if (customer == 1 && maincharacterlayer) {
        maincharacterlayer->unscheduleMember(&Main_Character_Layer::RandomExpressionStart);
        maincharacterlayer->scheduleMember(&Main_Character_Layer::RandomExpressionStart, 5.0f);
    } else if (customer == 2 && secondcharacterlayer) {
        secondcharacterlayer->unscheduleMember(&Second_Character_Layer::RandomExpressionStart);
        secondcharacterlayer->scheduleMember(&Second_Character_Layer::RandomExpressionStart, 5.0f);
    }
}

void Coustom::cancelMood() {
    if (maincharacterlayer) maincharacterlayer->unscheduleMember(&Main_Character_Layer::RandomExpressionStart);
    if (secondcharacterlayer) secondcharacterlayer->unscheduleMember(&Second_Character_Layer::RandomExpressionStart);
}

void Coustom::characterCome() {
    customerNumber = 1 + static_cast<int>(arc4random() & 1);
    after(1.0f, &Coustom::startFootSound);
    after(4.5f, &Coustom::stopFootSound);
    startMood(customerNumber);
    CustomerFigure* form = waitingForm(customerNumber);
    startWalk(form, true);
    if (form) form->startBreathing();
}

void Coustom::SecondCharacterCome() {
    after(1.0f, &Coustom::startFootSound);
    after(4.5f, &Coustom::stopFootSound);
    CustomerFigure* form = returningForm(customerNumber);
    if (form) {
        startWalk(form, true);
        form->startBreathing();
    }
    if (customerNumber == 1 && secondchar) secondchar->scheduleOnceMember(&Main_Character_Back::StartExp, 5.0f);
    else if (customerNumber == 2 && secondsecondchar)
        secondsecondchar->scheduleOnceMember(&Second_Character_Back::StartExp, 5.0f);
    after(8.0f, &Coustom::SecondCharacterGo);
}

void Coustom::SecondCharacterGo() {
    cancelMood();
    after(1.0f, &Coustom::startFootSound);
    after(4.5f, &Coustom::stopFootSound);
    startWalk(returningForm(customerNumber), false);
    if (repairedToy) repairedToy->runAction(slideTo(kToyExit));
    if (visitCounter == kLastVisit) visitCounter = 0;
    after(7.0f, &Coustom::ReloadScene);
    touchOFF();
}

void Coustom::ReloadScene() {
    for (int customer : {1, 2})
        if (CustomerFigure* form = waitingForm(customer)) form->stopAllActions();
    cancelMood();
    characterCome();
    after(5.0f, &Coustom::toyLoad);
}

// ---------------------------------------------------------------- the visit's toy

void Coustom::toyLoad() {
    touchON();
    after(1.1f, &Coustom::HandShow);
    releaseFigures();
    const ToyKind* kind = nextVisitKind();
    if (!kind) return;
    writeHandOver(*kind);
    bringToy(*kind);
}

void Coustom::advanceVisit() {
    // The customer leaving after visit 9 wraps the count; a visit that ends another way (the
    // spring box's) wraps here.
    visitCounter = visitCounter % kLastVisit + 1;
    const int code = visitRotation()[static_cast<size_t>(visitCounter - 1)];
    // The four teddies are the codes kBear to kPanda.
    toyKindCode = code == kTeddyDraw ? kBear + static_cast<int>(arc4random() & 3) : code;
}

const Coustom::ToyKind* Coustom::nextVisitKind() {
    advanceVisit();
    const ToyKind* kind = findToyKind(toyKindCode);
    if (!kind) engine::log("Toy kind %d has no figures: visit %d brings no toy", toyKindCode, visitCounter);
    return kind;
}

// The draws of the visit's kind, written where its figures and scenes read them.
void Coustom::writeHandOver(const ToyKind& kind) {
    if (kind.draw) kind.draw();
}

void Coustom::bringToy(const ToyKind& kind) {
    brokenToy = kind.makeBroken ? kind.makeBroken() : nullptr;
    if (!brokenToy) return;
    ++toysBrought;
    addChild(brokenToy, kZToy);
    brokenToy->setScale(kind.scale);
    brokenToy->setPosition(toWindow(kind.start));
    if (kind.randomLoad) {
        Node* figure = brokenToy;
        auto load = kind.randomLoad;
        figure->scheduleOnce([figure, load](float) { load(figure); }, 0.0f, kRandomLoadKey);
    }
    brokenToy->runAction(slideTo(kind.end));
    if (kind.makeRepaired) {
        repairedToy = kind.makeRepaired();
        if (repairedToy) {
            addChild(repairedToy, kZToy);
            repairedToy->setScale(kRepairedScale);
            repairedToy->setPosition(toWindow(kind.end));
            repairedToy->setVisible(false);
        }
    }
    toyState = ToyState::Waiting;
}

// The last visit's figures go once the next visit comes, so nothing piles up on the counter.
void Coustom::releaseFigures() {
    FigurePointerBase::forget(brokenToy);
    FigurePointerBase::forget(repairedToy);
    if (brokenToy) brokenToy->removeFromParent();
    if (repairedToy) repairedToy->removeFromParent();
    brokenToy = nullptr;
    repairedToy = nullptr;
    toyState = ToyState::None;
}

// The broken toy counts as standing on the counter once it shows its fault.
bool Coustom::toyAwaitsRepair() const {
    return toyState == ToyState::Waiting && brokenToy && !brokenToy->isScheduled(kRandomLoadKey);
}

void Coustom::characterGo() {
    cancelMood();
    for (int customer : {1, 2}) {
        CustomerFigure* form = waitingForm(customer);
        placeCustomer(form);
        if (form) form->stopBreathing();
    }
    const ToyKind* kind = findToyKind(toyKindCode);
    if (brokenToy) brokenToy->setVisible(false);
    if (repairedToy) {
        repairedToy->setVisible(true);
        if (kind && kind->afterSwap) kind->afterSwap(repairedToy);
    }
    touchOFF();
}

void Coustom::openRepairScene() {
    const ToyKind* kind = findToyKind(toyKindCode);
    if (!kind) return;
    int fault = kind->fault ? kind->fault() : TOY_RANDOM_DIGIT;
    if (fault < 1 || fault > static_cast<int>(kind->scenes.size())) return;
    const RepairScene& repair = kind->scenes[static_cast<size_t>(fault - 1)];
    if (!repair.logName.empty()) engine::log("%s", repair.logName.c_str());
    engine::Scene* scene = repair.scene ? repair.scene() : nullptr;
    if (!scene) return;
    if (auto* t = engine::TransitionScene::create(engine::TransitionKind::ProgressInOut, kRepairTransitionSeconds, scene))
        engine::Director::instance().pushScene(t);
}

// ---------------------------------------------------------------- frame, touches, buttons

// The swap is due 1 s after the tap, in counter time, and the pause under the repair scene can
// carry it past the scene's return. It belongs to the visit being finished, so it comes first:
// otherwise it would send the next customer back off the board and cancel its mood step.
void Coustom::completePendingSwap() {
    const std::string swap = engine::memberKey(&Coustom::characterGo);
    if (!isScheduled(swap)) return;
    unschedule(swap);
    characterGo();
}

void Coustom::update(float) {
    if (COUSTOM_FLAG == 100 || COUSTOM_FLAG == 1001) completePendingSwap();
    if (COUSTOM_FLAG == 100) {
        QIRSound::stopAllEffects();
        COUSTOM_FLAG = 0;
        SecondCharacterCome();
    }
    if (COUSTOM_FLAG == 1001) {
        COUSTOM_FLAG = 0;
        ReloadScene();
    }
}

bool Coustom::ccTouchesBegan(engine::Touch* touch, engine::Event*) {
    Vec2 gl = engine::Director::instance().convertToGL(touch->getLocationInView());
    Vec2 point = convertToNodeSpace(gl);
    // One tap per visit, and only on a toy that waits for its repair.
    if (!hitArea || !hitArea->getBoundingBox().containsPoint(point) || !toyAwaitsRepair()) return true;
    toyState = ToyState::Tapped;
    QIRSound::playEffect(kClickSound);
    after(1.0f, &Coustom::characterGo);
    after(1.1f, &Coustom::HandHide);
    engine::log("RANDOM TOY %d  TOY_RANDOM_DIGIT %d", toyKindCode, int(TOY_RANDOM_DIGIT));
    openRepairScene();
    return true;
}

void Coustom::ccTouchesMoved(engine::Touch* touch, engine::Event*) {
    engine::Director::instance().convertToGL(touch->getLocationInView());
}

void Coustom::ccTouchesEnded(engine::Touch* touch, engine::Event*) {
    Vec2 gl = engine::Director::instance().convertToGL(touch->getLocationInView());
    engine::log("--->  X : %3.0f  Y : %3.0f", gl.x, gl.y);
}

void Coustom::method_level() {
    if (levelItem) levelItem->setEnabled(false);
    touchOFF();
    setKeypadEnabled(false);
    // Stops the effects once and leaves the chooser as the only scene; the click comes after.
    Navigation::leaveForChooser();
    QIRSound::playEffect(kClickSound);
}

void Coustom::method_next() {
    if (nextItem) nextItem->setEnabled(false);
    QIRSound::stopAllEffects();
    QIRSound::playEffect(kClickSound);
    touchOFF();
    setKeypadEnabled(false);
}
