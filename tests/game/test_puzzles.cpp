// The seventeen shape puzzles played through the host driver as a child would: the opening, the
// drags onto the silhouettes, the snaps, the misses, the celebration, the ring of next buttons and
// every way back to the level chooser.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "MiniGame_Frame_H.h"
#include "SceneRegistry.h"
#include "driver.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/node.h"
#include "engine/particle.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace {

using engine::Director;
using engine::Node;
using engine::Rect;
using engine::Vec2;
using host::Json;
using SceneFn = engine::Scene* (*)();

// These names are compared character by character with the file field of the traced sound events,
// so the odd spacing and spelling have to stay exactly as they are.
const char* const kArrange = "Arrange parts as per their shapes.m4a";
const char* const kPop = "Pop up afterevery process.m4a";
const char* const kClick = "Button.m4a";
const char* const kBurst = "Partical_3.m4a";
// The eight distinct lines that praiseLine can name. A celebration has to play exactly one member
// of this set, whichever it draws.
const std::set<std::string> kPraise = {"I am impressed.m4a", "Great effort.m4a", "Beautiful.m4a", "Cool.m4a",
                                       "Wow.m4a", "Well done.m4a", "Sweet.m4a", "Wonderfull.m4a"};
const Vec2 kAway{384, 960};  // far from every silhouette and every button; reached in one move
// One tick in seconds. A drag given this duration reaches its target in a single move, so it
// crosses nothing on its way there.
constexpr double kTick = 1.0 / 60;

// TOYSHOP_SOURCE_DIR has to be supplied by the build as text. The slash is added here, so rel is
// passed without a leading one.
std::string repoPath(const std::string& rel) {
    return std::string(TOYSHOP_SOURCE_DIR) + "/" + rel;
}

int ticks(double seconds) { return static_cast<int>(seconds * 60 + 0.5); }

// Returns the factory rather than a scene, because the scene may be built only once open() has the
// director running. An unknown name throws with the name in the message, where a null entry would
// be dereferenced.
SceneFn sceneNamed(const std::string& name) {
    const SceneRegistry::Entry* entry = SceneRegistry::find(name);
    if (!entry) throw std::runtime_error("no scene named " + name);
    return entry->make;
}

// ---------------------------------------------------------------- the puzzles, as the child sees them

struct Cue {
    std::string file;
    double after;  // seconds after the lift that completes the puzzle
};

// Both points are in units of the 768 by 1024 board, with y counted from the bottom. grabPoint
// stretches start to the window in use, but rest is handed on as it is, so a test in another
// window has to scale it itself.
struct Piece {
    Vec2 start;
    Vec2 rest;          // where it lies once placed
    float scale = 1;    // its opening scale on the board-sized window
};

// One row of expectations for one scene. The play-through tests read every timing, sound and
// position from here, so a changed scene is matched by changing its row and not the tests.
struct Puzzle {
    const char* name;  // the scene's class name, as the scene registry knows it
    // Fills in the picture names: 3 stands for blank_3.png as the board and Minigame_3_1.png
    // onwards as the pieces.
    int picture;
    // The scene that a tap on the next button has to bring. The last row names the first one
    // again, which closes the ring.
    const char* next;
    double playAt;             // seconds from the scene's start until pieces can be grabbed
    double opensAt;            // seconds from the scene's start until the pieces start to grow
    // One character for each piece, in the same order as pieces, so the two must keep the same
    // length; any character but '+' counts as anticlockwise.
    const char* tilts;         // the way each piece first turns in its wiggle: '+' clockwise
    // The burst sound has to be the last cue: its time is also taken as the moment when the middle
    // bursts start and the praise line plays.
    std::vector<Cue> cues;     // what the completion plays, up to the burst sound
    bool loops;                // the toy voice loops
    // Counted from the same tick as the cues. With 2.3 a stopAll is expected exactly 138 ticks
    // after the lift; with 0 a stopAll after the last grab fails the test.
    double cutAt;              // seconds after the completing lift that every effect stops; 0: never
    // When set, the scene writes two lines for each piece as it is built; when clear, not one such
    // line may appear in the log.
    bool logsBuild;
    // Chooses the y in the line written at a lift: the layer's own y when set, otherwise 1024
    // minus it, counted from the top.
    bool logsLayerPoint;
    // Piece k of the picture names is entry k - 1 here. The order matters, as the scene's own
    // indexes are tested against it.
    std::vector<Piece> pieces;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failing case would show the raw bytes of the struct.
void PrintTo(const Puzzle& p, std::ostream* os) { *os << p.name; }

// The usual completion: the voice in the tick of the lift and the burst 48 ticks later.
// MiniGame_GI_Joe2_H has two voices and a later burst, so its row spells out its cues.
std::vector<Cue> voiced(const char* voice) { return {{voice, 0}, {kBurst, 0.8}}; }

// The table is a local static, built at the first call, so the suite registration further down can
// use it during static initialisation. Its rows live until the program ends, which lets the
// fixture keep a plain pointer to one.
const std::vector<Puzzle>& puzzles() {
    // The rows stand in ring order, each naming the next one as its successor; the ring test
    // builds its expected route from this order. playAt is opensAt plus 1.1 s, which is 0.5 s of
    // growing and 0.6 s of wiggling, except for the tractor, where it is 1.0 s and play begins
    // during the last turn.
    static const std::vector<Puzzle> all = {
        {"MiniGame_Bus_H", 1, "MiniGame_Car1_H", 1.6, 0.5, "+++", voiced("Bus .m4a"), false, 0, false, false,
         {{{384, 180}, {385, 525}}, {{604, 630}, {238, 395}}, {{130, 630}, {520, 395}}}},
        {"MiniGame_Car1_H", 2, "MiniGame_Car2_H", 1.6, 0.5, "++++", voiced("Ferrari.m4a"), false, 0, false, false,
         {{{384, 190}, {384, 512}}, {{120, 850}, {139, 580}}, {{590, 850}, {203, 460}}, {{590, 660}, {545, 460}}}},
        {"MiniGame_Car2_H", 3, "MiniGame_Tractor_H", 1.6, 0.5, "++++", voiced("Car Horn.m4a"), true, 2.3, true, false,
         {{{170, 800}, {388, 406}}, {{395, 186}, {384, 520}}, {{620, 669}, {216, 427}}, {{520, 850}, {561, 424}}}},
        {"MiniGame_Tractor_H", 4, "MiniGame_Train_H", 1.5, 0.5, "+++", voiced("Tractor.mp3"), false, 0, true, false,
         {{{469, 123}, {359, 546}}, {{580, 696}, {224, 403}, 1.1f}, {{132, 804}, {578, 383}, 0.9f}}},
        {"MiniGame_Train_H", 5, "MiniGame_GI_Joe1_H", 1.6, 0.5, "+++", voiced("Train.mp3"), true, 2.3, true, false,
         {{{412, 162}, {383, 513}}, {{603, 742}, {227, 400}}, {{132, 742}, {471, 400}}}},
        {"MiniGame_GI_Joe1_H", 6, "MiniGame_GI_Joe2_H", 1.6, 0.5, "++++++", voiced("Police_character.m4a"), false, 0,
         false, false,
         {{{141, 435}, {382, 727}}, {{164, 767}, {259, 475}}, {{176, 151}, {383, 340}}, {{605, 151}, {510, 443}},
          {{632, 807}, {384, 532}}, {{664, 402}, {380, 225}}}},
        {"MiniGame_GI_Joe2_H", 7, "MiniGame_Dog_H", 1.6, 0.5, "+++++++",
         {{"Gun man_ VOcal.m4a", 0.1}, {"Gun man_ SFX.m4a", 0.4}, {kBurst, 1.2}}, false, 0, true, true,
         {{{141, 435}, {389, 746}}, {{164, 767}, {507, 330}}, {{605, 151}, {258, 529}}, {{176, 151}, {513, 511}},
          {{587, 756}, {387, 575}}, {{422, 97}, {387, 231}}, {{694, 574}, {390, 496}}}},
        {"MiniGame_Dog_H", 8, "MiniGame_Pig_H", 1.6, 0.5, "+++++++", voiced("Dog.m4a"), true, 2.3, true, false,
         {{{553, 179}, {434, 567}}, {{204, 180}, {318, 677}}, {{550, 799}, {281, 430}}, {{98, 631}, {414, 483}},
          {{136, 414}, {383, 566}}, {{664, 395}, {418, 355}}, {{76, 901}, {555, 414}}}},
        {"MiniGame_Pig_H", 9, "MiniGame_Robot1_H", 1.6, 0.5, "+++++++", voiced("Pig.m4a"), true, 2.5, true, true,
         {{{511, 206}, {421, 541}}, {{170, 228}, {230, 511}}, {{95, 486}, {471, 471}}, {{655, 484}, {526, 443}},
          {{123, 710}, {366, 432}}, {{543, 767}, {425, 395}}, {{667, 629}, {603, 636}}}},
        {"MiniGame_Robot1_H", 10, "MiniGame_Robot2_H", 1.6, 0.5, "------", voiced("Robot (1).m4a"), false, 0, false,
         false,
         {{{104, 90}, {382, 503}}, {{598, 175}, {387, 746}}, {{660, 828}, {227, 533}}, {{187, 775}, {316, 270}},
          {{99, 498}, {543, 533}}, {{658, 490}, {451, 270}}}},
        {"MiniGame_Robot2_H", 11, "MiniGame_Robot3_H", 1.6, 0.5, "+-+-+-", voiced("Robot (2).m4a"), false, 0, false,
         false,
         {{{132, 38}, {379, 412}}, {{697, 67}, {383, 650}}, {{685, 648}, {189, 406}}, {{186, 890}, {580, 403}},
          {{101, 644}, {467, 282}}, {{574, 901}, {299, 281}}}},
        {"MiniGame_Robot3_H", 12, "MiniGame_Robot4_H", 1.3, 0.2, "+-+-+-", voiced("Robot (3).m4a"), false, 0, false,
         false,
         {{{140, 757}, {388, 527}}, {{112, 386}, {392, 756}}, {{667, 352}, {276, 552}}, {{640, 621}, {290, 309}},
          {{130, 124}, {501, 553}}, {{601, 76}, {476, 310}}}},
        {"MiniGame_Robot4_H", 13, "MiniGame_Robot5_H", 1.3, 0.2, "+-++--", voiced("Robot (4).m4a"), false, 0, false,
         false,
         {{{655, 111}, {386, 469}}, {{115, 809}, {384, 723}}, {{116, 172}, {224, 446}}, {{638, 760}, {547, 447}},
          {{112, 509}, {444, 258}}, {{634, 480}, {323, 258}}}},
        {"MiniGame_Robot5_H", 14, "MiniGame_TeddyBear_H", 1.3, 0.2, "+-++--", voiced("Robot (5).m4a"), false, 0,
         false, false,
         {{{674, 846}, {385, 462}}, {{121, 149}, {384, 701}}, {{628, 158}, {263, 474}}, {{144, 708}, {437, 272}},
          {{124, 480}, {503, 473}}, {{648, 478}, {333, 273}}}},
        {"MiniGame_TeddyBear_H", 15, "MiniGame_TeddyFox_H", 1.3, 0.2, "+-+-+-+-", voiced("Teddy.m4a"), false, 0,
         false, false,
         {{{591, 190}, {382, 338}}, {{157, 72}, {382, 571}}, {{642, 440}, {223, 684}}, {{128, 461}, {312, 384}},
          {{124, 662}, {305, 283}}, {{643, 647}, {529, 686}}, {{560, 817}, {456, 384}}, {{180, 817}, {456, 282}}}},
        {"MiniGame_TeddyFox_H", 16, "MiniGame_TeddyPanda_H", 1.6, 0.5, "+-+-+-+-+", voiced("Fox.m4a"), false, 0, false,
         false,
         {{{632, 99}, {424, 368}}, {{48, 861}, {428, 582}}, {{395, 890}, {317, 737}}, {{118, 485}, {295, 384}},
          {{112, 309}, {365, 234}}, {{709, 610}, {552, 730}}, {{328, 105}, {573, 428}}, {{622, 326}, {481, 234}},
          {{171, 207}, {240, 336}}}},
        {"MiniGame_TeddyPanda_H", 17, "MiniGame_Bus_H", 1.6, 0.5, "++++++++", voiced("Panda.m4a"), false, 0, false,
         false,
         {{{660, 97}, {415, 459}}, {{107, 869}, {401, 684}}, {{145, 135}, {299, 759}}, {{465, 100}, {428, 507}},
          {{683, 820}, {284, 356}}, {{118, 547}, {503, 760}}, {{571, 578}, {375, 506}}, {{39, 362}, {499, 351}}}},
    };
    return all;
}

// The reference points into the static table, so its address can be kept. A misspelt name throws
// instead of giving some default row.
const Puzzle& puzzleNamed(const std::string& name) {
    for (const Puzzle& p : puzzles())
        if (name == p.name) return p;
    throw std::runtime_error("no puzzle " + name);
}

// ---------------------------------------------------------------- reading the screen

Rect worldBox(const Node* n) {
    // Carries the whole content rectangle through the node's own transform and those of its
    // parents, so scales count: a piece drawn at 1.1 gives a box 1.1 times its picture's size.
    return n->nodeToWorldTransform().applyRect(Rect(0, 0, n->getContentSize().width, n->getContentSize().height));
}
// The anchor is the point that a node's position refers to, so for an unstretched scene this can
// be compared directly with the coordinates in the puzzle table.
Vec2 worldPoint(const Node* n) { return n->nodeToWorldTransform().apply(n->getAnchorPointInPoints()); }
// Declared ahead because nextButton() in the fixture calls it, while the body stands after the
// class.
void expectNear(Vec2 actual, Vec2 expected, const std::string& what);

// A missing key reads as an empty string, so a search over mixed events simply finds no match in
// those that lack the field.
std::string text(const Json& e, const char* key) { return e.contains(key) ? e[key].get<std::string>() : ""; }

// Public, so the tables of states below can drive it.
class PuzzleFixture : public ::testing::Test {
public:
    void open(SceneFn entry, float width = 768, float height = 1024) {
        // The old driver goes before the new one is made. Assigning straight away would build the
        // second while the first still lives, and both work on the one Director instance.
        driver.reset();
        host::Options o;
        o.sizeTable = repoPath("assets/sizes.txt");
        // The values are captured by copy, so the function does not depend on this call's
        // parameters when the driver runs it. The resolution is set before entry() builds the
        // scene, because the layout follows the window: the settings layer, for one, has scale 0.7
        // at 768 by 1024 and 1.0 at 320 by 480.
        o.start = [entry, width, height] {
            Director& d = Director::instance();
            d.setDesignResolution(width, height, engine::ResolutionPolicy::ExactFit);
            d.runWithScene(entry());
        };
        driver = std::make_unique<host::Driver>(o);
        driver->start();
        // One step brings the scene on, so the loop below finds its event. startTick becomes the
        // tick before that event: a scene shown in tick 1 gives 0, and runUntil(0.5) then stops
        // after tick 30.
        driver->step(1);
        // The tick that shows the scene is the first in which its timers and actions run.
        for (const Json& e : driver->events("scene"))
            if (e["stage"] == "shown") startTick = e["tick"].get<int64_t>() - 1;
    }
    // Keeps the address of the row, so p has to outlive the test, as rows from puzzleNamed do.
    // Tests that open by factory instead leave puzzle unset and must set it before using settle,
    // piece or grabPoint.
    void open(const Puzzle& p) {
        puzzle = &p;
        open(sceneNamed(p.name));
    }
    // Lets the game run until `seconds` after the scene started.
    void runUntil(double seconds) {
        while (driver->tick() < startTick + ticks(seconds)) driver->step(1);
    }
    // Two ticks past the start of play, so touches are accepted. The tractor is not at rest by
    // then: it settles at 1.53 s while its wiggle lasts until 1.6 s.
    void settle() { runUntil(puzzle->playAt + 2 * kTick); }

