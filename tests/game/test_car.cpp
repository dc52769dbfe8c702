// The car toy: its five models on the counter, the broken car's three looks, and the dent,
// missing-tyre and flat-tyre repairs played to their end by touches at the board's design
// points, with the misses and the ways out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "CarPhase1_H.h"
#include "CarPhase4_H.h"
#include "CarPhase5_H.h"
#include "Car_Character.h"
#include "Car_Layer.h"
#include "Coustom.h"
#include "GameGlobals.h"
#include "LevelScreen.h"
#include "QIRImage.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/particle.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "engine/transition.h"
#include "game_fixture.h"
#include "seen_and_heard.h"


using engine::Director;
using engine::Node;
using engine::Vec2;

// The counter as the repair scenes see it: the scene they are pushed over and pop back to.
class CarTestCounter : public engine::Layer {
public:
    static CarTestCounter* create() { return engine::makeAutoreleased<CarTestCounter>(); }
};

namespace {

constexpr double kTick = 1.0 / 60;
constexpr double kTraceRounding = 0.002;

bool near(const Vec2& got, float x, float y, float tolerance = 0.01f) {
    return std::fabs(got.x - x) <= tolerance && std::fabs(got.y - y) <= tolerance;
}

size_t countOf(const std::vector<std::string>& all, const std::string& what) {
    return static_cast<size_t>(std::count(all.begin(), all.end(), what));
}

// A seed whose first draw of the game's random source, under `mask` or modulo `modulo`, is `value`.
uint64_t seedDrawing(uint32_t value, uint32_t mask, uint32_t modulo = 0) {
    for (uint64_t seed = 1; seed < 100000; ++seed) {
        engine::seedRandom(seed);
        const uint32_t draw = engine::random32();
        if ((modulo ? draw % modulo : draw & mask) == value) {
            engine::seedRandom(seed);
            return seed;
        }
    }
    ADD_FAILURE() << "no seed draws " << value;
    return 0;
}

void resetGlobals() {
    TOY_RANDOM_DIGIT = 0;
    Car_Selection = 2;
    Car_dent_Random = 0;
    Car_Panchar_Random = 0;
    BACK_CUT = 0;
    COUSTOM_FLAG = 0;
    music = effects = 1;
}

// The places of the intact car of each model, from its layout (design units).
struct ModelPlaces {
    int model;
    Vec2 bodyPart2, body, leftTyre, rightTyre;
};
const ModelPlaces kModelPlaces[] = {
    {1, {378, 397}, {380, 393}, {197, 231}, {549, 231}},
    {2, {382, 323}, {383, 306}, {161, 246}, {583, 239}},
    {3, {377, 306}, {380, 374}, {170, 244}, {602, 244}},
    {4, {380, 422}, {390, 362}, {195, 209}, {495, 209}},
    {5, {363, 373}, {362, 450}, {192, 279}, {617, 251}},
};

using seen::Row;
using Rows = std::vector<Row>;

// The intact car of each model as its layout draws it, bottom to top: picture, place, z-order
// (and model 5's larger left tyre). The left tyre is the "Car%d_Tyres.png" with the smaller x.
const Rows kIntactCar[5] = {
    {{"Car1_Body.png", 380, 393, 0}, {"Car1_Tyres.png", 197, 231, 0}, {"Car1_Tyres.png", 549, 231, 0},
     {"Car1_Body_Part_2.png", 378, 397, 2}},
    {{"Car2_Body.png", 383, 306, 0}, {"Car2_Tyres.png", 161, 246, 0}, {"Car2_Tyres.png", 583, 239, 0},
     {"Car2_Body_Part_4.png", 79, 391, 0}, {"Car2_Body_Part_5.png", 33, 299, 0}, {"Car2_Body_Part_2.png", 382, 323, 2},
     {"Car2_Body_Part_3.png", 350, 353, 3}},
    {{"Car3_Body_Part_2.png", 377, 306, 0}, {"Car3_Body.png", 380, 374, 0}, {"Car3_Tyres.png", 170, 244, 0},
     {"Car3_Tyres.png", 602, 244, 0}, {"Car3_Part_0.png", 675, 349, 0}, {"Car3_Part_1.png", 671, 350, 0},
     {"Car3_Part_2.png", 171, 330, 0}, {"Car3_Part_3.png", 600, 325, 0}, {"Car3_Part_4.png", 317, 404, 0},
     {"Car3_Part_5.png", 317, 405, 0}, {"Car3_Part_6.png", 506, 401, 0}, {"Car3_Part_7.png", 83, 399, 0},
     {"Car3_Part_8.png", 401, 347, 0}, {"Car3_Part_9.png", 384, 416, 0}, {"Car3_Part_10.png", 388, 242, 0},
     {"Car3_Part_12.png", 328, 476, 0}, {"Car3_Part_13.png", 326, 479, 0}, {"Car3_Part_14.png", 410, 441, 0},
     {"Car3_Part_15.png", 490, 479, 0}, {"Car3_Part_16.png", 510, 421, 0}, {"Car3_Part_11.png", 268, 479, 1}},
    {{"Car4_Body_Part_3.png", 364, 246, 1}, {"Car4_Body.png", 390, 362, 2}, {"Car4_Body_Part_2.png", 380, 422, 3},
     {"Car4_Tyres.png", 195, 209, 4}, {"Car4_Tyres.png", 495, 209, 4}, {"Car4_Body_Part_4.png", 557, 393, 4},
     {"Car4_Body_Part_5.png", 600, 354, 4}},
    {{"Car5_Body.png", 362, 450, 0}, {"Car5_Body_Part_2.png", 363, 373, 2}, {"Car5_Body_Part_3.png", 395, 440, 3},
     {"Car5_Tyres.png", 192, 279, 4, false, 1.3f, 1.3f}, {"Car5_Tyres.png", 617, 251, 4}},
};

bool isTyre(const Row& r) { return r.picture.find("_Tyres.png") != std::string::npos; }
// The left tyre of a model's rows: the tyre with the smaller x.
size_t leftTyreRow(const Rows& rows) {
    size_t left = rows.size();
    for (size_t i = 0; i < rows.size(); ++i)
        if (isTyre(rows[i]) && (left == rows.size() || rows[i].x < rows[left].x)) left = i;
    return left;
}
size_t rightTyreRow(const Rows& rows) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (isTyre(rows[i]) && i != leftTyreRow(rows)) return i;
    return rows.size();
}

// The car's rows without its tyres (a scene's car layer), or its tyres alone (its tyre layer).
Rows bodyRows(int model) {
    Rows out;
    for (const Row& r : kIntactCar[model - 1])
        if (!isTyre(r)) out.push_back(r);
    return out;
}
Rows tyreRows(int model) {
    Rows out;
    for (const Row& r : kIntactCar[model - 1])
        if (isTyre(r)) out.push_back(r);
    return out;
}
std::string named(const char* pattern, int model) {
    char out[64];
    std::snprintf(out, sizeof out, pattern, model);
    return out;
}
std::string named(const char* pattern, int model, int k) {
    char out[64];
    std::snprintf(out, sizeof out, pattern, model, k);
    return out;
}

// Dent places (design units), by model and dent 1 to 4; (0, 0): the model has no such dent.
const Vec2 kDentPlaces[5][4] = {{{590, 452}, {566, 563}, {348, 309}, {313, 482}},
                                {{0, 0}, {495, 386}, {386, 262}, {384, 383}},
                                {{379, 485}, {594, 381}, {352, 315}, {221, 484}},
                                {{0, 0}, {528, 474}, {294, 299}, {318, 448}},
                                {{328, 564}, {509, 432}, {276, 403}, {200, 519}}};
// Where the hammer must touch each dent: on the dent, but for three of model 3's.
const Vec2 kHitPlaces[5][4] = {{{590, 452}, {566, 563}, {348, 309}, {313, 482}},
                               {{0, 0}, {495, 386}, {386, 262}, {384, 383}},
                               {{375, 474}, {606, 384}, {346, 321}, {221, 484}},
                               {{0, 0}, {528, 474}, {294, 299}, {318, 448}},
                               {{328, 564}, {509, 432}, {276, 403}, {200, 519}}};

