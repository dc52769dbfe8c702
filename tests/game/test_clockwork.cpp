// The nine clockwork repair scenes played through the host driver by touches at the design points
// of the board: the frame they share, each scene to its end, the misses and the ways out.
#include "clockwork_fixture.h"

using namespace clockwork_test;

// ---------------------------------------------------------------- the nine repair scenes

namespace {

class ClockworkPlay : public ClockworkPlayer, public ::testing::WithParamInterface<Repair> {};

TEST_P(ClockworkPlay, PlayedToItsEndTheSceneCelebratesAndPopsBackThreeSecondsLater) {
    const Repair& r = GetParam();
    host::Driver& d = openOverBench(r.scene);
    ASSERT_EQ(d.runningSceneName(), r.name);
    EXPECT_EQ(Director::instance().stackSize(), 2u);
    r.play(*this);
    if (HasFatalFailure()) return;

    // The repair is reported done once, when its step comes, and the next update takes the
    // report: in the same frame after a step of the scene's own, one frame later after a close-up.
    auto* scene = top<Clockwork_Frame>();
    ASSERT_NE(scene, nullptr) << d.runningSceneName() << " on screen, not " << r.name << ", as the play ends";
    ASSERT_TRUE(runUntil([&] { return celebratedAt_ >= 0; }, 5)) << "never reported done";
    const double celebrated = celebratedAt_;
    const double cue = firstCue(r.cue, r.after);
    ASSERT_GE(cue, 0) << "no " << r.cue;
    std::vector<double> reported, taken;  // the writes of 100, and the writes of 0 after the first
    for (const auto& [t, value] : globalWrites(d, "BACK_CUT")) {
        if (value == 100) reported.push_back(t);
        else if (!reported.empty()) taken.push_back(t);
    }
    ASSERT_EQ(reported.size(), 1u) << "BACK_CUT set to 100 " << reported.size() << " times";
    EXPECT_NEAR(reported[0] - cue, r.doneAfter, 0.002) << "BACK_CUT 100 not " << r.doneAfter << " s after " << r.cue;
    ASSERT_EQ(taken.size(), 1u) << "BACK_CUT taken back to 0 " << taken.size() << " times";
    EXPECT_NEAR(taken[0] - reported[0], r.fromCloseUp ? 1.0 / 60 : 0, 0.002) << "the celebrating update";
    EXPECT_NEAR(celebrated, taken[0], 0.002) << "the sparkles stand as the report is taken";
    EXPECT_EQ(BACK_CUT, 0);
    EXPECT_EQ(d.runningSceneName(), r.name);
    auto closing = bursts(scene, "my_partical.plist");
    ASSERT_EQ(closing.size(), 1u);
    EXPECT_FLOAT_EQ(closing[0]->getDuration(), 2.0f);
    EXPECT_EQ(closing[0]->getLocalZOrder(), 20);
    EXPECT_TRUE(near(closing[0]->getPosition(), 384, 512));
    EXPECT_EQ(scene->particleSystem(), closing[0]);

    // Every sound in its order, the closing sound as the report is taken and the praise after it.
    std::vector<std::string> heard, atCelebration;
    for (const host::Json& e : driver_->events("sound")) {
        if (e["op"] != "play") continue;
        heard.push_back(e["file"]);
        if (std::fabs(e["t"].get<double>() - celebrated) < 0.002) atCelebration.push_back(e["file"]);
    }
    std::vector<std::string> want = r.heard;
    if (r.praised && heard.size() == want.size() + 1 &&
        std::find(kPraise.begin(), kPraise.end(), heard.back()) != kPraise.end())
        want.push_back(heard.back());
    EXPECT_EQ(heard, want) << (r.praised ? "with a praise line last" : "with no praise line");
    ASSERT_GE(atCelebration.size(), r.praised ? 2u : 1u);
    EXPECT_EQ(atCelebration[atCelebration.size() - (r.praised ? 2 : 1)], "partical-2.m4a");
    size_t praised = 0;
    for (const std::string& f : atCelebration) praised += std::find(kPraise.begin(), kPraise.end(), f) != kPraise.end();
    EXPECT_EQ(praised, r.praised ? 1u : 0u) << ::testing::PrintToString(atCelebration);

    // The effects stop just before the pop, 3 s after the celebration; then COUSTOM_FLAG is 100.
    size_t mark = 0;
    for (size_t i = 0; i < driver_->trace().size(); ++i)
        if (driver_->trace()[i]["t"].get<double>() >= celebrated - 0.002) {
            mark = i;
            break;
        }
    ASSERT_TRUE(runUntil([&] { return COUSTOM_FLAG == 100; }, 4));
    std::vector<host::Json> switches;
    for (const host::Json& e : driver_->eventsSince(mark, "scene"))
        if (e["stage"] == "request") switches.push_back(e);
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches.front()["op"], "pop");
    EXPECT_NEAR(switches.front()["t"].get<double>() - celebrated, 3.0, 0.002);
    std::vector<host::Json> stops;
    for (const host::Json& e : driver_->eventsSince(mark, "sound"))
        if (e["op"] == "stopAll") stops.push_back(e);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_DOUBLE_EQ(stops[0]["t"].get<double>(), switches.front()["t"].get<double>());
    EXPECT_EQ(COUSTOM_FLAG, 100);
    d.step(2);
    EXPECT_EQ(d.runningSceneName(), "ClockworkTestBench");
    EXPECT_EQ(Director::instance().stackSize(), 1u);
}