    // k counts from 1 as in the picture names, while the vectors in Puzzle count from 0. The node
    // is looked up anew at each call, and anything other than exactly one match gives nullptr.
    Node* piece(int k) const {
        auto nodes = driver->find(engine::format("Minigame_%d_%d.png", puzzle->picture, k));
        return nodes.size() == 1 ? nodes[0] : nullptr;
    }
    Vec2 at(int k) const { return worldPoint(piece(k)); }

    // The boxes are read from the running scene at each call, so they follow the window size and
    // belong to the scene shown now.
    std::vector<Rect> buttonBoxes() const {
        std::vector<Rect> boxes;
        for (const char* pic : {"next.png", "Vr_Setting_menu.png"})
            for (Node* n : driver->find(pic)) boxes.push_back(worldBox(n));
        return boxes;
    }
    // Where a finger takes piece k at home: its start point (in the window's units), or, where a
    // button covers that point, the nearest point beside it on no button, well inside the piece.
    Vec2 grabPoint(int k) const {
        const engine::Size win = Director::instance().getWinSize();
        const Vec2 start = puzzle->pieces[static_cast<size_t>(k - 1)].start;
        // In a 640 by 1136 window the start point (384, 180) becomes (320, 199.69), which is where
        // the stretched layout puts the piece.
        const Vec2 centre(start.x * win.width / 768, start.y * win.height / 1024);
        // Buttons take a touch before the pieces do, so a grab that begins on one would press it
        // and could leave the scene.
        auto free = [&](Vec2 p) {
            for (const Rect& b : buttonBoxes())
                if (b.containsPoint(p)) return false;
            return true;
        };
        if (free(centre)) return centre;
        // Tries distances of 2, 4 and so on up to 44, and at each one left, up, down and right in
        // that order. The first free point wins, so the offset stays as small as the 2 unit steps
        // allow.
        for (float d = 2; d <= 44; d += 2)
            for (Vec2 step : {Vec2(-d, 0), Vec2(0, d), Vec2(0, -d), Vec2(d, 0)})
                if (free(centre + step)) return centre + step;
        // ADD_FAILURE records the problem and goes on. The fatal macros return without a value and
        // cannot be used in a function that returns a point.
        ADD_FAILURE() << "piece " << k << " starts under a button";
        return centre;
    }
    // The finger goes down at the home place, so the piece has to be there. The target is in
    // window units and is not scaled here. A slow drag touches points in between and may meet
    // another slot on the way; kTick avoids that.
    void dragPiece(int k, Vec2 to, double seconds = 0.3) {
        Vec2 from = grabPoint(k);
        driver->drag(from.x, from.y, to.x, to.y, seconds);
    }
    // The corner (y -2) or middle (y 1015) bursts, or the step burst in front of everything.
    std::vector<engine::ParticleSystem*> bursts(float y) const {
        std::vector<engine::ParticleSystem*> out;
        // The z-order is what tells the step burst, at 500, from the confetti, at 200. The exact
        // comparison of y works because -2 and 1015 are whole numbers that a float holds exactly.
        for (Node* n : driver->find("ParticleSystem"))
            if (n->getLocalZOrder() != 500 && n->getPositionY() == y) out.push_back(static_cast<engine::ParticleSystem*>(n));
        return out;
    }
    // Gives nullptr when no particle system has z-order 500; the frame is expected to hold exactly
    // one that does.
    engine::ParticleSystem* stepBurst() const {
        for (Node* n : driver->find("ParticleSystem"))
            if (n->getLocalZOrder() == 500) return static_cast<engine::ParticleSystem*>(n);
        return nullptr;
    }
    // Touches go to the next button's place on the board; the button must stand there.
    Vec2 nextButton() const {
        const Vec2 at{650, 50};
        // The fixed place is returned even when the check fails, so a shifted button is reported
        // here and the test still goes on with its tap.
        std::vector<Node*> found = driver->find("next.png");
        if (found.empty()) ADD_FAILURE() << "no next button";
        else expectNear(worldPoint(found[0]), at, "the next button");
        return at;
    }