// The dents `shown` over the car, each above every car picture (z 100), in dent order.
Rows dentRows(int model, const std::vector<int>& shown) {
    Rows out;
    for (int k : shown) {
        const Vec2& at = kDentPlaces[model - 1][k - 1];
        out.push_back({named("Car%d_Dent%d.png", model, k), at.x, at.y, 100});
    }
    return out;
}
Rows joined(Rows a, const Rows& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The room of the car scenes, back to front.
const Rows kRoom = {{"Wall.png", 384, 512, 0}, {"Cupboard.png", 78, 639, 0}, {"Pannel.png", 384, 145, 0},
                    {"Shelf_Heer.png", 635, 909, 0}};
// The scene layer's pictures without the pointing hands, which move.
Rows sceneRows(const Node* scene) {
    return seen::drawn(scene, [](const std::string& p) { return p != "Indicator_SD.png"; });
}

// The car's sprites bottom to top, as the layout stacks them.
std::vector<Node*> expectedStack(int model, const CarSprites& s) {
    auto slot = [&s](int k) -> Node* { return s.slots[static_cast<size_t>(k)]; };
    switch (model) {
        case 1: return {s.body, s.leftTyre, s.rightTyre, s.bodyPart2};
        case 2: return {s.body, s.leftTyre, s.rightTyre, slot(4), slot(5), s.bodyPart2, slot(3)};
        case 3: {
            std::vector<Node*> v{s.bodyPart2, s.body, s.leftTyre, s.rightTyre};
            for (int k = 0; k <= 16; ++k)
                if (k != 11) v.push_back(slot(k));
            v.push_back(slot(11));
            return v;
        }
        case 4: return {slot(3), s.body, s.bodyPart2, s.leftTyre, s.rightTyre, slot(4), slot(5)};
        default: return {s.body, s.bodyPart2, slot(0), s.leftTyre, s.rightTyre};
    }
}

// The car's own sprites among a node's children, in drawing order.
std::vector<Node*> carStack(Node* parent, const CarSprites& s) {
    std::vector<Node*> mine{s.body, s.bodyPart2, s.leftTyre, s.rightTyre};
    for (QIRImage* p : s.slots)
        if (p) mine.push_back(p);
    std::vector<Node*> out;
    for (Node* c : parent->sortedChildren())
        if (std::find(mine.begin(), mine.end(), c) != mine.end()) out.push_back(c);
    return out;
}

std::vector<int> usedSlots(const CarSprites& s) {
    std::vector<int> out;
    for (int k = 0; k < CarSprites::kSlots; ++k)
        if (s.slots[static_cast<size_t>(k)]) out.push_back(k);
    return out;
}

class CarTest : public GameTest {
protected:
    void SetUp() override { resetGlobals(); }
    void TearDown() override {
        GameTest::TearDown();
        resetGlobals();
    }

    host::Driver& open(const std::function<engine::Scene*()>& repair, const std::function<void()>& globals = {}) {
        host::Driver& d = openOver<CarTestCounter>(repair, globals);
        pushedAt_ = d.time() - 1.1;
        return d;
    }

    // The finish that every car scene ends with, from the moment its Start_Particle passes: the
    // burst sound, the middle confetti and BACK_CUT 100 0.8 s later, the pop 3 s and a frame later.
    void expectFinish(size_t mark, const char* praise) {
        host::Driver& d = game();
        d.wait(6.0);
        const double burst = playedAt("Partical_3.m4a", mark);
        ASSERT_GT(burst, 0);
        EXPECT_EQ(countOf(played(mark), "Partical_3.m4a"), 1u);
        ASSERT_FALSE(backCutSeen_.empty());
        EXPECT_NEAR(backCutSeen_.back(), burst + 0.8, kTick + kTraceRounding);
        EXPECT_EQ(backCutSeen_.size(), 1u);  // cleared by the next frame's update
        EXPECT_NEAR(popAt(mark), burst + 3.8 + kTick, kTick + kTraceRounding);
        EXPECT_EQ(COUSTOM_FLAG, 100);
        EXPECT_NE(top<CarTestCounter>(), nullptr);
        if (praise) {
            EXPECT_NEAR(playedAt(praise, mark), burst + 0.8 + kTick, kTick + kTraceRounding);
        }
    }

    // ---- the dent repair ----

    // The hammer from its home onto dent k of the car on the board (its knocking end rides 70
    // above the finger, and must meet the dent's hit place), then the wait until it is back home.
    void knockDent(int k) {
        const Vec2& hit = kHitPlaces[Car_Selection - 1][k - 1];
        stroke({{426, 71}, {hit.x, hit.y - 70}});
        game().wait(1.6);
    }
    void playDents(CarPhase1_H* scene) {
        for (int k = 1; k <= 4; ++k)
            if (scene->dentState(k) == 0) knockDent(k);
    }

    // ---- the missing tyre ----

    // The wheel is where the model's left tyre stands: the tyre's marker rides at the finger, in
    // the tilted car layer's own coordinates.
    static Vec2 wheel() { return kModelPlaces[Car_Selection - 1].leftTyre; }
    void fitTyre() { stroke({{261, 77}, wheel()}); }
    // The screwdriver's tip rides 118 left of and 71 below the finger.
    void screwdriverToWheel() { stroke({{550, 110}, {wheel().x + 118, wheel().y + 71}}); }
    void placeScrews() {
        stroke({{247, 78}, {306, 281}});
        stroke({{247, 78}, {491, 731}});
    }
    // The driving screwdriver's tip: 207 left of and 147 below the finger low on the board,
    // 230 right of and 100 above it high up.
    static Vec2 driveFinger(int place) { return place == 0 ? Vec2(306 + 207, 281 + 147) : Vec2(491 - 230, 731 - 100); }
    void drive(int place) { stroke({{550, 110}, driveFinger(place)}); }
    void playMissingTyre() {
        fitTyre();
        game().wait(0.6);
        screwdriverToWheel();
        game().wait(0.7);
        placeScrews();
        drive(0);
        game().wait(3.3);
        drive(1);
    }

    // ---- the flat tyre ----

    // The pump's marker rides at the finger turned into the car layer, which leans `tilt` degrees
    // (clockwise) about (192, 256): the finger goes where the target shows on the leaning car.
    static Vec2 tilted(const Vec2& inCar, float tilt) {
        const float a = tilt * static_cast<float>(M_PI) / 180, dx = inCar.x - 192, dy = inCar.y - 256;
        return {192 + dx * std::cos(a) + dy * std::sin(a), 256 - dx * std::sin(a) + dy * std::cos(a)};
    }
    // Where the pump snaps on each flat tyre, in the car layer: the right tyre when it alone is
    // flat, the left when it alone is, and each when both are (model 4 never has a flat tyre).
    struct PumpPlaces {
        Vec2 rightAlone, leftAlone, rightOfBoth, leftOfBoth;
    };
    static const PumpPlaces& pumpPlaces(int model) {
        static const PumpPlaces places[5] = {{{424, 223}, {72, 241}, {424, 243}, {74, 242}},
                                             {{475, 238}, {54, 259}, {476, 257}, {55, 262}},
                                             {{485, 246}, {53, 249}, {484, 251}, {54, 257}},
                                             {{0, 0}, {0, 0}, {0, 0}, {0, 0}},
                                             {{510, 233}, {80, 247}, {473, 231}, {83, 246}}};
        return places[model - 1];
    }
    // The pump from its button onto a flat tyre of the car on the board, leaning `tilt` degrees.
    void pumpTyre(bool right, float tilt) {
        const PumpPlaces& p = pumpPlaces(Car_Selection);
        const bool both = Car_Panchar_Random == 2;
        const Vec2 target = tilted(right ? (both ? p.rightOfBoth : p.rightAlone) : (both ? p.leftOfBoth : p.leftAlone), tilt);
        stroke({{390, 107}, target});
    }
    // Each flat tyre pumped, the right one first; with both flat the car leans to the left one
    // once the right one is whole.
    void playFlatTyre() {
        const int puncture = Car_Panchar_Random;
        if (puncture != 1) {
            pumpTyre(true, puncture == 0 ? 2 : 0);
            game().wait(4.1);
        }
        if (puncture != 0) pumpTyre(false, -4);
    }

    // Waits for the hand to jump to `from` (turned to `angle`), then follows its slide upright
    // until it arrives at `to` or jumps away from its closest point there; answers the slide's
    // length in seconds, or -1 when the jump never came or the slide missed `to`. A slide takes
    // its first step in the frame of its jump, and a next jump may come in the frame of its last
    // step, so both ends are known to one step.
    double handStroke(const Node* hand, Vec2 from, float angle, Vec2 to, double within = 2.0) {
        // Found within its first two steps; the start is counted from the jump.
        const float step = from.distance(to) / 60;
        if (!runUntil([&] { return hand->getPosition().distance(from) <= 2 * step + 0.5f; }, within)) return -1;
        const int stepsIn = static_cast<int>(std::lround(hand->getPosition().distance(from) / step));
        EXPECT_NEAR(hand->getRotation(), angle * (1 - stepsIn / 60.0f), 0.1f);
        const double start = game().time() - stepsIn * kTick;
        double closestAt = start;
        float closest = hand->getPosition().distance(to), rotation = hand->getRotation();
        for (int i = 0; i < 75 && closest > 0.01f; ++i) {
            const Vec2 before = hand->getPosition();
            game().step();
            if (hand->getPosition().distance(before) > 20) break;  // the next jump
            const float gap = hand->getPosition().distance(to);
            if (gap < closest) {
                closest = gap;
                closestAt = game().time();
                rotation = hand->getRotation();
            }
        }
        if (closest > step + 0.5f) return -1;
        EXPECT_NEAR(rotation, 0, 2);
        return closestAt - start;
    }

    double pushedAt_ = 0;
};

// ---------------------------------------------------------------- the repaired car

TEST_F(CarTest, EveryModelOfTheRepairedCarStandsAndStacksAsItsLayoutSays) {
    startGame();
    const std::vector<std::vector<int>> slots = {{}, {3, 4, 5}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
                                                 {3, 4, 5}, {0}};
    for (const ModelPlaces& m : kModelPlaces) {
        SCOPED_TRACE("model " + std::to_string(m.model));
        Car_Selection = m.model;
        Car_Layer* car = Car_Layer::create();
        ASSERT_NE(car, nullptr);
        seen::expectDrawn(seen::drawn(car), kIntactCar[m.model - 1], "the repaired car of model " + std::to_string(m.model));
        const CarSprites& s = car->sprites();
        EXPECT_TRUE(near(s.bodyPart2->getPosition(), m.bodyPart2.x, m.bodyPart2.y));
        EXPECT_TRUE(near(s.body->getPosition(), m.body.x, m.body.y));
        EXPECT_TRUE(near(s.leftTyre->getPosition(), m.leftTyre.x, m.leftTyre.y));
        EXPECT_TRUE(near(s.rightTyre->getPosition(), m.rightTyre.x, m.rightTyre.y));
        EXPECT_EQ(s.body->pictureName(), "Car" + std::to_string(m.model) + "_Body.png");
        EXPECT_EQ(s.leftTyre->pictureName(), "Car" + std::to_string(m.model) + "_Tyres.png");
        EXPECT_EQ(usedSlots(s), slots[static_cast<size_t>(m.model - 1)]);
        EXPECT_EQ(carStack(car, s), expectedStack(m.model, s));
        // Model 5's left tyre is drawn larger than its right one; the others match.
        EXPECT_FLOAT_EQ(s.leftTyre->getScaleX(), m.model == 5 ? 1.3f : 1.0f);
        EXPECT_FLOAT_EQ(s.rightTyre->getScaleX(), 1.0f);
    }
    Car_Selection = 3;
    const CarSprites& three = Car_Layer::create()->sprites();
    EXPECT_TRUE(near(three.slots[11]->getPosition(), 268, 479));
    EXPECT_EQ(three.slots[11]->pictureName(), "Car3_Part_11.png");
    EXPECT_TRUE(near(three.slots[0]->getPosition(), 675, 349));
    Car_Selection = 5;
    const CarSprites& five = Car_Layer::create()->sprites();
    EXPECT_EQ(five.slots[0]->pictureName(), "Car5_Body_Part_3.png");
    EXPECT_TRUE(near(five.slots[0]->getPosition(), 395, 440));
}

TEST_F(CarTest, OnAWindowWhoseFactorsDifferTheBodyStretchesAndTheTyresKeepTheirShape) {
    startGame();
    Director::instance().setDesignResolution(768, 1280, engine::ResolutionPolicy::ExactFit);
    Car_Selection = 5;
    const CarSprites& s = Car_Layer::create()->sprites();
    const float sy = 1280.0f / 1024.0f, mean = (1 + sy) / 2;
    EXPECT_FLOAT_EQ(s.body->getScaleX(), 1);
    EXPECT_FLOAT_EQ(s.body->getScaleY(), sy);
    EXPECT_FLOAT_EQ(s.slots[0]->getScaleY(), sy);
    EXPECT_FLOAT_EQ(s.rightTyre->getScaleX(), mean);
    EXPECT_FLOAT_EQ(s.rightTyre->getScaleY(), mean);
    EXPECT_FLOAT_EQ(s.leftTyre->getScaleY(), 1.3f * mean);
    EXPECT_TRUE(near(s.body->getPosition(), 362, 450 * sy, 0.05f));
}

TEST_F(CarTest, AModelOutsideOneToFiveLeavesOnlyTheFourBaseSpritesParked) {
    startGame();
    Car_Selection = 7;
    Car_Layer* car = Car_Layer::create();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->getChildrenCount(), 4u);
    for (Node* c : car->getChildren()) EXPECT_TRUE(near(c->getPosition(), 10000, 10000));
}

