// The spring box played through the host driver: the closed box on the counter, the tap that
// lets the glove break the pane, the 1001 handed to the counter, and the ways out.
#include "clockwork_fixture.h"

using namespace clockwork_test;

namespace {

// ---------------------------------------------------------------- the spring box

TEST_F(ClockworkTest, TheSpringBoxStandsClosedOnTheCounterWithItsBackOverItsFront) {
    // The box as the counter shows it, before it is opened. The later tests play the scene that
    // opens from here.
    host::Driver& d = counterWith(Coustom::kSpringBox);
    ASSERT_TRUE(runUntil([&] { return counter_->toyAwaitsRepair(); }, 10));
    EXPECT_EQ(boxing_int, 3);
    auto* box = dynamic_cast<Boxing_Character*>(counter_->brokenFigure());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(boxingcharacter, box);
    EXPECT_EQ(counter_->repairedFigure(), nullptr);
    EXPECT_FLOAT_EQ(box->getScale(), 0.8f);
    // The box needs about a second to reach its place, so its position is checked only after this
    // wait.
    d.wait(1.05);
    EXPECT_TRUE(near(box->getPosition(), -100, -50));
    ASSERT_EQ(box->getChildren().size(), 2u);
    // Both pictures have z-order 0, so they are drawn in child order: the back comes second and
    // covers the front. In the opened scene the order is the other way round, with the spring and
    // the glove between the two.
    const char* order[] = {"Blue2_Box_SD.png", "Blue2_Box_Back_SD.png"};
    for (size_t i = 0; i < 2; ++i) {
        auto* s = dynamic_cast<QIRImage*>(box->getChildren()[i]);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->pictureName(), order[i]);
        // This gives (288, 230), the same point the later tests tap to hit the box.
        EXPECT_TRUE(near(s->getPosition(), 288, 274 - 44));  // I5_Height is 44 after start-up
        EXPECT_EQ(s->getLocalZOrder(), 0);
    }
    EXPECT_EQ(box->getNumberOfRunningActions(), 0u);
}

