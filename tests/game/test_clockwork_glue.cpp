// The clockwork boy's glue repairs and their close-ups played through the host driver: the part
// put back, the tube onto the joint, the glue painted by erasing the paint layer along the stroke,
// the eighteen checkpoints, the pop back with BACK_CUT and the ways out.
#include "clockwork_fixture.h"

using namespace clockwork_test;

// ---------------------------------------------------------------- the glue close-ups

namespace {

constexpr int kCheckpoints = 18;  // laid over each joint

class GluePlay : public ClockworkTest, public ::testing::WithParamInterface<Glue> {
protected:
    Zoom_Glue* zoom() const { return top<Zoom_Glue>(); }
    int coveredCount() const {
        int n = 0;
        for (int k = 1; k <= kCheckpoints; ++k) n += zoom()->isCovered(k);
        return n;
    }
};

TEST_P(GluePlay, BrushedOverEveryCheckpointItSparklesAndPopsBackTwoSecondsLater) {
    host::Driver& d = openOverBench(GetParam().scene);
    ASSERT_EQ(d.runningSceneName(), GetParam().name);
    Zoom_Glue* z = zoom();
    ASSERT_NE(z, nullptr);
    size_t mark = d.traceMark();
    d.tap(kTube.x, kTube.y);
    EXPECT_EQ(playedSince(mark), std::vector<std::string>{"Button.m4a"});
    EXPECT_EQ(z->paintState(), Zoom_Glue::kTubeTaken);

    // Taken once, the tube comes to the finger wherever the next stroke begins.
    const std::vector<Point>& path = GetParam().everyCheckpoint;
    host::Driver& g = game();
    g.down(path[0].x, path[0].y);
    g.step();
    for (size_t i = 1; i < path.size() && z->paintState() != Zoom_Glue::kDone; ++i) {
        const float dx = path[i].x - path[i - 1].x, dy = path[i].y - path[i - 1].y;
        const int n = static_cast<int>(std::ceil(std::hypot(dx, dy) / 8));
        for (int k = 1; k <= n && z->paintState() != Zoom_Glue::kDone; ++k) {
            g.move(path[i - 1].x + dx * k / n, path[i - 1].y + dy * k / n);
            g.step();
        }
    }
    ASSERT_EQ(z->paintState(), Zoom_Glue::kDone);
    const double completed = g.time();
    EXPECT_EQ(coveredCount(), kCheckpoints);
    const auto heard = playedSince(mark);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "Glue.m4a"), 1);
    EXPECT_EQ(heard.back(), "partical-2.m4a");
    auto sparkle = bursts(z, "dogIsClean.plist");
    ASSERT_EQ(sparkle.size(), 1u);
    EXPECT_TRUE(near(sparkle[0]->getPosition(), GetParam().joint.x, GetParam().joint.y)) << "the sparkle off the joint";
    EXPECT_EQ(sparkle[0]->getLocalZOrder(), 4000);
    size_t stops = 0;
    for (const host::Json& e : driver_->eventsSince(mark, "sound")) stops += e["op"] == "stop";
    EXPECT_GE(stops, 1u);  // the glue loop, at the latest at the completion
    // The tube is back in its place, still upside down; both arrows are hidden.
    EXPECT_TRUE(near(z->glueTube()->getPosition(), kTube.x, kTube.y));
    EXPECT_TRUE(z->glueTube()->isFlippedY());
    EXPECT_FALSE(z->firstArrow()->isVisible());
    EXPECT_FALSE(z->secondArrow()->isVisible());

    // Further moves neither paint nor sound; the finger lifts.
    const engine::Image painted = z->paintLayer()->image();
    mark = d.traceMark();
    g.move(300, 300);
    g.step();
    g.up(300, 300);
    g.step();
    EXPECT_TRUE(z->paintLayer()->image() == painted);
    EXPECT_TRUE(playedSince(mark).empty());

    // 2 s after the completing move: BACK_CUT 100, then the pop back to the bench.
    ASSERT_TRUE(runUntil([&] { return !globalWrites(d, "BACK_CUT", mark).empty(); }, 3));
    const auto reported = globalWrites(d, "BACK_CUT", mark);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].second, 100);
    EXPECT_NEAR(reported[0].first - completed, 2.0, 0.002) << "BACK_CUT 100 not 2 s after the glue was done";
    EXPECT_EQ(requests("pop", mark), 1u);
    d.wait(1.2);
    EXPECT_EQ(d.runningSceneName(), "ClockworkTestBench");
    EXPECT_EQ(Director::instance().stackSize(), 1u);
}