    // Keeps the trace order, which callers use to compare sounds by position. The default leaves
    // out stopAll and volume events; stops are counted by passing "stopAll".
    std::vector<Json> soundsSince(size_t mark, const std::string& op = "play") const {
        std::vector<Json> out;
        for (const Json& e : driver->eventsSince(mark, "sound"))
            if (e["op"] == op) out.push_back(e);
        return out;
    }
    // Counts play events with exactly this file name, so a count of 0 also shows that a sound
    // stayed silent since the mark.
    int count(size_t mark, const std::string& file) const {
        int n = 0;
        for (const Json& e : soundsSince(mark))
            if (text(e, "file") == file) ++n;
        return n;
    }
    std::vector<std::string> logsSince(size_t mark) const {
        std::vector<std::string> out;
        for (const Json& e : driver->eventsSince(mark, "log")) out.push_back(text(e, "text"));
        return out;
    }
    // Requests that replace the scene by the chooser, and chooser scenes shown.
    std::pair<int, int> choosersSince(size_t mark) const {
        // The two counts are kept apart because two requests could still end in one scene shown.
        // Asking for a pair of ones catches a double request as well as a request that brings
        // nothing.
        int requested = 0, shown = 0;
        for (const Json& e : driver->eventsSince(mark, "scene")) {
            if (text(e, "scene") != "LevelScreen") continue;
            if (e["stage"] == "request" && e["op"] == "replace") ++requested;
            if (e["stage"] == "shown") ++shown;
        }
        return {requested, shown};
    }
    void expectOneChooser(size_t mark) {
        // The scene change needs ticks to take effect, so the shown event is looked for only after
        // two of them. The mark has to be taken before the key or tap that leaves.
        driver->step(2);
        EXPECT_EQ(choosersSince(mark), std::make_pair(1, 1));
        EXPECT_EQ(soundsSince(mark, "stopAll").size(), 1u);
        EXPECT_EQ(driver->runningSceneName(), "LevelScreen");
    }
    // The back key stops every effect and plays none: no click, no voice, as the chooser comes.
    void expectSilentChooser(size_t mark) {
        // The chooser check comes first, since it steps the driver; the sounds are then read from
        // the whole stretch, including those ticks.
        expectOneChooser(mark);
        for (const Json& e : soundsSince(mark)) ADD_FAILURE() << "the back key played " << text(e, "file");
    }
    // Drags in index order, so the lift of the highest index completes the puzzle and starts its
    // cues before this returns.
    void solve() {
        for (int k = 1; k <= static_cast<int>(puzzle->pieces.size()); ++k) dragPiece(k, puzzle->pieces[k - 1].rest);
    }
    // Every lift writes a line with this prefix, so the last match in the whole trace gives the
    // tick from which cues are measured. The search at position 0 means "starts with". Without any
    // lift the result is -1.
    int64_t lastLiftTick() const {
        int64_t tick = -1;
        for (const Json& e : driver->events("log"))
            if (text(e, "text").rfind("->applyPosition", 0) == 0) tick = e["tick"].get<int64_t>();
        return tick;
    }

    std::unique_ptr<host::Driver> driver;
    // Unset until a puzzle is opened by its row or a test assigns it; settle, piece, grabPoint,
    // dragPiece and solve all read it.
    const Puzzle* puzzle = nullptr;
    // The zero point for runUntil and for the times in the puzzle table, while the driver's own
    // tick counter runs from its start.
    int64_t startTick = 0;
};

// Both axes are checked without stopping, so a failure shows the full offset. The tolerance covers
// float rounding, not a piece that is one tick out.
void expectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01) << what;
}

// ---------------------------------------------------------------- every puzzle, played

class EveryPuzzle : public PuzzleFixture, public ::testing::WithParamInterface<Puzzle> {
protected:
    // Looks the row up by name again, so puzzle points into the static table and not at the
    // parameter that GoogleTest holds.
    void SetUp() override { open(puzzleNamed(GetParam().name)); }
};

// GoogleTest accepts only letters, digits and underscores in these suffixes, and the scene class
// names keep to that.
std::string puzzleName(const ::testing::TestParamInfo<Puzzle>& info) { return info.param.name; }

// Follows one timeline forwards: the wait, half of the growth, its end, then the three turns.
// runUntil cannot go back, so the checks have to stay in order of time.
TEST_P(EveryPuzzle, OpensGrowsWigglesAndSettlesAtItsStartPoints) {
    const Puzzle& p = *puzzle;
    const int n = static_cast<int>(p.pieces.size());
    EXPECT_EQ(driver->runningSceneName(), p.name);
    runUntil(p.opensAt);
    for (int k = 1; k <= n; ++k) {
        EXPECT_EQ(piece(k)->getScaleX(), 0) << k;
        expectNear(at(k), {384, 512}, "piece " + std::to_string(k) + " waits in the middle");
    }
    runUntil(p.opensAt + 0.25);  // half-way: half grown, half-way out of the middle
    // Growth and flight run at an even pace, so half the time means half the way: the first bus
    // piece, bound for (384, 180), is at (384, 346) with scale 0.5.
    for (int k = 1; k <= n; ++k) {
        const Piece& want = p.pieces[static_cast<size_t>(k - 1)];
        expectNear(at(k), (Vec2(384, 512) + want.start) * 0.5f, "piece " + std::to_string(k) + " half-way out");
        EXPECT_NEAR(piece(k)->getScaleX(), want.scale / 2, 1e-4) << k;
        EXPECT_NEAR(piece(k)->getScaleY(), want.scale / 2, 1e-4) << k;
    }
    runUntil(p.opensAt + 0.5);  // grown and flown
    for (int k = 1; k <= n; ++k) {
        expectNear(at(k), p.pieces[k - 1].start, "piece " + std::to_string(k) + " at its start");
        EXPECT_NEAR(piece(k)->getRotation(), 0, 1e-3) << k;
        EXPECT_NEAR(piece(k)->getScaleX(), p.pieces[k - 1].scale, 1e-4) << k;
    }
    // Three turns of 0.2 s: +10, -20, +10 degrees, or the other way round.
    for (double turn : {10.0, -10.0, 0.0}) {
        // The turns add up to +10, -10 and 0 degrees at 0.2, 0.4 and 0.6 s after the growth; the
        // sign of turn picks the moment at which that angle is reached.
        runUntil(p.opensAt + 0.5 + (turn > 0 ? 0.2 : turn < 0 ? 0.4 : 0.6));
        for (int k = 1; k <= n; ++k) {
            // Mirrors the expected angle for pieces that turn the other way first, so a '-' piece
            // stands at -10 after the first turn and +10 after the second.
            const double sign = p.tilts[k - 1] == '+' ? 1 : -1;
            EXPECT_NEAR(piece(k)->getRotation(), sign * turn, 1e-3) << "piece " << k;
        }
    }
    // Stays -1 when the sound is never played, which fails the comparison below. The timeline has
    // reached opensAt plus 1.1 s here, at or past playAt for every row, so the event is already in
    // the trace.
    int64_t arrangeTick = -1;
    for (const Json& e : driver->events("sound"))
        if (text(e, "file") == kArrange) arrangeTick = e["tick"].get<int64_t>();
    EXPECT_EQ(arrangeTick - startTick, ticks(p.playAt));
    // The opening must leave no action behind on a piece, as one still running could move or turn
    // it after it is placed.
    for (int k = 1; k <= n; ++k) EXPECT_EQ(piece(k)->getNumberOfRunningActions(), 0u) << k;
}

// Without its picture the board is a placeholder; the size table gives it the silhouette of each
// piece where the piece comes to rest, at the size it has there, so a person sees where it goes.
TEST_P(EveryPuzzle, ItsBoardPlaceholderShowsEachPieceWhereItComesToRest) {
    const Puzzle& p = *puzzle;
    // Before the opening the pieces have scale 0 and their boxes would be empty, so the sizes can
    // be read only after the growth.
    settle();
    const std::string boardName = engine::format("blank_%d.png", p.picture);
    std::vector<Node*> boards = driver->find(boardName);
    ASSERT_EQ(boards.size(), 1u);
    auto* board = dynamic_cast<engine::Sprite*>(boards[0]);
    ASSERT_NE(board, nullptr);
    const std::vector<engine::PlaceholderShape>& shapes = board->getTexture()->placeholderShapes();
    std::string expected;  // the size table's lines, as they should read
    for (size_t k = 1; k <= p.pieces.size(); ++k) {
        const Rect box = worldBox(piece(static_cast<int>(k)));
        // Moves the resting point from the screen into the board's own space, where it counts from
        // the board's lower left corner.
        const Vec2 rest = board->convertToNodeSpace(p.pieces[k - 1].rest);
        // Board pixels run from the top left; the board is drawn at one pixel a unit.
        const float height = board->getContentSize().height;
        // The table wants the top left corner, so half the size is taken off and y is turned over.
        // With a board 800 high, a centre 300 from its bottom and a box 100 high, the top is 800 -
        // 300 - 50 = 450. Rounding comes first because the rectangles are compared for equality.
        const Rect want(std::round(rest.x - box.size.width / 2), std::round(height - rest.y - box.size.height / 2),
                        std::round(box.size.width), std::round(box.size.height));
        const std::string name = engine::format("Minigame_%d_%zu.png", p.picture, k);
        expected += engine::format("shape %s %g %g %g %g %s\n", boardName.c_str(), want.minX(), want.minY(),
                                   want.size.width, want.size.height, name.c_str());
        // The size test stands first, so a list that is too short counts as not listed instead of
        // being read past its end. Shapes must come in piece order.
        const bool listed = k <= shapes.size() && shapes[k - 1].name == name && shapes[k - 1].rect == want;
        EXPECT_TRUE(listed) << "piece " << k;
    }
    // The loop looks only at as many shapes as there are pieces; this catches extra ones. The full
    // block of lines goes into the message so it can be copied into the table.
    EXPECT_EQ(shapes.size(), p.pieces.size()) << "assets/sizes.txt should read:\n" << expected;
    if (HasFailure()) ADD_FAILURE() << "assets/sizes.txt should read:\n" << expected;
}

