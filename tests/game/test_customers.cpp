// The customers at the counter: each form alone, driven through its own operations, and the
// forms the shop counter itself brings in and back; watched through the host driver (what shows,
// where the parts end, what is heard).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Coustom.h"
#include "GameGlobals.h"
#include "Main_Character_Back.h"
#include "Main_Character_Layer.h"
#include "QIRImage.h"
#include "Second_Character_Back.h"
#include "Second_Character_Layer.h"
#include "driver.h"
#include "game_fixture.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/scene.h"

using engine::Vec2;

namespace {

// Largest difference per axis that still counts as the same point or scale. It absorbs float
// rounding from scaling and actions, and is far below the smallest step between the expected
// points.
constexpr float kNear = 1e-3f;

std::string sizeTable() {
    return repoPath("assets/sizes.txt");
}

// Turns a point of the 768 by 1024 board into window coordinates, each axis by its own factor. In
// a 600 by 960 window board(-700, -80) is (-546.875, -75).
Vec2 board(float x, float y) { return Vec2(x * xFactor(), y * yFactor()); }

::testing::AssertionResult near(const Vec2& got, const Vec2& want, float tolerance = kNear) {
    // Each axis is compared on its own, not the distance between the points. The same check also
    // serves for scales and anchor points passed as a Vec2.
    if (std::fabs(got.x - want.x) <= tolerance && std::fabs(got.y - want.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ") is not (" << want.x << ", " << want.y
                                         << ")";
}

// Puts n into the %d of a picture name. Callers join the prefix on before formatting, so neither
// piece may hold another percent sign.
std::string frame(const std::string& series, int n) { return engine::format(series.c_str(), n); }

// ---------------------------------------------------------------- a form alone

// A form on a scene of its own, parked off the board where the counter keeps it.
template <class Form>
Form* addForm(engine::Node* scene) {
    // The form is added first and then moved to x -700, left of the board, so a test that wants it
    // in view has to bring it in or use the counter.
    Form* form = Form::create();
    scene->addChild(form, 1);
    const Vec2 parked = board(-700, -80);
    form->setPosition(parked.x, parked.y);
    return form;
}

// Mood steps are scheduled under a member pointer of the concrete class, so the base pointer has
// to be cast back to that class. The cast is unchecked: Form must be the type the object was
// created as. WaitingCase keeps these helpers together for one Form so that the pair cannot drift
// apart.
template <class Form>
void cancelMood(WaitingCustomer* form) {
    QIRTimer::QIRUnschedule(static_cast<Form*>(form), &Form::RandomExpressionStart);
}

template <class Form>
bool moodScheduled(WaitingCustomer* form) {
    return static_cast<Form*>(form)->isMemberScheduled(&Form::RandomExpressionStart);
}

template <class Form>
void moodStep(WaitingCustomer* form) {
    static_cast<Form*>(form)->RandomExpressionStart();
}

// ---------------------------------------------------------------- the driver

class Customers : public ::testing::Test {
protected:
    // Runs a fresh program with the given seed and window. The populate callback fills the scene
    // before the director runs it, so whatever it adds or cancels is settled before the first
    // tick. Pointers taken from an earlier run must be fetched again after this call, which is why
    // the tests set their form in populate or right after.
    void start(uint64_t seed, std::function<void(engine::Scene*)> populate, int width = 768, int height = 1024,
               engine::Scene* (*makeScene)() = &engine::Scene::create) {
        // The old driver has to go before the new one is built. Plain assignment from make_unique
        // would construct the second while the first still existed.
        driver.reset();
        host::Options o;
        o.seed = seed;
        o.sizeTable = sizeTable();
        o.frameWidth = width;
        o.frameHeight = height;
        // The size, the callback and the scene maker are captured by value because the options
        // keep this function beyond the expression that builds it.
        o.start = [this, populate, width, height, makeScene] {
            auto& director = engine::Director::instance();
            // The design size equals the frame size, so one unit of position is one frame pixel
            // and tap coordinates can be written as board points in the default window.
            director.setDesignResolution(static_cast<float>(width), static_cast<float>(height),
                                         engine::ResolutionPolicy::ExactFit);
            counter = makeScene();
            populate(counter);
            director.runWithScene(counter);
        };
        driver = std::make_unique<host::Driver>(o);
        driver->start();
    }

    // The shop counter itself, run as the level chooser runs it, on the first seed from `seed` on
    // whose first visit `customer` (1 or 2) comes in.
    void startCounter(int customer, uint64_t seed = 1) {
        // Tries seed after seed with a whole new run each time, since the customer of the first
        // visit follows from the seed. The loop has no upper bound, so customer must be 1 or 2. On
        // return, driver, counter and shop belong to the run that matched.
        for (;; ++seed) {
            // The counter's scene comes ready made, so nothing is added here; its first child is
            // taken as the Coustom without a check, which holds as long as that layer stays at the
            // front of the child list.
            start(seed, [this](engine::Scene* scene) { shop = static_cast<Coustom*>(scene->getChildren().front()); },
                  768, 1024, &Coustom::scene);
            if (shop->customer() == customer) return;
        }
    }

    // The two flags are globals and outlive the driver. finishRepair leaves COUSTOM_FLAG at 100,
    // for instance, so they are put back to 0 for the next test in the process, after the program
    // that reads them is gone.
    void TearDown() override {
        driver.reset();
        COUSTOM_FLAG = 0;
        BACK_CUT = 0;
    }

    // The child taps the toy once it waits on the counter; the repair scene of its fault opens.
    void tapTheToy() {
        // ASSERT needs a function returning void, and a failure returns from this helper rather
        // than from the test that called it. The 40 seconds leave room for the customer to come in
        // and the toy to be set down.
        ASSERT_TRUE(runUntil([&] { return shop->toyAwaitsRepair(); }, 40));
        driver->tap(274, 303);
        ASSERT_TRUE(runUntil([&] { return repairOnTop(); }, 5));
    }
    // The repair ends as every repair scene ends: it pops itself and reports success.
    void finishRepair() {
        // The pop and the flag are both set before the single step, so the counter meets them in
        // the same tick. startReturning takes the time straight after and measures the return
        // visit from it.
        engine::Director::instance().popScene();
        COUSTOM_FLAG = 100;
        driver->step();
    }
    // Two scenes on the stack are the counter and the repair over it. Waiting for the transition
    // to end as well keeps finishRepair from popping a scene that is still coming in.
    bool repairOnTop() const {
        auto& d = engine::Director::instance();
        return !d.isTransitionRunning() && d.stackSize() == 2;
    }
    bool runUntil(const std::function<bool()>& done, double seconds) { return stepUntil(*driver, done, seconds); }

    // Steps until `seconds` of game time have passed since the start.
    void until(double seconds) {
        // Rounds instead of truncating, because a decimal time multiplied by 60 can land a hair
        // below the whole tick and would then stop one tick short.
        const auto target = static_cast<int64_t>(std::llround(seconds * 60));
        if (target > driver->tick()) driver->step(static_cast<int>(target - driver->tick()));
    }

    // Plays of `file` (or of every file but the footsteps when empty), with their times.
    std::vector<std::pair<double, std::string>> plays(const std::string& file = "") const {
        std::vector<std::pair<double, std::string>> out;
        for (const auto& e : driver->events("sound")) {
            if (e["op"] != "play") continue;
            const std::string f = e["file"].get<std::string>();
            // With no name given, the looping footsteps are left out so that the result holds the
            // voice lines alone; with a name, only an exact match counts.
            if ((file.empty() && f != "Footstep.m4a") || f == file) out.emplace_back(e["t"].get<double>(), f);
        }
        return out;
    }

    // Counts whole lines equal to text; a line that merely contains it adds nothing.
    int logCount(const std::string& text) const {
        int n = 0;
        for (const auto& line : driver->logLines()) n += line == text;
        return n;
    }

    // Everything the other two pointers refer to lives in this driver's run. shop is set by
    // startCounter alone, so after a plain start it must not be used.
    std::unique_ptr<host::Driver> driver;
    engine::Scene* counter = nullptr;  // the scene the forms stand in
    Coustom* shop = nullptr;           // the counter, when the test runs it
};

// ---------------------------------------------------------------- waiting customers

// Where a face has put the eyes, lips and brows once its actions are over.
struct FaceEnd {
    // Picture numbers for the "%d" of each series. One eyelid number and one brow number serve
    // both the left and the right picture.
    int lips, eyelid, brows;
    // side1 applies when moodSide() is 1, otherSide for 2 and also for 0, the value of a face
    // without a side. A face that ignores the side lists the same points twice.
    Vec2 side1[2], otherSide[2];  // eyeballs, left and right
    // True when the eyeballs take the x and the y factor separately instead of their mean. In a
    // 768 by 1024 window both factors are 1 and the two scales agree; the 600 by 960 test further
    // down tells them apart.
    bool stretched;
};

// One customer's expectations plus the typed operations a test needs. The function pointers hide
// the concrete class, so one set of tests can drive both waiting forms through the WaitingCustomer
// base.
struct WaitingCase {
    const char* name;
    int number;                        // the customer's number on the counter
    WaitingCustomer* (*add)(engine::Node*);
    // A function and not a pointer to the form, because the cases are built when the tests are
    // registered, before a counter has made its forms. It reads the global at the moment of the
    // call.
    WaitingCustomer* (*onCounter)();   // the counter's waiting form of the customer
    void (*cancel)(WaitingCustomer*);
    bool (*scheduled)(WaitingCustomer*);
    void (*step)(WaitingCustomer*);
    std::string prefix;               // "char1" or "char2"
    Vec2 lipsPoint;
    // Index 0 is step 1. moods below runs in step with it, so both lists need seven entries: the
    // voice and the face of a step are looked up with the same index.
    std::vector<std::string> voices;  // mood steps 1 to 7
    std::vector<CustomerMood> moods;
    // Looked up with at(), which throws for a missing mood, so each mood in the list above needs
    // an entry here. The second customer has no Confused entry because its moods hold none.
    std::map<CustomerMood, FaceEnd> faces;
    // The lips a blink may end on; any one of them passes.
    std::set<int> blinkLips;
};

// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of dumping the bytes of the struct.
void PrintTo(const WaitingCase& c, std::ostream* os) { *os << c.name; }

// Exists for its return type: a pointer to addForm<Form> returns Form* and would not convert to
// the field's function type, while this wrapper returns the base pointer.
template <class Form>
WaitingCustomer* addWaiting(engine::Node* counter) {
    return addForm<Form>(counter);
}

template <class Form>
WaitingCase waitingCase(const char* name, int number, WaitingCustomer* (*onCounter)()) {
    // Filled by position, so reordering the fields of WaitingCase means reordering this list. The
    // six empty values, from prefix to blinkLips, are set by waitingCases.
    WaitingCase c{name, number, &addWaiting<Form>, onCounter, &cancelMood<Form>, &moodScheduled<Form>, &moodStep<Form>,
                  "", {}, {}, {}, {}, {}};
    return c;
}

std::vector<WaitingCase> waitingCases() {
    using M = CustomerMood;
    WaitingCase first = waitingCase<Main_Character_Layer>(
        "first", 1, [] { return static_cast<WaitingCustomer*>(maincharacterlayer); });
    first.prefix = "char1";
    first.lipsPoint = {383, 647};
    first.voices = {"Normal.m4a", "Happy (5).m4a", "tired.m4a", "Confused.m4a", "Happy (5).m4a", "Happy (5).m4a",
                    "oi.m4a"};
    first.moods = {M::Normal, M::Happy, M::Tired, M::Sad, M::Happy, M::Happy, M::Confused};
    // The side moves the eyes about their normal place. For the left eyeball at (314, 748), Sad
    // goes 15 to either side, x 329 or 299, and Tired 10 up or down, y 758 or 738.
    first.faces = {
        {M::Normal, {14, 1, 5, {{314, 748}, {451, 748}}, {{314, 748}, {451, 748}}, false}},
        {M::Happy, {15, 11, 3, {{319, 753}, {456, 753}}, {{319, 753}, {456, 753}}, false}},
        {M::Tired, {7, 11, 5, {{314, 758}, {451, 758}}, {{314, 738}, {451, 738}}, true}},
        {M::Sad, {5, 11, 6, {{329, 748}, {466, 748}}, {{299, 748}, {436, 748}}, true}},
        {M::Confused, {18, 11, 3, {{298, 747}, {435, 747}}, {{298, 747}, {435, 747}}, false}},
    };
    first.blinkLips = {13, 11};

    WaitingCase second = waitingCase<Second_Character_Layer>(
        "second", 2, [] { return static_cast<WaitingCustomer*>(secondcharacterlayer); });
    second.prefix = "char2";
    second.lipsPoint = {382, 651};
    second.voices = {"Normal.m4a", "Happy (4).m4a", "tired.m4a", "Confused.m4a", "Happy (4).m4a", "Happy (4).m4a",
                     "Happy (4).m4a"};
    // Differs from the first customer's list in the last step, which stays Happy where the first
    // turns Confused.
    second.moods = {M::Normal, M::Happy, M::Tired, M::Sad, M::Happy, M::Happy, M::Happy};
    second.faces = {
        {M::Normal, {14, 1, 5, {{316, 749}, {451, 749}}, {{316, 749}, {451, 749}}, false}},
        {M::Happy, {15, 11, 3, {{321, 749}, {446, 749}}, {{321, 749}, {446, 749}}, false}},
        {M::Tired, {7, 11, 5, {{321, 739}, {456, 739}}, {{321, 739}, {456, 739}}, false}},
        {M::Sad, {5, 11, 6, {{316, 739}, {451, 739}}, {{316, 739}, {451, 739}}, false}},
    };
    second.blinkLips = {12};
    return {first, second};
}

class WaitingCustomers : public Customers, public ::testing::WithParamInterface<WaitingCase> {
protected:
    // The form alone, silenced as the counter silences it, for the test to drive.
    void startAlone(uint64_t seed) {
        const WaitingCase& c = GetParam();
        start(seed, [this, &c](engine::Scene* scene) {
            // Cancelling in the same callback that adds the form leaves no tick in which its own
            // schedule could fire, so each mood step in the test is one the test asked for.
            form = c.add(scene);
            c.cancel(form);
        });
    }
    // The counter, with this customer brought in (or, `comesIn` false, the other one).
    void startAtCounter(bool comesIn = true) {
        const WaitingCase& c = GetParam();
        // 3 minus the number swaps the two customers: 3 - 1 = 2 and 3 - 2 = 1. With the other one
        // brought in, this customer's form stays parked.
        startCounter(comesIn ? c.number : 3 - c.number);
        // Has to follow startCounter, which may have built and dropped several counters while
        // searching for a seed; only the last one's form is alive.
        form = c.onCounter();
    }

    // Checks a face at rest: pictures, eyeballs for the given side, and the hopping parts back at
    // their home points. Call it once the face's actions are over, since a part caught in mid hop
    // fails the home check. The normal face is checked with side 0.
    void expectFace(const FaceEnd& face, int side) {
        const WaitingCase& c = GetParam();
        const std::string p = c.prefix;
        EXPECT_EQ(form->partSprite(kLips)->pictureName(), frame(p + "_lips_%d.png", face.lips));
        EXPECT_EQ(form->partSprite(kLeftEyelid)->pictureName(), frame(p + "_eye_ani_L_%d.png", face.eyelid));
        EXPECT_EQ(form->partSprite(kRightEyelid)->pictureName(), frame(p + "_eye_ani_R_%d.png", face.eyelid));
        EXPECT_EQ(form->partSprite(kLeftEyebrow)->pictureName(), frame(p + "_eyebrow_L_%d.png", face.brows));
        EXPECT_EQ(form->partSprite(kRightEyebrow)->pictureName(), frame(p + "_eyebrow_R_%d.png", face.brows));
        const Vec2* balls = side == 1 ? face.side1 : face.otherSide;
        EXPECT_TRUE(near(form->partSprite(kLeftEyeball)->getPosition(), balls[0]));
        EXPECT_TRUE(near(form->partSprite(kRightEyeball)->getPosition(), balls[1]));
        EXPECT_TRUE(near(form->partSprite(kLips)->getPosition(), c.lipsPoint));
        for (CustomerPart part : {kNose, kLeftEyebrow, kRightEyebrow, kLeftEyelid, kRightEyelid, kFrontHair, kLeftEar})
            EXPECT_TRUE(near(form->partSprite(part)->getPosition(), form->homePoint(part))) << "part " << part;
    }

    WaitingCustomer* form = nullptr;
};

TEST_P(WaitingCustomers, HopsInToFootstepsAndSpeaksEveryFiveSeconds) {
    const WaitingCase& c = GetParam();
    startAtCounter();
    // At 4.3 s the form already stands in place although the footsteps run on until 4.5 s, so the
    // position and the sound are checked at separate times.
    until(4.3);
    EXPECT_TRUE(near(form->getPosition(), board(0, -80)));
    EXPECT_TRUE(near(form->getAnchorPoint(), Vec2(0.5f, 0)));
    EXPECT_TRUE(form->isBreathing());
    until(4.6);
    std::vector<double> stepsOn, stepsOff;
    for (const auto& e : driver->events("sound")) {
        if (e["op"] == "play" && e["file"] == "Footstep.m4a") {
            EXPECT_TRUE(e["loop"].get<bool>());
            stepsOn.push_back(e["t"].get<double>());
        }
        // Stops are collected whatever their file, so a stop of some other sound would fail the
        // comparison below too.
        if (e["op"] == "stop") stepsOff.push_back(e["t"].get<double>());
    }
    EXPECT_EQ(stepsOn, std::vector<double>{1.0});
    EXPECT_EQ(stepsOff, std::vector<double>{4.5});

    until(40.5);  // eight steps: the rotation of seven and step 1 again
    const auto voices = plays();
    ASSERT_EQ(voices.size(), 8u);
    for (size_t i = 0; i < voices.size(); ++i) {
        // The five seconds count from the start of the run and not from the arrival, so the first
        // line falls at 5.0, half a second after the footsteps end.
        EXPECT_DOUBLE_EQ(voices[i].first, 5.0 * static_cast<double>(i + 1));
        EXPECT_EQ(voices[i].second, c.voices[i % 7]) << "step " << i + 1;
    }
    // The counter wraps after seven: step 7 takes it back to 0 and the eighth step leaves it at 1.
    EXPECT_EQ(form->moodStepCounter(), 1);
}

// Shows that a form schedules its mood cycle by itself as it is set up, with no counter present,
// and that cancelling at once silences it. Ten and a half seconds cover the steps due at 5 and 10.
TEST_P(WaitingCustomers, MoodStepFromSetUpRunsUnlessTheCounterCancelsIt) {
    const WaitingCase& c = GetParam();
    for (bool cancelled : {false, true}) {
        start(5, [this, &c, cancelled](engine::Scene* scene) {
            form = c.add(scene);
            if (cancelled) c.cancel(form);
        });
        until(10.5);
        const auto voices = plays();
        if (cancelled) {
            EXPECT_TRUE(voices.empty());
            EXPECT_FALSE(c.scheduled(form));
        } else {
            ASSERT_EQ(voices.size(), 2u);
            EXPECT_DOUBLE_EQ(voices[0].first, 5.0);
            EXPECT_EQ(voices[1].second, c.voices[1]);
        }
    }
}

// Sad and Tired each come once in a rotation, so four rotations give four draws of a side for
// each. The check at the end needs both sides among them, which rests on the seed: changing it, or
// the number of random draws a step makes, can upset that check without a face being wrong.
TEST_P(WaitingCustomers, EachStepEndsOnItsFaceAndReturnsToNormal) {
    const WaitingCase& c = GetParam();
    startAlone(11);
    std::set<std::pair<int, CustomerMood>> sidesSeen;
    for (int rotation = 0; rotation < 4; ++rotation) {
        for (int s = 0; s < 7; ++s) {
            const double t0 = driver->time();
            c.step(form);
            const CustomerMood mood = c.moods[static_cast<size_t>(s)];
            // The side is noted straight after the step, which has just drawn it.
            sidesSeen.insert({form->moodSide(), mood});
            until(t0 + 1.2);  // every action over, the return to normal not yet due
            SCOPED_TRACE(::testing::Message() << c.name << " step " << s + 1 << " side " << form->moodSide());
            expectFace(c.faces.at(mood), form->moodSide());
            const FaceEnd& face = c.faces.at(mood);
            const Vec2 scale = face.stretched ? Vec2(xFactor(), yFactor()) : Vec2(meanFactor(), meanFactor());
            EXPECT_TRUE(near(Vec2(form->partSprite(kLeftEyeball)->getScaleX(),
                                  form->partSprite(kLeftEyeball)->getScaleY()), scale));
            // The return starts at 1.5 s, and the remaining 0.4 s let its own actions finish.
            until(t0 + 1.9);  // the normal face, 1.5 s after the step, has run its course
            expectFace(c.faces.at(CustomerMood::Normal), 0);
            // One voice per step so far: in the second rotation with s at 2 that is 1 * 7 + 2 + 1
            // = 10. A voice played by the normal face would raise the count.
            EXPECT_EQ(plays().size(), static_cast<size_t>(rotation * 7 + s + 1));  // the return is silent
            until(t0 + 5.0);
        }
    }
    EXPECT_EQ(form->moodStepCounter(), 0);
    if (c.prefix == "char1") {
        for (CustomerMood mood : {CustomerMood::Sad, CustomerMood::Tired}) {
            EXPECT_TRUE(sidesSeen.count({1, mood}));
            EXPECT_TRUE(sidesSeen.count({2, mood}));
        }
    } else {
        EXPECT_EQ(sidesSeen.begin()->first, 0);  // the second customer draws no side
    }
}

TEST_P(WaitingCustomers, DoubleTapOnTheFaceBlinksAndEndsTheMoodCycle) {
    const WaitingCase& c = GetParam();
    // The face's centre in the form is at y 746, and the form stands at y -80 on the counter, so
    // on the screen it is at 666.
    const Vec2 faceAtCounter = Vec2(383, 746 - 80);
    struct Row {
        Vec2 tap;
        bool blinks;
    } rows[] = {{faceAtCounter, true}, {Vec2(40, 980), false}};
    for (const Row& row : rows) {
        // Each row gets a fresh counter, since a blink ends the mood cycle for good. At 4.4 s the
        // customer has arrived and its first mood step, due at 5, has not run.
        startAtCounter();
        until(4.4);
        auto doubleTap = [&](Vec2 p) {
            driver->tap(p.x, p.y);
            driver->tap(p.x, p.y);
            driver->step(14);  // the recogniser reports 0.25 s after the first lift
        };
        doubleTap(row.tap);
        const std::string blinkStart = frame(c.prefix + "_eye_ani_L_%d.png", 13);
        EXPECT_EQ(form->partSprite(kLeftEyelid)->pictureName() == blinkStart, row.blinks);
        // The flag is true while a double tap would be accepted and false during the pause after a
        // blink, so a tap beside the face leaves it true.
        EXPECT_EQ(form->doubleTapFlag(), !row.blinks);
        EXPECT_EQ(c.scheduled(form), !row.blinks);
        if (!row.blinks) continue;

        driver->wait(0.35);
        EXPECT_EQ(form->partSprite(kLeftEyelid)->pictureName(), frame(c.prefix + "_eye_ani_L_%d.png", 15));
        const std::string lips = form->partSprite(kLips)->pictureName();
        bool known = false;
        for (int n : c.blinkLips) known = known || lips == frame(c.prefix + "_lips_%d.png", n);
        EXPECT_TRUE(known) << lips;
        doubleTap(faceAtCounter);  // within the pause: nothing
        // A second blink would have put the lids back to picture 13, the one a blink starts with.
        EXPECT_NE(form->partSprite(kLeftEyelid)->pictureName(), blinkStart);
        driver->wait(1.0);
        EXPECT_TRUE(form->doubleTapFlag());
        doubleTap(faceAtCounter);
        EXPECT_EQ(form->partSprite(kLeftEyelid)->pictureName(), blinkStart);
        // By 20 s mood steps would have been due at 5, 10 and 15. The list covers the whole run,
        // so this also shows that the blinks themselves make no sound.
        until(20);
        EXPECT_TRUE(plays().empty());  // no mood step for the rest of the visit
    }
}

// A blink that starts while an earlier face still runs, with that face's return to the normal
// face due in the middle of the blink's hop, still hands back to the normal face 1.5 s after the
// blink: the lips, lids and eyes rest where the normal face puts them for the rest of the visit.
TEST_P(WaitingCustomers, ABlinkDuringAnEarlierFaceReturnsToTheNormalFaceOfItsOwn) {
    const WaitingCase& c = GetParam();
    startAtCounter();
    until(11.1);  // mood step 2 showed the happy face at 10.0; its return is due at 11.5
    ASSERT_FALSE(plays().empty());
    EXPECT_EQ(plays().back(), (std::pair<double, std::string>{10.0, c.voices[1]}));
    const Vec2 face(383, 746 - 80);
    driver->tap(face.x, face.y);
    driver->tap(face.x, face.y);
    const std::string blinkStart = frame(c.prefix + "_eye_ani_L_%d.png", 13);
    ASSERT_TRUE(runUntil([&] { return form->partSprite(kLeftEyelid)->pictureName() == blinkStart; }, 0.5));
    const double blink = driver->time();
    // These two bounds guard the set-up. Should the recogniser's delay or the taps' length change,
    // the test fails here rather than passing without the overlap it is about.
    ASSERT_GT(blink, 11.5 - 0.3);  // the happy face's return comes while the blink hops
    ASSERT_LT(blink, 11.5);
    // 1.5 s until the blink's own return and 0.4 s for that face to settle. The look at 25 s then
    // shows that nothing moves the face afterwards, the blink having ended the mood cycle.
    until(blink + 1.5 + 0.4);
    expectFace(c.faces.at(CustomerMood::Normal), 0);
    until(25);
    expectFace(c.faces.at(CustomerMood::Normal), 0);
}

// A face can only be double-tapped while its form stands at the counter and hears touches:
// parked off the board it is out of reach, and once a pushed scene has covered the counter the
// form hears no touches again.
TEST_P(WaitingCustomers, NoBlinkWhenParkedOrAfterTheCounterWasCovered) {
    const WaitingCase& c = GetParam();
    const Vec2 faceAtCounter = Vec2(383, 746 - 80);
    for (bool covered : {false, true}) {
        // The flag chooses the customer as well: covered brings this one in, parked brings in the
        // other, so this form stays off the board.
        startAtCounter(covered);
        until(4.4);
        if (covered) {
            // An empty scene is enough to cover the counter. The two steps on either side of the
            // pop let each scene change take effect before the taps.
            engine::Director::instance().pushScene(engine::Scene::create());
            driver->step(2);
            engine::Director::instance().popScene();
            driver->step(2);
        }
        driver->tap(faceAtCounter.x, faceAtCounter.y);
        driver->tap(faceAtCounter.x, faceAtCounter.y);
        driver->step(14);
        SCOPED_TRACE(covered ? "covered" : "parked");
        EXPECT_TRUE(form->doubleTapFlag());
        EXPECT_EQ(form->partSprite(kLeftEyelid)->pictureName(), frame(c.prefix + "_eye_ani_L_%d.png", 1));
        EXPECT_EQ(c.scheduled(form), covered);  // only the counter's bring-in schedules the mood cycle here
    }
}

// The case's name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(BothCustomers, WaitingCustomers, ::testing::ValuesIn(waitingCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Customers, ConfusedEyeballsRiseThenDartAlongTheirPath) {
    Main_Character_Layer* form = nullptr;
    start(2, [&](engine::Scene* scene) {
        form = addForm<Main_Character_Layer>(scene);
        cancelMood<Main_Character_Layer>(form);
    });
    driver->step(2);
    form->confuseExpression();
    // Rise and first dart add up for 0.2 s; each later dart starts from where the last one ended.
    const Vec2 left[] = {{311, 742}, {296, 734}, {311, 732}, {329, 733}, {298, 747}};
    const Vec2 right[] = {{450, 742}, {433, 734}, {448, 732}, {466, 733}, {435, 747}};
    for (int i = 0; i < 5; ++i) {
        // Twelve ticks are 0.2 s, one dart. The five rounds end at 1.0 s.
        driver->step(12);
        EXPECT_TRUE(near(form->partSprite(kLeftEyeball)->getPosition(), left[i])) << "dart " << i + 1;
        EXPECT_TRUE(near(form->partSprite(kRightEyeball)->getPosition(), right[i])) << "dart " << i + 1;
    }
    driver->step(6);  // 1.1 s: the eyelid series is over
    EXPECT_EQ(form->partSprite(kLeftEyelid)->pictureName(), "char1_eye_ani_L_11.png");
    EXPECT_EQ(form->partSprite(kLips)->pictureName(), "char1_lips_18.png");
    EXPECT_EQ(form->partSprite(kRightEyebrow)->pictureName(), "char1_eyebrow_R_3.png");
    EXPECT_TRUE(form->partSprite(kRightEyebrow)->isFlippedX());
    EXPECT_TRUE(near(form->partSprite(kLeftEyeball)->getPosition(), left[4]));
    EXPECT_EQ(plays().size(), 0u);  // the voice line is the mood step's, not the face's
}

// ---------------------------------------------------------------- returning customers

struct ReturningCase {
    const char* name;
    int number;  // the customer's number on the counter
    ReturningCustomer* (*add)(engine::Node*);
    ReturningCustomer* (*onCounter)();  // the counter's returning form of the customer
    std::string prefix;
    // End points on the board, not distances, so the same table holds for a glance that starts
    // from the first pose and for one that starts from the happy pose of an earlier visit.
    std::map<CustomerPart, Vec2> lookDown;  // where the glance ends
    Vec2 happyEyeballs[2];
    std::vector<std::string> praise;  // by draw 1 to 10
};

void PrintTo(const ReturningCase& c, std::ostream* os) { *os << c.name; }

template <class Form>
ReturningCustomer* addReturning(engine::Node* counter) {
    return addForm<Form>(counter);
}

std::vector<ReturningCase> returningCases() {
    const std::map<CustomerPart, Vec2> shared = {
        {kLeftEar, {227.08f, 711.82f}},       {kRightEar, {534.97f, 708.85f}},       {kLeftEyeWhite, {316.18f, 742.51f}},
        {kRightEyeWhite, {450.82f, 742.51f}}, {kLeftEyebrow, {312.22f, 784.09f}},    {kRightEyebrow, {448.84f, 784.09f}},
        {kNose, {384.49f, 703.9f}}};
    // The first customer's returning form is the global called secondchar, and the second
    // customer's is secondsecondchar; the names do not follow the customer numbers.
    ReturningCase first{"first", 1, &addReturning<Main_Character_Back>,
                        [] { return static_cast<ReturningCustomer*>(secondchar); }, "char1", shared,
                        {{314, 748}, {451, 748}}, {}};
    // insert leaves an existing key as it is, so a part already in shared cannot be changed here.
    // A point that comes to differ between the customers has to move out of shared into both
    // lists.
    first.lookDown.insert({{kLeftEyeball, {314.8f, 722.08f}},
                           {kRightEyeball, {446.32f, 722.08f}},
                           {kFrontHair, {380.53f, 767.26f}},
                           {kBackHair, {385.48f, 729.64f}},
                           {kLeftEyelid, {313.21f, 743.5f}},
                           {kRightEyelid, {453.79f, 743.5f}},
                           {kLips, {382.51f, 631.63f}}});
    ReturningCase second{"second", 2, &addReturning<Second_Character_Back>,
                         [] { return static_cast<ReturningCustomer*>(secondsecondchar); }, "char2", shared,
                         {{321, 749}, {446, 749}}, {}};
    second.lookDown.insert({{kLeftEyeball, {316.72f, 723.04f}},
                            {kRightEyeball, {446.32f, 723.04f}},
                            {kFrontHair, {377.56f, 859.33f}},
                            {kBackHair, {390.43f, 670.24f}},
                            {kLeftEyelid, {315.19f, 744.49f}},
                            {kRightEyelid, {454.78f, 737.56f}},
                            {kLips, {381.52f, 645.49f}}});
    for (ReturningCase* c : {&first, &second}) {
        const std::string own = c == &first ? "Happy (5).m4a" : "Happy (4).m4a";
        // The customer's own happy line stands at draws 1, 5 and 10, so it comes up in three draws
        // out of ten.
        c->praise = {own, "Awesome.m4a", "Beautiful.m4a", "Cool.m4a", own, "I am impressed.m4a", "Wow.m4a",
                     "Well done.m4a", "Sweet.m4a", own};
    }
    return {first, second};
}

class ReturningCustomers : public Customers, public ::testing::WithParamInterface<ReturningCase> {
protected:
    // The counter, its first toy repaired: this customer turns back for it in the current tick.
    double startReturning() {
        const ReturningCase& c = GetParam();
        // The returning form comes in once the toy of the visit is repaired, so the counter must
        // first have this customer at it. The time returned is the zero point of the visit's later
        // checks.
        startCounter(c.number);
        form = c.onCounter();
        tapTheToy();
        finishRepair();
        return driver->time();
    }
    // What was heard from `from` on (the footsteps aside), with times since then.
    std::vector<std::pair<double, std::string>> heardSince(double from) const {
        std::vector<std::pair<double, std::string>> out;
        // Times are rounded to the millisecond because subtracting two doubles leaves noise that
        // would spoil an exact comparison with 5.0. The small margin on from keeps a sound played
        // in that very tick.
        for (auto [t, file] : plays())
            if (t >= from - 1e-6) out.emplace_back(std::round((t - from) * 1000) / 1000, file);
        return out;
    }

    void expectLookingDown() {
        // The table gives its points to two decimals, hence the wider tolerance of 0.01.
        for (const auto& [part, target] : GetParam().lookDown)
            EXPECT_TRUE(near(form->partSprite(part)->getPosition(), target, 0.01f)) << "part " << part;
    }

    void expectHappy() {
        const ReturningCase& c = GetParam();
        EXPECT_EQ(form->partSprite(kLips)->pictureName(), frame(c.prefix + "_lips_%d.png", 15));
        EXPECT_EQ(form->partSprite(kRightEyelid)->pictureName(), frame(c.prefix + "_eye_ani_R_%d.png", 11));
        EXPECT_EQ(form->partSprite(kLeftEyebrow)->pictureName(), frame(c.prefix + "_eyebrow_L_%d.png", 3));
        EXPECT_TRUE(near(form->partSprite(kLeftEyeball)->getPosition(), c.happyEyeballs[0]));
        EXPECT_TRUE(near(form->partSprite(kRightEyeball)->getPosition(), c.happyEyeballs[1]));
        // The glance had moved all of these parts, so finding them at home shows that the happy
        // face undoes it. The eyeballs have end points of their own, checked above.
        for (CustomerPart part : {kLeftEar, kFrontHair, kBackHair, kLeftEyelid, kNose, kRightEyebrow})
            EXPECT_TRUE(near(form->partSprite(part)->getPosition(), form->homePoint(part))) << "part " << part;
    }

    ReturningCustomer* form = nullptr;
};

TEST_P(ReturningCustomers, LooksDownThenTurnsHappyAndLeavesWithTheToy) {
    const ReturningCase& c = GetParam();
    const double back = startReturning();
    until(back + 4.3);
    EXPECT_TRUE(near(form->getPosition(), board(0, -80)));
    // The glance starts with its voice at 5.0 s, and a quarter of a second is enough for the parts
    // to reach their low points.
    until(back + 5.25);
    EXPECT_EQ(heardSince(back), (std::vector<std::pair<double, std::string>>{{5.0, "donw_look.m4a"}}));
    expectLookingDown();
    EXPECT_EQ(form->partSprite(kLips)->pictureName(), frame(c.prefix + "_lips_%d.png", 7));  // no picture changes

    until(back + 8.2);
    const auto voices = heardSince(back);
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_DOUBLE_EQ(voices[1].first, 7.0);
    // Any of the lines will do, as the draw is not controlled here; PraiseLineFollowsTheDraw ties
    // each draw to its line.
    EXPECT_NE(std::find(c.praise.begin(), c.praise.end(), voices[1].second), c.praise.end());
    expectHappy();
    // The form leaves to x -650, not to the -700 where addForm parks it. With no action left
    // running, nothing of this visit can add to the next one.
    until(back + 12.5);  // off the board again, still happy, and no longer breathing
    EXPECT_TRUE(near(form->getPosition(), board(-650, -80)));
    expectHappy();
    EXPECT_FALSE(form->isBreathing());
    EXPECT_EQ(form->getNumberOfRunningActions(), 0u);

    // The same customer's next visit: the glance ends at the same points, from the happy pose.
    for (int visit = 2;; ++visit) {
        ASSERT_LT(visit, 40) << "the customer never came again";  // each visit draws its customer anew
        tapTheToy();
        // Asked while the repair is still open, so it names the customer whose toy is being mended
        // and who will turn back once finishRepair has run.
        const bool again = shop->customer() == c.number;
        finishRepair();
        if (again) break;
    }
    const double again = driver->time();
    until(again + 4.3);
    EXPECT_EQ(form->getNumberOfRunningActions(), 1u);  // one breathing, not two
    until(again + 5.25);
    expectLookingDown();
    // Stopped in the middle of a breath, the form must come back to its full height rather than
    // keep the scale of that moment.
    form->stopBreathing();
    EXPECT_FALSE(form->isBreathing());
    EXPECT_EQ(form->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(form->getScaleY(), 1.0f);
}

TEST_P(ReturningCustomers, PraiseLineFollowsTheDraw) {
    const ReturningCase& c = GetParam();
    start(1, [this, &c](engine::Scene* scene) { form = c.add(scene); });
    std::set<uint32_t> draws;
    for (uint64_t seed = 1; draws.size() < 10 && seed < 400; ++seed) {
        // The seed is set twice: once to look at the coming draw, then again so that
        // happyExpression meets the same number. This holds only while the praise line takes the
        // first random number of that call.
        engine::seedRandom(seed);
        const uint32_t draw = engine::random32() % 10;
        engine::seedRandom(seed);
        // The mark limits the events to those of this one call, so the check for a single sound
        // does not see the earlier rounds.
        const size_t mark = driver->traceMark();
        form->happyExpression();
        const auto heard = driver->eventsSince(mark, "sound");
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0]["file"], c.praise[draw]) << "draw " << draw + 1;
        EXPECT_FALSE(heard[0]["loop"].get<bool>());
        draws.insert(draw);
    }
    // Confirms that the seeds tried, below 400, reached each of the ten draws; without it a praise
    // line could go unchecked.
    EXPECT_EQ(draws.size(), 10u);
}

INSTANTIATE_TEST_SUITE_P(BothCustomers, ReturningCustomers, ::testing::ValuesIn(returningCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// With both returning forms in the scene the back key leads to the level chooser; with the second
// customer's alone the key is logged and the scene stays. The log line is expected once in either
// row.
TEST_F(Customers, ReleasedKeysReachTheReturningForms) {
    struct Row {
        bool withFirst;
        const char* sceneAfter;
    } rows[] = {{true, "LevelScreen"}, {false, "Second_Character_Back"}};
    for (const Row& row : rows) {
        start(1, [&](engine::Scene* scene) {
            if (row.withFirst) addForm<Main_Character_Back>(scene);
            addForm<Second_Character_Back>(scene);
        });
        driver->step(2);
        driver->key(engine::kKeyBack);
        driver->step(1);
        EXPECT_EQ(driver->runningSceneName(), row.sceneAfter);
        EXPECT_EQ(logCount("Back Key Click"), 1);
        // Only the request stage is counted, so further events of the same scene change do not
        // raise the number.
        int chooserRequests = 0;
        for (const auto& e : driver->events("scene"))
            chooserRequests += e["op"] == "replace" && e["stage"] == "request";
        EXPECT_EQ(chooserRequests, row.withFirst ? 1 : 0);
    }
}

// ---------------------------------------------------------------- the figure

struct FigureCase {
    const char* name;
    CustomerFigure* (*add)(engine::Node*);
    // Children of the face layer: the second customer's two forms have one more than the first's.
    size_t parts;
    std::string firstLips;
    bool leftBrowMirrored;
};

void PrintTo(const FigureCase& c, std::ostream* os) { *os << c.name; }

template <class Form>
CustomerFigure* addFigure(engine::Node* counter) {
    return addForm<Form>(counter);
}

class CustomerFigures : public Customers, public ::testing::WithParamInterface<FigureCase> {};

TEST_P(CustomerFigures, PartsStandAtHomeInDrawingOrder) {
    const FigureCase& c = GetParam();
    CustomerFigure* form = nullptr;
    start(1, [&](engine::Scene* scene) { form = c.add(scene); });
    // A single step is enough to lay out the scene and ends long before the first mood step, so
    // the schedule need not be cancelled.
    driver->step(1);
    engine::Layer* face = form->faceLayer();
    ASSERT_EQ(form->getChildrenCount(), 1u);
    EXPECT_EQ(face->getLocalZOrder(), 5);
    const auto drawn = face->sortedChildren();
    EXPECT_EQ(drawn.size(), c.parts);
    EXPECT_EQ(form->partSprite(kLips)->pictureName(), c.firstLips);
    EXPECT_EQ(form->partSprite(kLeftEyebrow)->isFlippedX(), c.leftBrowMirrored);
    EXPECT_TRUE(form->partSprite(kRightEyebrow)->isFlippedX());
    // Place in the drawing order, a larger number being drawn later and so on top. A part missing
    // from the list would get its length, a place above everything.
    auto at = [&](CustomerPart p) { return std::find(drawn.begin(), drawn.end(), form->partSprite(p)) - drawn.begin(); };
    for (CustomerPart below : {kLips, kLeftEyeball, kRightEyelid, kFacePart})
        for (CustomerPart above : {kNose, kGlow}) EXPECT_LT(at(below), at(above));
    for (CustomerPart above : {kLeftEyebrow, kRightEyebrow, kFrontHair}) EXPECT_GT(at(above), at(kGlow));
    // partSprite gives null for a part the form does not have, so the dress top is compared only
    // where it exists, and the loop below skips missing parts in the same way.
    if (form->partSprite(kDressTop)) {
        EXPECT_GT(at(kDressTop), at(kDress));
    }
    for (int p = 0; p < kCustomerPartCount; ++p) {
        if (!form->partSprite(static_cast<CustomerPart>(p))) continue;
        EXPECT_TRUE(near(form->partSprite(static_cast<CustomerPart>(p))->getPosition(),
                         form->homePoint(static_cast<CustomerPart>(p))));
        EXPECT_FLOAT_EQ(form->partSprite(static_cast<CustomerPart>(p))->getScale(), 1.0f);
    }
}

// The second waiting form starts with lips 14, the picture of its normal face, while the other
// three start with 7.
INSTANTIATE_TEST_SUITE_P(
    AllForms, CustomerFigures,
    ::testing::Values(FigureCase{"firstWaiting", &addFigure<Main_Character_Layer>, 18, "char1_lips_7.png", false},
                      FigureCase{"firstReturning", &addFigure<Main_Character_Back>, 18, "char1_lips_7.png", false},
                      FigureCase{"secondWaiting", &addFigure<Second_Character_Layer>, 19, "char2_lips_14.png", true},
                      FigureCase{"secondReturning", &addFigure<Second_Character_Back>, 19, "char2_lips_7.png", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Customers, OtherWindowsScalePartsByTheMeanFactor) {
    Main_Character_Back* form = nullptr;
    start(1, [&](engine::Scene* scene) { form = addForm<Main_Character_Back>(scene); }, 600, 960);
    driver->step(1);
    // The factors are 600 / 768 = 0.78125 and 960 / 1024 = 0.9375, and their mean is 0.859375.
    EXPECT_FLOAT_EQ(form->partSprite(kLeftEar)->getScale(), 0.859375f);
    // Points scale per axis, unlike the parts' size: the ear's board point (226, 718) becomes 226
    // * 0.78125 = 176.5625 and 718 * 0.9375 = 673.125. The look-down point is (334, 100) on the
    // board.
    EXPECT_TRUE(near(form->homePoint(kLeftEar), Vec2(176.5625f, 673.125f)));
    EXPECT_TRUE(near(form->partSprite(kLeftEar)->getPosition(), Vec2(176.5625f, 673.125f)));
    EXPECT_TRUE(near(form->lookDownPoint(), Vec2(260.9375f, 93.75f)));
}


// Where the two factors differ, the first customer's sad and tired glances stretch its eyeballs
// by the x and the y factor while every other part keeps the mean factor; the normal face that
// follows sets them back. The second customer's eyeballs keep the mean factor throughout.
TEST_F(Customers, SadAndTiredGlancesStretchOnlyTheFirstCustomersEyeballs) {
    struct Row {
        const char* name;
        bool first;
        bool sad;
    } rows[] = {{"first sad", true, true}, {"first tired", true, false},
                {"second sad", false, true}, {"second tired", false, false}};
    const float x = 0.78125f, y = 0.9375f, mean = 0.859375f;  // a window of 600 by 960
    auto scaleOf = [](QIRImage* part) { return Vec2(part->getScaleX(), part->getScaleY()); };
    for (const Row& row : rows) {
        WaitingCustomer* form = nullptr;
        start(1, [&](engine::Scene* scene) {
            if (row.first) {
                form = addForm<Main_Character_Layer>(scene);
                cancelMood<Main_Character_Layer>(form);
            } else {
                form = addForm<Second_Character_Layer>(scene);
                cancelMood<Second_Character_Layer>(form);
            }
        }, 600, 960);
        driver->step(2);
        const double t0 = driver->time();
        if (row.sad) form->sadExpression();
        else form->tiredExpression();
        // Half a second in, the glance has set its scales and the return to normal, due at 1.5 s,
        // has not begun.
        until(t0 + 0.5);
        SCOPED_TRACE(row.name);
        const Vec2 balls = row.first ? Vec2(x, y) : Vec2(mean, mean);
        EXPECT_TRUE(near(scaleOf(form->partSprite(kLeftEyeball)), balls));
        EXPECT_TRUE(near(scaleOf(form->partSprite(kRightEyeball)), balls));
        for (CustomerPart part : {kFacePart, kLips, kLeftEyeWhite, kRightEyeWhite, kLeftEyelid, kNose, kLeftEyebrow})
            EXPECT_TRUE(near(scaleOf(form->partSprite(part)), Vec2(mean, mean))) << "part " << part;
        until(t0 + 1.7);  // the normal face has run
        EXPECT_TRUE(near(scaleOf(form->partSprite(kLeftEyeball)), Vec2(mean, mean)));
        EXPECT_TRUE(near(scaleOf(form->partSprite(kRightEyeball)), Vec2(mean, mean)));
    }
}

// The second customer moves its nose home before every hop; the first customer only in its
// normal face, and otherwise hops the nose alone.
TEST_F(Customers, OnlyTheSecondCustomerMovesItsNoseBeforeEveryHop) {
    struct Row {
        const char* name;
        CustomerFigure* (*add)(engine::Node*);
        void (*show)(CustomerFigure*);
        // Actions on the nose right after the face starts: 1 is the hop alone, 2 the hop together
        // with the move home.
        size_t noseActions;
    } rows[] = {
        {"first waiting, happy", &addFigure<Main_Character_Layer>,
         [](CustomerFigure* f) { static_cast<Main_Character_Layer*>(f)->happyExpression(); }, 1},
        {"first waiting, normal", &addFigure<Main_Character_Layer>,
         [](CustomerFigure* f) { static_cast<Main_Character_Layer*>(f)->normalExpression(); }, 2},
        {"first waiting, confused", &addFigure<Main_Character_Layer>,
         [](CustomerFigure* f) { static_cast<Main_Character_Layer*>(f)->confuseExpression(); }, 1},
        {"first returning, happy", &addFigure<Main_Character_Back>,
         [](CustomerFigure* f) { static_cast<Main_Character_Back*>(f)->happyExpression(); }, 1},
        {"second waiting, happy", &addFigure<Second_Character_Layer>,
         [](CustomerFigure* f) { static_cast<Second_Character_Layer*>(f)->happyExpression(); }, 2},
        {"second waiting, sad", &addFigure<Second_Character_Layer>,
         [](CustomerFigure* f) { static_cast<Second_Character_Layer*>(f)->sadExpression(); }, 2},
        {"second returning, happy", &addFigure<Second_Character_Back>,
         [](CustomerFigure* f) { static_cast<Second_Character_Back*>(f)->happyExpression(); }, 2},
    };
    for (const Row& row : rows) {
        CustomerFigure* form = nullptr;
        start(1, [&](engine::Scene* scene) { form = row.add(scene); });
        driver->step(2);
        row.show(form);
        // Counted before the next step, because the actions finish within the 0.4 s waited below
        // and would no longer be there to count.
        EXPECT_EQ(form->partSprite(kNose)->getNumberOfRunningActions(), row.noseActions) << row.name;
        driver->wait(0.4);
        EXPECT_TRUE(near(form->partSprite(kNose)->getPosition(), form->homePoint(kNose))) << row.name;
        EXPECT_TRUE(near(form->partSprite(kGlow)->getPosition(), form->homePoint(kGlow))) << row.name;
        EXPECT_EQ(form->partSprite(kGlow)->getNumberOfRunningActions(), 0u) << row.name;
    }
}


// Every part of every window takes the mean of the two factors; home points scale per axis.
TEST_F(Customers, EveryPartTakesTheMeanFactorOfItsWindow) {
    struct Row {
        int width, height;
        // Expected factors, written out instead of taken from xFactor() and yFactor(). A window of
        // 1024 by 768 gives 1 on both axes, 1024 / 1024 and 768 / 768, while the square one gives
        // 768 / 1024 = 0.75 on both.
        float x, y;
    } rows[] = {{600, 960, 0.78125f, 0.9375f}, {1024, 768, 1, 1}, {768, 768, 0.75f, 0.75f},
                {1536, 1024, 1.5f, 1024.0f / 768}};
    for (const Row& row : rows) {
        // The second customer's waiting form is used because it has a sprite for each part number,
        // so the loop can demand one instead of skipping gaps.
        Second_Character_Layer* form = nullptr;
        start(1, [&](engine::Scene* scene) { form = addForm<Second_Character_Layer>(scene); }, row.width, row.height);
        driver->step(1);
        SCOPED_TRACE(::testing::Message() << row.width << " by " << row.height);
        const float mean = (row.x + row.y) / 2;
        for (int p = 0; p < kCustomerPartCount; ++p) {
            QIRImage* part = form->partSprite(static_cast<CustomerPart>(p));
            ASSERT_NE(part, nullptr) << "part " << p;
            EXPECT_FLOAT_EQ(part->getScaleX(), mean) << "part " << p;
            EXPECT_FLOAT_EQ(part->getScaleY(), mean) << "part " << p;
        }
        // For 600 by 960 the hair is expected at 378 * 0.78125 = 295.3125 and 867 * 0.9375 =
        // 812.8125, while its size takes the mean factor.
        EXPECT_TRUE(near(form->homePoint(kFrontHair), Vec2(378 * row.x, 867 * row.y)));
        EXPECT_TRUE(near(form->partSprite(kRightEyelid)->getPosition(), Vec2(456 * row.x, 744 * row.y)));
    }
}

}  // namespace
