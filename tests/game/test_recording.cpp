// Recorded plays: what the recorder writes of a small scene of our own as it changes, and what the
// comparison says when a play parts from its recording.
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "game_fixture.h"
#include "recording.h"

namespace {

// The layer that names the scene.
class Shelf : public engine::Layer {
public:
    static Shelf* create() { return engine::makeAutoreleased<Shelf>(); }
};

// Fixture for the recorder tests. The text goes to a string stream, so a test steps the driver,
// changes nodes directly and compares the lines added since it last read.
class Recording : public ::testing::Test {
protected:
    // A shelf with two legs and a box holding a lid; recorded from the start.
    void SetUp() override {
        host::Options o;
        o.assets = repoPath("assets");
        // The scene is built inside this callback, so the node pointers below stay null until the
        // driver has run it.
        o.start = [this] {
            engine::Director::instance().setDesignResolution(768, 1024, engine::ResolutionPolicy::ExactFit);
            shelf = Shelf::create();
            leg = engine::Sprite::create("Leg.png");
            // Fractions are chosen to show rounding to the nearest whole number: 402.4 is written
            // as x=402 and 300.6 as y=301.
            leg->setPosition(402.4f, 300.6f);
            shelf->addChild(leg);
            // Same picture under the same parent as the first leg, so the two would share a name;
            // this one is written with #2.
            leg2 = engine::Sprite::create("Leg.png");
            leg2->setPosition(100, 100);
            shelf->addChild(leg2);
            box = engine::Node::create();
            box->setPosition(500, 500);
            // The drawing order 2 appears as z=2 in the first listing. Nodes left at 0 get no z
            // field.
            shelf->addChild(box, 2);
            lid = engine::Sprite::create("Lid.png");
            box->addChild(lid);
            engine::Director::instance().runWithScene(engine::Scene::createWith(shelf));
        };
        driver = std::make_unique<host::Driver>(o);
        recorder = std::make_unique<host::Recorder>(*driver, out, "--script shelf.txt");
        // Hooked up before start() so that no tick passes unrecorded; the tests expect lines from
        // ticks 0 and 1.
        driver->setAfterTick([this] { recorder->afterTick(); });
        driver->start();
    }
    void TearDown() override {
        // The recorder was built on a reference to the driver, so it has to go first.
        recorder.reset();
        driver.reset();
    }
    host::Driver& game() { return *driver; }

    // The lines written since the last call.
    std::vector<std::string> lines() {
        std::vector<std::string> out_;
        // When nothing was written since the last call, read equals the length, substr gives an
        // empty string and the result is an empty vector.
        std::istringstream in(out.str().substr(read));
        read = out.str().size();
        for (std::string l; std::getline(in, l);) out_.push_back(l);
        return out_;
    }
    // The lines since the last call that are about nodes (the placeholders' log lines left out).
    std::vector<std::string> nodeLines() {
        // Log lines are dropped for good, since lines() has already moved the read position past
        // them. The match is on " log " anywhere in the line.
        std::vector<std::string> kept;
        for (const std::string& l : lines())
            if (l.find(" log ") == std::string::npos) kept.push_back(l);
        return kept;
    }