TEST_P(EveryPuzzle, SolvedPieceByPieceThenCelebratesAndLeadsToItsSuccessor) {
    const Puzzle& p = *puzzle;
    settle();
    const int n = static_cast<int>(p.pieces.size());
    // Moved forward before each piece. After the loop it still stands before the last drag, which
    // is why the completion's sounds can be collected from it.
    size_t mark = 0;
    for (int k = 1; k <= n; ++k) {
        mark = driver->traceMark();
        Vec2 to = p.pieces[k - 1].rest;
        dragPiece(k, to);
        std::vector<Json> played = soundsSince(mark);
        // This has to stop the test on failure, because the next lines read the first two entries.
        ASSERT_GE(played.size(), 2u) << "piece " << k;
        EXPECT_EQ(text(played[0], "file"), kClick) << "grab of piece " << k;
        EXPECT_EQ(text(played[1], "file"), kPop) << "snap of piece " << k;
        // The last piece is left out because its lift happens inside dragPiece, and the first cue
        // may already sound in that same tick.
        if (k < n) {
            EXPECT_EQ(played.size(), 2u) << "nothing more before the last piece";
        }
        expectNear(at(k), to, "piece " + std::to_string(k) + " placed");
        engine::ParticleSystem* step = stepBurst();
        EXPECT_TRUE(step->isActive()) << "step burst of piece " << k;
        // The burst plays on the marker, which may lie a little off the resting point: for the
        // first car's body (385, 516) against (384, 512), a distance of about 4.1, still under 5.
        EXPECT_LT(worldPoint(step).distance(to), 5) << "step burst of piece " << k;  // on the marker
        // A bus piece dropped at (238, 395) is logged as 238 and 1024 - 395 = 629; a row with
        // logsLayerPoint set would log 395.
        const Vec2 logged = p.logsLayerPoint ? to : Vec2(to.x, 1024 - to.y);
        EXPECT_EQ(logsSince(mark).back(), engine::format("->applyPosition(POSX*%3.0f, POSY*%3.0f);", logged.x, logged.y));
    }
    const int64_t lift = lastLiftTick();
    // Six at the bottom, three on either side, and three in the middle at the top. The sizes are
    // fixed first, since a loop over an empty list would pass without checking anything.
    ASSERT_EQ(bursts(-2).size(), 6u);
    ASSERT_EQ(bursts(1015).size(), 3u);
    for (engine::ParticleSystem* corner : bursts(-2)) EXPECT_TRUE(corner->isActive());
    // The middle ones are held back until the burst sound, 0.8 s after the lift, or 1.2 s for
    // MiniGame_GI_Joe2_H, while the corner ones start with the lift.
    for (engine::ParticleSystem* middle : bursts(1015)) EXPECT_FALSE(middle->isActive());
    while (driver->tick() < lift + ticks(p.cues.back().after)) driver->step(1);
    for (engine::ParticleSystem* middle : bursts(1015)) EXPECT_TRUE(middle->isActive());
    // Runs on to at least 3.8 s after the lift, past the latest cut at 2.5 s, so a stop that is
    // due, or one too many, is in the trace.
    driver->wait(3.0);

    // After the last grab and snap: the cues of the completion, then one praise line with the burst sound.
    std::vector<Json> played = soundsSince(mark);
    // Drops the click and the pop of the last piece, which the loop above has already checked, so
    // that index i matches cue i.
    played.erase(played.begin(), played.begin() + 2);
    ASSERT_EQ(played.size(), p.cues.size() + 1);
    for (size_t i = 0; i < p.cues.size(); ++i) {
        EXPECT_EQ(text(played[i], "file"), p.cues[i].file);
        EXPECT_EQ(played[i]["tick"].get<int64_t>() - lift, ticks(p.cues[i].after)) << p.cues[i].file;
    }
    EXPECT_EQ(played[0]["loop"].get<bool>(), p.loops);
    EXPECT_EQ(kPraise.count(text(played.back(), "file")), 1u);
    // The praise line has to start in the same tick as the last cue, the burst sound.
    EXPECT_EQ(played.back()["tick"], played[p.cues.size() - 1]["tick"]);

    std::vector<Json> cuts = soundsSince(mark, "stopAll");
    if (p.cutAt > 0) {
        ASSERT_EQ(cuts.size(), 1u);
        EXPECT_EQ(cuts[0]["tick"].get<int64_t>() - lift, ticks(p.cutAt));
    } else {
        EXPECT_TRUE(cuts.empty());
    }

    // Later touches never run the completion again: a drag of a placed piece, a tap where one
    // started.
    mark = driver->traceMark();
    const Vec2 placed = p.pieces[0].rest, started = p.pieces[0].start;
    // The placed piece has to refuse the grab: neither a click nor a new completion may follow,
    // and it must not go with the finger.
    driver->drag(placed.x, placed.y, kAway.x, kAway.y, kTick);
    driver->tap(started.x, started.y);
    driver->wait(1.0);
    EXPECT_TRUE(soundsSince(mark).empty()) << "later touches sound nothing";
    ASSERT_EQ(driver->runningSceneName(), p.name) << "later touches leave the puzzle where it is";
    expectNear(at(1), placed, "the placed piece stays");

    mark = driver->traceMark();
    Vec2 next = nextButton();
    driver->tap(next.x, next.y);
    driver->step(1);
    std::vector<Json> leaving;
    for (const Json& e : driver->eventsSince(mark, "sound"))
        if (e["op"] != "volume") leaving.push_back(e);  // the successor's settings layer sets the volumes
    ASSERT_EQ(leaving.size(), 2u);
    // The order counts: the stop comes first, because a click played before it would be silenced
    // with the other effects.
    EXPECT_EQ(leaving[0]["op"], "stopAll");
    EXPECT_EQ(text(leaving[1], "file"), kClick);
    EXPECT_EQ(driver->runningSceneName(), p.next);
}

TEST_P(EveryPuzzle, WritesItsBuildLinesOnlyWhereItSaysSo) {
    const Puzzle& p = *puzzle;
    // Stays empty when the row does not ask for build lines, so the same comparison also proves
    // that such a scene writes none.
    std::vector<std::string> expected;
    if (p.logsBuild)
        for (size_t k = 1; k <= p.pieces.size(); ++k) {
            // For MiniGame_Car2_H this gives "object: - 3" and "value of i :- 1" for the first
            // piece, and eight lines for its four pieces.
            expected.push_back(engine::format("object: - %d", p.picture));
            expected.push_back(engine::format("value of i :- %zu", k));
        }
    std::vector<std::string> built;
    for (const std::string& line : driver->logLines())
        if (line.rfind("object: - ", 0) == 0 || line.rfind("value of i :- ", 0) == 0) built.push_back(line);
    EXPECT_EQ(built, expected);
}

TEST_P(EveryPuzzle, TouchesBeforeThePiecesSettleDoNothing) {
    const Puzzle& p = *puzzle;
    // The finger goes down 0.1 s before play and stays down for 0.3 s, so it is still moving when
    // pieces become free. A touch that began too early must not pick one up later.
    runUntil(p.playAt - 0.1);
    size_t mark = driver->traceMark();
    Vec2 start = p.pieces[0].start;
    driver->drag(start.x, start.y, p.pieces[0].rest.x, p.pieces[0].rest.y, 0.3);
    driver->wait(0.3);
    EXPECT_EQ(count(mark, kClick), 0);
    EXPECT_EQ(count(mark, kPop), 0);
    expectNear(at(1), start, "piece 1 untouched");
}

TEST_P(EveryPuzzle, ADropAwayGlidesHomeUprightAndStaysOnTop) {
    settle();
    size_t mark = driver->traceMark();
    // Dropped within one tick, so the check that follows sees the piece at the drop point before
    // the glide has moved it.
    dragPiece(1, kAway, kTick);
    expectNear(at(1), kAway, "dropped");
    driver->wait(0.2);
    expectNear(at(1), puzzle->pieces[0].start, "home again");
    EXPECT_NEAR(piece(1)->getRotation(), 0, 1e-3);
    // A miss does not give back the raised z-order; the Stacking cases show that it lasts until a
    // snap restacks that piece.
    EXPECT_EQ(piece(1)->getLocalZOrder(), MiniGame_Frame_H::kDragZ);
    EXPECT_EQ(count(mark, kPop), 0);
    // Still loose: it can be grabbed and placed.
    dragPiece(1, puzzle->pieces[0].rest);
    // The mark is still the one from before the miss, so this single pop is the only one in both
    // drags.
    EXPECT_EQ(count(mark, kPop), 1);
}

