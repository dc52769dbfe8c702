// The nine clockwork repair scenes as the child first sees them: every picture at its design
// point, in its layer, depth, scale and state, on a window wider than the board so stretched and
// evenly scaled pictures differ; the arrows and indicators along their bobbing; and every tray
// item let go short of its target, followed on its way home.
#include "clockwork_fixture.h"

using namespace clockwork_test;

namespace {

// ---------------------------------------------------------------- the rows of each scene

// The workshop: the room on the scene layer; the panel and trays on the tray layer in the glue
// scenes, on the scene layer in the others.
std::vector<Laid> workshop(bool glue) {
    std::vector<Laid> r{{"main_Background.png", {384, 512}, In::Scene},
                        {"Zoom_Cupboard.png", {77, 636}, In::Scene},
                        {"Zoom_Shelf.png", {636, 909}, In::Scene}};
    const In trays = glue ? In::Trays : In::Scene;
    r.push_back({"Zoom_Pannel.png", {384, 131}, trays});
    if (glue) {
        r.push_back({"box_cleanning.png", {257, 70}, In::Trays});
        r.push_back({"box_cleanning.png", {511, 70}, In::Trays});
    } else {
        r.push_back({"box_cleanning.png", {384, 70}, In::Scene});
    }
    return r;
}

// The boy in the toy's layer, his face evenly scaled, without the pictures `without`, each part at
// local z `z` (the legs at `legZ`).
std::vector<Laid> boy(const std::vector<std::string>& without, int z = 0, int legZ = 0) {
    const Laid parts[] = {
        {"Vr_Boy_Left_Hand.png", {313, 408}}, {"Vr_Boy_Left_Leg.png", {325, 265}}, {"Vr_Boy_Right_Leg.png", {362, 250}},
        {"Vr_Boy_Body.png", {345, 360}},      {"Vr_Boy_Face.png", {363, 640}},     {"Vr_Boy_Hair.png", {385, 853}},
        {"Vr_Boy_Right_Hand.png", {347, 350}}, {"Vr_Boy_Left_Ear.png", {140, 662}}, {"Vr_Boy_Right_Ear.png", {580, 602}},
        {"Vr_Boy_Left_Eye.png", {278, 605}},  {"Vr_Boy_Right_Eye.png", {422, 605}}, {"Vr_Boy_Lips.png", {350, 530}},
        {"Vr_Boy_Nose.png", {350, 590}},
    };
    std::vector<Laid> r;
    for (Laid p : parts) {
        if (std::find(without.begin(), without.end(), p.picture) != without.end()) continue;
        const std::string name = p.picture;
        p.z = name == "Vr_Boy_Left_Leg.png" || name == "Vr_Boy_Right_Leg.png" ? legZ : z;
        if (name == "Vr_Boy_Face.png") p.mean = 1;
        r.push_back(p);
    }
    return r;
}

std::vector<Laid> operator+(std::vector<Laid> a, const std::vector<Laid>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The spaceship in the look of a fault, as the broken figure on the counter draws it, the cut at
// z 11: each spaceship scene draws the ship in the look of its fault.
std::vector<Laid> ship(int fault) {
    std::vector<Laid> r;
    for (const ShipLook& look : shipLooks())
        if (look.fault == fault)
            for (const auto& [picture, at] : look.rows)
                r.push_back({picture.c_str(), at, In::Toys, picture == "Vr_Specship_Cut.png" ? 11 : 0});
    return r;
}

// Rows laid among others: `extra` before row `at`.
std::vector<Laid> among(std::vector<Laid> rows, size_t at, const std::vector<Laid>& extra) {
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), extra.begin(), extra.end());
    return rows;
}

// A sprite that bobs from the moment the scene runs: the nth sprite of its picture in its layer.
struct Bobbing {
    const char* picture;
    int nth;
    In in;
    Point from;
    std::vector<Leg> legs;
};

struct SceneRows {
    const char* name;
    std::function<engine::Scene*()> make;
    std::vector<Laid> rows;
    std::vector<Bobbing> bobs;
};

void PrintTo(const SceneRows& s, std::ostream* os) { *os << s.name; }

// The tray arrow over the tray item: down 10 and up 20, half a second each.
Bobbing trayArrow() {
    return {"Hint_1_Arrow.png", 0, In::Toys, {384, 200}, {{{384, 190}, 0.5}, {{384, 210}, 0.5}}};
}

Bobbing sideways(const char* picture, int nth, Point from, float first, float second) {
    return {picture, nth, In::Toys, from, {{{first, from.y}, 0.5}, {{second, from.y}, 0.5}}};
}

