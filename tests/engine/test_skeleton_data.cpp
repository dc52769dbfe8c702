/*
 * Checks the path from atlas and skeleton text to a posed, animated skeleton. An atlas is read
 * first, because the skeleton reader looks up the regions of its skins in it; the resulting data
 * then serves a state that plays animations on numbered tracks and computes bone positions. The
 * atlas and skeleton tests cover what is read and how bad input is reported. The state tests share
 * a fixture that builds a fresh state for each test and steps it in sixtieths of a second, so
 * times can be given as tick counts.
 */
#include "engine/skeleton_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine_fixture.h"

using namespace engine;

namespace {

constexpr float kTick = 1.0f / 60.0f;

// Two pages, parted by a blank line. The regions differ in form on purpose of coverage: body is
// trimmed and has its original size and offset, head is rotated and has no original size, and
// wheel gives position and size in one bounds line.
const char* kAtlas = R"(
toy.png
size: 256,128
format: RGBA8888
filter: Linear,Nearest
repeat: none
body
  rotate: false
  xy: 2, 2
  size: 100, 60
  orig: 110, 64
  offset: 5, 2
  index: -1
head
  rotate: true
  xy: 104, 2
  size: 40, 50
  index: 3

toy2.png
size: 64, 64
pma: true
repeat: xy
wheel
  bounds: 1, 2, 30, 31
)";

// An attachment takes the region of its own name unless a path names another, so head-blink needs
// no region of its own, and the bounding box needs none at all. The last key time gives each
// animation its length: walk 1 s, jump 0.5 s, blink 0.2 s, still 0.
const char* kSkeleton = R"({
  "skeleton": {"width": 100, "height": 200},
  "bones": [
    {"name": "root"},
    {"name": "hip", "parent": "root", "x": 10, "y": 20, "length": 30},
    {"name": "arm", "parent": "hip", "x": 5, "rotation": 90, "scaleX": 2, "length": 8}
  ],
  "slots": [
    {"name": "body", "bone": "hip", "attachment": "body"},
    {"name": "head", "bone": "arm", "attachment": "head"},
    {"name": "hitbox", "bone": "root"}
  ],
  "skins": {
    "default": {
      "body": {"body": {"x": 1, "width": 100, "height": 60}},
      "head": {"head": {}, "head-blink": {"path": "head"}},
      "hitbox": {"box": {"type": "boundingbox", "vertexCount": 3, "vertices": [0, 0, 1, 1, 2, 2]}}
    }
  },
  "animations": {
    "walk": {"bones": {"hip": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 10}, {"time": 1.0, "angle": 0}]}}},
    "jump": {"bones": {"hip": {"translate": [{"y": 0}, {"time": 0.5, "y": 40}]}}, "events": [{"time": 0.25, "name": "hop"}]},
    "blink": {"slots": {"head": {"attachment": [{"time": 0.2, "name": "head-blink"}]}}},
    "still": {}
  }
})";

Atlas fixtureAtlas() {
    Atlas atlas;
    std::string error;
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value.
    EXPECT_TRUE(Atlas::readAtlasText(kAtlas, atlas, error)) << error;
    return atlas;
}

class SkeletonStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        data = SkeletonData::readText(kSkeleton, fixtureAtlas(), 1, error);
        ASSERT_TRUE(data) << error;
        state = std::make_unique<SkeletonState>(*data);
    }
    // Steps tick by tick, so completions and takeovers happen in the tick that reaches them rather
    // than inside one long step.
    void run(int ticks) {
        for (int i = 0; i < ticks; ++i) state->update(kTick);
    }
    // The callback writes to the fixture's list as "track:name", so a test can check both which
    // entries ended and in what order.
    TrackCompletion record() {
        return [this](int track, const std::string& name) { done.push_back(std::to_string(track) + ":" + name); };
    }
    // Must stay declared before the state: the state's bones point into this data, and members are
    // destroyed in reverse order.
    std::unique_ptr<SkeletonData> data;
    std::unique_ptr<SkeletonState> state;
    std::vector<std::string> done;
};

}  // namespace