// Every piece let go away from its silhouette glides home in 0.2 s along a straight line (half-way
// after 0.1 s); taken again on its way, it goes with the finger onto its silhouette and stays.
TEST_P(EveryPuzzle, EachPieceMissedGlidesHomeAndTakenOnItsWayStaysPlaced) {
    settle();
    const int n = static_cast<int>(puzzle->pieces.size());
    for (int k = 1; k <= n; ++k) {
        const Piece& want = puzzle->pieces[static_cast<size_t>(k - 1)];
        const std::string what = "piece " + std::to_string(k);
        size_t mark = driver->traceMark();
        dragPiece(k, kAway, kTick);  // lifted away in this tick; the glide moves from the next
        expectNear(at(k), kAway, what + " let go away");
        // The glide takes 12 ticks, so 6 of them are half the way: the first bus piece is then at
        // (384, 570), between 960 and 180.
        driver->step(6);
        const Vec2 mid = (kAway + want.start) * 0.5f;
        expectNear(at(k), mid, what + " half-way home");
        driver->step(6);
        expectNear(at(k), want.start, what + " home");
        EXPECT_EQ(count(mark, kPop), 0) << what;

        // Once more, and taken half-way home: it snaps onto its silhouette and stays there.
        dragPiece(k, kAway, kTick);
        driver->step(6);
        expectNear(at(k), mid, what + " half-way home again");
        driver->drag(mid.x, mid.y, want.rest.x, want.rest.y, kTick);
        // Longer than the rest of the glide, so if the grab had not ended it, the piece would be
        // seen back at home.
        driver->wait(0.3);
        expectNear(at(k), want.rest, what + " placed from its way home");
        EXPECT_EQ(count(mark, kPop), 1) << what;
        // One click for each grab: the first miss, the second miss and the catch on the way home.
        EXPECT_EQ(count(mark, kClick), 3) << what;
    }
}

TEST_P(EveryPuzzle, ASecondFingerMovesNothingWhileAPieceIsHeld) {
    settle();
    size_t mark = driver->traceMark();
    // Both points are worked out before the first touch, while the two pieces still stand at home.
    Vec2 first = grabPoint(1), second = grabPoint(2);
    Vec2 target2 = puzzle->pieces[1].rest;
    driver->down(first.x, first.y, 0);
    driver->step(1);
    driver->move(first.x + 5, first.y + 5, 0);
    driver->step(1);
    driver->down(second.x, second.y, 1);
    driver->step(1);
    // Sends the second finger right onto the resting place of piece 2, where a grabbed piece would
    // snap and sound.
    driver->move(target2.x, target2.y, 1);
    driver->step(1);
    driver->up(target2.x, target2.y, 1);
    driver->step(1);
    expectNear(at(2), puzzle->pieces[1].start, "the second finger's piece");
    // The piece's anchor follows the finger's point itself, not the place plus the distance moved
    // from its start. The two differ where grabPoint had to step aside from a button.
    expectNear(at(1), first + Vec2(5, 5), "the held piece");
    // The first finger still carries its piece onto its silhouette.
    Vec2 target1 = puzzle->pieces[0].rest;
    driver->move(target1.x, target1.y, 0);
    driver->step(1);
    driver->up(target1.x, target1.y, 0);
    driver->step(1);
    expectNear(at(1), target1, "placed by the first finger");
    // A second click would mean that finger 1 had grabbed something; a second pop, that its piece
    // had snapped.
    EXPECT_EQ(count(mark, kClick), 1);
    EXPECT_EQ(count(mark, kPop), 1);
}

// A piece snaps during the drag, at the move that brings it onto its silhouette: the finger may
// go on past it and lift far away, and the piece stays placed.
TEST_P(EveryPuzzle, APieceSnapsDuringTheDragNotAtTheLift) {
    settle();
    const Vec2 from = grabPoint(1), onto = puzzle->pieces[0].rest;
    size_t mark = driver->traceMark();
    driver->down(from.x, from.y);
    driver->step(1);
    driver->move(onto.x, onto.y);
    driver->step(1);
    // Read before the finger is lifted, which is what tells a snap in the move from one at the
    // lift.
    EXPECT_EQ(count(mark, kPop), 1) << "snapped with the finger still down";
    driver->move(kAway.x, kAway.y);
    driver->step(1);
    expectNear(at(1), onto, "the rest of the touch moves nothing");
    driver->up(kAway.x, kAway.y);
    // Long enough for a 0.2 s glide to end, so a lift far away that sent the placed piece home
    // would show.
    driver->wait(0.3);
    expectNear(at(1), onto, "placed");
    EXPECT_EQ(count(mark, kPop), 1);
}

// Where two loose pieces lie under the finger, the one with the lower index is taken, with one
// click: piece 2 dropped onto piece 1 goes on gliding home while the finger takes piece 1.
TEST_P(EveryPuzzle, OfTwoPiecesUnderTheFingerTheLowerIndexIsTaken) {
    settle();
    const Vec2 on = grabPoint(1), from = grabPoint(2);
    size_t mark = driver->traceMark();
    driver->drag(from.x, from.y, on.x, on.y, kTick);  // lifted over piece 1: it starts home
    // Piece 1's home must not count as a slot for piece 2. If it snapped there, only one loose
    // piece would lie under the finger and the test would prove nothing.
    ASSERT_EQ(count(mark, kPop), 0);
    expectNear(at(2), on, "piece 2 dropped on piece 1");
    mark = driver->traceMark();
    // Piece 2 still carries the raised z-order from its drag, so it is drawn in front; that the
    // other one is taken shows that the index decides and not the drawing order.
    driver->down(on.x, on.y);
    driver->step(1);
    EXPECT_EQ(count(mark, kClick), 1);
    driver->move(kAway.x, kAway.y);
    driver->step(1);
    expectNear(at(1), kAway, "piece 1 in hand");
    // Piece 2 keeps gliding while piece 1 is held, and 0.25 s is enough for its 0.2 s way home.
    driver->wait(0.25);
    expectNear(at(2), puzzle->pieces[1].start, "piece 2 home");
    driver->up(kAway.x, kAway.y);
    driver->step(1);
    EXPECT_EQ(count(mark, kClick), 1);
}

TEST_P(EveryPuzzle, TheBackKeyDuringPlayLeadsToOneChooser) {
    settle();
    size_t mark = driver->traceMark();
    driver->key(engine::kKeyBack);
    expectSilentChooser(mark);
}

INSTANTIATE_TEST_SUITE_P(PuzzleRing, EveryPuzzle, ::testing::ValuesIn(puzzles()), puzzleName);

// ---------------------------------------------------------------- the ring and the ways out

TEST_F(PuzzleFixture, TheNextButtonsGoRoundTheRingBackToTheBus) {
    // Opened by factory, so puzzle stays unset; nextButton and the trace helpers do not need it.
    open(sceneNamed("MiniGame_Bus_H"));
    std::vector<std::string> visited{driver->runningSceneName()};
    // One tap for each puzzle, so the last one must lead back to the start and visited holds one
    // name more than the table has rows.
    for (size_t i = 0; i < puzzles().size(); ++i) {
        driver->wait(0.1 * static_cast<double>(i % 3));  // during the wait, the opening or play
        size_t mark = driver->traceMark();
        Vec2 next = nextButton();
        driver->tap(next.x, next.y);
        driver->step(1);
        EXPECT_EQ(soundsSince(mark, "stopAll").size(), 1u);
        visited.push_back(driver->runningSceneName());
    }
    std::vector<std::string> ring;
    for (const Puzzle& p : puzzles()) ring.push_back(p.name);
    ring.push_back("MiniGame_Bus_H");
    EXPECT_EQ(visited, ring);
}

struct KeyState {
    const char* name;
    // Brings a freshly opened bus puzzle into the state. It runs before the trace mark, so the
    // sounds it causes are not held against the back key.
    std::function<void(PuzzleFixture&)> reach;
};

void PrintTo(const KeyState& s, std::ostream* os) { *os << s.name; }

class BackKeyInEveryState : public PuzzleFixture, public ::testing::WithParamInterface<KeyState> {};

TEST_P(BackKeyInEveryState, LeadsToOneChooserWithOneStopAll) {
    // The bus has no timed stop of its own, so the single stopAll expected here has to come from
    // leaving.
    open(puzzleNamed("MiniGame_Bus_H"));
    GetParam().reach(*this);
    size_t mark = driver->traceMark();
    driver->key(engine::kKeyBack);
    expectSilentChooser(mark);
}

INSTANTIATE_TEST_SUITE_P(
    PuzzleBus, BackKeyInEveryState,
    ::testing::Values(
        KeyState{"Waiting", [](PuzzleFixture& f) { f.runUntil(0.2); }},
        KeyState{"Opening", [](PuzzleFixture& f) { f.runUntil(1.0); }},
        KeyState{"Holding", [](PuzzleFixture& f) {
                     // The finger is not lifted again, so the key arrives with a piece in hand.
                     f.settle();
                     Vec2 p = f.grabPoint(1);
                     f.driver->down(p.x, p.y);
                     f.driver->move(p.x + 20, p.y);
                     f.driver->step(1);
                 }},
        KeyState{"Solved", [](PuzzleFixture& f) {
                     // The voice has started with the last lift and the burst at 0.8 s is still to
                     // come, so the key arrives between the two.
                     f.settle();
                     f.solve();
                 }},
        KeyState{"Celebrating", [](PuzzleFixture& f) {
                     f.settle();
                     f.solve();
                     // Passes the burst at 0.8 s, so the praise line and the middle bursts have
                     // begun.
                     f.driver->wait(1.0);
                 }}),
    [](const ::testing::TestParamInfo<KeyState>& info) { return std::string(info.param.name); });