// ---------------------------------------------------------------- the broken car

struct DentLookCase {
    uint32_t value;
    int model;
    std::vector<int> shown;
    const char* log;
};

TEST_F(CarTest, TheDentLookDrawsItsSetAndShowsItsDentsAtTheModelsPlaces) {
    const DentLookCase cases[] = {
        {0, 1, {1}, "1st dent visible"},
        {0, 2, {2}, "1st dent visible"},
        {4, 4, {2}, "1 & 2 dent visible"},
        {15, 2, {2, 3, 4}, "1 2 3 4 dent visible"},
        {15, 3, {1, 2, 3, 4}, "1 2 3 4 dent visible"},
        {12, 5, {1, 2, 4}, "2 1 4 dent visible"},
        {13, 1, {2, 3, 4}, "2 3 4 dent visible"},
        {14, 1, {2, 3, 4}, "2 4 3 dent visible"},
    };
    host::Driver& d = startGame();
    for (const DentLookCase& c : cases) {
        SCOPED_TRACE("value " + std::to_string(c.value) + " model " + std::to_string(c.model));
        Car_Selection = c.model;
        TOY_RANDOM_DIGIT = 1;
        Car_Character* figure = Car_Character::create();
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(layer_character, figure->characterLayer());
        seedDrawing(c.value, 15);
        const size_t mark = d.traceMark();
        figure->RandomLoad();
        EXPECT_EQ(Car_dent_Random, static_cast<int>(c.value));
        EXPECT_EQ(gameLogs(mark), (std::vector<std::string>{"TOY_RANDOM_DIGIT=1",
                                                             "Car_Selection=" + std::to_string(c.model), c.log}));
        for (int k = 1; k <= 4; ++k) {
            QIRImage* dent = figure->dent(k);
            ASSERT_NE(dent, nullptr) << k;  // all four are made on every model
            EXPECT_EQ(dent->pictureName(), "Car" + std::to_string(c.model) + "_Dent" + std::to_string(k) + ".png");
            const bool shown = std::find(c.shown.begin(), c.shown.end(), k) != c.shown.end();
            const Vec2 want = shown ? kDentPlaces[c.model - 1][k - 1] : Vec2(10000, 10000);
            EXPECT_TRUE(near(dent->getPosition(), want.x, want.y)) << "dent " << k;
            EXPECT_EQ(dent->getLocalZOrder(), 100);
        }
        // The rest is the intact car, inside the character sub-layer, the dents above it all.
        seen::expectDrawn(seen::drawn(figure->characterLayer()), joined(kIntactCar[c.model - 1], dentRows(c.model, c.shown)),
                          "the dented car");
        EXPECT_EQ(carStack(figure->characterLayer(), figure->sprites()), expectedStack(c.model, figure->sprites()));
        EXPECT_EQ(figure->characterLayer()->getRotation(), 0);
    }
}

TEST_F(CarTest, TheMissingTyreLookParksTheLeftTyreAndLeavesThePunctureDrawAlone) {
    startGame();
    Car_Panchar_Random = 2;
    for (const ModelPlaces& m : kModelPlaces) {
        Car_Selection = m.model;
        TOY_RANDOM_DIGIT = 2;
        Car_Character* figure = Car_Character::create();
        figure->RandomLoad();
        Rows want = kIntactCar[m.model - 1];
        want.erase(want.begin() + static_cast<long>(leftTyreRow(want)));
        seen::expectDrawn(seen::drawn(figure->characterLayer()), want, "the car of model " + std::to_string(m.model) + " without its left tyre");
        const CarSprites& s = figure->sprites();
        EXPECT_TRUE(near(s.leftTyre->getPosition(), 10000, 10000)) << m.model;
        EXPECT_TRUE(near(s.rightTyre->getPosition(), m.rightTyre.x, m.rightTyre.y)) << m.model;
        EXPECT_EQ(s.rightTyre->pictureName(), "Car" + std::to_string(m.model) + "_Tyres.png");
        EXPECT_EQ(figure->characterLayer()->getRotation(), 0);
    }
    EXPECT_EQ(Car_Panchar_Random, 2);
}

struct FlatLookCase {
    uint32_t draw;
    int model;
    const char* log;
    bool rightPunctured, leftPunctured;
    Vec2 rightTyre;
    float tilt;
};

TEST_F(CarTest, TheFlatTyreLookPuncturesMovesAndTiltsByItsDraw) {
    const FlatLookCase cases[] = {
        {0, 1, "right tyre puncher", true, false, {548, 219}, 2},
        {1, 1, "left tyre puncher", false, true, {552, 252}, -4},
        {2, 1, "both tyre puncher", true, true, {549, 231}, 0},
        {0, 2, "right tyre puncher", true, false, {582, 225}, 2},
        {1, 3, "left tyre puncher", false, true, {602, 264}, -4},
        {1, 5, "left tyre puncher", false, true, {624, 278}, -4},
    };
    host::Driver& d = startGame();
    for (const FlatLookCase& c : cases) {
        SCOPED_TRACE("draw " + std::to_string(c.draw) + " model " + std::to_string(c.model));
        Car_Selection = c.model;
        TOY_RANDOM_DIGIT = 3;
        Car_Character* figure = Car_Character::create();
        seedDrawing(c.draw, 0, 3);
        const size_t mark = d.traceMark();
        figure->RandomLoad();
        EXPECT_EQ(Car_Panchar_Random, static_cast<int>(c.draw));
        EXPECT_EQ(gameLogs(mark), (std::vector<std::string>{"TOY_RANDOM_DIGIT=3", c.log}));
        EXPECT_EQ(logsSince(mark).at(1), c.log);  // before any picture is made
        // The intact car with the flat tyre's picture, the right tyre moved where the look says.
        Rows want = kIntactCar[c.model - 1];
        Row& right = want[rightTyreRow(want)];
        Row& left = want[leftTyreRow(want)];
        right.x = c.rightTyre.x;
        right.y = c.rightTyre.y;
        if (c.rightPunctured) right.picture = named("Car%d_Puncher_Tyres.png", c.model);
        if (c.leftPunctured) left.picture = named("Car%d_Puncher_Tyres.png", c.model);
        seen::expectDrawn(seen::drawn(figure->characterLayer()), want, c.log);
        const CarSprites& s = figure->sprites();
        const std::string flat = "Car" + std::to_string(c.model) + "_Puncher_Tyres.png";
        const std::string whole = "Car" + std::to_string(c.model) + "_Tyres.png";
        EXPECT_EQ(s.rightTyre->pictureName(), c.rightPunctured ? flat : whole);
        EXPECT_EQ(s.leftTyre->pictureName(), c.leftPunctured ? flat : whole);
        EXPECT_TRUE(near(s.rightTyre->getPosition(), c.rightTyre.x, c.rightTyre.y));
        EXPECT_FLOAT_EQ(figure->characterLayer()->getRotation(), c.tilt);
        // The sub-layer turns about the quarter point of the window.
        EXPECT_TRUE(near(figure->characterLayer()->getAnchorPointInPoints(), 192, 256));
        if (c.model == 5) {
            EXPECT_FLOAT_EQ(s.leftTyre->getScaleX(), 1.3f);
        }
    }
}

TEST_F(CarTest, AnUnknownFaultBuildsNothingAndTheLastFigureNamesTheCharacterLayer) {
    startGame();
    TOY_RANDOM_DIGIT = 9;
    Car_Character* first = Car_Character::create();
    first->retain();
    first->RandomLoad();
    EXPECT_EQ(first->characterLayer()->getChildrenCount(), 0u);
    Car_Character* second = Car_Character::create();
    EXPECT_EQ(layer_character, second->characterLayer());
    first->release();
    EXPECT_EQ(layer_character, second->characterLayer());
}

// ---------------------------------------------------------------- the dent repair

struct DentPlay {
    int model;
    int value;
    std::vector<int> shown;
};