TEST_P(ClockworkPlay, TheBackKeyLeavesForOneChooserWithNothingBeneath) {
    openOverBench(GetParam().scene);
    const size_t mark = game().traceMark();
    game().key(engine::kKeyBack);
    expectOneChooser(mark);
}

TEST_P(ClockworkPlay, TheBackKeyDuringTheCelebrationReportsNothing) {
    openOverBench(GetParam().scene);
    BACK_CUT = 100;
    game().wait(1.0);
    const size_t mark = game().traceMark();
    game().key(engine::kKeyBack);
    expectOneChooser(mark);
}

TEST_P(ClockworkPlay, ASceneCompletesOnceHoweverOftenBackCutIsSet) {
    host::Driver& d = openOverBench(GetParam().scene);
    const size_t mark = d.traceMark();
    for (int i = 0; i < 3; ++i) {
        BACK_CUT = 100;
        d.wait(0.5);
    }
    d.wait(3);
    EXPECT_EQ(requests("pop", mark), 1u);
    size_t closings = 0;
    for (const host::Json& e : driver_->eventsSince(mark, "sound")) closings += e["op"] == "stopAll";
    EXPECT_EQ(closings, 1u);
}

INSTANTIATE_TEST_SUITE_P(Clockwork, ClockworkPlay, ::testing::ValuesIn(repairs()),
                         [](const ::testing::TestParamInfo<Repair>& info) { return std::string(info.param.name); });

}  // namespace

// ---------------------------------------------------------------- the frame of the nine

namespace {

bool isGlueScene(const std::string& name) { return name == "Key_Boy_Ear" || name == "Key_Boy_Hand" || name == "Key_Boy_Leg"; }

TEST_P(ClockworkPlay, TheSceneStandsInTheWorkshopWithItsLayersAndSettings) {
    host::Driver& d = openOverBench(GetParam().scene);
    auto* scene = top<Clockwork_Frame>();
    ASSERT_NE(scene, nullptr);
    const bool glue = isGlueScene(GetParam().name);
    EXPECT_GE(javaCalls("mainScreenFalse").size(), 1u);
    ASSERT_NE(scene->settings(), nullptr);
    EXPECT_EQ(scene->settings()->getLocalZOrder(), 500);
    EXPECT_TRUE(near(scene->settings()->getPosition(), 50, 0));
    // The toy's layer, and in the glue scenes the tray layer beneath it, made in that order.
    std::vector<Node*> layers;
    for (Node* c : scene->getChildren())
        if (typeid(*c) == typeid(engine::Layer)) layers.push_back(c);
    ASSERT_EQ(layers.size(), glue ? 2u : 1u);
    EXPECT_EQ(layers[0], scene->toyLayer());
    EXPECT_EQ(layers[0]->getLocalZOrder(), glue ? 15 : 10);
    Node* trays = glue ? layers[1] : static_cast<Node*>(scene);
    if (glue) {
        EXPECT_EQ(layers[1]->getLocalZOrder(), 10);
    }
    struct Room {
        const char* picture;
        Point at;
        bool inTrays;
    };
    std::vector<Room> room{{"main_Background.png", {384, 512}, false},
                           {"Zoom_Cupboard.png", {77, 636}, false},
                           {"Zoom_Shelf.png", {636, 909}, false},
                           {"Zoom_Pannel.png", {384, 131}, true}};
    if (glue) {
        room.push_back({"box_cleanning.png", {257, 70}, true});
        room.push_back({"box_cleanning.png", {511, 70}, true});
    } else {
        room.push_back({"box_cleanning.png", {384, 70}, true});
    }
    std::vector<std::pair<std::string, Vec2>> found;
    for (Node* parent : {static_cast<Node*>(scene), trays})
        for (Node* c : parent->getChildren())
            if (auto* s = dynamic_cast<QIRImage*>(c); s && s->getLocalZOrder() == 0)
                found.push_back({s->pictureName(), s->getPosition()});
    for (const Room& r : room) {
        SCOPED_TRACE(r.picture);
        Node* parent = r.inTrays ? trays : static_cast<Node*>(scene);
        bool there = false;
        for (Node* c : parent->getChildren())
            if (auto* s = dynamic_cast<QIRImage*>(c))
                there = there || (s->pictureName() == r.picture && near(s->getPosition(), r.at.x, r.at.y));
        EXPECT_TRUE(there);
    }
    d.step();
}

TEST_P(ClockworkPlay, ATouchAnywhereIsClaimedButNotSwallowed) {
    host::Driver& d = openOverBench(GetParam().scene);
    auto* scene = top<Clockwork_Frame>();
    ASSERT_NE(scene, nullptr);
    // A listener behind the scene's own hears the touch only if the scene lets it through.
    Node* behind = Node::create();
    scene->addChild(behind, -100);
    int heard = 0;
    auto* l = engine::TouchOneByOneListener::create();
    l->onTouchBegan = [&heard](engine::Touch*, engine::Event*) { return ++heard > 0; };
    Director::instance().eventDispatcher().addWithSceneGraphPriority(l, behind);
    d.step();
    const size_t mark = d.traceMark();
    d.tap(20, 1000);
    EXPECT_EQ(heard, 1);
    const auto lines = logsSince(mark);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "--->  X :  20  Y : 1000"), 1);
}

TEST_P(ClockworkPlay, AFlagLeftAtOneHundredDoesNotEndTheNextScene) {
    BACK_CUT = 100;
    host::Driver& d = openOverBench(GetParam().scene);
    d.wait(4);
    EXPECT_LT(celebratedAt_, 0);
    EXPECT_EQ(d.runningSceneName(), GetParam().name);
}