TEST_F(PuzzleFixture, TheLevelButtonLeadsToOneChooserAndClicks) {
    open(puzzleNamed("MiniGame_Bus_H"));
    settle();
    size_t mark = driver->traceMark();
    // at(0) throws when the button is missing, which ends the test with an error instead of
    // reading past an empty list.
    auto* item = static_cast<engine::MenuItem*>(driver->find("Vr_Setting_menu.png").at(0));
    Vec2 level = worldPoint(item);
    EXPECT_NEAR(level.x, 600, 0.01);
    EXPECT_NEAR(level.y, 850, 0.01);
    item->retain();  // to look at it once its scene is gone
    driver->tap(level.x, level.y);
    EXPECT_FALSE(item->isEnabled()) << "a second press does nothing";
    // Pairs with the retain above, and item must not be used after it. The check before it is one
    // that does not return early, so this line is reached even when the check fails.
    item->release();
    expectOneChooser(mark);
    std::vector<Json> sounds;
    for (const Json& e : driver->eventsSince(mark, "sound"))
        if (e["op"] != "volume") sounds.push_back(e);
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0]["op"], "stopAll");
    EXPECT_EQ(text(sounds[1], "file"), kClick);
}

TEST_F(PuzzleFixture, AButtonOverAPieceTakesTheTouch) {
    // The fourth robot's first piece starts under the next button.
    open(puzzleNamed("MiniGame_Robot4_H"));
    settle();
    const Vec2 both{650, 75};
    // Both boxes are checked to hold the point first; if the layout moved, the tap would no longer
    // show which of the two wins.
    ASSERT_TRUE(worldBox(piece(1)).containsPoint(both));
    ASSERT_TRUE(worldBox(driver->find("next.png").at(0)).containsPoint(both));
    size_t mark = driver->traceMark();
    driver->tap(both.x, both.y);
    driver->step(1);
    // A single click is the button's own. A piece grabbed by the same touch would have added
    // another.
    EXPECT_EQ(count(mark, kClick), 1);
    EXPECT_EQ(driver->runningSceneName(), "MiniGame_Robot5_H");
}

TEST_F(PuzzleFixture, LeavingCancelsThePendingSteps) {
    // These two leave different steps waiting: the first a burst at 0.8 s and a stop at 2.3 s, the
    // second a further voice at 0.4 s and its burst at 1.2 s.
    for (const char* name : {"MiniGame_Car2_H", "MiniGame_GI_Joe2_H"}) {
        open(puzzleNamed(name));
        settle();
        solve();
        // Short enough that the 0.4 s voice and the bursts are still due when the scene is left.
        driver->wait(0.2);
        size_t mark = driver->traceMark();
        Vec2 next = nextButton();
        driver->tap(next.x, next.y);
        // Runs past the latest pending step at 2.3 s. A stop that outlived its scene would show as
        // a second stopAll, and a cue as a count above 0.
        driver->wait(4.0);
        EXPECT_EQ(soundsSince(mark, "stopAll").size(), 1u) << name;  // the button's own
        EXPECT_EQ(count(mark, kBurst), 0) << name;
        EXPECT_EQ(count(mark, "Gun man_ SFX.m4a"), 0) << name;
    }
}

// ---------------------------------------------------------------- the steps members do their own way

TEST_F(PuzzleFixture, ACancelledTouchIsALift) {
    open(puzzleNamed("MiniGame_Bus_H"));
    settle();
    Vec2 p = grabPoint(1);
    driver->down(p.x, p.y);
    driver->step(1);
    driver->move(kAway.x, kAway.y);
    driver->step(1);
    // Has the effect of a lift over empty board: the piece glides home, well within the 0.25 s
    // waited.
    driver->cancel();
    driver->wait(0.25);
    expectNear(at(1), puzzle->pieces[0].start, "home after the cancel");

    // The last snap ended by a cancel completes the puzzle.
    dragPiece(1, puzzle->pieces[0].rest);
    dragPiece(2, puzzle->pieces[1].rest);
    size_t mark = driver->traceMark();
    Vec2 q = grabPoint(3), to = puzzle->pieces[2].rest;
    driver->down(q.x, q.y);
    driver->step(1);
    driver->move(to.x, to.y);
    driver->step(1);
    // The piece has already snapped during the move; the cancel stands in for the lift that starts
    // the completion, so the voice must come once.
    driver->cancel();
    driver->step(1);
    EXPECT_EQ(count(mark, "Bus .m4a"), 1);
}

TEST_F(PuzzleFixture, ATapClicksOnlyOnALoosePieceAndAlwaysWritesItsLine) {
    open(puzzleNamed("MiniGame_Bus_H"));
    settle();
    // Gives the second case below a placed piece to tap; the other two pieces stay loose.
    dragPiece(1, puzzle->pieces[0].rest);
    struct TapCase {
        const char* what;
        Vec2 at;
        int clicks;
    };
    for (const TapCase& c : {TapCase{"an empty spot", kAway, 0}, TapCase{"the placed piece", puzzle->pieces[0].rest, 0},
                             TapCase{"a loose piece", grabPoint(2), 1}}) {
        size_t mark = driver->traceMark();
        driver->tap(c.at.x, c.at.y);
        driver->wait(0.3);
        EXPECT_EQ(count(mark, kClick), c.clicks) << c.what;
        // Counts sounds of every kind, so a tap may not add a pop or a voice beside the click
        // either.
        EXPECT_EQ(soundsSince(mark).size(), static_cast<size_t>(c.clicks)) << c.what;
        // Exactly one line for each tap, with y counted from the top. The width of three pads
        // short numbers: a tap at (384, 960) gives 384 and 64 with a blank in front.
        EXPECT_EQ(logsSince(mark), (std::vector<std::string>{engine::format(
                                       "->applyPosition(POSX*%3.0f, POSY*%3.0f);", c.at.x, 1024 - c.at.y)}))
            << c.what;
    }
    // Lifted without a move, the piece stays where it stood.
    expectNear(at(2), puzzle->pieces[1].start, "the tapped piece");
    expectNear(at(1), puzzle->pieces[0].rest, "the placed piece");
}

TEST_F(PuzzleFixture, AFingerLiftedWhileTheGameIsAwayDoesNotLockThePieces) {
    open(puzzleNamed("MiniGame_Bus_H"));
    settle();
    Vec2 p = grabPoint(1);
    driver->down(p.x, p.y);
    driver->step(1);
    driver->move(kAway.x, kAway.y);
    driver->step(1);
    driver->background();  // the lift is dropped while the game stands still
    driver->up(kAway.x, kAway.y);
    driver->step(1);
    driver->foreground();
    driver->step(1);

    // The next touch of the same finger sends the stale piece home and plays on.
    size_t mark = driver->traceMark();
    // The drag takes 0.3 s, longer than the 0.2 s glide, so the stale piece can be expected at
    // home when it ends.
    dragPiece(2, puzzle->pieces[1].rest);
    // One click, for piece 2 alone: sending the stale piece home is not a grab and must not sound
    // like one.
    EXPECT_EQ(count(mark, kClick), 1);
    EXPECT_EQ(count(mark, kPop), 1);
    expectNear(at(1), puzzle->pieces[0].start, "the stale piece, home");
    dragPiece(1, puzzle->pieces[0].rest);
    EXPECT_EQ(count(mark, kPop), 2);
}

TEST_F(PuzzleFixture, APieceRegrabbedDuringItsGlideHomeStaysWhereItSnaps) {
    open(puzzleNamed("MiniGame_Bus_H"));
    settle();
    dragPiece(1, kAway, kTick);
    // Three ticks of twelve, a quarter of the way: from y 960 towards 180 the piece is at about
    // 765, still far from its start.
    driver->step(3);  // part of the way home
    Vec2 mid = at(1), to = puzzle->pieces[0].rest;
    ASSERT_GT(mid.distance(puzzle->pieces[0].start), 50);
    driver->drag(mid.x, mid.y, to.x, to.y, kTick);  // snaps while the glide would still run
    driver->wait(0.5);
    expectNear(at(1), to, "placed, not carried home");
}

TEST_F(PuzzleFixture, TouchesAreTestedInTheLayersOwnSpaceWhenTheViewIsShrunk) {
    open(puzzleNamed("MiniGame_Bus_H"));
    settle();
    // As the view scaling for a banner does: the scene is squeezed about its top edge.
    Node* layer = piece(1)->getParent();
    layer->getParent()->setScaleY(0.85f);
    // The resting place is known in layer units, while the finger works on the screen, so it has
    // to be converted after the scene has been squeezed.
    const Vec2 onScreen = layer->convertToWorldSpace(puzzle->pieces[0].rest);
    size_t mark = driver->traceMark();
    // The place is read from the screen instead of from grabPoint, which knows nothing of the
    // squeeze and would point beside the piece.
    const Vec2 from = worldPoint(piece(1));
    driver->drag(from.x, from.y, onScreen.x, onScreen.y, 0.3);
    EXPECT_EQ(count(mark, kClick), 1);
    EXPECT_EQ(count(mark, kPop), 1);
    // Compares the position within the layer and not at(1), whose result includes the squeeze.
    expectNear(piece(1)->getPosition(), puzzle->pieces[0].rest, "placed in layer space");
}

TEST_F(PuzzleFixture, TheTractorsEarlyGrabCutsTheWiggleAndLeavesThePieceUpright) {
    open(puzzleNamed("MiniGame_Tractor_H"));
    settle();  // 1.5 s: play is on while the last turn still runs
    Node* first = piece(1);
    // The last turn runs from 1.4 to 1.6 s, and at 1.53 s about 3 degrees are left at an even
    // pace. The check makes sure the grab really falls into the wiggle.
    ASSERT_GT(std::abs(first->getRotation()), 0.5);
    EXPECT_NEAR(piece(2)->getScaleX(), 1.1, 1e-4);
    EXPECT_NEAR(piece(3)->getScaleX(), 0.9, 1e-4);
    dragPiece(1, kAway, kTick);
    // Covers both the glide home and the remaining part of the wiggle, so a turn that was not cut
    // would have shown its effect.
    driver->wait(0.5);
    expectNear(at(1), puzzle->pieces[0].start, "home");
    EXPECT_NEAR(first->getRotation(), 0, 1e-3);
    // The untouched pieces finish their wiggle upright.
    EXPECT_NEAR(piece(2)->getRotation(), 0, 1e-3);
}