std::vector<SceneRows> sceneRows() {
    const Bobbing glueArrow{"Hint_1_Arrow.png", 0, In::Toys, {238, 228}, {{{238, 218}, 0.5}, {{238, 238}, 0.5}}};
    return {
        {"Key_Boy_Ear", &Key_Boy_Ear::scene,
         workshop(true) + boy({"Vr_Boy_Right_Ear.png"}) +
             std::vector<Laid>{{"Icon-Small.png", {581, 660}, In::Toys, 0, 0, 1, false},
                               {"Vr_Boy_Right_Ear.png", {257, 80}, In::Toys, 0, 0, 1.2f},
                               {"Vr_glue.png", {511, 100}, In::Toys, 0, 0, 1, true, true},
                               {"Hint_1_Arrow.png", {238, 228}},
                               {"Hint_2_Arrow.png", {476, 655}, In::Toys, 0, 0, 1, false, true}},
         {glueArrow, sideways("Hint_2_Arrow.png", 0, {476, 655}, 486, 466)}},
        {"Key_Boy_Hand", &Key_Boy_Hand::scene,
         workshop(true) + boy({"Vr_Boy_Right_Hand.png"}) +
             std::vector<Laid>{{"Icon-Small.png", {352, 364}, In::Toys, 0, 0, 1, false},
                               {"Vr_Boy_Right_Hand.png", {257, 80}, In::Toys, 0, 0, 1.2f},
                               {"Vr_glue.png", {511, 100}, In::Toys, 0, 0, 1, true, true},
                               {"Hint_1_Arrow.png", {238, 228}},
                               {"Hint_2_Arrow.png", {476, 355}, In::Toys, 0, 0, 1, false, false}},
         {glueArrow, sideways("Hint_2_Arrow.png", 0, {476, 355}, 486, 466)}},
        // The legs under the body: the spare leg among the boy's parts, in the right leg's place.
        {"Key_Boy_Leg", &Key_Boy_Leg::scene,
         workshop(true) +
             std::vector<Laid>{{"Vr_Boy_Left_Hand.png", {313, 408}, In::Toys, 5},
                               {"Vr_Boy_Left_Leg.png", {325, 265}, In::Toys, 4},
                               {"Vr_Boy_Right_Leg.png", {257, 80}, In::Toys, 4, 0, 1.2f}} +
             boy({"Vr_Boy_Left_Hand.png", "Vr_Boy_Left_Leg.png", "Vr_Boy_Right_Leg.png"}, 5, 4) +
             std::vector<Laid>{{"Icon-Small.png", {362, 250}, In::Toys, 0, 0, 1, false},
                               {"Vr_glue.png", {511, 100}, In::Toys, 5, 0, 1, true, true},
                               {"Hint_1_Arrow.png", {238, 228}, In::Toys, 5},
                               {"Hint_2_Arrow.png", {306, 305}, In::Toys, 5, 0, 1, false, true}},
         {glueArrow, sideways("Hint_2_Arrow.png", 0, {306, 305}, 316, 296)}},
        {"Key_Boy_Eye", &Key_Boy_Eye::scene,
         workshop(false) + boy({"Vr_Boy_Right_Eye.png"}) +
             std::vector<Laid>{{"Icon-Small.png", {422, 605}, In::Toys, 0, 0, 1, false},
                               {"Vr_Eye_Cross.png", {422, 605}},
                               {"Vr_Boy_Right_Eye.png", {382, 73}, In::Toys, 0, 1.5f},
                               {"Hint_1_Arrow.png", {384, 200}},
                               {"Hint_2_Arrow.png", {550, 620}, In::Toys, 0, 0, 1, false}},
         {trayArrow(), sideways("Hint_2_Arrow.png", 0, {550, 620}, 560, 540)}},
        {"Key_Boy_Key", &Key_Boy_Key::scene,
         workshop(false) + boy({}) +
             std::vector<Laid>{{"Icon-Small.png", {430, 324}, In::Toys, 0, 0, 1, false},
                               {"Vr_Boy_Key.png", {382, 73}, In::Toys, 0, 0.5f},
                               {"Hint_1_Arrow.png", {384, 200}},
                               {"Hint_2_Arrow.png", {370, 350}, In::Toys, 0, 0, 1, false, true}},
         {trayArrow(), sideways("Hint_2_Arrow.png", 0, {370, 350}, 380, 360)}},
        {"Key_Specship_BrokenGlass", &Key_Specship_BrokenGlass::scene,
         workshop(false) + ship(1) +
             std::vector<Laid>{{"Icon-Small.png", {356, 399}, In::Toys, 0, 0, 1, false},
                               {"Vr_Specship_Glass.png", {382, 83}, In::Toys, 0, 0.4f},
                               {"Vr_Indicator.png", {400, 722}, In::Scene},
                               {"Hint_1_Arrow.png", {384, 200}, In::Toys, 0, 0, 1, false},
                               {"Hint_1_Arrow.png", {342, 488}, In::Toys, 0, 0, 1, false}},
         {{"Vr_Indicator.png", 0, In::Scene, {400, 722}, {{{400, 732}, 0.3}, pause(0.1), {{400, 712}, 0.3}, pause(0.1)}},
          trayArrow(),
          {"Hint_1_Arrow.png", 1, In::Toys, {342, 488}, {{{342, 498}, 0.5}, {{332, 478}, 0.5}}}}},
        {"Key_Specship_Hammer", &Key_Specship_Hammer::scene,
         // The hammer among the ship's parts of the dent look, after the dent.
         workshop(false) + among(ship(2), 9, {{"Vr_Specship_hammer.png", {382, 73}, In::Toys, 20, 0.5f}}) +
             std::vector<Laid>{{"Icon-Small.png", {260, 195}, In::Toys, 0, 0, 1, false},
                               {"Hint_1_Arrow.png", {384, 200}, In::Toys, 15},
                               {"Hint_1_Arrow.png", {244, 254}, In::Toys, 0, 0, 1, false, true}},
         // In drawing order the dent's arrow (z 0) comes before the tray arrow (z 15).
         {{"Hint_1_Arrow.png", 1, In::Toys, {384, 200}, {{{384, 190}, 0.5}, {{384, 210}, 0.5}}},
          {"Hint_1_Arrow.png", 0, In::Toys, {244, 254}, {{{244, 264}, 0.5}, {{244, 244}, 0.5}}}}},
        {"Key_Specship_Key", &Key_Specship_Key::scene,
         // The two keys among the ship's parts of the key look, after the key hole.
         workshop(false) +
             among(ship(3), 9,
                   {{"Vr_Boy_Key.png", {550, 215}, In::Toys, 8, 0, 1, false}, {"Vr_Boy_Key.png", {382, 73}, In::Scene, 500, 0.5f}}) +
             std::vector<Laid>{{"Icon-Small.png", {480, 205}, In::Toys, 0, 0, 1, false},
                               {"Hint_1_Arrow.png", {384, 200}, In::Toys, 15},
                               {"Hint_2_Arrow.png", {425, 240}, In::Toys, 15, 0, 1, false, true}},
         {trayArrow(), sideways("Hint_2_Arrow.png", 0, {425, 240}, 435, 415)}},
        {"Key_Specship_Light", &Key_Specship_Light::scene,
         // The target among the ship's parts of the lamp look, before the cracked lamp.
         workshop(false) + among(ship(4), 9, {{"Icon-Small.png", {340, 320}, In::Toys, 0, 0, 1, false}}) +
             std::vector<Laid>{
                               {"Vr_Specship_Light.png", {382, 83}, In::Toys, 0, 1},
                               {"Vr_Indicator.png", {352, 422}, In::Scene, 20},
                               {"Hint_1_Arrow.png", {384, 200}, In::Toys, 0, 0, 1, false},
                               {"Hint_1_Arrow.png", {342, 428}, In::Toys, 0, 0, 1, false}},
         {{"Vr_Indicator.png", 0, In::Scene, {352, 422}, {{{352, 432}, 0.3}, pause(0.1), {{352, 412}, 0.3}, pause(0.1)}},
          trayArrow(),
          {"Hint_1_Arrow.png", 1, In::Toys, {342, 428}, {{{342, 438}, 0.5}, {{332, 418}, 0.5}}}}},
    };
}