// The opening lines: at once, 2 s and 4 s after the scene starts; a key released first cuts them.
TEST_F(ClockworkTest, EachSceneOpensWithItsOwnLinesAndAKeyCutsTheLaterOnes) {
    struct Opening {
        std::function<engine::Scene*()> scene;
        std::vector<std::string> lines;  // at 0, 2 and 4 s
    };
    const Opening table[] = {
        {&Key_Boy_Ear::scene, {"I Guess its broken.m4a"}},
        {&Key_Boy_Eye::scene, {"I Guess its broken.m4a"}},
        {&Key_Boy_Hand::scene, {"Ohhhh i broke it.m4a", "Can you please fix it for me.m4a"}},
        {&Key_Boy_Key::scene, {}},
        {&Key_Boy_Leg::scene, {"Ohhhh i broke it.m4a", "Can you please fix it for me.m4a"}},
        {&Key_Specship_BrokenGlass::scene,
         {"glass break.m4a", "I Guess its broken.m4a", "Can you please fix it for me.m4a"}},
        {&Key_Specship_Hammer::scene, {"Remove the dents please.m4a", "Fix it all with hammer.m4a"}},
        {&Key_Specship_Key::scene, {"I Guess its broken.m4a"}},
        {&Key_Specship_Light::scene, {"I Guess its broken.m4a"}},
    };
    for (const Opening& o : table) {
        host::Options opts = gameOptions();
        opts.start = [] {
            Director::instance().setDesignResolution(768, 1024, engine::ResolutionPolicy::ExactFit);
            engine::Scene* bench = engine::Scene::create();
            bench->addChild(ClockworkTestBench::create());
            Director::instance().runWithScene(bench);
        };
        host::Driver& d = startGame(opts);
        d.step();
        const size_t mark = d.traceMark();
        const double pushed = d.time();
        Director::instance().pushScene(engine::TransitionScene::create(engine::TransitionKind::ProgressInOut, 1.0f, o.scene()));
        d.wait(4.2);
        std::vector<std::pair<std::string, double>> heard;
        for (const host::Json& e : driver_->eventsSince(mark, "sound"))
            if (e["op"] == "play") heard.push_back({e["file"], e["t"].get<double>() - pushed});
        SCOPED_TRACE(d.runningSceneName());
        ASSERT_EQ(heard.size(), o.lines.size()) << ::testing::PrintToString(heard);
        for (size_t i = 0; i < heard.size(); ++i) {
            EXPECT_EQ(heard[i].first, o.lines[i]);
            EXPECT_NEAR(heard[i].second, 2.0 * static_cast<double>(i) + (i ? 1.0 / 60 : 0), 0.02);
        }
        // Left within 2 s, a scene never says its later lines.
        if (o.lines.size() < 2) continue;
        startGame(opts).step();
        Director::instance().pushScene(o.scene());
        game().wait(1.0);
        game().key(engine::kKeyBack);
        const size_t left = game().traceMark();
        game().wait(4);
        for (const host::Json& e : driver_->eventsSince(left, "sound"))
            if (e["op"] == "play") {
                EXPECT_EQ(std::find(o.lines.begin(), o.lines.end(), e["file"].get<std::string>()), o.lines.end());
            }
    }
}

TEST_F(ClockworkTest, TheCrashOfThePaneSceneSoundsBeforeItsSettingsLayerSetsTheVolumes) {
    host::Driver& d = openOverBench(&Key_Specship_BrokenGlass::scene);
    std::vector<std::string> ops;
    for (const host::Json& e : driver_->events("sound"))
        if (e["op"] == "play" || e["op"] == "volume" || e["op"] == "musicVolume" || e["op"] == "effectsVolume")
            ops.push_back(e["op"] == "play" ? e["file"].get<std::string>() : "volume");
    const auto crash = std::find(ops.begin(), ops.end(), "glass break.m4a");
    ASSERT_NE(crash, ops.end());
    EXPECT_NE(std::find(crash, ops.end(), "volume"), ops.end()) << ::testing::PrintToString(ops);
    d.step();
}

// The praise: n = arc4random() % 10 + 1 picks the line of its row, n = 1 first; the pane scene
// has none.
TEST_F(ClockworkTest, ThePraiseLinesStandInTheOrderOfTheDraw) {
    const std::vector<std::string> byDraw{"Awesome.m4a", "Awesome.m4a", "Beautiful.m4a", "Cool.m4a", "Awesome.m4a",
                                          "I am impressed.m4a", "Wow.m4a", "Well done.m4a", "Sweet.m4a", "Awesome.m4a"};
    for (const ClockworkFrameLook* look : {&Key_Boy_Eye::frameLook(), &Key_Specship_Hammer::frameLook(),
                                           &Key_Boy_Ear::look().frame, &Key_Boy_Key::look().frame,
                                           &Key_Specship_Light::look().frame}) {
        const RepairLook r = Clockwork_Frame::repairLook(*look);
        EXPECT_EQ(std::vector<std::string>(r.finish.praiseDraws.begin(), r.finish.praiseDraws.end()), byDraw);
        EXPECT_EQ(r.finish.praise, nullptr);
    }
    EXPECT_TRUE(Clockwork_Frame::repairLook(Key_Specship_BrokenGlass::look().frame).finish.praiseDraws.empty());
}

}  // namespace

// ---------------------------------------------------------------- the eye