TEST_P(GluePlay, BrushedOverPartOfItsCheckpointsItNeverCompletes) {
    host::Driver& d = openOverBench(GetParam().scene);
    Zoom_Glue* z = zoom();
    ASSERT_NE(z, nullptr);
    d.tap(kTube.x, kTube.y);
    for (int pass = 0; pass < 3; ++pass) stroke(GetParam().someCheckpoints);
    EXPECT_GT(coveredCount(), 0);
    EXPECT_LT(coveredCount(), kCheckpoints);
    EXPECT_EQ(z->paintState(), Zoom_Glue::kTubeTaken);
    d.wait(5);
    for (const auto& [t, value] : globalWrites(d, "BACK_CUT")) EXPECT_NE(value, 100) << "at " << t;
    EXPECT_EQ(d.runningSceneName(), GetParam().name);
    EXPECT_TRUE(bursts(z, "dogIsClean.plist").empty());
}

// Every one of the eighteen counts: with any one moved out of the tube's reach, the stroke that
// covers all the others leaves the close-up open.
TEST_P(GluePlay, WithAnyOneCheckpointOutOfReachTheStrokeOverTheOthersNeverCompletes) {
    for (int k = 1; k <= kCheckpoints; ++k) {
        SCOPED_TRACE("checkpoint " + std::to_string(k));
        host::Driver& d = openOverBench(GetParam().scene);
        Zoom_Glue* z = zoom();
        ASSERT_NE(z, nullptr);
        z->checkpoint(k)->setPosition(engine::Vec2(-5000, -5000));
        d.tap(kTube.x, kTube.y);
        stroke(GetParam().everyCheckpoint);
        EXPECT_EQ(coveredCount(), kCheckpoints - 1);
        EXPECT_FALSE(z->isCovered(k));
        EXPECT_EQ(z->paintState(), Zoom_Glue::kTubeTaken);
    }
}

TEST_P(GluePlay, TheBackKeyLeavesForOneChooserWithTheSceneBeneathCleared) {
    host::Driver& d = openOverBench(GetParam().scene);
    d.tap(kTube.x, kTube.y);
    stroke(GetParam().someCheckpoints);
    const size_t mark = d.traceMark();
    d.key(engine::kKeyBack);
    expectOneChooser(mark);
}

INSTANTIATE_TEST_SUITE_P(Clockwork, GluePlay, ::testing::ValuesIn(glues()),
                         [](const ::testing::TestParamInfo<Glue>& info) { return std::string(info.param.name); });

// Alpha of the paint layer at a design point (the layer spans the window, row 0 at the top).
int paintAlpha(const Zoom_Glue* z, float x, float y) {
    return z->paintLayer()->image().pixel(static_cast<int>(x), 1023 - static_cast<int>(y)).a;
}

int colourDistance(const engine::Image& a, const engine::Image& b, int x, int y) {
    const engine::Color4B p = a.pixel(x, 1023 - y), q = b.pixel(x, 1023 - y);
    return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
}