class SceneLayout : public ClockworkTest, public ::testing::WithParamInterface<SceneRows> {
protected:
    // A bench on a window 800 units wide: the x factor is 800 / 768, the y factor 1.
    host::Driver& wideBench() { return startBench(800); }
};

TEST_P(SceneLayout, EveryPictureStandsAtItsPointInItsLayerAndDepth) {
    const SceneRows& s = GetParam();
    wideBench();
    const float fx = xFactor(), fy = yFactor();
    ASSERT_NEAR(fx, 800.0f / 768, 1e-5);
    ASSERT_FLOAT_EQ(fy, 1.0f);
    engine::Scene* scene = s.make();
    ASSERT_NE(scene, nullptr);
    Node* layer = scene->getChildren().front();
    expectLaidOut(layer, s.rows, fx, fy);
    Director::instance().pushScene(scene);
    game().step();
}

TEST_P(SceneLayout, TheArrowsAndIndicatorsBobFromTheMomentTheSceneRuns) {
    const SceneRows& s = GetParam();
    host::Driver& d = wideBench();
    engine::Scene* scene = s.make();
    ASSERT_NE(scene, nullptr);
    Node* layer = scene->getChildren().front();
    std::vector<Track> tracks;
    for (const Bobbing& b : s.bobs) {
        Node* n = nthPicture(holder(layer, b.in), b.picture, b.nth);
        ASSERT_NE(n, nullptr) << b.picture << " " << b.nth;
        const Point from = b.from;
        const std::vector<Leg> legs = b.legs;
        tracks.push_back({std::string(b.picture) + " from (" + std::to_string(int(from.x)) + ", " +
                              std::to_string(int(from.y)) + ")",
                          n, [from, legs](double t) { return along(from, legs, t); }});
    }
    const double start = d.time();
    Director::instance().pushScene(scene);
    followAlong(d, start, tracks, {0.1, 0.25, 0.3, 0.35, 0.4, 0.5, 0.55, 0.7, 0.75, 0.8, 0.95, 1.0, 1.25, 1.6, 2.05},
                xFactor(), yFactor());
}