TEST_F(ClockworkTest, TheGloveBreaksThePaneAndTheSceneHandsOver1001FiveSecondsAfterTheTap) {
    host::Driver& d = counterWith(Coustom::kSpringBox);
    // Taken before the scene opens, because the spoken prompt plays during the opening.
    const size_t opened = d.traceMark();
    openFromCounter();
    ASSERT_EQ(d.runningSceneName(), "Boxing_View3_SD");
    auto* view = top<Boxing_View3_SD>();
    ASSERT_NE(view, nullptr);
    EXPECT_GE(firstPlay("Tap on the box.m4a", opened), 0);
    Node* indicator = nthPicture(view, "Indicator_SD.png");
    EXPECT_GT(indicator->getNumberOfRunningActions(), 0u);

    // A touch beside the box does nothing.
    size_t mark = d.traceMark();
    d.tap(700, 100);
    EXPECT_TRUE(playedSince(mark).empty());
    EXPECT_TRUE(view->tapEnabled());

    mark = d.traceMark();
    d.tap(288, 230);
    const double tapped = d.time() - 1.0 / 60;  // the finger went down one tick before the lift
    EXPECT_FALSE(view->tapEnabled());
    EXPECT_FALSE(indicator->isVisible());
    // The exact list shows that the glass has not sounded yet; it follows 0.1 s after the tap.
    EXPECT_EQ(playedSince(mark), (std::vector<std::string>{"Button.m4a", "Boxing_Spring.m4a"}));
    Node* crack = nthPicture(view, "Broken_Glass_SD.png");
    EXPECT_FALSE(crack->isVisible());
    // Just past the 0.1 s at which the pane breaks, so the crack and the shards must have
    // appeared.
    d.wait(0.15);
    EXPECT_TRUE(crack->isVisible());
    EXPECT_NEAR(firstPlay("Glass_Break.m4a", mark) - tapped, 0.1, 0.02);
    for (const char* shard : {"Broken_Glass1_SD.png", "Broken_Glass2_SD.png", "Broken_Glass3_SD.png"})
        EXPECT_TRUE(nthPicture(view, shard)->isVisible()) << shard;

    // A second tap on the box starts nothing.
    mark = d.traceMark();
    d.tap(288, 230);
    EXPECT_TRUE(playedSince(mark).empty());

    // Spring and glove come to rest 3.4 s after the tap, the shards off the board.
    d.wait(3.4);
    // The two waits, 0.15 s and 3.4 s, together with the ticks of the second tap, put this moment
    // after the last bob and before the pop at 5 s.
    Node* spring = nthPicture(view, "Boxing_Spring_SD.png");
    Node* glove = nthPicture(view, "Boxing_Hand_SD.png");
    EXPECT_EQ(spring->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(spring->getScaleX(), 1.0f);
    EXPECT_NEAR(spring->getScaleY(), 0.8f, 1e-4);
    EXPECT_TRUE(near(glove->getPosition(), 542, 678 - 44, 0.05f));
    EXPECT_FLOAT_EQ(glove->getScale(), 1.0f);
    EXPECT_TRUE(near(nthPicture(view, "Broken_Glass1_SD.png")->getPosition(), -100, 100 - 44, 0.05f))
        << "shard 1 not off the left edge at (-100, 56)";
    EXPECT_TRUE(near(nthPicture(view, "Broken_Glass3_SD.png")->getPosition(), 767, -100 - 44, 0.05f))
        << "shard 3 not off the bottom edge at (767, -144)";
    // Shard 2 also grows in flight, from 1 to 1.3.
    EXPECT_FLOAT_EQ(nthPicture(view, "Broken_Glass2_SD.png")->getScale(), 1.3f);
    EXPECT_TRUE(crack->isVisible());

    // 5 s after the tap: the pop and 1001, without BACK_CUT and without stopping the effects.
    mark = d.traceMark();
    // About 3.6 s have passed since the tap, so a limit of 2 s reaches to about 5.6 s and leaves
    // room for a late pop to be measured by the next check.
    ASSERT_TRUE(runUntil([&] { return requests("pop", mark) > 0; }, 2)) << "no pop 5 s after the tap on the box";
    EXPECT_NEAR(d.time() - tapped, 5.0, 0.02);
    EXPECT_EQ(COUSTOM_FLAG, 1001);
    // The flag is still 1001 on the tick of the pop. The counter needs to run again before it can
    // read the value and set it back to 0.
    d.step(2);
    EXPECT_EQ(COUSTOM_FLAG, 0);  // the counter took it
    // The very scene object the box was opened from is running again; it has not been built anew.
    EXPECT_EQ(Director::instance().getRunningScene(), counterScene_);
    EXPECT_TRUE(globalWrites(d, "BACK_CUT").empty()) << "the spring box reports no repair";
    // Effects still sounding when the scene goes must be left to finish.
    for (const host::Json& e : d.eventsSince(mark, "sound")) EXPECT_NE(e["op"], "stopAll");
    // The counter reloads at once: the next customer's footsteps 1 s later.
    const size_t reload = d.traceMark();
    d.wait(1.1);
    EXPECT_GE(firstPlay("Footstep.m4a", reload), 0);
}

// Checks the untouched scene twice, with an offset of 44 and of 0, so that a picture moved the
// wrong way or not at all shows up. At 44 the cupboard stands at 636 + 44 = 680 and the panel at
// 145 - 44 = 101; at 0 both keep the y of the table.
TEST_F(ClockworkTest, TheSpringBoxLaysItsPicturesOutWithTheLayoutOffset) {
    struct Expect {
        const char* picture;
        float x, y;
        int offset;  // how I5_Height moves it: -1 down, 1 up
        bool visible;
    };
    // The fourteen in the order they are drawn.
    const Expect table[] = {
        {"MainBg_SD.png", 384, 512, 0, true},
        {"Cupboard_SD.png", 74, 636, 1, true},
        {"Shelf_SD.png", 636, 908, 1, true},
        {"Pannel_SD.png", 384, 145, -1, true},
        {"Blue2_Box_Back_SD.png", 288, 274, -1, true},
        {"Boxing_Spring_SD.png", 281, 309, -1, true},
        {"Boxing_Hand_SD.png", 273, 240, -1, true},
        {"Blue2_Box_SD.png", 288, 274, -1, true},
        {"Glasss_Full_SD.png", 384, 512, 0, true},
        {"Broken_Glass_SD.png", 451, 694, -1, false},
        {"Broken_Glass1_SD.png", 570, 788, -1, false},
        {"Broken_Glass2_SD.png", 618, 769, -1, false},
        {"Broken_Glass3_SD.png", 636, 798, -1, false},
        {"Indicator_SD.png", 550, 269, -1, true},
    };
    for (int i5 : {44, 0}) {
        SCOPED_TRACE(i5);
        // Set before the scene is opened, because the pictures are placed by this offset when the
        // scene is built.
        i5_ = i5;
        counterWith(Coustom::kSpringBox);
        openFromCounter();
        auto* view = top<Boxing_View3_SD>();
        ASSERT_NE(view, nullptr);
        // Nodes of other types are dropped, so they do not shift the rows against the table.
        std::vector<QIRImage*> drawn;
        for (Node* c : drawOrder(view))
            if (auto* q = dynamic_cast<QIRImage*>(c)) drawn.push_back(q);
        ASSERT_EQ(drawn.size(), std::size(table));
        for (size_t i = 0; i < std::size(table); ++i) {
            const Expect& e = table[i];
            QIRImage* s = drawn[i];
            EXPECT_EQ(s->pictureName(), e.picture) << "drawn " << i + 1 << "th";
            // With the wrong picture in this place the remaining checks would only add misleading
            // failures.
            if (s->pictureName() != e.picture) continue;
            EXPECT_EQ(s->getLocalZOrder(), 0) << e.picture;
            EXPECT_EQ(s->isVisible(), e.visible) << e.picture;
            EXPECT_NEAR(s->getPositionY(), e.y + static_cast<float>(e.offset * i5), 0.01f) << e.picture;
            // The indicator is already moving when it is read, so its x may lie anywhere from 550
            // to 580: the middle, 565, give or take 15. For the other pictures this is 0 and the
            // check is exact to 0.01.
            const float wiggle = std::string(e.picture) == "Indicator_SD.png" ? 30 : 0;  // right of its x and back
            EXPECT_NEAR(s->getPositionX(), e.x + wiggle / 2, wiggle / 2 + 0.01f) << e.picture;
        }
        Node* spring = nthPicture(view, "Boxing_Spring_SD.png");
        // The spring counts as visible but has no size until the tap. Its anchor lies on its lower
        // edge, so it grows upwards from a fixed foot.
        EXPECT_FLOAT_EQ(spring->getScaleX(), 0.0f);
        EXPECT_FLOAT_EQ(spring->getScaleY(), 0.0f);
        EXPECT_TRUE(near(spring->getAnchorPoint(), 0.3f, 0.0f));
        EXPECT_FLOAT_EQ(nthPicture(view, "Boxing_Hand_SD.png")->getScale(), 0.1f);
    }
}

// The first touch starts the box and switches further taps off, so the second adds the log line
// but no second spring sound.
TEST_F(ClockworkTest, ADoubleTapLogsOnceAndStartsTheBoxWhenItsFirstTouchIsOnIt) {
    host::Driver& d = counterWith(Coustom::kSpringBox);
    openFromCounter();
    auto* view = top<Boxing_View3_SD>();
    ASSERT_NE(view, nullptr);
    size_t mark = d.traceMark();
    d.tap(288, 230);
    // The gap is short enough for the two taps to be taken as a double tap.
    d.step(3);
    d.tap(288, 230);
    d.wait(0.5);
    auto logs = logsSince(mark);
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "Double Tap"), 1);
    EXPECT_FALSE(view->tapEnabled());
    const auto played = playedSince(mark);
    EXPECT_EQ(std::count(played.begin(), played.end(), "Boxing_Spring.m4a"), 1);
}