TEST_F(ClockworkTest, TheStrokeErasesThePaintBelowAndRightOfTheFingerAndOnlyTheJointShowsTheGlue) {
    host::Driver& d = openOverBench(&Zoom_Ear::scene);
    auto* z = top<Zoom_Glue>();
    ASSERT_NE(z, nullptr);
    const std::string before = d.writablePath() + "/before.png", after = d.writablePath() + "/after.png";
    ASSERT_TRUE(d.shot(before));
    EXPECT_EQ(paintAlpha(z, 425, 560), 255);  // the snapshot covers the whole window
    d.tap(kTube.x, kTube.y);
    // From off the joint (upper left) down onto it: the stamps land 25 right and 50 below.
    stroke({{250, 800}, {400, 600}, {400, 520}});
    EXPECT_NE(z->paintState(), Zoom_Glue::kDone);
    ASSERT_TRUE(d.shot(after));

    for (Point p : {Point{275, 750}, Point{350, 650}, Point{425, 550}, Point{425, 480}}) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_LT(paintAlpha(z, p.x, p.y), 40);  // on the stroke: erased
    }
    for (Point p : {Point{300, 800}, Point{360, 520}, Point{100, 900}, Point{600, 300}, Point{470, 560}})
        EXPECT_EQ(paintAlpha(z, p.x, p.y), 255);  // beside it: untouched

    engine::Image shown0, shown1;
    ASSERT_TRUE(engine::Image::loadPng(before, shown0));
    ASSERT_TRUE(engine::Image::loadPng(after, shown1));
    // Over the joint the glued picture shows through; off the joint the screen looks unchanged.
    EXPECT_GT(colourDistance(shown0, shown1, 425, 550), 30);
    EXPECT_LE(colourDistance(shown0, shown1, 275, 750), 6);
    EXPECT_LE(colourDistance(shown0, shown1, 100, 900), 0);
}

TEST_F(ClockworkTest, AMoveOfOneUnitOrLessStampsNothingButTheTubeFollowsAndCounts) {
    host::Driver& d = openOverBench(&Zoom_Ear::scene);
    auto* z = top<Zoom_Glue>();
    ASSERT_NE(z, nullptr);
    d.tap(kTube.x, kTube.y);
    d.down(404, 527);
    d.step();
    const engine::Image untouched = z->paintLayer()->image();
    d.move(404.8f, 527.5f);
    d.step();
    EXPECT_TRUE(z->paintLayer()->image() == untouched);
    EXPECT_TRUE(near(z->glueTube()->getPosition(), 404.8f, 527.5f, 0.01f));
    EXPECT_TRUE(z->isCovered(5));
    d.move(406.8f, 527.5f);  // 2 units: two stamps
    d.step();
    EXPECT_FALSE(z->paintLayer()->image() == untouched);
    // The brush is drawn into the paint layer only; it is out of sight between moves.
    EXPECT_GT(z->brushSprite()->getPositionX(), 10000.0f);
    EXPECT_EQ(z->brushSprite()->getBlendFunc(), engine::BlendFunc::erase());
    EXPECT_EQ(z->paintLayer()->getSprite()->getBlendFunc(), engine::BlendFunc::premultiplied());
    d.up(406.8f, 527.5f);
    d.step();
}

TEST_F(ClockworkTest, TheGlueSoundRunsWhileTheTubeIsOverTheJointAndStopsWhenItLeavesOrLifts) {
    host::Driver& d = openOverBench(&Zoom_Ear::scene);
    auto* z = top<Zoom_Glue>();
    ASSERT_NE(z, nullptr);
    size_t mark = d.traceMark();
    d.tap(kTube.x, kTube.y);
    // Off the joint: no glue; onto it: the loop starts once and keeps on while the tube stays.
    d.down(150, 300);
    d.step();
    auto plays = [&](size_t from) {
        const auto p = playedSince(from);
        return std::count(p.begin(), p.end(), "Glue.m4a");
    };
    for (float y = 310; y <= 560; y += 10) {
        d.move(150 + (y - 300), y);
        d.step();
    }
    EXPECT_TRUE(z->glueSoundOn());
    EXPECT_EQ(plays(mark), 1);
    std::vector<host::Json> glue;
    for (const host::Json& e : driver_->eventsSince(mark, "sound"))
        if (e["op"] == "play" && e["file"] == "Glue.m4a") glue.push_back(e);
    ASSERT_EQ(glue.size(), 1u);
    EXPECT_TRUE(glue[0]["loop"].get<bool>());
    const unsigned id = glue[0]["id"].get<unsigned>();
    auto stopped = [&](size_t from) {
        int n = 0;
        for (const host::Json& e : driver_->eventsSince(from, "sound")) n += e["op"] == "stop" && e["id"] == id;
        return n;
    };
    // Away from the joint, tube and finger both: the loop stops; back on it, it starts again.
    size_t leave = d.traceMark();
    for (float x = 400; x >= 150; x -= 10) {
        d.move(x, 300);
        d.step();
    }
    EXPECT_FALSE(z->glueSoundOn());
    EXPECT_GE(stopped(leave), 1);
    size_t again = d.traceMark();
    for (float y = 300; y <= 560; y += 10) {
        d.move(400, y);
        d.step();
    }
    EXPECT_EQ(plays(again), 1);
    // The lift stops it, sends the tube home upright and brings the tube's arrow back.
    d.up(400, 560);
    d.step();
    EXPECT_FALSE(z->glueSoundOn());
    EXPECT_TRUE(near(z->glueTube()->getPosition(), kTube.x, kTube.y));
    EXPECT_FALSE(z->glueTube()->isFlippedY());
    EXPECT_TRUE(z->firstArrow()->isVisible());
    EXPECT_FALSE(z->secondArrow()->isVisible());
}