TEST_F(CarTest, TheDentRepairOfEveryModelKnocksEachDentOutAndEndsOnce) {
    const DentPlay plays[] = {{1, 15, {1, 2, 3, 4}}, {2, 15, {2, 3, 4}}, {3, 15, {1, 2, 3, 4}},
                              {4, 15, {2, 3, 4}},    {5, 15, {1, 2, 3, 4}}, {2, 0, {2}}};
    for (const DentPlay& p : plays) {
        SCOPED_TRACE("model " + std::to_string(p.model) + " value " + std::to_string(p.value));
        backCutSeen_.clear();
        host::Driver& d = open(
            [] {
                BACK_CUT = 100;  // left by an earlier scene: it must not end this one
                return CarPhase1_H::scene();
            },
            [p] {
                Car_Selection = p.model;
                Car_dent_Random = p.value;
            });
        CarPhase1_H* scene = top<CarPhase1_H>();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(I5_Height, 0);
        EXPECT_TRUE(backCutSeen_.empty());
        for (int k = 1; k <= 4; ++k) {
            const bool shown = std::find(p.shown.begin(), p.shown.end(), k) != p.shown.end();
            EXPECT_EQ(scene->dentState(k), shown ? 0 : 10) << k;
            EXPECT_EQ(scene->hand(k)->getNumberOfRunningActions(), shown ? 1u : 0u) << k;
            if (!shown) {
                EXPECT_TRUE(near(scene->hitMarker(k)->getPosition(), 10000, 10000));
            }
        }
        // The car is the counter's: the intact layout with the dents above every picture; the
        // hammer lies on its pad, turned, at the bottom of the room.
        seen::expectDrawn(seen::drawn(scene->carLayer()), joined(kIntactCar[p.model - 1], dentRows(p.model, p.shown)),
                          "the dented car");
        EXPECT_EQ(carStack(scene->carLayer(), scene->sprites()), expectedStack(p.model, scene->sprites()));
        EXPECT_EQ(scene->carLayer()->sortedChildren().back()->getLocalZOrder(), 200);  // the step particle
        seen::expectDrawn(sceneRows(scene),
                          joined(kRoom, {{"blank_button.png", 384, 70, 0}, {"hammer_button1.png", 426, 71, 20, false, 1, 1, -40}}),
                          "the dent scene");

        // Each knock, once the intro is over: the hammer taken up, its hammering from beside the
        // dent 0.5 s after the strike, and 1 s after it every sound stopped before the dent's pop.
        d.wait(4.6);
        size_t mark = d.traceMark();
        for (int k : p.shown) {
            SCOPED_TRACE("dent " + std::to_string(k));
            const size_t knock = d.traceMark();
            knockDent(k);
            EXPECT_EQ(scene->dentState(k), 10);
            seen::expectHeard(seen::heard(d, knock), playedAt("Button.m4a", knock),
                              {{0, "play Button.m4a"},
                               {kTick + 0.5, "loop hammer_sfx.m4a"},
                               {kTick + 1.0, "stopAll"},
                               {kTick + 1.0, "play Pop up afterevery process.m4a"}},
                              "a knock", 2 * kTick);
        }
        d.wait(0.5);
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(scene->dentState(k), 100) << k;
        const std::vector<std::string> sounds = played(mark);
        EXPECT_EQ(countOf(sounds, "hammer_sfx.m4a"), p.shown.size());
        EXPECT_TRUE(loops("hammer_sfx.m4a", mark));
        EXPECT_EQ(countOf(sounds, "Pop up afterevery process.m4a"), p.shown.size());
        expectFinish(mark, "Its like new again.m4a");
        // The finish comes 1.5 s after the last knock's hammering began (2 s after the hit).
        double lastHammer = 0;
        for (const host::Json& e : d.eventsSince(mark, "sound"))
            if (e["op"] == "play" && e["file"] == "hammer_sfx.m4a") lastHammer = e["t"].get<double>();
        EXPECT_NEAR(playedAt("Partical_3.m4a", mark), lastHammer + 1.5, kTick + kTraceRounding);
    }
}

struct IntroCase {
    const char* name;
    std::function<engine::Scene*()> scene;
    std::vector<seen::Heard> voices;  // seconds after the scene was pushed
};

TEST_F(CarTest, EachCarSceneSpeaksItsIntroLinesInTurnAtTheirTimes) {
    const IntroCase cases[] = {
        {"dents",
         &CarPhase1_H::scene,
         {{0.5, "play Remove the dents please.m4a"}, {3.0, "play Fix it all with hammer.m4a"}, {5.5, "play Car Horn.m4a"}}},
        {"missing tyre",
         &CarPhase4_H::scene,
         {{1.0, "play Somthing is missing.m4a"}, {3.5, "play Can you please fix it for me.m4a"}}},
        {"flat tyre", &CarPhase5_H::scene, {{1.0, "play Fill air into the tyres.m4a"}}},
    };
    for (const IntroCase& c : cases) {
        SCOPED_TRACE(c.name);
        host::Driver& d = open(c.scene, [] {
            Car_Selection = 1;
            Car_dent_Random = 1;
            Car_Panchar_Random = 0;
        });
        d.wait(6.0);
        // Nothing else is heard while the child does nothing.
        seen::expectHeard(seen::heard(d, 0), pushedAt_, c.voices, std::string("the intro of the ") + c.name + " scene",
                          2 * kTick + kTraceRounding);
    }
}

// A dent's pointing hand: mirrored or not, its turn, where it starts, and the two points it
// moves to in 0.5 s each, over and over (design units, on the scene layer).
struct HandRow {
    int model, dent;
    bool mirrored;
    float rotation;
    Vec2 start, first, second;
};
const HandRow kDentHands[] = {
    {1, 1, true, 0, {502, 438}, {492, 438}, {502, 438}},   {1, 2, false, -90, {579, 647}, {579, 637}, {579, 647}},
    {1, 3, false, 0, {452, 310}, {462, 310}, {452, 310}},  {1, 4, true, 0, {206, 483}, {216, 483}, {206, 483}},
    {2, 2, false, -90, {506, 477}, {506, 467}, {506, 477}}, {2, 3, false, 0, {465, 283}, {455, 283}, {465, 283}},
    {2, 4, true, 0, {287, 377}, {297, 377}, {287, 377}},   {3, 1, false, -90, {386, 573}, {386, 573}, {386, 563}},
    {3, 2, true, 0, {497, 368}, {487, 368}, {497, 368}},   {3, 3, false, 0, {462, 310}, {472, 310}, {462, 310}},
    {3, 4, true, -90, {208, 398}, {208, 398}, {208, 388}},  {4, 2, false, -90, {548, 550}, {548, 550}, {548, 540}},
    {4, 3, false, 0, {394, 308}, {384, 308}, {394, 308}},  {4, 4, true, 0, {214, 443}, {224, 443}, {214, 443}},
    {5, 1, false, 0, {447, 563}, {457, 563}, {447, 563}},  {5, 2, false, 0, {623, 418}, {633, 418}, {623, 418}},
    {5, 3, true, -90, {280, 324}, {280, 334}, {280, 324}},  {5, 4, true, 0, {102, 511}, {112, 511}, {102, 511}},
};

TEST_F(CarTest, EachDentsHandBobsBesideItAsTheHandTableSays) {
    for (int model = 1; model <= 5; ++model) {
        SCOPED_TRACE("model " + std::to_string(model));
        host::Driver& d = open(&CarPhase1_H::scene, [model] {
            Car_Selection = model;
            Car_dent_Random = 15;  // every dent the model has
        });
        CarPhase1_H* scene = top<CarPhase1_H>();
        ASSERT_NE(scene, nullptr);
        std::vector<const HandRow*> rows;
        for (const HandRow& h : kDentHands)
            if (h.model == model) rows.push_back(&h);
        for (const HandRow* h : rows) {
            EXPECT_EQ(scene->hand(h->dent)->isFlippedX(), h->mirrored) << "dent " << h->dent;
            EXPECT_FLOAT_EQ(scene->hand(h->dent)->getRotation(), h->rotation) << "dent " << h->dent;
        }
        // From the start to the first point, then the second; from there on back to the first and
        // on to the second, a cycle a second.
        for (double t : {1.25, 1.5, 1.75, 2.0, 2.25, 2.5}) {
            while (d.time() + seen::kTick / 2 < pushedAt_ + t) d.step();
            const double inCycle = t - std::floor(t);
            for (const HandRow* h : rows) {
                const Vec2 want = inCycle < 0.5 ? seen::lerp(h->second, h->first, static_cast<float>(inCycle / 0.5))
                                                : seen::lerp(h->first, h->second, static_cast<float>((inCycle - 0.5) / 0.5));
                const Vec2 at = scene->hand(h->dent)->getPosition();
                EXPECT_TRUE(near(at, want.x, want.y, 0.7f)) << "the hand of dent " << h->dent << " at " << t << " s: at (" << at.x
                                                            << ", " << at.y << "), should be at (" << want.x << ", " << want.y << ")";
            }
        }
    }
}

TEST_F(CarTest, TheDentSceneFiresTheConfettiInItsOrder) {
    host::Driver& d = open(&CarPhase1_H::scene, [] {
        Car_Selection = 1;
        Car_dent_Random = 1;
    });
    d.wait(5.0);
    // The nine confetti systems stand stopped at their three places.
    std::vector<engine::ParticleSystem*> confetti;
    for (Node* n : d.find("ParticleSystem"))
        if (n->getLocalZOrder() == 200 && n->getParent() == top<CarPhase1_H>()) confetti.push_back(static_cast<engine::ParticleSystem*>(n));
    ASSERT_EQ(confetti.size(), 9u);
    for (engine::ParticleSystem* c : confetti) EXPECT_FALSE(c->isActive());
    const size_t mark = d.traceMark();
    knockDent(2);
    auto active = [&confetti](float y) {
        size_t n = 0;
        for (engine::ParticleSystem* c : confetti) n += c->getPositionY() == y && c->isActive();
        return n;
    };
    ASSERT_TRUE(runUntil([&] { return playedAt("Partical_3.m4a", mark) > 0; }, 1.0));
    EXPECT_EQ(active(-2), 6u);  // right and left first
    EXPECT_EQ(active(1015), 0u);
    const double burst = d.time();
    ASSERT_TRUE(runUntil([&] { return active(1015) == 3; }, 1.0));
    EXPECT_NEAR(d.time(), burst + 0.8, kTick / 2);
}

TEST_F(CarTest, TheHammerPulsesInHandAndKnocksFromBesideTheDent) {
    host::Driver& d = open(&CarPhase1_H::scene, [] {
        Car_Selection = 1;
        Car_dent_Random = 7;  // dents 2 and 3
    });
    CarPhase1_H* scene = top<CarPhase1_H>();
    QIRImage* hammer = scene->hammer();
    // Held still, the hammer pulses to 1.2 times its size and back, twice in 2 s.
    d.down(426, 71);
    d.step();
    d.wait(0.5);
    EXPECT_NEAR(hammer->getScaleX(), 1.2f, 0.01f);
    d.wait(0.5);
    EXPECT_NEAR(hammer->getScaleX(), 1.0f, 0.01f);
    d.wait(0.25);
    const float reached = hammer->getScaleX();
    EXPECT_GT(reached, 1.05f);
    // The first move stops the pulse where it stands; a hit on dent 3 mirrors the hammer and sends
    // it beside the dent, whose hand leaves.
    d.move(348, 309 - 70);
    d.step();
    const double struck = d.time();
    EXPECT_FLOAT_EQ(hammer->getScaleX(), reached);
    EXPECT_EQ(scene->dentState(3), 1);
    EXPECT_FALSE(scene->holdingHammer());
    EXPECT_TRUE(hammer->isFlippedX());
    EXPECT_TRUE(near(hammer->getAnchorPoint(), 0.55f, 0.05f));
    EXPECT_TRUE(near(scene->hand(3)->getPosition(), 10000, 10000));
    EXPECT_EQ(scene->hand(2)->getNumberOfRunningActions(), 1u);
    // In 0.5 s from where it was struck to 111 left of and 22 above the dent, then two swings of
    // 0.1 s towards the dent (clockwise, mirrored on the left) and 0.1 s back.
    seen::expectPath(d, hammer, struck, {{0.25, (348 + 237) / 2.0f, (239 + 331) / 2.0f}, {0.5, 348 - 111, 309 + 22}},
                     "the hammer flying to dent 3", 0.6f);
    seen::expectAlong(d, struck,
                      {{0.55, 50}, {0.6, 100}, {0.65, 50}, {0.7, 0}, {0.75, 50}, {0.8, 100}, {0.85, 50}, {0.9, 0}, {0.95, 0}},
                      [hammer] { return hammer->getRotation(); }, "the hammer's swing at dent 3", 17);
    // The dent fades out and the hammer goes home 1 s after the hit, keeping the size it had.
    d.wait(0.1);
    EXPECT_EQ(scene->dentState(3), 10);
    EXPECT_TRUE(near(scene->dent(3)->getPosition(), 10000, 10000));
    EXPECT_EQ(scene->dent(3)->getOpacity(), 0);
    d.up(500, 500);
    d.step();
    d.wait(0.6);
    EXPECT_TRUE(near(hammer->getPosition(), 426, 71, 0.05f));
    EXPECT_FLOAT_EQ(hammer->getScaleX(), reached);
    EXPECT_FALSE(hammer->isFlippedX());
}