namespace {

TEST_F(ClockworkPlayer, TheNewEyeGoesInAndSettlesInThreeTapsAnywhere) {
    host::Driver& d = openOverBench(&Key_Boy_Eye::scene);
    auto* s = top<Key_Boy_Eye>();
    ASSERT_NE(s, nullptr);
    // The right eye only in the tray, the face evenly scaled.
    EXPECT_EQ(nthPicture(s->toyLayer(), "Vr_Boy_Right_Eye.png", 1), nullptr);
    EXPECT_EQ(nthPicture(s->toyLayer(), "Vr_Boy_Right_Eye.png"), s->newEye());
    EXPECT_TRUE(s->crossEye()->isVisible());
    EXPECT_TRUE(near(s->crossEye()->getPosition(), 422, 605));
    EXPECT_TRUE(near(s->newEye()->getPosition(), 382, 73));
    EXPECT_FLOAT_EQ(s->newEye()->getScale(), 1.5f);
    EXPECT_FLOAT_EQ(nthPicture(s->toyLayer(), "Vr_Boy_Face.png")->getScaleX(), meanFactor());

    // A touch off the eye in the tray does nothing; a touch on it that ends without a move is a
    // release: the eye runs its half-second slide to where it is and cannot be taken meanwhile.
    size_t mark = d.traceMark();
    tap({600, 300});
    EXPECT_TRUE(playedSince(mark).empty());
    tap({382, 73});
    EXPECT_EQ(playedSince(mark), std::vector<std::string>{"Button.m4a"});
    EXPECT_GT(s->newEye()->getNumberOfRunningActions(), 0u);
    mark = d.traceMark();
    tap({382, 73});
    EXPECT_TRUE(playedSince(mark).empty());
    wait(0.5);

    // Every drag clicks twice; the eye snaps in during the move and keeps its size; the rest of
    // that touch, and its lift, count for nothing.
    mark = d.traceMark();
    game().down(382, 73);
    game().step();
    for (int i = 1; i <= 30 && s->heldItem() == 1; ++i) {
        game().move(382 + 40.0f * i / 30, 73 + 532.0f * i / 30);
        game().step();
    }
    EXPECT_EQ(s->currentStep(), 2);
    EXPECT_EQ(s->heldItem(), 1000);
    EXPECT_TRUE(near(s->newEye()->getPosition(), 422, 605));
    EXPECT_FLOAT_EQ(s->newEye()->getScale(), 1.5f);
    EXPECT_FALSE(s->crossEye()->isVisible());
    EXPECT_TRUE(s->secondArrow()->isVisible());
    game().move(100, 100);
    game().step();
    game().up(100, 100);
    game().step();
    EXPECT_TRUE(near(s->newEye()->getPosition(), 422, 605));
    EXPECT_EQ(s->currentStep(), 2);
    EXPECT_EQ(playedSince(mark), (std::vector<std::string>{"Button.m4a", "Button.m4a"}));

    // The taps, wherever they land: 1.2, 1.1, then 1.0 with the eye's line and its sparkles.
    mark = d.traceMark();
    tap({50, 50});
    EXPECT_FLOAT_EQ(s->newEye()->getScale(), 1.2f);
    tap({700, 950});
    EXPECT_FLOAT_EQ(s->newEye()->getScale(), 1.1f);
    EXPECT_TRUE(playedSince(mark).empty());  // taps off the eye are silent
    tap({422, 605});
    EXPECT_FLOAT_EQ(s->newEye()->getScale(), 1.0f);
    EXPECT_EQ(s->currentStep(), 300);
    EXPECT_FALSE(s->secondArrow()->isVisible());
    const auto heard = playedSince(mark);
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + 3),
              (std::vector<std::string>{"Button.m4a", "Eye.m4a", "partical-2.m4a"}));
    auto sparkle = bursts(s, "dogIsClean.plist");
    ASSERT_EQ(sparkle.size(), 1u);
    EXPECT_TRUE(near(sparkle[0]->getPosition(), 422, 605));
    EXPECT_EQ(sparkle[0]->getLocalZOrder(), 4000);
    // Afterwards a touch on the eye still clicks, and nothing else changes.
    mark = d.traceMark();
    tap({422, 605});
    EXPECT_EQ(playedSince(mark), std::vector<std::string>{"Button.m4a"});
    EXPECT_FLOAT_EQ(s->newEye()->getScale(), 1.0f);
}

TEST_F(ClockworkPlayer, AnEyeLetGoOffTheSocketSlidesHomeAndCannotBeTakenOnTheWay) {
    host::Driver& d = openOverBench(&Key_Boy_Eye::scene);
    auto* s = top<Key_Boy_Eye>();
    ASSERT_NE(s, nullptr);
    drag({382, 73}, {200, 300});
    EXPECT_EQ(s->heldItem(), 0);
    EXPECT_TRUE(s->firstArrow()->isVisible());
    EXPECT_FALSE(s->secondArrow()->isVisible());
    wait(0.2);
    // 0.4 of the way home from (200, 300) to the tray at (382, 73).
    const Point onTheWay{272.8f, 209.2f};
    EXPECT_TRUE(near(s->newEye()->getPosition(), onTheWay.x, onTheWay.y, 0.05f));
    const size_t mark = d.traceMark();
    tap(onTheWay);
    EXPECT_TRUE(playedSince(mark).empty());
    EXPECT_EQ(s->heldItem(), 0);
    wait(0.4);
    EXPECT_TRUE(near(s->newEye()->getPosition(), 382, 73));
    drag({382, 73}, {422, 605});  // taken again once it lies still
    EXPECT_EQ(s->currentStep(), 2);
}