TEST_F(PuzzleFixture, TheSecondRobotsBoardStandsLowerThanThePiecesGrowFrom) {
    open(puzzleNamed("MiniGame_Robot2_H"));
    // The board stands 27 units below the middle, yet the pieces still wait at 512. Opening steps
    // a single tick, well before the growth begins at 0.5 s.
    expectNear(worldPoint(driver->find("blank_11.png").at(0)), Vec2(384, 485), "board");
    expectNear(at(1), Vec2(384, 512), "piece 1 before the opening");
}

TEST_F(PuzzleFixture, TheFirstCarsBodyRestsOnTheBoardCentreWhileItsBurstPlaysOnTheMarker) {
    open(puzzleNamed("MiniGame_Car1_H"));
    settle();
    // Dropped on the marker, one unit right of and four above the place where the body then has to
    // lie.
    dragPiece(1, {385, 516});
    expectNear(at(1), Vec2(384, 512), "body");
    Node* burst = nullptr;
    for (Node* n : driver->find("ParticleSystem"))
        if (n->getLocalZOrder() == 500) burst = n;
    ASSERT_NE(burst, nullptr);
    expectNear(worldPoint(burst), Vec2(385, 516), "step burst");
}

TEST_F(PuzzleFixture, ThePigTagsItsPiecesAndLogsTheGrabsOfPiecesThreeToSeven) {
    open(puzzleNamed("MiniGame_Pig_H"));
    // Tags count from 0, so the piece in picture 3 has tag 2, which is the number its grab writes
    // to the log.
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(piece(k)->getTag(), k - 1);
    settle();
    size_t mark = driver->traceMark();
    // A tap leaves a piece loose and at home, so the seven can be tapped one after another without
    // completing the puzzle.
    for (int k = 1; k <= 7; ++k) {
        Vec2 p = grabPoint(k);
        driver->tap(p.x, p.y);
    }
    std::vector<std::string> tags;
    // The line of a lift begins with "->"; what remains are the lines of the grabs. The first two
    // pieces write none.
    for (const std::string& line : logsSince(mark))
        if (line.rfind("->", 0) != 0) tags.push_back(line);
    EXPECT_EQ(tags, (std::vector<std::string>{"2", "3", "4", "5", "6"}));
}

// ---------------------------------------------------------------- slots and stacking

struct Drop {
    int piece;
    Vec2 to;
};

struct SlotCase {
    const char* name;
    // Looked up with puzzleNamed, so it has to match a row of the puzzle table exactly.
    const char* puzzle;
    std::vector<Drop> drops;
    std::vector<std::pair<int, Vec2>> placedAt;  // pieces that must lie placed there
    std::vector<int> loose;                     // pieces that must be home again
};

void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.name; }

class SlotGroups : public PuzzleFixture, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(SlotGroups, FillLikeTheChildExpects) {
    const SlotCase& c = GetParam();
    open(puzzleNamed(c.puzzle));
    settle();
    for (const Drop& d : c.drops) {
        dragPiece(d.piece, d.to, kTick);  // straight there, over no other slot
        // Longer than the 0.2 s glide, so the next drag finds a missed piece at its start point,
        // where grabPoint expects it.
        driver->wait(0.3);                // a miss is home again
    }
    for (const auto& [k, where] : c.placedAt) expectNear(at(k), where, "piece " + std::to_string(k));
    for (int k : c.loose) expectNear(at(k), puzzle->pieces[k - 1].start, "loose piece " + std::to_string(k));
}

// The swapped cases fill a slot with the other piece, try its owner on the taken slot, then on the
// free one. PigBothSlotsMetTakesSlotOne drops at (498.5, 457), the exact middle between (471, 471)
// and (526, 443), so only the order of the slots can decide.
INSTANTIATE_TEST_SUITE_P(
    PuzzleMembers, SlotGroups,
    ::testing::Values(
        SlotCase{"BusWheelsSwapped", "MiniGame_Bus_H", {{3, {238, 395}}, {2, {238, 395}}, {2, {520, 395}}},
                 {{3, {238, 395}}, {2, {520, 395}}}, {}},
        SlotCase{"Car1WheelsSwapped", "MiniGame_Car1_H", {{4, {203, 460}}, {3, {203, 460}}, {3, {545, 460}}},
                 {{4, {203, 460}}, {3, {545, 460}}}, {}},
        SlotCase{"Car2WheelsSwapped", "MiniGame_Car2_H", {{4, {216, 427}}, {3, {216, 427}}, {3, {561, 424}}},
                 {{4, {216, 427}}, {3, {561, 424}}}, {}},
        SlotCase{"Car2BodyAndWheelsDoNotMix", "MiniGame_Car2_H", {{1, {384, 520}}, {3, {388, 406}}, {2, {216, 427}}},
                 {}, {1, 2, 3}},
        SlotCase{"BusBodyNeverOnAWheelSlot", "MiniGame_Bus_H", {{1, {238, 395}}, {2, {385, 525}}}, {}, {1, 2}},
        SlotCase{"PigBothSlotsMetTakesSlotOne", "MiniGame_Pig_H", {{4, {498.5f, 457}}}, {{4, {471, 471}}}, {}},
        SlotCase{"PigGroupsDoNotMix", "MiniGame_Pig_H", {{3, {366, 432}}, {5, {471, 471}}}, {}, {3, 5}},
        SlotCase{"Robot4FeetSwapped", "MiniGame_Robot4_H", {{6, {444, 258}}, {5, {444, 258}}, {5, {323, 258}}},
                 {{6, {444, 258}}, {5, {323, 258}}}, {}},
        SlotCase{"TrainWagonsSwapped", "MiniGame_Train_H", {{3, {227, 400}}, {2, {471, 400}}},
                 {{3, {227, 400}}, {2, {471, 400}}}, {}},
        SlotCase{"TractorWheelsAreNotInterchangeable", "MiniGame_Tractor_H", {{2, {578, 383}}, {3, {224, 403}}}, {},
                 {2, 3}}),
    [](const ::testing::TestParamInfo<SlotCase>& info) { return std::string(info.param.name); });

struct ZCase {
    const char* name;
    const char* puzzle;
    std::vector<Drop> drops;
    std::vector<int> z;  // of pieces 1 to n afterwards
};

void PrintTo(const ZCase& c, std::ostream* os) { *os << c.name; }

class Stacking : public PuzzleFixture, public ::testing::WithParamInterface<ZCase> {};

TEST_P(Stacking, SnapsApplyTheMembersZOrders) {
    const ZCase& c = GetParam();
    open(puzzleNamed(c.puzzle));
    settle();
    for (const Drop& d : c.drops) {
        dragPiece(d.piece, d.to, kTick);
        driver->wait(0.3);
    }
    std::vector<int> z;
    // The row's length sets how many pieces are checked, so a row needs a number for each piece of
    // its puzzle.
    for (size_t k = 1; k <= c.z.size(); ++k) z.push_back(piece(static_cast<int>(k))->getLocalZOrder());
    EXPECT_EQ(z, c.z);
}

constexpr int kDrag = MiniGame_Frame_H::kDragZ;