TEST_F(CarTest, AHammerLetGoAwayFromTheDentsGoesHomeAndChangesNothing) {
    host::Driver& d = open(&CarPhase1_H::scene, [] {
        Car_Selection = 1;
        Car_dent_Random = 4;  // dents 1 and 2
    });
    CarPhase1_H* scene = top<CarPhase1_H>();
    QIRImage* hammer = scene->hammer();
    size_t mark = d.traceMark();
    // A touch away from the hammer only logs its end.
    d.tap(100, 600);
    EXPECT_FALSE(scene->holdingHammer());
    EXPECT_EQ(gameLogs(mark), std::vector<std::string>{"->applyPosition(POSX*100, POSY*600);"});

    mark = d.traceMark();
    d.down(426, 71);
    d.step();
    EXPECT_TRUE(scene->holdingHammer());
    EXPECT_EQ(hammer->getRotation(), 0);
    d.move(200, 600);
    d.step();
    EXPECT_TRUE(hammer->isFlippedX());  // left of x 250
    EXPECT_TRUE(near(hammer->getPosition(), 200, 600));
    EXPECT_TRUE(near(scene->hammerHitBox()->getPosition(), 200, 670));
    d.move(400, 650);
    d.step();
    EXPECT_FALSE(hammer->isFlippedX());
    d.up(400, 650);
    d.step();
    const double letGo = d.time();
    EXPECT_FALSE(scene->holdingHammer());
    EXPECT_EQ(stopAlls(mark), 1u);
    // It glides home along a straight line in 0.5 s.
    seen::expectPath(d, hammer, letGo, {{0.25, 413, 360.5f}, {0.5, 426, 71}}, "the hammer let go", 0.6f);
    EXPECT_TRUE(near(hammer->getPosition(), 426, 71, 0.05f));
    EXPECT_EQ(hammer->getRotation(), -40);
    EXPECT_TRUE(near(hammer->getAnchorPoint(), 0.55f, 0.3f));
    EXPECT_EQ(scene->dentState(1), 0);
    EXPECT_EQ(scene->dentState(2), 0);
    d.wait(1.0);  // the finish the release asked for finds dents left
    EXPECT_LT(playedAt("Partical_3.m4a", mark), 0);

    // A knocked dent cannot be knocked again while it fades.
    knockDent(1);
    EXPECT_EQ(scene->dentState(1), 10);
    mark = d.traceMark();
    const Vec2 marker = kHitPlaces[0][0];
    d.down(426, 71);
    d.step();
    d.move(marker.x, marker.y - 70);
    d.step();
    EXPECT_TRUE(scene->holdingHammer());  // nothing hit
    d.up(marker.x, marker.y - 70);
    d.step();
    EXPECT_EQ(countOf(played(mark), "hammer_sfx.m4a"), 0u);
}

TEST_F(CarTest, ACancelledTouchPutsTheHammerBackAsALiftDoes) {
    host::Driver& d = open(&CarPhase1_H::scene, [] {
        Car_Selection = 3;
        Car_dent_Random = 2;
    });
    CarPhase1_H* scene = top<CarPhase1_H>();
    d.down(426, 71);
    d.step();
    d.move(600, 700);
    d.step();
    ASSERT_TRUE(scene->holdingHammer());
    d.cancel();
    d.step();
    EXPECT_FALSE(scene->holdingHammer());
    d.wait(0.6);
    EXPECT_TRUE(near(scene->hammer()->getPosition(), 426, 71, 0.05f));
}

// ---------------------------------------------------------------- the missing tyre

TEST_F(CarTest, TheMissingTyreRepairOfEveryModelRunsThroughItsFourStages) {
    for (const ModelPlaces& m : kModelPlaces) {
        SCOPED_TRACE("model " + std::to_string(m.model));
        backCutSeen_.clear();
        host::Driver& d = open(&CarPhase4_H::scene, [m] { Car_Selection = m.model; });
        CarPhase4_H* scene = top<CarPhase4_H>();
        ASSERT_NE(scene, nullptr);
        const CarSprites& car = scene->sprites();
        const ScrewZoom& zoom = scene->closeUp();
        // Tilted, the left tyre missing, its wheel marked; both tyres in front of the whole car.
        EXPECT_EQ(scene->stepValue(), 0);
        EXPECT_FLOAT_EQ(scene->carLayer()->getRotation(), -2);
        EXPECT_TRUE(near(car.leftTyre->getPosition(), 10000, 10000));
        EXPECT_TRUE(near(car.rightTyre->getPosition(), m.rightTyre.x, m.rightTyre.y));
        EXPECT_TRUE(near(scene->wheelMarker()->getPosition(), m.leftTyre.x, m.leftTyre.y));
        EXPECT_EQ(car.leftTyre->getParent(), scene->tyreLayer());
        EXPECT_GT(scene->tyreLayer()->getLocalZOrder(), scene->carLayer()->getLocalZOrder());
        if (m.model == 4) {
            EXPECT_EQ(car.slots[4]->getLocalZOrder(), 5);
            EXPECT_EQ(car.slots[5]->getLocalZOrder(), 5);
        }
        EXPECT_EQ(scene->zoomLayer()->getScaleX(), 0);
        // What shows: the car's body in its layer (model 4's body parts 4 and 5 a step higher
        // than on the counter), the right tyre alone in the tyre layer, and on the panel the tyre
        // pad with the model's tyre button and the screwdriver pad with the screwdriver, turned.
        Rows body = bodyRows(m.model);
        if (m.model == 4) body[3].z = body[4].z = 5;
        seen::expectDrawn(seen::drawn(scene->carLayer()), body, "the car layer");
        Rows tyres = tyreRows(m.model);
        seen::expectDrawn(seen::drawn(scene->tyreLayer()), {tyres[1]}, "the tyre layer");
        seen::expectDrawn(sceneRows(scene),
                          joined(kRoom, {{"blank_button.png", 252, 70, 0},
                                         {named("Car%d_Tyre_Button.png", m.model), 261, 77, 0},
                                         {"blank_button.png", 492, 70, 0},
                                         {"screwdrive-button.png", 550, 110, 12, false, 1, 1, 60}}),
                          "the missing-tyre scene");

        // The tyre onto the wheel: it snaps there and the car stands level in 0.5 s.
        size_t mark = d.traceMark();
        fitTyre();
        EXPECT_EQ(scene->stepValue(), 1);
        EXPECT_TRUE(car.leftTyre->isVisible());
        EXPECT_TRUE(near(car.leftTyre->getPosition(), m.leftTyre.x, m.leftTyre.y));
        EXPECT_FLOAT_EQ(car.leftTyre->getScaleX(), m.model == 5 ? 1.3f : 1.0f);
        EXPECT_EQ(played(mark), (std::vector<std::string>{"Button.m4a", "Tyre Fit.m4a", "You can use screw drive.m4a"}));
        EXPECT_EQ(playedAt("Tyre Fit.m4a", mark), playedAt("You can use screw drive.m4a", mark));
        EXPECT_TRUE(near(onBoard(scene->stepParticle()), m.leftTyre.x, m.leftTyre.y, 1));
        // The held tyre stands above the right one; the car turns level along 0.5 s.
        Row fitted = tyres[0];
        fitted.z = 100;
        tyres[1].z = 6;
        seen::expectDrawn(seen::drawn(scene->tyreLayer()), {tyres[1], fitted}, "the tyre layer with the tyre fitted");
        seen::expectAlong(d, d.time() - kTick, {{0.25, -1}, {0.5, 0}}, [scene] { return scene->carLayer()->getRotation(); },
                          "the car turning level", 0.05f);
        d.wait(0.1);
        EXPECT_FLOAT_EQ(scene->carLayer()->getRotation(), 0);

        // The screwdriver's tip to the wheel opens the close-up, grown over 0.3 s.
        screwdriverToWheel();
        EXPECT_EQ(scene->stepValue(), 2);
        EXPECT_EQ(zoom.screwdriverHeld(), 2);
        EXPECT_TRUE(near(zoom.screwdriver()->getPosition(), m.leftTyre.x + 129, m.leftTyre.y + 77));
        d.wait(0.7);
        EXPECT_FLOAT_EQ(scene->zoomLayer()->getScaleX(), 1);
        EXPECT_TRUE(near(zoom.looseScrew()->getPosition(), 247, 78, 0.05f));

        // Two screws into their holes, each with a burst at its place.
        mark = d.traceMark();
        stroke({{247, 78}, {306, 281}});
        EXPECT_TRUE(zoom.screwPlaced(0));
        EXPECT_TRUE(zoom.fittedScrew(0)->isVisible());
        EXPECT_TRUE(near(zoom.looseScrew()->getPosition(), 247, 78));
        EXPECT_TRUE(near(scene->stepParticle()->getPosition(), 306, 281));
        stroke({{247, 78}, {491, 731}});
        EXPECT_TRUE(zoom.screwPlaced(1));
        EXPECT_EQ(countOf(played(mark), "Button.m4a"), 4u);  // each grab and each screw put in

        // Low on the board the screwdriver stands upright; high up it is mirrored and turned.
        mark = d.traceMark();
        d.down(550, 110);
        d.step();
        d.move(400, 300);
        d.step();
        EXPECT_FALSE(zoom.drivingScrewdriver()->isFlippedX());
        EXPECT_EQ(zoom.drivingScrewdriver()->getRotation(), 0);
        EXPECT_TRUE(near(zoom.tipMarker()->getPosition(), 400 - 207, 300 - 147));
        d.move(400, 600);
        d.step();
        EXPECT_TRUE(zoom.drivingScrewdriver()->isFlippedX());
        EXPECT_EQ(zoom.drivingScrewdriver()->getRotation(), -60);
        EXPECT_TRUE(near(zoom.tipMarker()->getPosition(), 400 + 230, 600 + 100));
        d.move(driveFinger(0).x, driveFinger(0).y);
        d.step();
        EXPECT_TRUE(zoom.screwDriven(0));
        EXPECT_TRUE(near(zoom.drivingScrewdriver()->getPosition(), 526, 439));
        EXPECT_TRUE(loops("screw driver.m4a", mark));
        d.up(driveFinger(0).x, driveFinger(0).y);
        d.step();
        const double driveStart = playedAt("screw driver.m4a", mark);
        d.wait(2.5);
        EXPECT_FLOAT_EQ(zoom.fittedScrew(0)->getRotation(), 540);
        EXPECT_EQ(zoom.drivingScrewdriver()->pictureName(), "screwdriver_anim2.png");
        // 2.6 s after the drive began the screwdriver flies back towards the tray, turning
        // upright, and goes; the tray's own screwdriver is back 0.6 s after.
        ASSERT_TRUE(runUntil([&] { return playedAt("Please do it fast.m4a", mark) > 0; }, 0.3));
        const double putAway = d.time();
        EXPECT_NEAR(putAway, driveStart + 2.6, kTick + kTraceRounding);
        const QIRImage* driving = zoom.drivingScrewdriver();
        seen::expectPath(d, driving, putAway, {{0.25, 511, 296}, {0.45, 499, 181.6f}},
                         "the driving screwdriver on its way back", 0.6f);
        d.wait(0.05);
        EXPECT_FALSE(driving->isVisible() && seen::onBoard(driving)) << "the driving screwdriver stays on the board";
        d.wait(0.7);
        // The close-up now: the magnifier, the tray with its screw and screwdriver, both screws in
        // their holes (the first turned in), and no other screwdriver.
        Row fittedScrew0{"Screw.png", 306, 281, 0};
        fittedScrew0.rotation = 540;
        seen::expectDrawn(seen::drawn(scene->zoomLayer()),
                          {{"black_bg.png", 384, 512, 0},
                           {"magnify_handle.png", 526, 82, 0},
                           {"magnify_blue_part.png", 384, 512, 0},
                           {"magnify_Glass.png", 384, 512, 0},
                           {"magnify_Frame.png", 384, 512, 0},
                           {"blank_button.png", 252, 70, 0},
                           {"blank_button.png", 492, 70, 0},
                           {"screwdrive-button.png", 550, 110, 0, false, 1, 1, 60},
                           {"Screw_Shadow.png", 306, 281, 0},
                           {"Screw_Hint.png", 306, 281, 0},
                           fittedScrew0,
                           {"Screw_Shadow.png", 491, 731, 0},
                           {"Screw_Hint.png", 491, 731, 0},
                           {"Screw.png", 491, 731, 0},
                           {"Screw.png", 247, 78, 10}},
                          "the close-up after the first drive");

        // The second drive closes the close-up; the tools slide away and the finish follows.
        mark = d.traceMark();
        drive(1);
        EXPECT_TRUE(zoom.screwDriven(1));
        EXPECT_TRUE(near(zoom.drivingScrewdriver()->getPosition(), 241, 616));
        const double second = playedAt("screw driver.m4a", mark);
        d.wait(3.5);  // the close-up shrinks 3.2 s after the drive began, for 0.3 s
        EXPECT_TRUE(zoom.closing());
        EXPECT_FLOAT_EQ(scene->zoomLayer()->getScaleX(), 0);
        EXPECT_EQ(scene->stepValue(), 2);
        d.wait(0.4);  // the tools slide away 3.9 s after
        EXPECT_EQ(scene->stepValue(), 100);
        expectFinish(mark, nullptr);
        EXPECT_NEAR(playedAt("Partical_3.m4a", mark), second + 4.5, kTick + kTraceRounding);
        EXPECT_EQ(countOf(played(mark), "Please do it fast.m4a"), 1u);
    }
}