TEST_F(ClockworkTest, BeforeTheTubeIsTakenATouchChangesNothing) {
    host::Driver& d = openOverBench(&Zoom_Hand::scene);
    auto* z = top<Zoom_Glue>();
    ASSERT_NE(z, nullptr);
    const engine::Image untouched = z->paintLayer()->image();
    const size_t mark = d.traceMark();
    stroke({{250, 655}, {470, 655}});
    EXPECT_TRUE(playedSince(mark).empty());
    EXPECT_TRUE(z->paintLayer()->image() == untouched);
    EXPECT_TRUE(near(z->glueTube()->getPosition(), kTube.x, kTube.y));
    EXPECT_EQ(z->paintState(), Zoom_Glue::kWaiting);
    for (int k = 1; k <= kCheckpoints; ++k) EXPECT_FALSE(z->isCovered(k));
    // Every touch end writes its line.
    size_t lines = 0;
    for (const std::string& l : logsSince(mark)) lines += l.rfind("--->  X :", 0) == 0;
    EXPECT_EQ(lines, 1u);
}

TEST_F(ClockworkTest, AFinishedCloseUpIgnoresTheTubeAndPopsOnce) {
    host::Driver& d = openOverBench(&Zoom_Hand::scene);
    auto* z = top<Zoom_Glue>();
    ASSERT_NE(z, nullptr);
    d.tap(kTube.x, kTube.y);
    stroke({{250, 655}, {470, 655}});
    ASSERT_EQ(z->paintState(), Zoom_Glue::kDone);
    const size_t mark = d.traceMark();
    d.tap(kTube.x, kTube.y);
    stroke({{250, 655}, {470, 655}});
    EXPECT_EQ(z->paintState(), Zoom_Glue::kDone);
    EXPECT_TRUE(playedSince(mark).empty());
    EXPECT_EQ(bursts(z, "dogIsClean.plist").size(), 1u);
    d.wait(2.5);
    EXPECT_EQ(requests("pop", mark), 1u);
}