// A piece sent to kAway first shows how far a snap's restacking reaches: Robot4FeetHalfOnly leaves
// piece 2 at kDrag, while TeddyBearAllEightRestacked brings piece 3 back to 4. In the pig's pair
// the z-order goes with the slot: whichever piece lies in slot one gets 3, the other 4.
INSTANTIATE_TEST_SUITE_P(
    PuzzleMembers, Stacking,
    ::testing::Values(
        ZCase{"BusAllAtEverySnap", "MiniGame_Bus_H", {{1, {385, 525}}}, {1, 3, 3}},
        ZCase{"BusMissStaysOnTopUntilTheNextSnap", "MiniGame_Bus_H", {{2, kAway}}, {0, kDrag, 0}},
        ZCase{"Car1BodySnapKeepsWheelsLevel", "MiniGame_Car1_H", {{1, {385, 516}}}, {1, 2, 2, 2}},
        ZCase{"Car1WheelSnapLiftsBothWheels", "MiniGame_Car1_H", {{1, {385, 516}}, {4, {203, 460}}}, {1, 2, 3, 3}},
        ZCase{"Robot4BodyHalfOnly", "MiniGame_Robot4_H", {{5, kAway}, {1, {386, 469}}}, {5, 4, 3, 3, kDrag, 0}},
        ZCase{"Robot4FeetHalfOnly", "MiniGame_Robot4_H", {{2, kAway}, {6, {444, 258}}}, {0, kDrag, 0, 0, 3, 3}},
        ZCase{"PigSwappedSlotsSwapTheirZ", "MiniGame_Pig_H", {{4, {471, 471}}}, {0, 0, 4, 3, 0, 0, 0}},
        ZCase{"PigFrontPairAndTail", "MiniGame_Pig_H", {{1, {421, 541}}, {7, {603, 636}}, {5, {366, 432}}},
              {5, 6, 0, 0, 3, 4, 6}},
        // The members that restack every piece at every snap, each with its own table.
        ZCase{"Car2", "MiniGame_Car2_H", {{4, {216, 427}}}, {4, 2, 3, 3}},
        ZCase{"Tractor", "MiniGame_Tractor_H", {{1, {359, 546}}}, {1, 3, 3}},
        ZCase{"Train", "MiniGame_Train_H", {{3, {227, 400}}}, {1, 3, 3}},
        ZCase{"GI_Joe1", "MiniGame_GI_Joe1_H", {{1, {382, 727}}}, {1, 2, 4, 2, 3, 3}},
        ZCase{"GI_Joe2", "MiniGame_GI_Joe2_H", {{1, {389, 746}}}, {1, 3, 2, 2, 3, 5, 4}},
        ZCase{"DogHeadOnTopBeforeItIsPlaced", "MiniGame_Dog_H", {{2, {318, 677}}}, {10, 5, 3, 3, 4, 4, 4}},
        ZCase{"Robot1", "MiniGame_Robot1_H", {{1, {382, 503}}}, {1, 2, 4, 2, 3, 3}},
        ZCase{"Robot2", "MiniGame_Robot2_H", {{1, {379, 412}}}, {4, 5, 3, 3, 3, 3}},
        ZCase{"Robot3", "MiniGame_Robot3_H", {{1, {388, 527}}}, {5, 4, 4, 4, 4, 4}},
        ZCase{"Robot5", "MiniGame_Robot5_H", {{1, {385, 462}}}, {5, 4, 3, 3, 3, 3}},
        ZCase{"TeddyFox", "MiniGame_TeddyFox_H", {{1, {424, 368}}}, {3, 5, 4, 2, 2, 4, 2, 2, 1}},
        ZCase{"TeddyPanda", "MiniGame_TeddyPanda_H", {{1, {415, 459}}}, {2, 4, 3, 3, 1, 3, 3, 1}},
        ZCase{"TeddyBearAllEightRestacked", "MiniGame_TeddyBear_H", {{3, kAway}, {1, {382, 338}}},
              {3, 5, 4, 2, 6, 4, 2, 6}}),
    [](const ::testing::TestParamInfo<ZCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- frame details

TEST_F(PuzzleFixture, TheSettingsLayerStandsWhereTheWindowSays) {
    struct Window {
        float w, h;
        Vec2 at;
        float scale;
    };
    // The narrow window puts the layer at 80 * 320 / 768, about 33.3, with full scale.
    for (const Window& win : {Window{768, 1024, {150, 0}, 0.7f}, Window{320, 480, {80 * 320.0f / 768, 0}, 1.0f}}) {
        open(sceneNamed("MiniGame_Bus_H"), win.w, win.h);
        auto layers = driver->find("SettingButton");
        ASSERT_EQ(layers.size(), 1u);
        expectNear(layers[0]->getPosition(), win.at, "settings layer");
        EXPECT_NEAR(layers[0]->getScaleX(), win.scale, 1e-5);
        EXPECT_EQ(layers[0]->getLocalZOrder(), 500);
    }
}

TEST_F(PuzzleFixture, TheFrameHoldsTenStoppedBurstsAndHiddenMarkers) {
    open(puzzleNamed("MiniGame_Bus_H"));
    // A multiset, because three bursts share each place and a plain set would hide a missing one.
    std::multiset<std::pair<float, float>> corners;
    int front = 0;
    std::vector<std::string> made;  // file, place and z-order, as the frame adds them
    for (Node* n : driver->find("ParticleSystem")) {
        auto* burst = static_cast<engine::ParticleSystem*>(n);
        EXPECT_FALSE(burst->isActive()) << burst->fileName();
        if (n->getLocalZOrder() == 500) {
            ++front;
            made.push_back(burst->fileName() + " z 500");
        } else {
            corners.insert({n->getPositionX(), n->getPositionY()});
            made.push_back(engine::format("%s (%g, %g) z %d", burst->fileName().c_str(), n->getPositionX(),
                                          n->getPositionY(), n->getLocalZOrder()));
        }
    }
    EXPECT_EQ(front, 1);  // the step burst
    EXPECT_EQ(corners, (std::multiset<std::pair<float, float>>{
                           {770, -2}, {770, -2}, {770, -2}, {400, 1015}, {400, 1015}, {400, 1015}, {-15, -2}, {-15, -2}, {-15, -2}}));
    // In drawing order: the confetti at z 200 as they were added, the step burst in front.
    EXPECT_EQ(made, (std::vector<std::string>{"right_purple.plist (770, -2) z 200", "right_blue.plist (770, -2) z 200",
                                              "right_white.plist (770, -2) z 200", "middle_purple.plist (400, 1015) z 200",
                                              "middle_blue.plist (400, 1015) z 200", "middle_white.plist (400, 1015) z 200",
                                              "left_purple.plist (-15, -2) z 200", "left_blue.plist (-15, -2) z 200",
                                              "left_white.plist (-15, -2) z 200", "One_Part_Complete.plist z 500"}));
    auto markers = driver->find("hidden.png");
    // Two markers for each piece, so six for the bus.
    EXPECT_EQ(markers.size(), 2 * puzzle->pieces.size());
    for (Node* m : markers) EXPECT_FALSE(m->isVisible());
}

TEST_F(PuzzleFixture, TheFrameIsBuiltInItsOrder) {
    open(puzzleNamed("MiniGame_Bus_H"));
    auto arrival = [&](const char* what) { return driver->find(what).at(0)->orderOfArrival(); };
    // A button is a child of its menu, and it is the menu that stands beside the board and the
    // pieces, so the menu's arrival is compared.
    auto menuOf = [&](const char* item) { return driver->find(item).at(0)->getParent()->orderOfArrival(); };
    // Background, bursts, board and pieces, markers, then the next button, the settings layer and
    // the level button last.
    EXPECT_LT(arrival("minigame_bg_H.png"), arrival("ParticleSystem"));
    EXPECT_LT(arrival("ParticleSystem"), arrival("blank_1.png"));
    EXPECT_LT(arrival("blank_1.png"), arrival("Minigame_1_1.png"));
    EXPECT_LT(arrival("Minigame_1_3.png"), arrival("hidden.png"));
    EXPECT_LT(arrival("hidden.png"), menuOf("next.png"));
    EXPECT_LT(menuOf("next.png"), arrival("SettingButton"));
    EXPECT_LT(arrival("SettingButton"), menuOf("Vr_Setting_menu.png"));
    EXPECT_EQ(driver->find("Vr_Setting_menu.png").at(0)->getTag(), 1001);
    EXPECT_EQ(driver->find("Vr_Setting_menu.png").at(0)->getParent()->getLocalZOrder(), 50);
    EXPECT_EQ(driver->find("next.png").at(0)->getParent()->getLocalZOrder(), 500);
}

TEST_F(PuzzleFixture, InATallWindowPiecesGrowToTheirOwnScalesAndStillSnap) {
    open(sceneNamed("MiniGame_Bus_H"), 640, 1136);
    // Opening by factory leaves puzzle unset, and the overload that sets it would use the 768 by
    // 1024 window, so the row is assigned here before settle() reads it.
    puzzle = &puzzleNamed("MiniGame_Bus_H");
    const float sx = 640.0f / 768, sy = 1136.0f / 1024, mean = (sx + sy) / 2;
    settle();
    // Piece 1 stretches with each axis, about 0.833 by 1.109, while piece 2 takes their mean of
    // about 0.971 both ways and so keeps its proportions.
    EXPECT_NEAR(piece(1)->getScaleX(), sx, 1e-5);
    EXPECT_NEAR(piece(1)->getScaleY(), sy, 1e-5);
    EXPECT_NEAR(piece(2)->getScaleX(), mean, 1e-5);
    EXPECT_NEAR(piece(2)->getScaleY(), mean, 1e-5);
    expectNear(at(1), {384 * sx, 180 * sy}, "piece 1 at its stretched start");
    size_t mark = driver->traceMark();
    dragPiece(1, {385 * sx, 525 * sy});
    EXPECT_EQ(count(mark, kPop), 1);
    Node* board = driver->find("blank_1.png").at(0);
    EXPECT_NEAR(board->getScaleX(), sx, 1e-5);
    EXPECT_NEAR(board->getScaleY(), sy, 1e-5);
}

// Over many celebrations "I am impressed.m4a" comes about three times in ten and each other
// line about once in ten.
TEST_F(PuzzleFixture, OverManyCelebrationsEachPraiseLineComesAsOftenAsItsDraws) {
    open(puzzleNamed("MiniGame_Bus_H"));
    auto* bus = dynamic_cast<MiniGame_Frame_H*>(driver->find("MiniGame_Bus_H").at(0));
    ASSERT_NE(bus, nullptr);
    constexpr int kCelebrations = 2000;
    size_t mark = driver->traceMark();
    // Calls the celebration directly, since playing the puzzle 2000 times would be far slower; the
    // sounds are still read from the trace.
    for (int i = 0; i < kCelebrations; ++i) bus->Final_Particle(0);
    std::map<std::string, int> heard;
    for (const Json& e : soundsSince(mark))
        if (kPraise.count(text(e, "file"))) ++heard[text(e, "file")];
    for (const std::string& line : kPraise) {
        const double share = line == "I am impressed.m4a" ? 0.3 : 0.1;
        // The spread of a binomial count. For a share of 0.3 it is about 20.5, so 600 may be off
        // by 82; for 0.1 it is about 13.4, so 200 may be off by 54. A line that was not heard
        // counts as 0 and fails.
        const double sd = std::sqrt(kCelebrations * share * (1 - share));
        EXPECT_NEAR(heard[line], kCelebrations * share, 4 * sd) << line;
    }
}

TEST(PuzzlePraiseLine, DrawsOfOneToTenNameTheLines) {
    // Draws 1, 5 and 6 give the same line, which is where its share of three in ten comes from.
    const std::vector<std::string> expected = {"I am impressed.m4a", "Great effort.m4a", "Beautiful.m4a",
                                               "Cool.m4a",           "I am impressed.m4a", "I am impressed.m4a",
                                               "Wow.m4a",            "Well done.m4a",      "Sweet.m4a",
                                               "Wonderfull.m4a"};
    for (unsigned v = 1; v <= 10; ++v) EXPECT_EQ(MiniGame_Frame_H::praiseLine(v), expected[v - 1]) << v;
}

}  // namespace