TEST_F(CarTest, ThePointingHandShowsEachMoveOfTheMissingTyreRepair) {
    host::Driver& d = open(&CarPhase4_H::scene, [] { Car_Selection = 1; });
    CarPhase4_H* scene = top<CarPhase4_H>();
    const Node* hand = scene->pointingHand();
    const ScrewZoom& zoom = scene->closeUp();
    const Vec2 beside(197 + 150, 231), tyrePad(252, 150), driverPad(492, 150);
    const Vec2 hole1(306 - 120, 281), hole2(491 - 120, 731);
    // From the tyre pad to beside the wheel, resting 0.5 s there in each 1.5 s cycle.
    EXPECT_NEAR(handStroke(hand, tyrePad, -90, beside), 1.0, 2 * kTick);
    d.wait(0.4);
    EXPECT_TRUE(near(hand->getPosition(), beside.x, beside.y, 0.5f));

    // After the fit: parked for 0.5 s, then from the screwdriver pad to beside the wheel.
    fitTyre();
    d.wait(0.45);
    EXPECT_TRUE(near(hand->getPosition(), 10000, 10000));
    EXPECT_NEAR(handStroke(hand, driverPad, -90, beside, 0.2), 1.0, 2 * kTick);

    // The close-up's first hint, mirrored above the zoom layer: from the screw pad to each hole.
    screwdriverToWheel();
    EXPECT_TRUE(near(hand->getPosition(), 10000, 10000));
    EXPECT_NEAR(handStroke(hand, tyrePad, 90, hole1, 0.7), 1.0, 2 * kTick);
    EXPECT_TRUE(hand->isFlippedX());
    EXPECT_EQ(hand->getLocalZOrder(), 100);
    EXPECT_NEAR(handStroke(hand, tyrePad, 90, hole2, 0.1), 1.0, 2 * kTick);

    // Either hole may take the first screw; the hand then points at the other.
    stroke({{247, 78}, {491, 731}});
    EXPECT_NEAR(handStroke(hand, tyrePad, 90, hole1, 0.1), 1.0, 2 * kTick);
    EXPECT_NEAR(handStroke(hand, tyrePad, 90, hole1, 0.1), 1.0, 2 * kTick);
    // Both in: from the screwdriver pad to each screw in turn.
    stroke({{247, 78}, {306, 281}});
    EXPECT_NEAR(handStroke(hand, driverPad, 90, hole1, 0.1), 1.0, 2 * kTick);
    EXPECT_NEAR(handStroke(hand, driverPad, 90, hole2, 0.1), 1.0, 2 * kTick);

    // The close-up screwdriver let go away from the screws: hurried, and pointed at screw 1.
    size_t mark = d.traceMark();
    stroke({{550, 110}, {650, 900}});
    EXPECT_FALSE(zoom.holdingZoomScrewdriver());
    EXPECT_EQ(countOf(played(mark), "Please do it fast.m4a"), 1u);
    EXPECT_NEAR(handStroke(hand, driverPad, 90, hole1, 0.1), 1.0, 2 * kTick);
    EXPECT_NEAR(handStroke(hand, driverPad, 90, hole1, 0.1), 1.0, 2 * kTick);
    d.wait(0.2);
    EXPECT_TRUE(zoom.zoomScrewdriver()->isVisible());
    // Taken again on its way back to the tray, the driving screwdriver stays in hand.
    stroke({{550, 110}, {650, 900}});
    d.wait(0.2);
    d.down(550, 110);
    d.step();
    d.move(640, 880);
    d.step();
    d.wait(0.6);
    EXPECT_TRUE(zoom.holdingZoomScrewdriver());
    EXPECT_TRUE(zoom.drivingScrewdriver()->isVisible());
    EXPECT_TRUE(near(zoom.drivingScrewdriver()->getPosition(), 640, 880));
    d.up(640, 880);
    d.step();
    d.wait(0.7);
    // A later lift, wherever it began, does not put the screwdriver away again.
    mark = d.traceMark();
    d.tap(650, 900);
    stroke({{100, 900}, {120, 880}});
    EXPECT_EQ(stopAlls(mark), 0u);
    EXPECT_EQ(countOf(played(mark), "Please do it fast.m4a"), 0u);

    // Screw 1 driven: the hand points at screw 2; both driven: it is parked.
    drive(0);
    EXPECT_TRUE(near(hand->getPosition(), 10000, 10000));
    EXPECT_NEAR(handStroke(hand, driverPad, 90, hole2, 2.7), 1.0, 2 * kTick);
    d.wait(0.2);
    drive(1);
    d.wait(2.7);
    EXPECT_TRUE(near(hand->getPosition(), 10000, 10000));
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
}

TEST_F(CarTest, ATyreLetGoAwayFromTheWheelGoesBackAndCanBeTakenAgain) {
    host::Driver& d = open(&CarPhase4_H::scene, [] { Car_Selection = 2; });
    CarPhase4_H* scene = top<CarPhase4_H>();
    QIRImage* tyre = scene->sprites().leftTyre;
    stroke({{261, 77}, {500, 600}});
    EXPECT_FALSE(scene->holdingTyre());
    EXPECT_FALSE(scene->tyreButton()->isVisible());
    // Along a straight line to (247, 100) in 0.5 s, then gone.
    seen::expectPath(d, tyre, d.time(), {{0.25, 373.5f, 350}, {0.45, 272.3f, 150}}, "the tyre let go", 0.6f);
    d.wait(0.05);
    EXPECT_FALSE(tyre->isVisible());
    EXPECT_TRUE(near(tyre->getPosition(), 10000, 10000));
    EXPECT_TRUE(scene->tyreButton()->isVisible());
    EXPECT_EQ(scene->stepValue(), 0);
    fitTyre();
    EXPECT_EQ(scene->stepValue(), 1);
}

TEST_F(CarTest, ATyreFittedSoonAfterAMissedDropStaysFitted) {
    host::Driver& d = open(&CarPhase4_H::scene, [] { Car_Selection = 1; });
    CarPhase4_H* scene = top<CarPhase4_H>();
    QIRImage* tyre = scene->sprites().leftTyre;
    stroke({{261, 77}, {500, 600}});
    d.wait(0.2);  // the tyre still on its way back, the button's return pending
    fitTyre();
    ASSERT_EQ(scene->stepValue(), 1);
    d.wait(1.0);
    EXPECT_TRUE(tyre->isVisible());
    EXPECT_TRUE(near(tyre->getPosition(), 197, 231));
    EXPECT_TRUE(near(scene->tyreButton()->getPosition(), 10000, 10000));
    EXPECT_FALSE(scene->tyreButton()->isVisible());
}