// ---------------------------------------------------------------- the winding keys

TEST_F(ClockworkPlayer, TheBoysKeyGoesInHisBackIsWoundByAnyTapAndLetGoWithATurnAndAHop) {
    host::Driver& d = openOverBench(&Key_Boy_Key::scene);
    auto* s = top<Clockwork_Winding>();
    ASSERT_NE(s, nullptr);
    QIRImage* key = s->draggedKey();
    EXPECT_EQ(key, s->woundKey());
    EXPECT_TRUE(near(key->getPosition(), 382, 73));
    EXPECT_FLOAT_EQ(key->getScale(), 0.5f);
    for (const char* part : kBoyPictures) EXPECT_NE(nthPicture(s->toyLayer(), part), nullptr) << part;
    size_t mark = d.traceMark();
    tap({700, 700});  // before the drop a touch away from the key does nothing
    EXPECT_TRUE(playedSince(mark).empty());

    drag({382, 73}, {430, 324});
    EXPECT_EQ(s->currentStep(), 2);
    EXPECT_EQ(s->heldItem(), 1000);
    EXPECT_EQ(key->getLocalZOrder(), -1);  // behind the boy
    EXPECT_FLOAT_EQ(key->getScale(), 1.0f);
    EXPECT_TRUE(near(key->getPosition(), 520, 344));
    EXPECT_TRUE(s->secondArrow()->isVisible());

    // Tap 1 on the key clicks twice (the key, then the turn); the others anywhere.
    mark = d.traceMark();
    tap({520, 344});
    EXPECT_EQ(playedSince(mark), (std::vector<std::string>{"Button.m4a", "Button.m4a"}));
    EXPECT_TRUE(near(key->getPosition(), 500, 344));
    tap({50, 900});
    EXPECT_TRUE(near(key->getPosition(), 470, 344));
    mark = d.traceMark();
    tap({60, 60});
    EXPECT_TRUE(near(key->getPosition(), 450, 344));
    EXPECT_EQ(s->currentStep(), 5);
    EXPECT_FALSE(s->secondArrow()->isVisible());
    EXPECT_EQ(playedSince(mark), (std::vector<std::string>{"Key.m4a", "Wow its like new again.m4a", "partical-2.m4a"}));
    ASSERT_EQ(bursts(s, "dogIsClean.plist").size(), 1u);
    EXPECT_TRUE(near(bursts(s, "dogIsClean.plist")[0]->getPosition(), 430, 324));

    // Tap 4: the turn, with the layer's place logged; 1 s later the hop and the repair done.
    mark = d.traceMark();
    game().down(300, 600);
    game().step();
    const double letGo = game().time();
    game().up(300, 600);
    EXPECT_EQ(s->currentStep(), 300);
    const auto lines = logsSince(mark);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "layer position=== 0.000000  0.000000"), lines.end());
    // A quarter turn about the upright from 270 degrees: the key seen edge-on, then whole.
    followAlong(game(), letGo, {}, {0.25, 0.5, 0.75}, 1, 1,
                {{"the key's turn", [key] { return key->turnFactor(); },
                  [](double t) { return std::fabs(std::cos((270 + 90 * t) * M_PI / 180)); }, 0.002}});
    ASSERT_TRUE(runUntil([&] { return celebratedAt_ >= 0; }, 2));
    EXPECT_NEAR(celebratedAt_ - letGo, 1.0, 0.002) << "the hop and the report come not 1 s after the fourth tap";
    // The hop of the boy and his key: up, left, right and home, 2.5 s.
    const std::vector<Leg> hop{{{0, 400}, 0.8}, pause(0.2), {{-150, 100}, 0.8}, {{150, 100}, 0.3}, pause(0.1), {{0, 0}, 0.3}};
    followAlong(game(), celebratedAt_,
                {{"the boy's hop", s->toyLayer(), [hop](double t) { return along({0, 0}, hop, t, false); }}},
                {0.4, 0.8, 0.9, 1.0, 1.4, 1.8, 1.95, 2.1, 2.15, 2.2, 2.35, 2.5, 2.7});
    // A touch on the idle key still clicks (tested where the key stands); nothing advances.
    mark = d.traceMark();
    tap({450, 344});
    EXPECT_EQ(playedSince(mark), std::vector<std::string>{"Button.m4a"}) << "a tap after the let-go did more than click";
    EXPECT_EQ(s->currentStep(), 300);
}