INSTANTIATE_TEST_SUITE_P(Clockwork, SceneLayout, ::testing::ValuesIn(sceneRows()),
                         [](const ::testing::TestParamInfo<SceneRows>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- let go short of the target

// A tray item dragged from its tray point and let go at `release`, short of its target: it glides
// home in half a second, the arrow over the tray shows again and the one by the target hides.
struct Miss {
    const char* name;
    std::function<engine::Scene*()> make;
    std::function<void(ClockworkPlayer&)> before;  // what brings the item within reach
    In in;
    const char* picture;
    int nth;
    Point tray, release, home;
    // Pieces and tools a touch takes up again on their way home; parts, keys and tubes refuse.
    bool takenOnTheWay;
    int pickArrow, dropArrow;  // which of the scene's arrows, in drawing order
    const char* pickPicture = "Hint_1_Arrow.png";
    const char* dropPicture = "Hint_2_Arrow.png";
};

void PrintTo(const Miss& m, std::ostream* os) { *os << m.name; }

std::vector<Miss> misses() {
    auto nothing = [](ClockworkPlayer&) {};
    auto ear = [](ClockworkPlayer& p) { p.drag({257, 80}, {581, 660}); };
    auto hand = [](ClockworkPlayer& p) { p.drag({257, 80}, {352, 364}); };
    auto leg = [](ClockworkPlayer& p) { p.drag({257, 80}, {362, 250}); };
    auto paneOff = [](ClockworkPlayer& p) {
        p.tap({372, 520});
        p.wait(0.6);
    };
    auto lampOff = [](ClockworkPlayer& p) {
        p.tap({340, 320});
        p.wait(0.6);
    };
    const Point spare{257, 80}, spareHome{257, 100}, tube{511, 100}, tray{382, 73}, newPiece{382, 83};
    return {
        {"ear", &Key_Boy_Ear::scene, nothing, In::Toys, "Vr_Boy_Right_Ear.png", 0, spare, {150, 400}, spareHome, false, 0, 0},
        {"ear_tube", &Key_Boy_Ear::scene, ear, In::Toys, "Vr_glue.png", 0, tube, {650, 400}, tube, false, 0, 0},
        {"hand", &Key_Boy_Hand::scene, nothing, In::Toys, "Vr_Boy_Right_Hand.png", 0, spare, {150, 400}, spareHome, false, 0, 0},
        {"hand_tube", &Key_Boy_Hand::scene, hand, In::Toys, "Vr_glue.png", 0, tube, {650, 400}, tube, false, 0, 0},
        {"leg", &Key_Boy_Leg::scene, nothing, In::Toys, "Vr_Boy_Right_Leg.png", 0, spare, {150, 400}, spareHome, false, 0, 0},
        {"leg_tube", &Key_Boy_Leg::scene, leg, In::Toys, "Vr_glue.png", 0, tube, {650, 400}, tube, false, 0, 0},
        {"eye", &Key_Boy_Eye::scene, nothing, In::Toys, "Vr_Boy_Right_Eye.png", 0, tray, {200, 300}, tray, false, 0, 0},
        {"boy_key", &Key_Boy_Key::scene, nothing, In::Toys, "Vr_Boy_Key.png", 0, tray, {250, 300}, tray, false, 0, 0},
        {"ship_key", &Key_Specship_Key::scene, nothing, In::Scene, "Vr_Boy_Key.png", 0, tray, {300, 300}, tray, false, 0, 0},
        {"pane", &Key_Specship_BrokenGlass::scene, paneOff, In::Toys, "Vr_Specship_Glass.png", 0, newPiece, {650, 150},
         newPiece, true, 0, 1, "Hint_1_Arrow.png", "Hint_1_Arrow.png"},
        {"lamp", &Key_Specship_Light::scene, lampOff, In::Toys, "Vr_Specship_Light.png", 0, newPiece, {650, 150}, newPiece,
         true, 0, 1, "Hint_1_Arrow.png", "Hint_1_Arrow.png"},
        // The dent's arrow (z 0) is drawn before the tray arrow (z 15).
        {"hammer", &Key_Specship_Hammer::scene, nothing, In::Toys, "Vr_Specship_hammer.png", 0, tray, {500, 400}, tray, true,
         1, 0, "Hint_1_Arrow.png", "Hint_1_Arrow.png"},
    };
}

class LetGoShort : public ClockworkPlayer, public ::testing::WithParamInterface<Miss> {
protected:
    Node* item() const { return nthPicture(holder(top<Clockwork_Frame>(), GetParam().in), GetParam().picture, GetParam().nth); }
    Node* arrow(const char* picture, int nth) const { return nthPicture(top<Clockwork_Frame>()->toyLayer(), picture, nth); }
    Track home(Point from, double t0) const {
        const Point to = GetParam().home;
        return {std::string(GetParam().picture) + " on its way home", item(),
                [from, to, t0](double t) { return along(from, {{to, 0.5}}, t - t0, false); }};
    }
};

TEST_P(LetGoShort, ItGlidesHomeInHalfASecondAndTheTrayArrowShowsAgain) {
    const Miss& m = GetParam();
    openOverBench(m.make);
    m.before(*this);
    ASSERT_NE(item(), nullptr);
    ASSERT_TRUE(near(item()->getPosition(), m.tray.x, m.tray.y)) << "the item is not in its tray";
    drag(m.tray, m.release);
    ASSERT_NE(top<Clockwork_Frame>(), nullptr) << "let go short, the scene goes on";
    const double released = game().time();
    const bool pickShown = arrow(m.pickPicture, m.pickArrow)->isVisible();
    const bool dropShown = arrow(m.dropPicture, m.dropArrow)->isVisible();
    followAlong(game(), released, {home(m.release, 0)}, {0, 0.1, 0.25, 0.4, 0.5, 0.75});
    EXPECT_TRUE(pickShown) << "after the miss the arrow over the tray is hidden";
    EXPECT_FALSE(dropShown) << "after the miss the arrow by the target still shows";
    // Home, it is taken up again and follows the finger.
    game().down(m.home.x, m.home.y);
    game().step();
    game().move(m.home.x - 30, m.home.y + 40);
    game().step();
    EXPECT_TRUE(near(item()->getPosition(), m.home.x - 30, m.home.y + 40)) << "taken again once home";
}

TEST_P(LetGoShort, TouchedOnItsWayHomeItIsTakenUpOrRefusedAsItsKindIs) {
    const Miss& m = GetParam();
    openOverBench(m.make);
    m.before(*this);
    drag(m.tray, m.release);
    const double released = game().time();
    wait(0.25);
    const Point mid = along(m.release, {{m.home, 0.5}}, 0.25);
    ASSERT_TRUE(near(item()->getPosition(), mid.x, mid.y, 0.05f)) << "half way home after a quarter second";
    const size_t mark = game().traceMark();
    game().down(mid.x, mid.y);
    game().step();
    if (m.takenOnTheWay) {
        EXPECT_EQ(playedSince(mark), std::vector<std::string>{"Button.m4a"});
        // In hand it goes nowhere, however long the glide would have lasted.
        wait(0.5);
        EXPECT_TRUE(near(item()->getPosition(), mid.x, mid.y)) << "carried off from under the finger";
        game().up(mid.x, mid.y);
        game().step();
        followAlong(game(), game().time(), {home(mid, 0)}, {0.25, 0.5});
    } else {
        EXPECT_TRUE(playedSince(mark).empty()) << "a gliding item clicked";
        followAlong(game(), released, {home(m.release, 0)}, {0.3, 0.4, 0.5});
        game().up(mid.x, mid.y);
        game().step();
        EXPECT_TRUE(near(item()->getPosition(), m.home.x, m.home.y));
    }
}

INSTANTIATE_TEST_SUITE_P(Clockwork, LetGoShort, ::testing::ValuesIn(misses()),
                         [](const ::testing::TestParamInfo<Miss>& info) { return std::string(info.param.name); });

}  // namespace