TEST_F(CarTest, ScrewdriverAndScrewLetGoShortOfTheirTargetsGlideHome) {
    host::Driver& d = open(&CarPhase4_H::scene, [] { Car_Selection = 3; });
    CarPhase4_H* scene = top<CarPhase4_H>();
    const ScrewZoom& zoom = scene->closeUp();
    // Before the tyre is on, the screwdriver does not answer.
    stroke({{550, 110}, {400, 500}});
    EXPECT_TRUE(near(zoom.screwdriver()->getPosition(), 550, 110));
    fitTyre();
    d.wait(0.6);
    stroke({{550, 110}, {400, 500}});
    EXPECT_EQ(zoom.screwdriverHeld(), 0);
    d.wait(0.5);
    EXPECT_TRUE(near(zoom.screwdriver()->getPosition(), 550, 110, 0.05f));
    // Taken again on its way home, it stays with the finger.
    stroke({{550, 110}, {400, 500}});
    d.wait(0.2);
    d.down(zoom.screwdriver()->getPositionX(), zoom.screwdriver()->getPositionY());
    d.step();
    d.move(450, 520);
    d.step();
    d.wait(0.5);
    EXPECT_TRUE(near(zoom.screwdriver()->getPosition(), 450, 520));
    d.up(450, 520);
    d.step();
    d.wait(0.6);
    screwdriverToWheel();
    ASSERT_EQ(scene->stepValue(), 2);
    d.wait(0.7);

    // The close-up screwdriver cannot be taken before both screws are in.
    stroke({{550, 110}, {driveFinger(0).x, driveFinger(0).y}});
    EXPECT_FALSE(zoom.screwDriven(0));
    // A screw let go away from the holes glides home; held over a filled hole it stays in hand.
    stroke({{247, 78}, {600, 500}});
    d.wait(0.5);
    EXPECT_TRUE(near(zoom.looseScrew()->getPosition(), 247, 78, 0.05f));
    stroke({{247, 78}, {306, 281}});
    d.down(247, 78);
    d.step();
    d.move(306, 281);
    d.step();
    EXPECT_TRUE(zoom.holdingScrew());
    EXPECT_TRUE(near(zoom.looseScrew()->getPosition(), 306, 281));
    d.up(306, 281);
    d.step();
    stroke({{247, 78}, {491, 731}});
    // With both in, the loose screw cannot be taken.
    d.down(247, 78);
    d.step();
    EXPECT_FALSE(zoom.holdingScrew());
    d.up(247, 78);
    d.step();
}

// ---------------------------------------------------------------- the flat tyre

struct FlatPlay {
    int model;
    int puncture;  // 0 right, 1 left, 2 both
    float tilt;
    Vec2 rightTyre;
    Vec2 rightTarget, leftTarget;  // (10000, 10000): away
};

TEST_F(CarTest, TheFlatTyreRepairOfEveryModelPumpsEachFlatTyreAndEndsWhenBothAreWhole) {
    const Vec2 away(100000, 100000);
    const FlatPlay plays[] = {
        {1, 0, 2, {548, 219}, {424, 223}, away},   {1, 1, -4, {552, 252}, away, {72, 241}},
        {1, 2, 0, {549, 231}, {424, 243}, {74, 242}}, {2, 0, 2, {582, 225}, {475, 238}, away},
        {2, 1, -4, {584, 260}, away, {54, 259}},   {2, 2, 0, {583, 239}, {476, 257}, {55, 262}},
        {3, 0, 2, {602, 238}, {485, 246}, away},   {3, 1, -4, {602, 264}, away, {53, 249}},
        {3, 2, 0, {602, 244}, {484, 251}, {54, 257}}, {5, 0, 2, {620, 233}, {510, 233}, away},
        {5, 1, -4, {624, 278}, away, {80, 247}},   {5, 2, 0, {617, 251}, {473, 231}, {83, 246}},
    };
    const char* const logs[] = {"right tyre puncher", "left tyre puncher", "both tyre puncher"};
    const Vec2 homes[] = {{549, 231}, {583, 239}, {602, 244}, {0, 0}, {617, 251}};
    for (const FlatPlay& p : plays) {
        SCOPED_TRACE("model " + std::to_string(p.model) + " puncture " + std::to_string(p.puncture));
        backCutSeen_.clear();
        host::Driver& d = open(&CarPhase5_H::scene, [p] {
            Car_Selection = p.model;
            Car_Panchar_Random = p.puncture;
        });
        CarPhase5_H* scene = top<CarPhase5_H>();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(countOf(gameLogs(0), logs[p.puncture]), 1u);
        const CarSprites& car = scene->sprites();
        const std::string flat = "Car" + std::to_string(p.model) + "_Puncher_Tyres.png";
        const std::string whole = "Car" + std::to_string(p.model) + "_Tyres.png";
        const bool rightFlat = p.puncture != 1, leftFlat = p.puncture != 0;
        // The body leans, the tyres stand where the counter showed them, upright in their own layer.
        EXPECT_FLOAT_EQ(scene->carLayer()->getRotation(), p.tilt);
        EXPECT_FLOAT_EQ(scene->tyreLayer()->getRotation(), 0);
        EXPECT_TRUE(near(car.rightTyre->getPosition(), p.rightTyre.x, p.rightTyre.y));
        EXPECT_EQ(car.rightTyre->pictureName(), rightFlat ? flat : whole);
        EXPECT_EQ(car.leftTyre->pictureName(), leftFlat ? flat : whole);
        EXPECT_EQ(scene->rightDone(), !rightFlat);
        EXPECT_EQ(scene->leftDone(), !leftFlat);
        EXPECT_TRUE(near(scene->rightTarget()->getPosition(), p.rightTarget.x, p.rightTarget.y));
        EXPECT_TRUE(near(scene->leftTarget()->getPosition(), p.leftTarget.x, p.leftTarget.y));
        EXPECT_EQ(scene->rightHand()->getNumberOfRunningActions(), rightFlat ? 1u : 0u);
        EXPECT_EQ(scene->leftHand()->getNumberOfRunningActions(), leftFlat ? 1u : 0u);
        // What shows: the leaning body, the tyres in their own layer with the flat pictures, the
        // pump pad and the pump button on the panel.
        seen::expectDrawn(seen::drawn(scene->carLayer()), bodyRows(p.model), "the car layer");
        Rows tyres = tyreRows(p.model);
        tyres[1].x = p.rightTyre.x;
        tyres[1].y = p.rightTyre.y;
        if (rightFlat) tyres[1].picture = flat;
        if (leftFlat) tyres[0].picture = flat;
        seen::expectDrawn(seen::drawn(scene->tyreLayer()), tyres, "the tyre layer");
        seen::expectDrawn(sceneRows(scene), joined(kRoom, {{"blank_button.png", 384, 70, 0}, {"pump_button.png", 390, 107, 11}}),
                          "the flat-tyre scene");

        d.wait(1.0);  // the intro line said
        size_t mark = d.traceMark();
        double lastWhole = 0;
        float tilt = p.tilt;
        Vec2 rightTyreAt = p.rightTyre;
        const Vec2 home = homes[p.model - 1];
        for (bool right : {true, false}) {
            if (right ? !rightFlat : !leftFlat) continue;
            SCOPED_TRACE(right ? "the right tyre" : "the left tyre");
            const size_t pumpMark = d.traceMark();
            stroke({{390, 107}, tilted(right ? p.rightTarget : p.leftTarget, tilt)});
            EXPECT_TRUE(right ? scene->rightPumping() : scene->leftPumping());
            // Both hands leave as the pump snaps.
            EXPECT_EQ(scene->rightHand()->getNumberOfRunningActions() + scene->leftHand()->getNumberOfRunningActions(), 0u);
            EXPECT_TRUE(near(scene->rightHand()->getPosition(), 10000, 10000));
            EXPECT_TRUE(near(scene->leftHand()->getPosition(), 10000, 10000));
            ASSERT_TRUE(runUntil([&] { return playedAt("Its quite intresting.m4a", pumpMark) > 0; }, 3.5));
            lastWhole = d.time();
            // The pump taken, its air looping from the snap, and 3.4 s later every sound stopped
            // before the tyre's voice.
            seen::expectHeard(seen::heard(d, pumpMark), playedAt("Button.m4a", pumpMark),
                              {{0, "play Button.m4a"},
                               {kTick, "loop Air fill.m4a"},
                               {kTick + 3.4, "stopAll"},
                               {kTick + 3.4, "play Its quite intresting.m4a"}},
                              "pumping a tyre");
            EXPECT_EQ((right ? car.rightTyre : car.leftTyre)->pictureName(), whole);
            EXPECT_FALSE(right ? scene->rightPumping() : scene->leftPumping());
            // In 0.3 s the body turns to lean towards a tyre still flat, or level, and the right
            // tyre moves to stand under it.
            const bool otherFlat = p.puncture == 2 && right;
            const float nextTilt = otherFlat ? -4 : 0;
            const Vec2 nextRight = otherFlat ? p.model == 1   ? Vec2(552, 252)
                                               : p.model == 2 ? Vec2(584, 260)
                                               : p.model == 3 ? Vec2(602, 264)
                                                              : Vec2(624, 278)
                                             : home;
            for (double at : {0.15, 0.3}) {
                const float done = static_cast<float>(at / 0.3);
                seen::expectAlong(d, lastWhole, {{at, tilt + (nextTilt - tilt) * done}},
                                  [scene] { return scene->carLayer()->getRotation(); }, "the body turning", 0.05f);
                const Vec2 tyreAt = seen::lerp(rightTyreAt, nextRight, done);
                seen::expectPath(d, car.rightTyre, lastWhole, {{at, tyreAt.x, tyreAt.y}}, "the right tyre moving", 0.6f);
            }
            tilt = nextTilt;
            rightTyreAt = nextRight;
            d.wait(0.4);  // the pump button is back 0.6 s after
            if (otherFlat) {
                EXPECT_EQ(scene->leftHand()->getNumberOfRunningActions(), 1u);
                EXPECT_LT(playedAt("Partical_3.m4a", mark), 0);
                d.wait(0.4);
                EXPECT_LT(playedAt("Partical_3.m4a", mark), 0);  // Start_Particle found a flat tyre
            }
        }
        EXPECT_FLOAT_EQ(scene->carLayer()->getRotation(), 0);
        EXPECT_TRUE(near(car.rightTyre->getPosition(), home.x, home.y, 0.05f));
        expectFinish(mark, nullptr);
        EXPECT_NEAR(playedAt("Partical_3.m4a", mark), lastWhole + 1.0, kTick + kTraceRounding);
    }
}