TEST_F(ClockworkPlayer, TheShipsTrayKeyIsDroppedIntoTheHoleAndOnlyTapsOnThatKeyWindIt) {
    host::Driver& d = openOverBench(&Key_Specship_Key::scene);
    auto* s = top<Clockwork_Winding>();
    ASSERT_NE(s, nullptr);
    QIRImage* tray = s->draggedKey();
    QIRImage* hole = s->woundKey();
    ASSERT_NE(tray, hole);
    EXPECT_EQ(tray->getParent(), s);  // over everything
    EXPECT_EQ(tray->getLocalZOrder(), 500);
    EXPECT_FLOAT_EQ(tray->getScale(), 0.5f);
    EXPECT_EQ(hole->getParent(), s->toyLayer());
    EXPECT_EQ(hole->getLocalZOrder(), 8);
    EXPECT_FALSE(hole->isVisible());
    EXPECT_TRUE(near(hole->getPosition(), 550, 215));
    EXPECT_EQ(s->firstArrow()->getLocalZOrder(), 15);
    EXPECT_EQ(s->secondArrow()->getLocalZOrder(), 15);

    // Let go short of the hole, the key flies back; touched on the way, nothing at all happens.
    drag({382, 73}, {300, 300});
    wait(0.2);
    // 0.4 of the way home from (300, 300) to the tray at (382, 73).
    const Point onTheWay{332.8f, 209.2f};
    EXPECT_TRUE(near(tray->getPosition(), onTheWay.x, onTheWay.y, 0.05f));
    size_t mark = d.traceMark();
    tap(onTheWay);
    EXPECT_TRUE(playedSince(mark).empty());
    wait(0.4);
    EXPECT_TRUE(near(tray->getPosition(), 382, 73));

    mark = d.traceMark();
    drag({382, 73}, {480, 205});
    EXPECT_EQ(s->currentStep(), 2);
    EXPECT_EQ(playedSince(mark), (std::vector<std::string>{"Button.m4a", "Buttton.m4a"}));
    EXPECT_FALSE(tray->isVisible());
    EXPECT_TRUE(near(tray->getPosition(), 20000, 200000));
    EXPECT_TRUE(hole->isVisible());
    EXPECT_FLOAT_EQ(hole->getScaleX(), xFactor());

    mark = d.traceMark();
    tap({300, 800});  // off the key: nothing
    EXPECT_TRUE(playedSince(mark).empty());
    EXPECT_EQ(s->currentStep(), 2);
    for (float x : {550.0f, 530.0f, 510.0f}) tap({x, 215});
    EXPECT_TRUE(near(hole->getPosition(), 490, 215));
    EXPECT_EQ(s->currentStep(), 5);
    ASSERT_EQ(bursts(s, "dogIsClean.plist").size(), 1u);
    EXPECT_TRUE(near(bursts(s, "dogIsClean.plist")[0]->getPosition(), 480, 205));
    tap({490, 215});
    ASSERT_TRUE(runUntil([&] { return celebratedAt_ >= 0; }, 2));
    // The ship's hop waits between its steps and comes home more slowly: 3.0 s in all.
    const std::vector<Leg> hop{{{0, 400}, 0.8}, pause(0.2), {{-150, 100}, 0.8}, pause(0.2),
                               {{150, 100}, 0.3}, pause(0.2), {{0, 0}, 0.5}};
    followAlong(game(), celebratedAt_,
                {{"the ship's hop", s->toyLayer(), [hop](double t) { return along({0, 0}, hop, t, false); }}},
                {0.4, 0.8, 0.9, 1.0, 1.4, 1.8, 1.9, 2.0, 2.15, 2.3, 2.4, 2.5, 2.75, 2.95, 3.0});
    EXPECT_FALSE(tray->isVisible());
    mark = d.traceMark();
    tap({490, 215});  // nothing at all once it is let go
    EXPECT_TRUE(playedSince(mark).empty());
}

// ---------------------------------------------------------------- the pane and the lamp

TEST_F(ClockworkPlayer, TheBrokenPaneFallsWhereverItIsLetGoAndOnlyThenTheNewPaneGoesIn) {
    host::Driver& d = openOverBench(&Key_Specship_BrokenGlass::scene);
    auto* s = top<Clockwork_Swap>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->brokenPiece()->pictureName(), "Vr_Spaceship_Broken-Glass.png");
    EXPECT_EQ(s->newPiece()->pictureName(), "Vr_Specship_Glass.png");
    EXPECT_FLOAT_EQ(s->newPiece()->getScale(), 0.4f);
    EXPECT_EQ(s->indicator()->getParent(), s);
    EXPECT_EQ(s->indicator()->getLocalZOrder(), 0);
    EXPECT_FALSE(s->trayArrow()->isVisible());
    EXPECT_FALSE(s->targetArrow()->isVisible());
    wait(4.1);
    // Before the old pane is off, the new one cannot be taken.
    size_t mark = d.traceMark();
    drag({382, 83}, {356, 399});
    EXPECT_TRUE(playedSince(mark).empty());
    EXPECT_EQ(s->currentStep(), 1);

    // Dragged aside and let go, it falls straight down; meanwhile it is out of reach.
    drag({372, 520}, {600, 700});
    EXPECT_FALSE(s->indicator()->isVisible());
    EXPECT_EQ(s->heldItem(), 100);
    // Straight down from (600, 700) to y -150 in half a second.
    followAlong(game(), game().time(), {{"the falling pane", s->brokenPiece(), [](double t) {
                                             return along({600, 700}, {{{600, -150}, 0.5}}, t, false);
                                         }}},
                {0.1, 0.25});
    mark = d.traceMark();
    tap({600, 275});
    EXPECT_TRUE(playedSince(mark).empty());
    wait(0.3);
    EXPECT_TRUE(near(s->brokenPiece()->getPosition(), 20000, 2000));
    EXPECT_TRUE(s->newPartReady());
    EXPECT_TRUE(s->trayArrow()->isVisible());
    EXPECT_FALSE(s->indicator()->isVisible());

    // Missed, the new pane flies home at its small size; the next drag clicks twice again.
    mark = d.traceMark();
    drag({382, 83}, {650, 150});
    EXPECT_TRUE(s->trayArrow()->isVisible());
    EXPECT_FALSE(s->targetArrow()->isVisible());
    wait(0.55);
    EXPECT_TRUE(near(s->newPiece()->getPosition(), 382, 83));
    EXPECT_FLOAT_EQ(s->newPiece()->getScale(), 0.4f);
    // Taken again during its flight home, it stays on the finger.
    drag({382, 83}, {650, 150});
    wait(0.2);
    const Vec2 flying(542.8f, 123.2f);  // 0.4 of the way from (650, 150) to (382, 83)
    EXPECT_TRUE(near(s->newPiece()->getPosition(), flying.x, flying.y, 0.05f));
    game().down(flying.x, flying.y);
    game().step();
    wait(0.5);
    EXPECT_TRUE(near(s->newPiece()->getPosition(), flying.x, flying.y));
    game().up(flying.x, flying.y);
    game().step();
    wait(0.55);
    mark = d.traceMark();
    drag({382, 83}, {356, 399});
    EXPECT_EQ(s->currentStep(), 2);
    EXPECT_EQ(s->heldItem(), 1000);
    const auto heard = playedSince(mark);
    // After a miss the next drag clicks twice again: at the touch and at its first move.
    EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + 4),
              (std::vector<std::string>{"Button.m4a", "Button.m4a", "Glass change.m4a", "Wow its like new again.m4a"}));
    EXPECT_FLOAT_EQ(s->newPiece()->getScale(), 1.0f);
    wait(0.35);
    EXPECT_TRUE(near(s->newPiece()->getPosition(), 372, 520));
    EXPECT_FALSE(s->trayArrow()->isVisible());
    EXPECT_FALSE(s->targetArrow()->isVisible());
    ASSERT_FALSE(bursts(s, "dogIsClean.plist").empty());
    EXPECT_TRUE(near(bursts(s, "dogIsClean.plist")[0]->getPosition(), 356, 399));
}