TEST(Atlas, ReadsPagesAndRegionsFromAFile) {
    TempDir dir;
    Atlas atlas;
    std::string error;
    ASSERT_TRUE(Atlas::readAtlas(dir.write("toy.atlas", kAtlas), atlas, error)) << error;
    ASSERT_EQ(atlas.pages.size(), 2u);
    EXPECT_EQ(atlas.pages[0].name, "toy.png");
    EXPECT_EQ(atlas.pages[0].size, Size(256, 128));
    EXPECT_EQ(atlas.pages[0].format, "RGBA8888");
    EXPECT_EQ(atlas.pages[0].minFilter, "Linear");
    EXPECT_EQ(atlas.pages[0].magFilter, "Nearest");
    EXPECT_FALSE(atlas.pages[0].repeatX);
    // "xy" turns on repeating in both directions, where "none" on the first page leaves it off.
    EXPECT_TRUE(atlas.pages[1].repeatX && atlas.pages[1].repeatY && atlas.pages[1].premultipliedAlpha);
    ASSERT_EQ(atlas.regions.size(), 3u);

    const AtlasRegion* body = atlas.findRegion("body");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->page, 0);
    EXPECT_EQ(body->degrees, 0);
    EXPECT_EQ(std::vector<int>({body->x, body->y, body->width, body->height}), std::vector<int>({2, 2, 100, 60}));
    EXPECT_EQ(std::vector<int>({body->originalWidth, body->originalHeight, body->offsetX, body->offsetY}),
              std::vector<int>({110, 64, 5, 2}));
    EXPECT_EQ(body->index, -1);

    const AtlasRegion* head = atlas.findRegion("head");
    ASSERT_TRUE(head);
    // "rotate: true" is stored as an angle of 90 degrees, "false" as 0.
    EXPECT_EQ(head->degrees, 90);
    EXPECT_EQ(head->originalWidth, 40);  // no orig line: the packed size
    EXPECT_EQ(head->originalHeight, 50);
    EXPECT_EQ(head->index, 3);

    const AtlasRegion* wheel = atlas.findRegion("wheel");
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->page, 1);
    EXPECT_EQ(std::vector<int>({wheel->x, wheel->y, wheel->width, wheel->height}), std::vector<int>({1, 2, 30, 31}));
    EXPECT_EQ(atlas.findRegion("tail"), nullptr);
}

// Reasons count lines from 1 and name the field that failed. A number too large for an int is
// refused rather than wrapped, and text with only blank lines counts as having no pages.
TEST(Atlas, BadTextFailsWithAReasonAndLeavesTheAtlas) {
    struct Case { const char* text; const char* reason; };
    const Case cases[] = {
        {"page.png\nsize: 1,1\n  xy: 1, 2\n", "Atlas line 3: a region field before any region"},
        {"page.png\nhead\n  xy: 1\n", "Atlas line 3: bad xy"},
        {"page.png\nhead\n  size: a, b\n", "Atlas line 3: bad size"},
        {"page.png\nhead\n  rotate: maybe\n", "Atlas line 3: bad rotate"},
        {"page.png\nsize: 99999999999, 1\n", "Atlas line 2: bad size"},
        {"", "Atlas has no pages"},
        {"\n\n  \n", "Atlas has no pages"},
    };
    for (const Case& k : cases) {
        // Starts from a filled atlas, so that the three regions found afterwards show that a
        // failed read changed nothing.
        Atlas atlas = fixtureAtlas();
        std::string error;
        EXPECT_FALSE(Atlas::readAtlasText(k.text, atlas, error)) << k.text;
        EXPECT_EQ(error, k.reason) << k.text;
        EXPECT_EQ(atlas.regions.size(), 3u);
    }
    Atlas atlas;
    std::string error;
    EXPECT_FALSE(Atlas::readAtlas("/nonexistent/toy.atlas", atlas, error));
    EXPECT_EQ(error, "Cannot read atlas file /nonexistent/toy.atlas");
}

TEST(Atlas, ToleratesAByteOrderMarkAndWindowsLineEnds) {
    Atlas atlas;
    std::string error;
    // Left in place, the mark would become part of the page name and the carriage returns part of
    // names and values. The escape \xBF ends before "page" only because p is no hex digit; a name
    // starting with a to f would need a split literal.
    ASSERT_TRUE(Atlas::readAtlasText("\xEF\xBB\xBFpage.png\r\nsize: 8, 8\r\nhead\r\n  xy: 1, 2\r\n", atlas, error))
        << error;
    EXPECT_EQ(atlas.pages[0].name, "page.png");
    EXPECT_EQ(atlas.pages[0].size, Size(8, 8));
    ASSERT_TRUE(atlas.findRegion("head"));
    EXPECT_EQ(atlas.findRegion("head")->y, 2);
}