    // The recorder is handed this stream when it is built, so the stream is declared ahead of it
    // and outlives it.
    std::ostringstream out;
    size_t read = 0;
    std::unique_ptr<host::Driver> driver;
    std::unique_ptr<host::Recorder> recorder;
    // Plain pointers that hold no reference. The nodes live through their parents, so one taken
    // out of the tree must not be used again unless it was retained first.
    Shelf* shelf = nullptr;
    engine::Sprite *leg = nullptr, *leg2 = nullptr, *lid = nullptr;
    engine::Node* box = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(Recording, EveryNodeOnceWhenItAppearsThenEverySixTicksOnlyWhatChanged) {
    host::Driver& d = game();
    // Five ticks stop just short of the first node listing at tick 6; only the options line and
    // the scene events are there.
    d.step(5);
    EXPECT_EQ(nodeLines(), (Lines{"--script shelf.txt", "0 scene run request Shelf", "1 scene run shown Shelf"}));
    d.step(1);
    // The first part of each path is the scene, named after its layer, and the second is the layer
    // itself. In a + line x and y are written even when 0, while other fields at their defaults
    // are left out.
    EXPECT_EQ(nodeLines(), (Lines{"6 + Shelf x=0 y=0",
                                  "6 + Shelf/Shelf x=0 y=0",
                                  "6 + Shelf/Shelf/Sprite[Leg.png] pic=Leg.png x=402 y=301",
                                  "6 + Shelf/Shelf/Sprite[Leg.png]#2 pic=Leg.png x=100 y=100",
                                  "6 + Shelf/Shelf/Node x=500 y=500 z=2",
                                  "6 + Shelf/Shelf/Node/Sprite[Lid.png] pic=Lid.png x=0 y=0"}));
    // 441.6 rounds to 442, and y is given its old value, so the line at tick 12 holds x alone.
    leg->setPosition(441.6f, 300.6f);
    d.step(5);
    EXPECT_EQ(nodeLines(), Lines{});
    d.step(1);
    EXPECT_EQ(nodeLines(), Lines{"12 ~ Shelf/Shelf/Sprite[Leg.png] x=442"});
    // Equal scales on both axes are written as one s. The second leg changes only its horizontal
    // scale, giving sx, kept to two decimals: 1.254 becomes 1.25.
    leg->setScale(0.5f);
    leg2->setScaleX(1.254f);
    leg2->setRotation(-12.4f);
    lid->setOpacity(128);
    lid->setColor(engine::Color3B(255, 0, 16));
    lid->setFlippedX(true);
    d.step(6);
    EXPECT_EQ(nodeLines(), (Lines{"18 ~ Shelf/Shelf/Sprite[Leg.png] s=0.5",
                                  "18 ~ Shelf/Shelf/Sprite[Leg.png]#2 sx=1.25 r=-12",
                                  "18 ~ Shelf/Shelf/Node/Sprite[Lid.png] o=128 flip=x color=ff0010"}));
    // Nothing that rounds to the same text is written again.
    leg->setPosition(441.9f, 300.9f);
    // 0.501 is still 0.5 at two decimals, just as 441.9 and 300.9 still round to 442 and 301.
    leg->setScale(0.501f);
    d.step(6);
    EXPECT_EQ(nodeLines(), Lines{});
}

TEST_F(Recording, ANodeKeepsItsNameWhenItsPictureOrItsPlaceInTheDrawingOrderChanges) {
    host::Driver& d = game();
    d.step(6);
    // Throws away the first listing so that the next check sees only the changes.
    lines();
    leg->setTexture("Arm.png");
    leg->setLocalZOrder(5);
    d.step(6);
    EXPECT_EQ(nodeLines(), Lines{"12 ~ Shelf/Shelf/Sprite[Leg.png] pic=Arm.png z=5"});
    // A new leg takes the first name free among its siblings; the one that went frees its name.
    leg2->removeFromParent();
    // This leg takes over the freed #2. The recording goes by name, so it reads as the old node
    // changed: x is 100 in both and only y=120 is written, with no - or + line.
    engine::Sprite* third = engine::Sprite::create("Leg.png");
    third->setPosition(100, 120);
    shelf->addChild(third);
    engine::Sprite* fourth = engine::Sprite::create("Leg.png");
    shelf->addChild(fourth);
    d.step(6);
    EXPECT_EQ(nodeLines(), (Lines{"18 ~ Shelf/Shelf/Sprite[Leg.png]#2 y=120",
                                  "18 + Shelf/Shelf/Sprite[Leg.png]#3 pic=Leg.png x=0 y=0"}));
    // Under another parent a node is named anew, among its new siblings.
    engine::Sprite* spare = engine::Sprite::create("Leg.png");
    box->addChild(spare);
    // Lets the spare leg's own + line out at tick 24 and discards it, leaving only the move for
    // tick 30.
    d.step(6);
    lines();
    // Holds the leg while it has no parent; without this, removing it could destroy it before it
    // is added to the box.
    leg->retain();
    leg->removeFromParent();
    box->addChild(leg);
    leg->release();
    d.step(6);
    // The new name comes from the picture it has now, Arm.png, so the spare Leg.png beside it is
    // no clash. The drawing order set earlier goes along with the node.
    EXPECT_EQ(nodeLines(), (Lines{"30 - Shelf/Shelf/Sprite[Leg.png]",
                                  "30 + Shelf/Shelf/Node/Sprite[Arm.png] pic=Arm.png x=402 y=301 z=5"}));
}

TEST_F(Recording, AHiddenNodeIsOneLineAndWhatHappensBelowItWaitsUntilItShowsAgain) {
    host::Driver& d = game();
    d.step(6);
    lines();
    box->setVisible(false);
    // The lid moves in the same six ticks in which its parent is hidden, and even that is held
    // back.
    lid->setPosition(30, 40);
    d.step(6);
    EXPECT_EQ(nodeLines(), Lines{"12 ~ Shelf/Shelf/Node vis=0"});
    box->setPosition(510, 500);  // not written while hidden
    lid->setPosition(31, 40);
    d.step(6);
    EXPECT_EQ(nodeLines(), Lines{});
    box->setVisible(true);
    d.step(6);
    // Values are compared with those last written, not with those in between: the lid goes from
    // 0,0 straight to 31,40, and its stop at x=30 never shows.
    EXPECT_EQ(nodeLines(), (Lines{"24 ~ Shelf/Shelf/Node x=510 vis=1", "24 ~ Shelf/Shelf/Node/Sprite[Lid.png] x=31 y=40"}));
    // A part that goes is one line, whatever it holds.
    box->removeFromParent();
    d.step(6);
    EXPECT_EQ(nodeLines(), Lines{"30 - Shelf/Shelf/Node"});
}

TEST_F(Recording, EventsAreWrittenWithTheirTickInTheOrderTheyHappened) {
    host::Driver& d = game();
    // Three ticks are done, so the events below carry tick 3, although their lines are read only
    // after one more step.
    d.step(3);
    lines();
    engine::Audio::instance().playEffect("Knock.m4a");
    // An event has to stay on one line, so the line break is written as a backslash and n.
    engine::log("the lid\nopens");
    // A name with spaces is put in quotes, with its own quotes escaped. The true shows up as loop
    // at the end.
    engine::Audio::instance().playEffect("Creak \"door\".m4a", true);
    d.step(1);
    EXPECT_EQ(lines(), (Lines{"3 sound play Knock.m4a id=1", "3 log the lid\\nopens", "3 sound play \"Creak \\\"door\\\".m4a\" id=2 loop"}));
}

// ---- the comparison ----

struct Case {
    const char* what;
    // An empty message means that the comparison finds no difference.
    std::string recorded, played, message;
};

std::string differenceOf(const std::string& recorded, const std::string& played) {
    // The recorded text must come first, since the order decides which side the message calls
    // recorded and which played.
    std::istringstream a(recorded), b(played);
    return host::firstDifference(a, b);
}

TEST(RecordingComparison, NamesTheFirstTickThePathTheFieldAndBothValues) {
    const std::string head = "--script shelf.txt\n"
                             "1 scene run shown Shelf\n"
                             "6 + Shelf/Shelf/Sprite[Leg.png] pic=Leg.png x=402 y=300\n"
                             "6 + Shelf/Shelf/Node x=500 y=500\n"
                             "6 + Shelf/Shelf/Node/Sprite[Lid.png] pic=Lid.png x=0 y=0\n";
    // Seconds in the messages are the tick divided by 60, so 412 gives 6.87. A field written on
    // one side only is compared with the other side's last known value, or its default if it was
    // never written: 0 for r, 1 for vis. Within one tick an event is reported ahead of a node,
    // wherever its line stands. An unreadable line is reported even when the other side has a
    // difference at tick 24.
    const Case cases[] = {
        {"the same play", head + "12 sound play Knock.m4a id=1\n", head + "12 sound play Knock.m4a id=1\n", ""},
        {"the options are not compared", head, "--script elsewhere.txt\n" + head.substr(head.find('\n') + 1), ""},
        {"a field", head + "412 ~ Shelf/Shelf/Sprite[Leg.png] x=402\n", head + "412 ~ Shelf/Shelf/Sprite[Leg.png] x=442\n",
         "first difference at tick 412 (6.87 s): Shelf/Shelf/Sprite[Leg.png] x: recorded 402, played 442"},
        {"a field that the play left as it was", head + "18 ~ Shelf/Shelf/Sprite[Leg.png] x=440\n", head,
         "first difference at tick 18 (0.30 s): Shelf/Shelf/Sprite[Leg.png] x: recorded 440, played 402"},
        {"both scales and a rotation", head + "18 ~ Shelf/Shelf/Node s=0.5\n",
         head + "18 ~ Shelf/Shelf/Node s=0.75 r=90\n",
         "first difference at tick 18 (0.30 s): Shelf/Shelf/Node s: recorded 0.5, played 0.75; r: recorded 0, played 90"},
        {"the earlier of two", head + "12 ~ Shelf/Shelf/Node y=510\n18 ~ Shelf/Shelf/Node x=1\n",
         head + "12 ~ Shelf/Shelf/Node y=520\n18 ~ Shelf/Shelf/Node x=2\n",
         "first difference at tick 12 (0.20 s): Shelf/Shelf/Node y: recorded 510, played 520"},
        {"an event", head + "30 sound play Knock.m4a id=1\n", head + "30 sound play Creak.m4a id=1\n",
         "first difference at tick 30 (0.50 s): recorded \"sound play Knock.m4a id=1\", played \"sound play Creak.m4a id=1\""},
        {"an event before a node in its tick", head + "30 ~ Shelf/Shelf/Node x=1\n30 global BACK_CUT 100\n",
         head + "30 ~ Shelf/Shelf/Node x=2\n",
         "first difference at tick 30 (0.50 s): recorded \"global BACK_CUT 100\", played nothing more"},
        {"an event at another tick", head + "30 log done\n", head + "36 log done\n",
         "first difference at tick 30 (0.50 s): recorded \"log done\", played nothing more"},
        {"a play that goes on", head, head + "600 log again\n",
         "first difference at tick 600 (10.00 s): recorded nothing more, played \"log again\""},
        {"a part that went with what it held", head + "24 - Shelf/Shelf/Node\n", head + "24 - Shelf/Shelf/Node/Sprite[Lid.png]\n",
         "first difference at tick 24 (0.40 s): Shelf/Shelf/Node: recorded nothing, played [x=500 y=500]"},
        {"another picture in its place", head + "24 + Shelf/Shelf/Sprite[Arm.png] pic=Arm.png x=10 y=20\n",
         head + "24 + Shelf/Shelf/Sprite[Ear.png] pic=Ear.png x=10 y=20\n",
         "first difference at tick 24 (0.40 s): Shelf/Shelf/Sprite[Arm.png]: recorded [pic=Arm.png x=10 y=20], played "
         "nothing; played has Shelf/Shelf/Sprite[Ear.png] [pic=Ear.png x=10 y=20]"},
        {"a hidden node", head + "24 ~ Shelf/Shelf/Node vis=0\n", head,
         "first difference at tick 24 (0.40 s): Shelf/Shelf/Node vis: recorded 0, played 1"},
        {"a line that is not a recording's", head + "24 ~ Shelf/Shelf/Node vis=0\n", head + "oops\n",
         "the played file: line 6 is not a recording line: oops"},
    };
    // EXPECT_EQ lets the loop run on after a failure, and the case's description tells which one
    // failed.
    for (const Case& c : cases) EXPECT_EQ(differenceOf(c.recorded, c.played), c.message) << c.what;
}

}  // namespace