TEST_F(ClockworkPlayer, ALampTakenUpAgainDuringItsFallStaysInHand) {
    host::Driver& d = openOverBench(&Key_Specship_Light::scene);
    auto* s = top<Clockwork_Swap>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->brokenPiece()->pictureName(), "Vr_Spaceship_LightCrack.png");
    EXPECT_EQ(s->indicator()->getLocalZOrder(), 20);  // over the ship
    EXPECT_FLOAT_EQ(s->newPiece()->getScale(), 1.0f);
    tap({340, 320});  // a tap without a move: it falls from where it is
    EXPECT_EQ(s->heldItem(), 5);
    wait(0.2);
    const Vec2 falling(340, 172);  // 0.4 of the fall from (340, 320) to y -50
    EXPECT_TRUE(near(s->brokenPiece()->getPosition(), falling.x, falling.y, 0.05f)) << "the lamp falling";
    // Taken up again mid-fall and held past the first fall's end: it stays on the finger.
    game().down(falling.x, falling.y);
    game().step();
    game().move(500, 700);
    game().step();
    wait(0.5);
    EXPECT_TRUE(near(s->brokenPiece()->getPosition(), 500, 700));
    EXPECT_EQ(s->heldItem(), 5);
    EXPECT_FALSE(s->newPartReady());
    game().up(500, 700);
    game().step();
    // A fall of its own from where it was let go.
    followAlong(game(), game().time(), {{"the lamp falling again", s->brokenPiece(), [](double t) {
                                             return along({500, 700}, {{{500, -50}, 0.5}}, t, false);
                                         }}},
                {0.1, 0.25, 0.4});
    wait(0.15);
    EXPECT_TRUE(near(s->brokenPiece()->getPosition(), 20000, 2000));
    EXPECT_TRUE(s->newPartReady());
    EXPECT_EQ(s->heldItem(), 0);
    const size_t mark = d.traceMark();
    drag({382, 83}, {340, 320});
    EXPECT_EQ(s->currentStep(), 2);
    const auto heard = playedSince(mark);
    EXPECT_TRUE(inOrder(heard, {"Light.m4a", "You are the best.m4a", "partical-2.m4a"})) << ::testing::PrintToString(heard);
    wait(0.25);
    EXPECT_TRUE(near(s->newPiece()->getPosition(), 340, 320));
}

// ---------------------------------------------------------------- the dent