// With a scale of 2, positions and lengths double: hip goes from (10, 20) to (20, 40) and arm's
// length from 8 to 16.
TEST(SkeletonData, ReadsBonesSlotsSkinsAndAnimationsWithScale) {
    TempDir dir;
    std::string error;
    auto data = SkeletonData::read(dir.write("toy.json", kSkeleton), fixtureAtlas(), 2, error);
    ASSERT_TRUE(data) << error;
    EXPECT_TRUE(error.empty());
    EXPECT_FLOAT_EQ(data->scale, 2);

    ASSERT_EQ(data->bones.size(), 3u);
    const BoneData* hip = data->findBone("hip");
    ASSERT_TRUE(hip);
    EXPECT_EQ(hip->parent, 0);
    EXPECT_FLOAT_EQ(hip->x, 20);
    EXPECT_FLOAT_EQ(hip->y, 40);
    EXPECT_FLOAT_EQ(hip->length, 60);
    const BoneData* arm = data->findBone("arm");
    ASSERT_TRUE(arm);
    EXPECT_EQ(arm->parent, data->findBoneIndex("hip"));
    EXPECT_FLOAT_EQ(arm->x, 10);
    EXPECT_FLOAT_EQ(arm->rotation, 90);  // angles and scales are not scaled
    EXPECT_FLOAT_EQ(arm->scaleX, 2);
    EXPECT_FLOAT_EQ(arm->scaleY, 1);
    EXPECT_FLOAT_EQ(arm->length, 16);
    // A bone without a parent has -1 as its parent index; hip, whose parent is the first bone, has
    // 0.
    EXPECT_EQ(data->findBone("root")->parent, -1);
    EXPECT_EQ(data->findBone("tail"), nullptr);

    ASSERT_EQ(data->slots.size(), 3u);
    EXPECT_EQ(data->findSlot("head")->bone, data->findBoneIndex("arm"));
    EXPECT_EQ(data->findSlot("head")->attachment, "head");
    // A slot that names no attachment reads as an empty string, not as an error.
    EXPECT_EQ(data->findSlot("hitbox")->attachment, "");

    const SkinData* skin = data->findSkin("default");
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->attachments.at("head"), std::vector<std::string>({"head", "head-blink"}));
    EXPECT_EQ(skin->attachments.at("hitbox"), std::vector<std::string>({"box"}));

    struct Case { const char* name; float duration; };
    // Times are not scaled. The event at 0.25 s in jump does not set its length; the later
    // translate key at 0.5 s does.
    for (const Case& k : {Case{"walk", 1.0f}, Case{"jump", 0.5f}, Case{"blink", 0.2f}, Case{"still", 0}}) {
        const AnimationData* animation = data->findAnimation(k.name);
        ASSERT_TRUE(animation) << k.name;
        EXPECT_FLOAT_EQ(animation->duration, k.duration) << k.name;
    }
    EXPECT_EQ(data->findAnimation("fly"), nullptr);
}

// Skins may be an array of named objects instead of an object keyed by name. A skin without
// attachments is still kept and can be found.
TEST(SkeletonData, ReadsSkinsListedAsObjects) {
    std::string error;
    auto data = SkeletonData::readText(
        R"({"bones": [{"name": "root"}], "slots": [{"name": "body", "bone": "root"}],
            "skins": [{"name": "default", "attachments": {"body": {"body": {}}}}, {"name": "red"}]})",
        fixtureAtlas(), 1, error);
    ASSERT_TRUE(data) << error;
    ASSERT_EQ(data->skins.size(), 2u);
    EXPECT_EQ(data->findSkin("default")->attachments.at("body"), std::vector<std::string>({"body"}));
    EXPECT_TRUE(data->findSkin("red")->attachments.empty());
}

// A chain of bones, each the parent of the next, with a slot on each; "twin" names two bones.
std::string chainedSkeleton(int count) {
    std::string json = R"({"bones":[{"name":"b0"})";
    for (int i = 1; i < count; ++i)
        json += R"(,{"name":"b)" + std::to_string(i) + R"(","parent":"b)" + std::to_string(i - 1) + R"(","x":1})";
    // The twins come after the chain, at indices count and count + 1. Their different parents, b0
    // and b1, tell which of them a lookup returned.
    json += R"(,{"name":"twin","parent":"b0"},{"name":"twin","parent":"b1"}],"slots":[)";
    for (int i = 0; i < count; ++i)
        json += std::string(i ? "," : "") + R"({"name":"s)" + std::to_string(i) + R"(","bone":"b)" + std::to_string(i) + "\"}";
    return json + "]}";
}