// Two seconds after the tap the bobs are still running and the pop at 5 s is still to come.
// Leaving by the key at that point must give one chooser, just as it does before the tap.
TEST_F(ClockworkTest, TheBackKeyInTheSpringBoxLeavesForOneChooser) {
    for (bool afterTap : {false, true}) {
        SCOPED_TRACE(afterTap ? "after the tap" : "before the tap");
        host::Driver& d = counterWith(Coustom::kSpringBox);
        openFromCounter();
        if (afterTap) {
            d.tap(288, 230);
            d.wait(2.0);
        }
        const size_t mark = d.traceMark();
        d.key(engine::kKeyBack);
        expectOneChooser(mark);
    }
}

// ---------------------------------------------------------------- along the way

// The box on its own, pushed over a bench with the layout offset start-up leaves (44).
class SpringBoxPlay : public ClockworkTest {
protected:
    // Gives null when another scene is on top, so callers check the result before they use it.
    Boxing_View3_SD* open() {
        openOverBench(&Boxing_View3_SD::scene);
        return top<Boxing_View3_SD>();
    }
    // Looks in the scene that is on top at the time of the call, so it works only while the box is
    // open.
    Node* picture(const char* name) const { return nthPicture(top<Boxing_View3_SD>(), name); }
};

TEST_F(SpringBoxPlay, TheIndicatorWigglesBesideTheBoxFromTheMomentTheSceneRunsUntilTheTap) {
    host::Driver& d = startBench();  // the layout offset start-up leaves: 44
    // The scene is pushed by hand here and not through open(), so that the time of the push is
    // known exactly.
    const double pushed = d.time();
    Director::instance().pushScene(Boxing_View3_SD::scene());
    d.step();
    Node* indicator = picture("Indicator_SD.png");
    ASSERT_NE(indicator, nullptr);
    // 30 to the right in 0.3 s and back in 0.3 s, from (550, 269) 44 lower.
    const Point rest{550, 225};
    // The track repeats every 0.6 s. At 0.45 s the indicator is halfway back, at x 565; at 0.75 s
    // it is 0.15 s into the second round, halfway out, and at 565 again.
    followAlong(d, pushed, {{"the indicator", indicator, [rest](double t) {
                                return along(rest, {{{580, 225}, 0.3}, {rest, 0.3}}, t);
                            }}},
                {0.1, 0.15, 0.3, 0.45, 0.6, 0.75, 0.9, 1.2, 1.35});
    d.tap(288, 230);
    EXPECT_FALSE(indicator->isVisible()) << "the indicator still shows after the tap on the box";
}