TEST_F(ClockworkTest, TheCloseUpsLayTheirCheckpointsAndPicturesOverTheirJoints) {
    struct Expect {
        std::function<engine::Scene*()> scene;
        const char* view;
        Point viewAt;
        float viewScale;
        const char* glue;
        Point glueAt;
        Point arrow;
        std::vector<Point> checkpoints;
    };
    auto rows = [](float ninth) {
        std::vector<Point> p;
        for (int k = 1; k <= 8; ++k) p.push_back({264.0f + 20 * (k - 1), 625});
        p.push_back({ninth, 685});
        for (int k = 10; k <= 18; ++k) p.push_back({264.0f + 20 * (k - 10), 685});
        return p;
    };
    const Expect table[] = {
        {&Zoom_Ear::scene, "Vr_Ear_ZoomView.png", {304, 574}, 0.99f, "Vr_Ear_ZoomGlue.png", {414, 570}, {220, 622},
         {{425, 657}, {380, 507}, {404, 507}, {380, 527}, {404, 527}, {380, 547}, {404, 547}, {380, 567}, {404, 567},
          {380, 567}, {404, 587}, {380, 587}, {424, 607}, {380, 607}, {440, 627}, {393, 627}, {465, 657}, {410, 647}}},
        {&Zoom_Hand::scene, "Vr_Hand_ZoomView.png", {384, 576}, 0.98f, "Vr_Hand_ZoomGlue.png", {344, 620}, {220, 622},
         rows(444)},
        {&Zoom_Leg::scene, "Vr_Leg_ZoomView.png", {398, 626}, 0.99f, "Vr_Leg_ZoomGlue.png", {352, 645}, {200, 622},
         rows(464)},
    };
    for (const Expect& e : table) {
        SCOPED_TRACE(e.view);
        openOverBench(e.scene);
        auto* z = top<Zoom_Glue>();
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->zoomView()->pictureName(), e.view);
        EXPECT_TRUE(near(z->zoomView()->getPosition(), e.viewAt.x, e.viewAt.y));
        EXPECT_FLOAT_EQ(z->zoomView()->getScale(), e.viewScale);
        EXPECT_EQ(z->zoomGlue()->pictureName(), e.glue);
        EXPECT_TRUE(near(z->zoomGlue()->getPosition(), e.glueAt.x, e.glueAt.y));
        EXPECT_EQ(z->zoomGlue()->getLocalZOrder(), 3);
        EXPECT_EQ(z->paintLayer()->getLocalZOrder(), 3);
        EXPECT_TRUE(near(z->paintLayer()->getPosition(), 384, 512));
        EXPECT_EQ(z->paintLayer()->pixelWidth(), 768);
        EXPECT_EQ(z->paintLayer()->pixelHeight(), 1024);
        // The paint layer covers the glued joint: drawn after it at the same depth.
        const auto& kids = z->getChildren();
        EXPECT_LT(std::find(kids.begin(), kids.end(), z->zoomGlue()), std::find(kids.begin(), kids.end(), z->paintLayer()));
        EXPECT_EQ(z->brushSprite()->getLocalZOrder(), -1);
        EXPECT_FLOAT_EQ(z->brushSprite()->getScale(), 2.0f);
        EXPECT_TRUE(near(z->secondArrow()->getPosition(), e.arrow.x, e.arrow.y, 10.01f));
        EXPECT_FALSE(z->secondArrow()->isVisible());
        EXPECT_TRUE(z->secondArrow()->isFlippedX());
        EXPECT_TRUE(z->firstArrow()->isVisible());
        EXPECT_TRUE(near(z->glueTube()->getPosition(), kTube.x, kTube.y));
        EXPECT_EQ(z->glueTube()->getLocalZOrder(), 50);
        for (int k = 1; k <= kCheckpoints; ++k) {
            SCOPED_TRACE(k);
            QIRImage* c = z->checkpoint(k);
            EXPECT_EQ(c->pictureName(), "Vr_Image_Hidden.png");
            EXPECT_FALSE(c->isVisible());
            EXPECT_EQ(c->getLocalZOrder(), 50);
            EXPECT_TRUE(near(c->getPosition(), e.checkpoints[k - 1].x, e.checkpoints[k - 1].y))
                << "checkpoint " << k << " at (" << c->getPositionX() << ", " << c->getPositionY() << "), not at ("
                << e.checkpoints[k - 1].x << ", " << e.checkpoints[k - 1].y << ")";
        }
    }
}

}  // namespace

// ---------------------------------------------------------------- the glue repairs