TEST(SkeletonData, BonesAndSlotsAreFoundByNameTheFirstOfTwoNamesFirst) {
    constexpr int kBones = 20000;
    std::string error;
    // An empty atlas is enough here, as the chain has no skins and so no regions to look up.
    auto data = SkeletonData::readText(chainedSkeleton(kBones), Atlas(), 1, error);
    ASSERT_TRUE(data) << error;
    ASSERT_EQ(data->bones.size(), static_cast<size_t>(kBones + 2));
    for (int i : {1, 777, kBones - 1}) {
        const std::string name = "b" + std::to_string(i);
        EXPECT_EQ(data->findBoneIndex(name), i);
        EXPECT_EQ(data->findBone(name)->parent, i - 1);
        EXPECT_EQ(data->findSlot("s" + std::to_string(i))->bone, i);
        EXPECT_EQ(data->findSlotIndex("s" + std::to_string(i)), i);
    }
    // The first twin wins: it sits right behind the chain, at index kBones, and its parent is b0
    // at index 0.
    EXPECT_EQ(data->findBoneIndex("twin"), kBones);
    EXPECT_EQ(data->findBone("twin")->parent, 0);
    EXPECT_EQ(data->findBone("b" + std::to_string(kBones)), nullptr);
    EXPECT_EQ(data->findSlotIndex("s-1"), -1);

    SkeletonState state(*data);
    state.updateWorldTransform();
    ASSERT_NE(state.findBone("b12345"), nullptr);
    EXPECT_EQ(state.findBone("b12345")->data, data->findBone("b12345"));
    // Each bone after b0 lies 1 to the right of its parent, so bone number n ends up at x = n. A
    // float holds whole numbers of this size exactly.
    EXPECT_FLOAT_EQ(state.findBone("b12345")->worldX(), 12345);
    EXPECT_EQ(state.findBone("twin")->parent, 0);
    EXPECT_EQ(state.findBone("tail"), nullptr);
}

// A failed read returns null and puts the reason in the error string. References are checked by
// name, so a missing parent, slot bone, region or skin slot is reported with the name that was not
// found.
TEST(SkeletonData, BadFilesAnswerTheReadersError) {
    struct Case { const char* json; const char* error; };
    const Case cases[] = {
        {R"({"bones": [{"name": "hip", "parent": "ghost"}]})", "Parent bone not found: ghost"},
        {R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "ghost"}]})", "Slot bone not found: ghost"},
        {R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
             "skins": {"default": {"s": {"tail": {}}}}})", "Region not found in atlas: tail"},
        {R"({"skins": {"default": {"ghost": {}}}})", "Skin slot not found: ghost"},
        {R"({"bones": [{"name": "root", "x": "left"}]})", "Not a number: x"},
        {R"({"bones": [{"x": 1}]})", "Malformed bone: no name"},
        {R"({"animations": {"walk": {"bones": {"hip": {"rotate": [{"time": "late"}]}}}}})", "Not a number: time"},
        {"[1, 2]", "Malformed skeleton data: not an object"},
    };
    for (const Case& k : cases) {
        std::string error;
        EXPECT_EQ(SkeletonData::readText(k.json, fixtureAtlas(), 1, error), nullptr) << k.json;
        EXPECT_EQ(error, k.error) << k.json;
    }
    std::string error;
    EXPECT_EQ(SkeletonData::readText("{\"bones\": [", fixtureAtlas(), 1, error), nullptr);
    EXPECT_NE(error.find("parse error"), std::string::npos) << error;  // the JSON reader's own text
    EXPECT_EQ(SkeletonData::read("/nonexistent/toy.json", fixtureAtlas(), 1, error), nullptr);
    EXPECT_EQ(error, "Error reading skeleton data file.");
}

