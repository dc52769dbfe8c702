#pragma once
// The shop counter: customers walk up with broken toys, a tap on the toy opens its repair scene,
// and a finished repair brings the customer back for the repaired toy. Which toy comes, how its
// fault is drawn and handed over, and which scene a tap opens is the counter's table of toy kinds.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "FigurePointer.h"
#include "engine/event.h"
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/scene.h"

class QIRButton;
class QIRButtonImage;
class QIRImage;
class CustomerFigure;

class Main_Character_Layer;
class Main_Character_Back;
class Second_Character_Layer;
class Second_Character_Back;

class Taddy_Character;
class Taddy_Layer;
class TaddyFox_Character;
class TaddyFox_Layer;
class TaddyGiraffe_Character;
class TaddyGiraffe_Layer;
class TaddyPanda_Character;
class TaddyPanda_Layer;
class Key_Character;
class key_Layer;
class Spaceship_Character;
class Spaceship_Layer;
class Boxing_Character;
class Robot_Battery_View_Character;
class Robot_Battery_View_Layer;
class Car_Character;
class Car_Layer;

// The customer forms of the running counter (made by every counter).
extern FigurePointer<Main_Character_Layer> maincharacterlayer;
extern FigurePointer<Main_Character_Back> secondchar;
extern FigurePointer<Second_Character_Layer> secondcharacterlayer;
extern FigurePointer<Second_Character_Back> secondsecondchar;

// The toy figures of the current visit, one pair per kind: null until that kind's first visit,
// and null again once the counter has released them (the next visit, or the counter going away).
extern FigurePointer<Taddy_Character> taddycharacter;
extern FigurePointer<Taddy_Layer> taddyLayer;
extern FigurePointer<TaddyFox_Character> taddyfoxcharacter;
extern FigurePointer<TaddyFox_Layer> taddyFoxLayer;
extern FigurePointer<TaddyGiraffe_Character> taddygiraffecharacter;
extern FigurePointer<TaddyGiraffe_Layer> taddygiraffeLayer;
extern FigurePointer<TaddyPanda_Character> taddypandacharacter;
extern FigurePointer<TaddyPanda_Layer> taddypandalayer;
extern FigurePointer<Key_Character> keycharacter;
extern FigurePointer<key_Layer> keylayer;
extern FigurePointer<Spaceship_Character> spaceshipcharacter;
extern FigurePointer<Spaceship_Layer> spaceshiplayer;
extern FigurePointer<Boxing_Character> boxingcharacter;
extern FigurePointer<Robot_Battery_View_Character> robotcharacter;
extern FigurePointer<Robot_Battery_View_Layer> robotlayer;
extern FigurePointer<Car_Character> carcharacter;
extern FigurePointer<Car_Layer> carlayer;

class Coustom : public engine::Layer {
public:
    // Toy kind codes as the counter holds them (0: no toy yet).
    enum ToyKindCode { kNoToy = 0, kBear = 1, kFox = 2, kGiraffe = 3, kPanda = 4, kClockworkBoy = 5,
                       kSpaceship = 6, kSpringBox = 7, kRobot = 11, kCar = 12 };

    // One repair scene of a kind, chosen by fault number.
    struct RepairScene {
        std::function<engine::Scene*()> scene{};
        std::string logName{};  // written to the log before the push ("" writes nothing)
    };

    // Everything the counter needs of one toy kind: a new kind is a builder of one of these and
    // its rows (this table, the visit rotation, the scene registry). A kind that is not in the
    // table is passed over when its visit comes.
    struct ToyKind {
        int code = kNoToy;
        std::function<void()> draw{};                     // the visit's fault and model, written to the hand-over
        std::function<engine::Node*()> makeBroken{};      // may store the figure in its global pointer
        std::function<void(engine::Node*)> randomLoad{};  // empty: the figure draws itself when made
        std::function<engine::Node*()> makeRepaired{};    // empty: the kind has no repaired figure
        std::function<void(engine::Node*)> afterSwap{};   // extra step on the repaired figure at the swap
        std::function<int()> fault{};                     // the number that picks the scene
        std::vector<RepairScene> scenes{};                // by fault number, from 1
        engine::Vec2 start{}, end{};                      // design units, off the board and on the counter
        float scale = 0.4f;
    };

    // The kinds wired into the counter, one entry each (tests may wire stand-ins).
    static std::vector<ToyKind>& toyKinds();
    // The kind each visit of the rotation brings, visits 1 to 9; kTeddyDraw is the first visit's
    // draw among the four teddies. Tests may narrow it to the kinds they play.
    static constexpr int kTeddyDraw = kNoToy;
    static std::array<int, 9>& visitRotation();
    static const ToyKind* findToyKind(int code);

    static engine::Scene* scene();
    static Coustom* create();
    // The visit of the rotation (1 to 9) that every counter opened from now on brings first,
    // going on from there; false (nothing changed) for a number outside the rotation.
    static bool setFirstVisit(int visit);
    static int firstVisit();
    ~Coustom() override;
    void update(float dt) override;
    bool init() override;
    virtual bool ccTouchesBegan(engine::Touch* touch, engine::Event* event);
    virtual void ccTouchesMoved(engine::Touch* touch, engine::Event* event);
    virtual void ccTouchesEnded(engine::Touch* touch, engine::Event* event);

    void touchON();
    void touchOFF();
    void ReloadScene();
    void method_level();
    void method_next();
    void stopFootSound();
    void startFootSound();
    void characterCome();
    void SecondCharacterCome();
    void characterGo();
    void SecondCharacterGo();
    void LoadShop();
    void HandShow();
    void HandHide();
    void toyLoad();
    void pannelLoad();

    // What the counter holds, for the figures' and tests' eyes.
    int visitCount() const { return visitCounter; }
    // Broken figures brought to the counter so far (the visit count wraps; this does not).
    int toysBroughtCount() const { return toysBrought; }
    int toyKind() const { return toyKindCode; }
    int customer() const { return customerNumber; }
    engine::Node* brokenFigure() const { return brokenToy; }
    engine::Node* repairedFigure() const { return repairedToy; }
    // True from the moment the broken toy shows its fault until the tap that opens its repair.
    bool toyAwaitsRepair() const;

private:
    enum class ToyState { None, Waiting, Tapped };

    void after(float delay, void (Coustom::*step)());
    void placeCustomer(engine::Node* form) const;
    void startWalk(CustomerFigure* form, bool in) const;
    void startMood(int customer);
    void cancelMood();
    CustomerFigure* waitingForm(int customer) const;
    CustomerFigure* returningForm(int customer) const;

    const ToyKind* nextVisitKind();
    void advanceVisit();
    void writeHandOver(const ToyKind& kind);
    void bringToy(const ToyKind& kind);
    void releaseFigures();
    void openRepairScene();
    void completePendingSwap();

    QIRButtonImage* levelItem = nullptr;
    QIRButton* levelMenu = nullptr;
    QIRButtonImage* nextItem = nullptr;
    QIRButton* nextMenu = nullptr;
    unsigned footSoundId = 0;
    int visitCounter = 0;
    int toysBrought = 0;
    int toyKindCode = kNoToy;
    int customerNumber = 0;
    QIRImage* hitArea = nullptr;
    QIRImage* handHint = nullptr;

    // The figures of the current visit (children of this layer) and whether the toy was tapped.
    engine::Node* brokenToy = nullptr;
    engine::Node* repairedToy = nullptr;
    ToyState toyState = ToyState::None;
    engine::TouchOneByOneListener* touchListener = nullptr;
};