// The spring and the glove run their eight steps side by side: the punch in 0.1 s, the pane
// breaks, then six bobs; the three shards fly off for 0.7 s from the moment the pane breaks.
TEST_F(SpringBoxPlay, TheSpringAndTheGloveBobThroughTheirStepsAndTheShardsFlyOff) {
    Boxing_View3_SD* view = open();
    ASSERT_NE(view, nullptr);
    host::Driver& d = game();
    Node* spring = picture("Boxing_Spring_SD.png");
    Node* glove = picture("Boxing_Hand_SD.png");
    Node* shards[] = {picture("Broken_Glass1_SD.png"), picture("Broken_Glass2_SD.png"), picture("Broken_Glass3_SD.png")};
    ASSERT_TRUE(spring && glove && shards[0] && shards[1] && shards[2]);
    const size_t mark = d.traceMark();
    // The tap is split into down, one tick and up, so that the clock can be read at the tick that
    // handles the touch. The tolerances below are too small for a start time that is one tick off.
    d.down(288, 230);
    d.step();
    const double tapped = d.time();
    d.up(288, 230);
    // Each y 44 lower: the layout offset after start-up.
    const Point gloveFrom{273, 196};
    // Each leg is an end point and its duration. The durations add up to 0.1 + 0.3 + 0.5 + 0.4 +
    // 0.7 + 0.7 + 0.7 = 3.4 s, the time at which the glove comes to rest.
    const std::vector<Leg> gloveSteps{{{531, 667}, 0.1}, {{511, 492}, 0.3}, {{528, 641}, 0.5}, {{526, 597}, 0.4},
                                      {{531, 625}, 0.7}, {{528, 599}, 0.7}, {{542, 634}, 0.7}};
    struct Shard {
        Point from, to;
    };
    const Shard flights[] = {{{570, 744}, {-100, 56}}, {{618, 725}, {467, -144}}, {{636, 754}, {767, -144}}};
    // The lambdas keep their own copies of the points, and the last argument, false, makes the
    // path run once instead of repeating as the indicator's does.
    std::vector<Track> tracks{{"the glove", glove, [gloveFrom, gloveSteps](double t) {
                                   return along(gloveFrom, gloveSteps, t, false);
                               }}};
    for (int i = 0; i < 3; ++i) {
        // A copy for each shard, since the lambda is called only after this loop has ended.
        const Shard f = flights[i];
        tracks.push_back({"shard " + std::to_string(i + 1), shards[i], [f](double t) {
                              // The pause covers the 0.1 s of the punch. The flight then ends at
                              // 0.8 s.
                              return along(f.from, {pause(0.1), {f.to, 0.7}}, t, false);
                          }});
    }
    // Pairs of time and vertical scale, with straight lines between them. The times are the ends
    // of the glove's legs, so the two must be changed together. At 0.25 s, halfway from 1 down to
    // 0.3, the spring stands at 0.65.
    const std::vector<std::pair<double, double>> height{{0, 0},     {0.1, 1},   {0.4, 0.3}, {0.9, 0.9},
                                                        {1.3, 0.7}, {2.0, 0.8}, {2.7, 0.7}, {3.4, 0.8}};
    const std::vector<Gauge> gauges{
        {"the spring's height", [spring] { return spring->getScaleY(); }, [height](double t) { return piecewise(height, t); },
         0.002},
        {"the spring's width", [spring] { return spring->getScaleX(); },
         [](double t) { return piecewise({{0, 0}, {0.1, 1}}, t); }, 0.002},
        {"the glove's size", [glove] { return glove->getScale(); },
         [](double t) { return piecewise({{0, 0.1}, {0.1, 1}}, t); }, 0.002},
        {"shard 2's size", [&shards] { return shards[1]->getScale(); },
         [](double t) { return piecewise({{0.1, 1}, {0.8, 1.3}}, t); }, 0.002},
    };
    // The times take in the end of every glove leg and points between them; 3.6 lies after the
    // last leg and shows that everything stays where it stopped.
    followAlong(d, tapped,
                tracks, {0.05, 0.1, 0.25, 0.4, 0.45, 0.65, 0.8, 0.9, 1.1, 1.3, 1.65, 2.0, 2.35, 2.7, 3.05, 3.4, 3.6}, 1, 1,
                gauges);
    // The pane breaks as the punch lands, the crack staying.
    EXPECT_NEAR(firstPlay("Glass_Break.m4a", mark) - tapped, 0.1, 0.002) << "the pane breaks not 0.1 s after the tap";
    EXPECT_TRUE(picture("Broken_Glass_SD.png")->isVisible()) << "the crack";
    // The exact list also shows that the six bobs make no sound of their own.
    EXPECT_EQ(playedSince(mark), (std::vector<std::string>{"Button.m4a", "Boxing_Spring.m4a", "Glass_Break.m4a"}));
}

}  // namespace