// Valid tracks run from 0 to kMaxTracks - 1, that is 15. Both setAnimation and addAnimation return
// false and log the line once each, hence two equal lines per case.
TEST_F(SkeletonStateTest, UnknownAnimationOrTrackIsRefusedWithOneLine) {
    ASSERT_TRUE(state->setAnimation(0, "walk", true));
    struct Case { int track; const char* name; const char* line; };
    for (const Case& k : {Case{0, "fly", "Animation not found: fly"}, Case{-1, "walk", "Skeleton track -1 is out of range"},
                          Case{SkeletonState::kMaxTracks, "walk", "Skeleton track 16 is out of range"}}) {
        LogCapture logs;
        EXPECT_FALSE(state->setAnimation(k.track, k.name, false)) << k.line;
        EXPECT_FALSE(state->addAnimation(k.track, k.name, false, 0)) << k.line;
        EXPECT_EQ(logs.lines, std::vector<std::string>({k.line, k.line}));
    }
    // The refused calls left the playing animation and its empty queue alone. Asking about a track
    // out of range gives an empty name.
    EXPECT_EQ(state->currentAnimation(0), "walk");
    EXPECT_EQ(state->queuedCount(0), 0u);
    EXPECT_EQ(state->currentAnimation(-1), "");
}

// A loop reports at the end of every cycle: 120 ticks are 2 s, or four cycles of jump. A one-shot
// reports once, and one of no length does so in its first tick.
TEST_F(SkeletonStateTest, LoopsRepeatAndOneShotsHoldTheirEnd) {
    struct Case { const char* name; bool loop; int ticks; size_t completions; };
    const Case cases[] = {
        {"walk", true, 150, 2},   // 2.5 s of a 1 s loop
        {"jump", false, 29, 0},
        {"jump", false, 30, 1},   // ends in the tick that reaches 0.5 s
        {"jump", false, 120, 1},  // holds its end, reports once
        {"jump", true, 120, 4},
        {"still", false, 1, 1},
        {"still", true, 10, 0},   // a loop of no length never completes
    };
    for (const Case& k : cases) {
        done.clear();
        // This replaces the entry of the case before, which must not report a completion for being
        // cut off, or the counts would be too high.
        ASSERT_TRUE(state->setAnimation(0, k.name, k.loop, record()));
        run(k.ticks);
        EXPECT_EQ(done.size(), k.completions) << k.name << " loop " << k.loop << " ticks " << k.ticks;
        if (!done.empty()) {
            EXPECT_EQ(done.front(), std::string("0:") + k.name);
        }
        EXPECT_EQ(state->currentAnimation(0), k.name);
        // Track time runs on past the end of a one-shot: jump stands at 2 s after 120 ticks,
        // though its pose ends at 0.5 s.
        EXPECT_NEAR(state->current(0)->time, static_cast<float>(k.ticks) * kTick, 1e-4f);
    }
}

// A delay of zero or less counts from the end of the previous entry, or of its current cycle if it
// loops. Walk after 90 ticks is in its second cycle, which ends at tick 120, so 30 remain; jump
// with -0.25 s starts at tick 30 - 15.
TEST_F(SkeletonStateTest, QueuedEntryTakesOverWhenThePreviousEnds) {
    struct Case { const char* first; bool loop; int ticksBefore; float delay; int ticksToTakeOver; };
    const Case cases[] = {
        {"jump", false, 0, 0, 30},      // after the 0.5 s one-shot
        {"jump", false, 0, -0.25f, 15}, // a negative delay overlaps the end
        {"walk", true, 30, 0, 30},      // at the end of the loop's current cycle
        {"walk", true, 90, 0, 30},      // ... which is the second one here
        {"walk", true, 0, 0.25f, 15},   // a positive delay counts from the previous start
    };
    for (const Case& k : cases) {
        ASSERT_TRUE(state->setAnimation(0, k.first, k.loop));
        run(k.ticksBefore);
        ASSERT_TRUE(state->addAnimation(0, "blink", false, k.delay));
        EXPECT_EQ(state->queuedCount(0), 1u);
        // Stopping one tick short and then taking one more pins the takeover to the exact tick.
        run(k.ticksToTakeOver - 1);
        EXPECT_EQ(state->currentAnimation(0), k.first) << k.first << " delay " << k.delay;
        run(1);
        EXPECT_EQ(state->currentAnimation(0), "blink") << k.first << " delay " << k.delay;
        EXPECT_EQ(state->queuedCount(0), 0u);
        EXPECT_NEAR(state->current(0)->time, 0, 1e-4f);
    }
}

// What is left of a step after one entry ends goes to the next, so no time is lost at the joins.
// Walk gets only 0.3 s of its 1 s cycle and reports nothing.
TEST_F(SkeletonStateTest, OneLongStepRunsThroughTheQueueCarryingTime) {
    state->setAnimation(0, "blink", false, record());
    state->addAnimation(0, "jump", false, 0, record());
    state->addAnimation(0, "walk", true, 0, record());
    state->update(1.0f);
    EXPECT_EQ(state->currentAnimation(0), "walk");
    EXPECT_NEAR(state->current(0)->time, 0.3f, 1e-5f);  // 1 - 0.2 - 0.5
    EXPECT_EQ(done, std::vector<std::string>({"0:blink", "0:jump"}));
}

