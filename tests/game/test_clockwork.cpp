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

    // BACK_CUT at 100 is seen by the next update: the sparkles, the praise, and 3 s later the pop.
    auto* scene = top<Clockwork_Frame>();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(runUntil([&] { return celebratedAt_ >= 0; }, 5)) << "never reported done";
    const double celebrated = celebratedAt_;
    EXPECT_EQ(BACK_CUT, 0);
    // A close-up sets it after the frame's update, so it is seen one frame later; a scene's own
    // step sets it in a touch or an action, before the update of the same frame.
    if (!backCutSeen_.empty()) {
        EXPECT_NEAR(celebrated - backCutSeen_.front(), 1.0 / 60, 0.002);
    }
    EXPECT_LE(backCutSeen_.size(), 1u);
    EXPECT_EQ(d.runningSceneName(), r.name);
    auto closing = bursts(scene, "my_partical.plist");
    ASSERT_EQ(closing.size(), 1u);
    EXPECT_FLOAT_EQ(closing[0]->getDuration(), 2.0f);
    EXPECT_EQ(closing[0]->getLocalZOrder(), 20);
    EXPECT_TRUE(near(closing[0]->getPosition(), 384, 512));
    EXPECT_EQ(scene->particleSystem(), closing[0]);

    std::vector<std::string> heard, atCelebration;
    for (const host::Json& e : driver_->events("sound")) {
        if (e["op"] != "play") continue;
        heard.push_back(e["file"]);
        if (std::fabs(e["t"].get<double>() - celebrated) < 0.002) atCelebration.push_back(e["file"]);
    }
    EXPECT_TRUE(inOrder(heard, r.heard)) << ::testing::PrintToString(heard);
    ASSERT_GE(atCelebration.size(), r.praised ? 2u : 1u);
    // The praise comes after the closing sound.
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
    EXPECT_EQ(s->part(Boy::RightEye), nullptr);
    EXPECT_TRUE(s->crossEye()->isVisible());
    EXPECT_TRUE(near(s->crossEye()->getPosition(), 422, 605));
    EXPECT_TRUE(near(s->newEye()->getPosition(), 382, 73));
    EXPECT_FLOAT_EQ(s->newEye()->getScale(), 1.5f);
    EXPECT_FLOAT_EQ(s->part(Boy::Face)->getScaleX(), meanFactor());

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
    const Vec2 onTheWay = s->newEye()->getPosition();
    const size_t mark = d.traceMark();
    tap({onTheWay.x, onTheWay.y});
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
    EXPECT_EQ(s->figure().size(), static_cast<size_t>(Boy::kParts));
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
    tap({300, 600});
    EXPECT_EQ(s->currentStep(), 300);
    const auto lines = logsSince(mark);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "layer position=== 0.000000  0.000000"), lines.end());
    const double letGo = game().time() - 1.0 / 60;
    ASSERT_TRUE(runUntil([&] { return celebratedAt_ >= 0; }, 2));
    EXPECT_NEAR(celebratedAt_ - letGo, 1.0, 0.02);
    Node* toy = s->toyLayer();
    // The hop: (0, 400) at 0.8 s, (-150, 100) at 1.8, (150, 100) at 2.1, home at 2.5.
    const double hop = celebratedAt_;
    auto at = [&](double t) {
        while (game().time() < hop + t - 1e-6) game().step();
        return toy->getPosition();
    };
    EXPECT_TRUE(near(at(0.8), 0, 400, 0.5f));
    EXPECT_TRUE(near(at(1.0), 0, 400, 0.5f));
    EXPECT_TRUE(near(at(1.8), -150, 100, 0.5f));
    EXPECT_TRUE(near(at(2.1), 150, 100, 0.5f));
    EXPECT_TRUE(near(at(2.5), 0, 0, 0.5f));
    // A touch on the idle key still clicks (tested where the key stands); nothing advances.
    mark = d.traceMark();
    tap({450, 344});
    EXPECT_EQ(playedSince(mark), std::vector<std::string>{"Button.m4a"});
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
    size_t mark = d.traceMark();
    tap({tray->getPositionX(), tray->getPositionY()});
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
    const double hop = celebratedAt_;
    while (game().time() < hop + 2.5 - 1e-6) game().step();
    EXPECT_TRUE(near(s->toyLayer()->getPosition(), 150, 100, 0.5f));
    while (game().time() < hop + 2.9 - 1e-6) game().step();
    EXPECT_FALSE(near(s->toyLayer()->getPosition(), 0, 0, 0.5f));
    while (game().time() < hop + 3.0 - 1e-6) game().step();
    EXPECT_TRUE(near(s->toyLayer()->getPosition(), 0, 0, 0.5f));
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
    wait(0.25);
    const float x = s->brokenPiece()->getPositionX();
    EXPECT_NEAR(x, 600.0f, 0.5f);
    mark = d.traceMark();
    tap({x, s->brokenPiece()->getPositionY()});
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
    const Vec2 flying = s->newPiece()->getPosition();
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
    const Vec2 falling = s->brokenPiece()->getPosition();
    EXPECT_NEAR(falling.x, 340.0f, 0.01f);
    EXPECT_LT(falling.y, 320.0f);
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
    wait(0.25);
    EXPECT_NEAR(s->brokenPiece()->getPositionX(), 500.0f, 0.01f);
    wait(0.3);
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
    const Vec2 onTheWay = s->hammer()->getPosition();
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
    game().move(100, 900);  // no touch moves it any more
    game().step();
    const Vec2 dent = s->dent()->getPosition();
    while (game().time() < hit + 0.5 - 1e-6) game().step();
    EXPECT_TRUE(near(s->hammer()->getPosition(), dent.x + 25, dent.y + 14, 0.5f));
    while (game().time() < hit + 0.9 - 1e-6) game().step();
    EXPECT_NEAR(s->hammer()->getRotation(), 0.0f, 0.01f);
    mark = d.traceMark();
    game().up(100, 900);
    game().step();
    tap({dent.x + 25, dent.y + 14});  // touched during the strike: a click only
    EXPECT_EQ(playedSince(mark), std::vector<std::string>{"Button.m4a"});
    ASSERT_TRUE(runUntil([&] { return !s->hammer()->isVisible(); }, 1));
    EXPECT_NEAR(game().time() - hit, 1.0, 0.02);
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