TEST_F(CarTest, TheFinishWaitsForATyreStillBeingPumped) {
    host::Driver& d = open(&CarPhase5_H::scene, [] {
        Car_Selection = 2;
        Car_Panchar_Random = 2;
    });
    CarPhase5_H* scene = top<CarPhase5_H>();
    const size_t mark = d.traceMark();
    pumpTyre(true, 0);
    ASSERT_TRUE(runUntil([&] { return playedAt("Its quite intresting.m4a", mark) > 0; }, 3.5));
    const double rightWhole = d.time();
    d.wait(0.7);
    pumpTyre(false, -4);  // snapped 0.7 s after, so the first Start_Particle comes while it is pumped
    ASSERT_TRUE(scene->leftDone());
    ASSERT_TRUE(scene->leftPumping());
    d.wait(0.5);
    EXPECT_GT(d.time(), rightWhole + 1.0);
    EXPECT_LT(playedAt("Partical_3.m4a", mark), 0);
    EXPECT_TRUE(backCutSeen_.empty());
    ASSERT_TRUE(runUntil([&] { return countOf(played(mark), "Its quite intresting.m4a") == 2; }, 3.0));
    const double leftWhole = d.time();
    expectFinish(mark, nullptr);
    EXPECT_NEAR(playedAt("Partical_3.m4a", mark), leftWhole + 1.0, kTick + kTraceRounding);
}

TEST_F(CarTest, APumpLetGoAwayGoesHomeAndOneTakenAgainSoonStaysInHand) {
    host::Driver& d = open(&CarPhase5_H::scene, [] {
        Car_Selection = 1;
        Car_Panchar_Random = 0;
    });
    CarPhase5_H* scene = top<CarPhase5_H>();
    QIRImage* pump = scene->pump();
    // Let go away from the tyre: along a straight line to (394, 215) in 0.5 s, hidden, and the
    // button back.
    stroke({{390, 107}, {300, 600}});
    EXPECT_FALSE(scene->pumpButton()->isVisible());
    seen::expectPath(d, pump, d.time(), {{0.25, 347, 407.5f}, {0.45, 384.6f, 253.5f}}, "the pump let go", 0.6f);
    d.wait(0.05);
    EXPECT_FALSE(pump->isVisible());
    EXPECT_FALSE(scene->holdingPump());
    EXPECT_TRUE(scene->pumpButton()->isVisible());
    EXPECT_FALSE(scene->rightDone());

    // Taken again 0.2 s after a release: the earlier release neither drops nor hides it.
    stroke({{390, 107}, {300, 600}});
    d.wait(0.2);
    d.down(390, 107);
    d.step();
    d.move(300, 650);
    d.step();
    d.wait(0.6);
    EXPECT_TRUE(scene->holdingPump());
    EXPECT_TRUE(pump->isVisible());
    EXPECT_TRUE(near(pump->getPosition(), 300, 650));
    EXPECT_FALSE(scene->pumpButton()->isVisible());
    const Vec2 target = tilted({424, 223}, 2);
    d.move(target.x, target.y);
    d.step();
    EXPECT_TRUE(scene->rightDone());
    EXPECT_TRUE(scene->rightPumping());
    d.up(target.x, target.y);
    d.step();
}

TEST_F(CarTest, ThePumpHeldOnATyrePlaysItsSeventeenFramesAFifthOfASecondEach) {
    host::Driver& d = open(&CarPhase5_H::scene, [] {
        Car_Selection = 1;
        Car_Panchar_Random = 0;
    });
    CarPhase5_H* scene = top<CarPhase5_H>();
    QIRImage* pump = scene->pump();
    // The finger stays on the tyre, so nothing stops the animation before it ends.
    d.down(390, 107);
    d.step();
    const Vec2 target = tilted({424, 223}, 2);
    d.move(target.x, target.y);
    d.step();
    ASSERT_TRUE(scene->rightPumping());
    const double snapped = d.time() - kTick;
    const int order[] = {1, 2, 3, 4, 5, 4, 3, 2, 1, 2, 3, 4, 5, 4, 3, 2, 1};
    for (int i = 0; i < 17; ++i) {
        const double at = 0.2 * i + 0.1;  // half-way through each frame
        while (d.time() + kTick / 2 < snapped + at) d.step();
        const std::string want = "Pump_Animation" + std::to_string(order[i]) + ".png";
        ASSERT_EQ(pump->pictureName(), want) << "the pump's frame " << i + 1 << " at " << seen::seconds(at);
    }
    d.up(target.x, target.y);
    d.step();
}

// ---------------------------------------------------------------- the ways out

struct BackKeyCase {
    const char* name;
    std::function<engine::Scene*()> scene;
    int fault;
};

TEST_F(CarTest, TheBackKeyInEachCarSceneLeavesForOneChooserAndTellsTheCounterNothing) {
    const BackKeyCase cases[] = {{"dents", &CarPhase1_H::scene, 1},
                                 {"missing tyre", &CarPhase4_H::scene, 2},
                                 {"flat tyre", &CarPhase5_H::scene, 3}};
    for (const BackKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // During the intro, with a tool in hand.
        host::Driver& d = open(c.scene, [] { Car_Selection = 1; });
        d.down(c.fault == 1 ? 426 : c.fault == 2 ? 261 : 390, c.fault == 1 ? 71 : c.fault == 2 ? 77 : 107);
        d.step();
        size_t mark = d.traceMark();
        d.key(engine::kKeyBack);
        expectOneChooser(d, mark);
        EXPECT_EQ(I5_Height, 0);

        // In the 3 seconds between the finish and the end.
        host::Driver& again = open(c.scene, [] { Car_Selection = 1; });
        Car_Frame* scene = top<Car_Frame>();
        ASSERT_NE(scene, nullptr);
        scene->Stop_Particle();  // the finish's second half, as it comes 0.8 s after the first
        ASSERT_EQ(BACK_CUT, 100);
        again.wait(1.0);
        ASSERT_EQ(BACK_CUT, 0);  // the update took it and waits for the end
        ASSERT_EQ(top<Car_Frame>(), scene);
        mark = again.traceMark();
        again.key(engine::kKeyBack);
        expectOneChooser(again, mark);
    }
}

// ---------------------------------------------------------------- through the counter

struct CounterVisit {
    int fault;
    const char* scene;
};

TEST_F(CarTest, ACarVisitRunsFromTheCounterThroughItsRepairAndBack) {
    // The car alone in the shop, so the first visit of the rotation to bring a toy brings it.
    const VisitsOnlyOf carsOnly({Coustom::kCar});
    const CounterVisit visits[] = {{1, "CarPhase1_H"}, {2, "CarPhase4_H"}, {3, "CarPhase5_H"}};
    for (const CounterVisit& v : visits) {
        SCOPED_TRACE(v.scene);
        // The first seed that draws this fault.
        uint64_t seed = 1;
        for (;; ++seed) {
            ASSERT_LT(seed, 40u);
            host::Driver& d = startAtCounter(seed);
            ASSERT_EQ(d.runningSceneName(), "Coustom");
            if (TOY_RANDOM_DIGIT == v.fault) break;
        }
        host::Driver& d = game();
        const int model = Car_Selection;
        ASSERT_GE(model, 1);
        ASSERT_LE(model, 5);
        ASSERT_NE(carcharacter, nullptr);
        ASSERT_NE(carlayer, nullptr);
        const Car_Character* broken = carcharacter;
        const Car_Layer* repaired = carlayer;
        // The broken car has slid onto the counter and shows its fault; the repaired one waits
        // hidden in its place, with the same model.
        for (const Node* figure : {static_cast<const Node*>(broken), static_cast<const Node*>(repaired)}) {
            EXPECT_TRUE(near(figure->getPosition(), -100, -180))
                << (figure == broken ? "the broken car" : "the repaired car") << " stands on the counter at ("
                << figure->getPositionX() << ", " << figure->getPositionY() << ")";
            EXPECT_FLOAT_EQ(figure->getScale(), 0.4f);
            EXPECT_EQ(figure->getLocalZOrder(), 20);
        }
        EXPECT_TRUE(broken->isVisible());
        EXPECT_FALSE(repaired->isVisible());
        EXPECT_EQ(repaired->sprites().body->pictureName(), "Car" + std::to_string(model) + "_Body.png");
        EXPECT_EQ(broken->sprites().body->pictureName(), repaired->sprites().body->pictureName());
        if (v.fault == 2) {
            EXPECT_TRUE(near(broken->sprites().leftTyre->getPosition(), 10000, 10000));
        }
        if (v.fault == 3) {
            EXPECT_NE(broken->characterLayer()->getRotation() == 0, Car_Panchar_Random != 2);
        }
        size_t mark = d.traceMark();
        d.tap(274, 303);
        d.wait(1.1);
        ASSERT_EQ(d.runningSceneName(), v.scene);
        if (v.fault == 1) {
            CarPhase1_H* dents = top<CarPhase1_H>();
            ASSERT_NE(dents, nullptr) << "the dent scene is not on top 1.1 s after the tap on the car";
            playDents(dents);
        }
        if (v.fault == 2) playMissingTyre();
        if (v.fault == 3) playFlatTyre();
        ASSERT_TRUE(runUntil([&] { return popAt(mark) > 0; }, 15));
        d.wait(0.1);
        EXPECT_EQ(d.runningSceneName(), "Coustom");
        EXPECT_EQ(COUSTOM_FLAG, 0);  // the counter took it
        EXPECT_EQ(carlayer, repaired);
        EXPECT_TRUE(repaired->isVisible());
        EXPECT_FALSE(broken->isVisible());
        const std::vector<std::string> logs = gameLogs(mark);
        EXPECT_EQ(countOf(logs, "RANDOM TOY 12  TOY_RANDOM_DIGIT " + std::to_string(v.fault)), 1u);
        // The customer comes back for it and takes it away to the left.
        d.wait(9.2);
        EXPECT_TRUE(near(repaired->getPosition(), -600, -220)) << "the repaired car at (" << repaired->getPositionX() << ", "
                                                               << repaired->getPositionY() << ")";
        EXPECT_FALSE(broken->isVisible());
    }
}

}  // namespace