TEST_F(SkeletonStateTest, AddOnAnEmptyTrackWaitsForItsDelay) {
    ASSERT_TRUE(state->addAnimation(1, "walk", true, 0.5f));
    // With nothing to wait for, the entry becomes current at once, but its time stays at 0 until
    // the delay has run out. Only the 15 ticks after those 30 count, giving 0.25 s.
    EXPECT_EQ(state->currentAnimation(1), "walk");
    run(30);
    EXPECT_NEAR(state->current(1)->time, 0, 1e-5f);
    run(15);
    EXPECT_NEAR(state->current(1)->time, 0.25f, 1e-4f);
    EXPECT_EQ(state->currentAnimation(0), "");  // tracks are independent
}

TEST_F(SkeletonStateTest, SetAnimationReplacesTheTrackAndItsQueue) {
    state->setAnimation(0, "walk", true);
    state->addAnimation(0, "jump", false, 0);
    run(10);
    state->setAnimation(0, "blink", false);
    EXPECT_EQ(state->queuedCount(0), 0u);
    EXPECT_FLOAT_EQ(state->current(0)->time, 0);
    state->clearTracks();
    EXPECT_EQ(state->currentAnimation(0), "");
    // Updating with all tracks cleared must be possible; nothing is left to advance.
    run(1);
}

TEST_F(SkeletonStateTest, CompletionMayStartTheNextAnimation) {
    std::vector<std::string> seen;
    state->setAnimation(0, "jump", false, [&](int track, const std::string& name) {
        seen.push_back(std::to_string(track) + ":" + name);
        // Runs inside the update that ended jump and replaces the very entry that is reporting, so
        // the update must cope with the track changing under it.
        state->setAnimation(0, "walk", true);
    });
    run(30);
    EXPECT_EQ(seen, std::vector<std::string>({"0:jump"}));
    EXPECT_EQ(state->currentAnimation(0), "walk");
    // Walk completes a cycle here, but it was set without a callback, and jump's does not carry
    // over to it.
    run(60);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(SkeletonStateTest, BonesFollowTheirParentsAndReturnToTheSetupPose) {
    Bone* arm = state->findBone("arm");
    Bone* hip = state->findBone("hip");
    ASSERT_TRUE(arm && hip);
    EXPECT_EQ(state->findBone("tail"), nullptr);
    // World values hold before any update call. Hip's (10, 20) plus arm's offset (5, 0) gives (15,
    // 20).
    EXPECT_NEAR(arm->worldX(), 15, 1e-4f);
    EXPECT_NEAR(arm->worldY(), 20, 1e-4f);
    EXPECT_NEAR(arm->worldRotation(), 90, 1e-4f);
    EXPECT_NEAR(arm->worldScaleX(), 2, 1e-4f);
    EXPECT_NEAR(arm->worldScaleY(), 1, 1e-4f);

    hip->rotation = 90;  // counter-clockwise: the arm's offset (5, 0) now points up
    // Does not move the arm, whose offset has no y part for it to stretch.
    hip->scaleY = 3;
    state->updateWorldTransform();
    // Turned by 90 degrees, the offset becomes (0, 5), so the arm stands at (10, 20 + 5). Its own
    // 90 degrees add up to 180, which may come out with either sign, hence the absolute value
    // below.
    EXPECT_NEAR(arm->worldX(), 10, 1e-4f);
    EXPECT_NEAR(arm->worldY(), 25, 1e-4f);
    EXPECT_NEAR(std::fabs(arm->worldRotation()), 180, 1e-3f);

    // Resets the local values and recomputes the world ones too: the arm is back at x = 15 with no
    // call to updateWorldTransform.
    state->setToSetupPose();
    EXPECT_FLOAT_EQ(hip->rotation, 0);
    EXPECT_FLOAT_EQ(hip->scaleY, 1);
    EXPECT_NEAR(arm->worldX(), 15, 1e-4f);
    // Slots keep the order of the file, so 1 is head and 2 is hitbox.
    EXPECT_EQ(state->slots()[1].attachment, "head");
    EXPECT_EQ(state->slots()[2].attachment, "");
}