namespace {

struct GlueScene {
    const char* name;
    std::function<engine::Scene*()> scene;
    const char* part; // the boy's part that is missing, and lies in the tray
    Point snapAt;     // where it snaps
    Point glueAt;     // where the tube must go
    Point arrow2At;   // the arrow beside the target while something is held
    bool arrow2Mirrored;
    const char* closeUp;
};

void PrintTo(const GlueScene& g, std::ostream* os) { *os << g.name; }

class GlueRepair : public ClockworkPlayer, public ::testing::WithParamInterface<GlueScene> {
protected:
    Clockwork_Glue* scene() const { return top<Clockwork_Glue>(); }
    size_t pushes(size_t mark = 0) const { return requests("push", mark); }
};

TEST_P(GlueRepair, TheBoyStandsWithoutThePartWhichLiesEnlargedInTheLeftTrayBesideTheTube) {
    const GlueScene& g = GetParam();
    openOverBench(g.scene);
    Clockwork_Glue* s = scene();
    ASSERT_NE(s, nullptr);
    // Every part at its point but the missing one, which lies only in the tray.
    for (int p = 0; p < 13; ++p) {
        if (kBoyPictures[p] == std::string(g.part)) continue;
        Node* part = nthPicture(s->toyLayer(), kBoyPictures[p]);
        ASSERT_NE(part, nullptr) << kBoyPictures[p];
        EXPECT_TRUE(near(part->getPosition(), kBoyAt[p].x, kBoyAt[p].y)) << kBoyPictures[p];
    }
    EXPECT_EQ(nthPicture(s->toyLayer(), g.part, 1), nullptr) << g.part << " on the boy";
    EXPECT_EQ(s->spare()->pictureName(), g.part);
    EXPECT_TRUE(near(s->spare()->getPosition(), 257, 80));
    EXPECT_FLOAT_EQ(s->spare()->getScaleX(), 1.2f);
    EXPECT_FLOAT_EQ(s->spare()->getScaleY(), 1.2f);
    EXPECT_TRUE(near(s->glueTube()->getPosition(), 511, 100));
    EXPECT_TRUE(s->glueTube()->isFlippedX());
    EXPECT_FALSE(s->dropZone()->isVisible());
    EXPECT_TRUE(near(s->dropZone()->getPosition(), g.snapAt.x, g.snapAt.y));
    EXPECT_TRUE(s->firstArrow()->isVisible());
    EXPECT_FALSE(s->secondArrow()->isVisible());
    EXPECT_TRUE(near(s->firstArrow()->getPosition(), 238, 228, 10.01f));
    EXPECT_TRUE(near(s->secondArrow()->getPosition(), g.arrow2At.x, g.arrow2At.y, 10.01f));
    EXPECT_EQ(s->secondArrow()->isFlippedX(), g.arrow2Mirrored);
    for (Node* n : {static_cast<Node*>(s->spare()), static_cast<Node*>(s->glueTube())}) EXPECT_EQ(n->getParent(), s->toyLayer());
}

TEST_P(GlueRepair, TheTubeDoesNothingUntilThePartHasSnappedInDuringTheDrag) {
    const GlueScene& g = GetParam();
    host::Driver& d = openOverBench(g.scene);
    Clockwork_Glue* s = scene();
    ASSERT_NE(s, nullptr);
    d.wait(2.1);  // the opening lines are over
    size_t mark = d.traceMark();
    drag({511, 100}, g.glueAt);
    EXPECT_TRUE(playedSince(mark).empty());
    EXPECT_EQ(pushes(mark), 0u);
    EXPECT_TRUE(near(s->glueTube()->getPosition(), 511, 100));

    // The part snaps the moment its box meets the target, the finger still down, at plain size.
    d.down(257, 80);
    d.step();
    const float dx = g.snapAt.x - 257, dy = g.snapAt.y - 80;
    int moves = 0;
    for (; moves < 60 && s->partPlaced() == 0; ++moves) {
        d.move(257 + dx * static_cast<float>(moves + 1) / 60, 80 + dy * static_cast<float>(moves + 1) / 60);
        d.step();
    }
    ASSERT_EQ(s->partPlaced(), 100);
    EXPECT_LT(moves, 60);
    EXPECT_TRUE(near(s->spare()->getPosition(), g.snapAt.x, g.snapAt.y));
    EXPECT_FLOAT_EQ(s->spare()->getScaleX(), 1.0f);
    EXPECT_EQ(s->currentStep(), 2);
    EXPECT_EQ(bursts(s, "dogIsClean.plist").size(), 1u);
    EXPECT_TRUE(near(s->firstArrow()->getPosition(), 510, 191));
    d.move(100, 900);  // the placed part no longer follows
    d.step();
    d.up(100, 900);
    d.step();
    EXPECT_TRUE(near(s->spare()->getPosition(), g.snapAt.x, g.snapAt.y));
    mark = d.traceMark();
    tap(g.snapAt);  // nor is it taken again
    EXPECT_TRUE(playedSince(mark).empty());
}

TEST_P(GlueRepair, AMissedPartAndAMissedTubeSlideBackAboveWhereTheyLay) {
    const GlueScene& g = GetParam();
    host::Driver& d = openOverBench(g.scene);
    Clockwork_Glue* s = scene();
    ASSERT_NE(s, nullptr);
    drag({257, 80}, {100, 400});
    EXPECT_TRUE(s->firstArrow()->isVisible());
    EXPECT_FALSE(s->secondArrow()->isVisible());
    d.wait(0.55);
    EXPECT_TRUE(near(s->spare()->getPosition(), 257, 100));  // 20 above its start, still enlarged
    EXPECT_FLOAT_EQ(s->spare()->getScaleX(), 1.2f);
    drag({257, 100}, g.snapAt);
    ASSERT_EQ(s->partPlaced(), 100);
    drag({511, 100}, {700, 300});
    EXPECT_EQ(d.runningSceneName(), g.name);
    d.wait(0.55);
    EXPECT_TRUE(near(s->glueTube()->getPosition(), 511, 100));
    EXPECT_TRUE(s->firstArrow()->isVisible());
    EXPECT_FALSE(s->secondArrow()->isVisible());
}

TEST_P(GlueRepair, TheTubeOnTheJointPushesTheCloseUpOnceAndStaysHidden) {
    const GlueScene& g = GetParam();
    host::Driver& d = openOverBench(g.scene);
    Clockwork_Glue* s = scene();
    ASSERT_NE(s, nullptr);
    drag({257, 80}, g.snapAt);
    ASSERT_EQ(s->partPlaced(), 100);
    const size_t mark = d.traceMark();
    d.down(511, 100);
    d.step();
    for (int i = 1; i <= 40; ++i) {  // on to the joint, and on moving over it during the transition
        d.move(511 + (g.glueAt.x - 511) * std::min(1.0f, i / 20.0f), 100 + (g.glueAt.y - 100) * std::min(1.0f, i / 20.0f));
        d.step();
    }
    d.up(g.glueAt.x, g.glueAt.y);
    d.step();
    EXPECT_EQ(pushes(mark), 1u);
    EXPECT_EQ(s->currentStep(), 3);
    EXPECT_FALSE(s->glueTube()->isVisible());
    EXPECT_FALSE(s->secondArrow()->isVisible());
    d.wait(1.0);
    EXPECT_EQ(d.runningSceneName(), g.closeUp);
    EXPECT_FALSE(s->glueTube()->isVisible());
}

// The ear's glue goes 50 units above its snap point, the leg's 100; the hand's onto the snap point.
TEST_P(GlueRepair, TheTubeMustReachTheJointsOwnGluePoint) {
    const GlueScene& g = GetParam();
    host::Driver& d = openOverBench(g.scene);
    drag({257, 80}, g.snapAt);
    ASSERT_EQ(scene()->partPlaced(), 100);
    const size_t mark = d.traceMark();
    // Round by the right, then to just below the snap point.
    const Point under{g.snapAt.x, g.snapAt.y - 20};
    stroke({{511, 100}, {720, 100}, {720, under.y}, under});
    EXPECT_EQ(pushes(mark), g.glueAt.y == g.snapAt.y ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Clockwork, GlueRepair,
                         ::testing::Values(GlueScene{"Key_Boy_Ear", &Key_Boy_Ear::scene, "Vr_Boy_Right_Ear.png", {581, 660},
                                                     {581, 710}, {476, 655}, true, "Zoom_Ear"},
                                           GlueScene{"Key_Boy_Hand", &Key_Boy_Hand::scene, "Vr_Boy_Right_Hand.png", {352, 364},
                                                     {352, 364}, {476, 355}, false, "Zoom_Hand"},
                                           GlueScene{"Key_Boy_Leg", &Key_Boy_Leg::scene, "Vr_Boy_Right_Leg.png", {362, 250},
                                                     {362, 350}, {306, 305}, true, "Zoom_Leg"}),
                         [](const ::testing::TestParamInfo<GlueScene>& info) { return std::string(info.param.name); });

// The ear scene's own lines and clicks: "Ear.m4a" the first time only; a click at each pick-up and
// at the first move of each drag.
TEST_F(ClockworkPlayer, TheEarSaysItsNameOnceAndEveryDragClicksTwice) {
    host::Driver& d = openOverBench(&Key_Boy_Ear::scene);
    const size_t mark = d.traceMark();
    drag({257, 80}, {100, 400});
    wait(0.6);
    drag({257, 100}, {100, 400});
    wait(0.6);
    EXPECT_EQ(playedSince(mark),
              (std::vector<std::string>{"Ear.m4a", "Button.m4a", "Button.m4a", "Button.m4a", "Button.m4a"}));
}

TEST_F(ClockworkPlayer, TheHandClicksOnceAtItsPickUpAndOnceMoreAtItsSnap) {
    host::Driver& d = openOverBench(&Key_Boy_Hand::scene);
    wait(2.1);
    const size_t mark = d.traceMark();
    drag({257, 80}, {352, 364});
    EXPECT_EQ(playedSince(mark), (std::vector<std::string>{"Button.m4a", "Button.m4a", "Hand.m4a",
                                                           "Its glue time.m4a", "partical-2.m4a"}));
}

// The leg lies among the boy's parts where it belongs, under the body with the other leg; held, it
// is drawn over everything, and it sinks back under the body when it snaps.
TEST_F(ClockworkPlayer, TheLegsAreDrawnUnderTheBodyAndTheHeldLegOverEverything) {
    host::Driver& d = openOverBench(&Key_Boy_Leg::scene);
    auto* s = top<Clockwork_Glue>();
    ASSERT_NE(s, nullptr);
    std::vector<std::string> order;
    for (Node* c : s->toyLayer()->getChildren())
        if (auto* q = dynamic_cast<QIRImage*>(c)) order.push_back(q->pictureName());
    EXPECT_EQ(order, (std::vector<std::string>{"Vr_Boy_Left_Hand.png", "Vr_Boy_Left_Leg.png", "Vr_Boy_Right_Leg.png",
                                               "Vr_Boy_Body.png", "Vr_Boy_Face.png", "Vr_Boy_Hair.png",
                                               "Vr_Boy_Right_Hand.png", "Vr_Boy_Left_Ear.png", "Vr_Boy_Right_Ear.png",
                                               "Vr_Boy_Left_Eye.png", "Vr_Boy_Right_Eye.png", "Vr_Boy_Lips.png",
                                               "Vr_Boy_Nose.png", "Icon-Small.png", "Vr_glue.png", "Hint_1_Arrow.png",
                                               "Hint_2_Arrow.png"}));
    for (Node* c : s->toyLayer()->getChildren()) {
        auto* q = static_cast<QIRImage*>(c);
        const std::string pic = q->pictureName();
        const int want = pic == "Vr_Boy_Left_Leg.png" || pic == "Vr_Boy_Right_Leg.png" ? 4 : pic == "Icon-Small.png" ? 0 : 5;
        EXPECT_EQ(q->getLocalZOrder(), want) << pic;
    }
    d.down(257, 80);
    d.step();
    EXPECT_EQ(s->spare()->getLocalZOrder(), 50);
    d.up(257, 80);
    d.step();
    EXPECT_EQ(s->spare()->getLocalZOrder(), 50);  // until it snaps
    wait(0.6);
    drag({257, 100}, {362, 250});
    ASSERT_EQ(s->partPlaced(), 100);
    EXPECT_EQ(s->spare()->getLocalZOrder(), 4);
}

}  // namespace