TEST_F(ClockworkPlayer, TheHammerStrikesTheDentTwiceWhileItFadesAndThenGoes) {
    host::Driver& d = openOverBench(&Key_Specship_Hammer::scene);
    auto* s = top<Key_Specship_Hammer>();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->hammer()->getScale(), 0.5f);
    EXPECT_EQ(s->hammer()->getLocalZOrder(), 20);
    EXPECT_EQ(s->firstArrow()->getLocalZOrder(), 15);
    EXPECT_TRUE(s->secondArrow()->isFlippedX());
    size_t mark = d.traceMark();
    tap({600, 600});
    EXPECT_TRUE(playedSince(mark).empty());

    // Let go short of the dent it flies back; taken again on its way, it stays in hand.
    drag({382, 73}, {500, 400});
    EXPECT_TRUE(s->firstArrow()->isVisible());
    EXPECT_FALSE(s->secondArrow()->isVisible());
    wait(0.2);
    const Vec2 onTheWay(452.8f, 269.2f);  // 0.4 of the way from (500, 400) to (382, 73)
    EXPECT_TRUE(near(s->hammer()->getPosition(), onTheWay.x, onTheWay.y, 0.05f));
    game().down(onTheWay.x, onTheWay.y);
    game().step();
    wait(0.5);
    EXPECT_TRUE(near(s->hammer()->getPosition(), onTheWay.x, onTheWay.y));
    game().up(onTheWay.x, onTheWay.y);
    game().step();
    wait(0.55);

    // The hit: on the invisible target over the dent, during the move.
    mark = d.traceMark();
    game().down(382, 73);
    game().step();
    for (int i = 1; i <= 30 && s->currentStep() == 1; ++i) {
        game().move(382 - 122.0f * i / 30, 73 + 122.0f * i / 30);
        game().step();
    }
    ASSERT_EQ(s->currentStep(), 2);
    const double hit = game().time();
    EXPECT_TRUE(s->hammerSoundOn());
    EXPECT_FLOAT_EQ(s->hammer()->getScale(), 1.0f);
    EXPECT_FALSE(s->firstArrow()->isVisible());
    EXPECT_FALSE(s->secondArrow()->isVisible());
    auto heard = playedSince(mark);
    EXPECT_EQ(heard, (std::vector<std::string>{"Button.m4a", "Button.m4a", "Hammering.mp3"}));
    const Vec2 struck = s->hammer()->getPosition();
    game().move(100, 900);  // no touch moves it any more
    game().step();
    // Onto the dent, 25 right of it and 14 up, in half a second; then two swings of a tenth of a
    // second each way, 100 degrees down and back; the dent fades from 0.5 s to 1 s.
    const Point onDent{285, 209};
    const Point from{struck.x, struck.y};
    auto swing = [](double t) {
        if (t < 0.5 || t >= 0.9) return 0.0;
        const double u = std::fmod(t - 0.5, 0.2);
        return u < 0.1 ? 1000 * u : 100 - 1000 * (u - 0.1);
    };
    auto fade = [](double t) { return t < 0.5 ? 255.0 : 255.0 * std::max(0.0, 1 - (t - 0.5) / 0.5); };
    QIRImage* hammer = s->hammer();
    QIRImage* dentPicture = s->dent();
    const std::vector<Track> onItsWay{{"the hammer on its way onto the dent", hammer, [from, onDent](double t) {
                                           return along(from, {{onDent, 0.5}}, t, false);
                                       }}};
    const std::vector<Gauge> strikes{
        {"the hammer's swing", [hammer] { return hammer->getRotation(); }, swing, 0.05},
        {"the dent's opacity", [dentPicture] { return dentPicture->getOpacity(); }, fade, 1.5}};
    followAlong(game(), hit, onItsWay, {0.1, 0.25, 0.4, 0.5, 0.55, 0.6, 0.65, 0.7, 0.75, 0.8, 0.85}, 1, 1, strikes);
    mark = d.traceMark();
    game().up(100, 900);
    game().step();
    tap(onDent);  // touched during the strike: a click only
    EXPECT_EQ(playedSince(mark), std::vector<std::string>{"Button.m4a"});
    followAlong(game(), hit, onItsWay, {0.95}, 1, 1, strikes);
    ASSERT_TRUE(runUntil([&] { return !s->hammer()->isVisible(); }, 1));
    EXPECT_NEAR(game().time() - hit, 1.0, 0.002) << "the hammer goes as the dent has faded";
    EXPECT_FALSE(s->hammerSoundOn());
    EXPECT_TRUE(near(s->dent()->getPosition(), 10000, 10000));
    EXPECT_EQ(s->dent()->getOpacity(), 0);
    EXPECT_TRUE(near(s->hammer()->getPosition(), 20000000, 2000000, 1));
    heard = playedSince(mark);
    EXPECT_TRUE(inOrder(heard, {"Wow its like new again.m4a", "partical-2.m4a"}));
    std::vector<host::Json> stops;
    for (const host::Json& e : driver_->eventsSince(mark, "sound"))
        if (e["op"] == "stop") stops.push_back(e);
    EXPECT_EQ(stops.size(), 1u);  // the hammering loop
    ASSERT_FALSE(bursts(s, "dogIsClean.plist").empty());
    EXPECT_TRUE(near(bursts(s, "dogIsClean.plist")[0]->getPosition(), 260, 195));
}

// ---------------------------------------------------------------- fingers and views

TEST_F(ClockworkPlayer, ACancelledTouchEndsTheDragLikeALift) {
    host::Driver& d = openOverBench(&Key_Specship_Hammer::scene);
    auto* s = top<Key_Specship_Hammer>();
    ASSERT_NE(s, nullptr);
    d.down(382, 73);
    d.step();
    d.move(500, 400);
    d.step();
    ASSERT_EQ(s->heldItem(), 1);
    const size_t mark = d.traceMark();
    d.cancel();
    d.step();
    EXPECT_EQ(s->heldItem(), 0);
    EXPECT_EQ(logsSince(mark).size(), 1u);  // the release line
    wait(0.55);
    EXPECT_TRUE(near(s->hammer()->getPosition(), 382, 73));
}

TEST_F(ClockworkPlayer, TouchesAreTestedInTheScenesOwnSpaceWhenTheViewIsShrunk) {
    host::Driver& d = openOverBench(&Key_Boy_Eye::scene);
    auto* s = top<Key_Boy_Eye>();
    ASSERT_NE(s, nullptr);
    engine::Scene* scene = runningScene();
    scene->setAnchorPoint(Vec2(0.5f, 1.0f));
    scene->setScaleY(0.8f);
    auto shown = [](float y) { return 1024 - (1024 - y) * 0.8f; };
    drag({382, 73}, {422, 605});  // the design points miss the shrunken eye
    EXPECT_EQ(s->currentStep(), 1);
    d.wait(0.6);
    drag({382, shown(73)}, {422, shown(605)});
    EXPECT_EQ(s->currentStep(), 2);
}

}  // namespace
