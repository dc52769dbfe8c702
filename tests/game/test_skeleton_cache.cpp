// The skeleton data cache: parsed files kept per atlas name for the run, its record in the
// store, the table's bounds and the loads that fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "SkeletonDataCache.h"
#include "engine/files.h"
#include "engine/skeleton.h"
#include "game_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// One 32 by 32 region named "body" on a 64 by 64 page. The skeleton below uses the same name for
// its slot, its skin entry and its attachment, so the names in the two texts must change together.
const char* kAtlas = R"(
toy.png
size: 64,64
format: RGBA8888
filter: Linear,Linear
repeat: none
body
  rotate: false
  xy: 0, 0
  size: 32, 32
  orig: 32, 32
  offset: 0, 0
  index: -1
)";

// The hip sits at x 10 so that the load scale can be read back from it: 10 at scale 1, 20 at scale
// 2. The last key of "wave" is at time 1, which gives the animation its duration of 1.
const char* kSkeleton = R"({
  "bones": [{"name": "root"}, {"name": "hip", "parent": "root", "x": 10, "y": 20}],
  "slots": [{"name": "body", "bone": "hip", "attachment": "body"}],
  "skins": {"default": {"body": {"body": {"width": 32, "height": 32}}}},
  "animations": {"wave": {"bones": {"hip": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 5}]}}}}
})";

// Each test begins with a started game and a folder holding one good atlas and data file pair.
// Tests then add, remove or misname files and compare the returned asset, the store writes and the
// log lines.
class SkeletonCacheTest : public GameTest {
protected:
    void SetUp() override {
        startGame();  // the start-up reset: "SpineIndex" 1, "SpineResetData" 1000
        folder = game().writablePath() + "skeletons";
        std::filesystem::create_directories(folder);
        // This folder is the only search path, so bare names such as "toy.json" resolve here, and
        // a file the test removes cannot be found anywhere else.
        engine::Files::instance().setSearchPaths({folder});
        write("toy.atlas", kAtlas);
        write("toy.json", kSkeleton);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next load reads it.
    void write(const std::string& name, const std::string& text) const { std::ofstream(folder + "/" + name) << text; }
    void remove(const std::string& name) const { std::filesystem::remove(folder + "/" + name); }

    std::string folder;
};

TEST_F(SkeletonCacheTest, AFirstLoadReadsTheFilesAndRecordsTheName) {
    // Taken after the start-up reset, so that the reset's own store writes stay out of the
    // comparison below.
    size_t mark = game().traceMark();
    auto asset = SkeletonDataCache::load("toy.json", "toy.atlas", 2.0f);
    ASSERT_NE(asset, nullptr);
    ASSERT_NE(asset->data, nullptr);
    EXPECT_EQ(asset->data->bones.size(), 2u);
    EXPECT_FLOAT_EQ(asset->data->findBone("hip")->x, 20.0f);  // read at the scale given
    EXPECT_NE(asset->atlas.findRegion("body"), nullptr);
    // The order and the numbers matter. The name takes slot 1, the value "SpineIndex" had, and
    // that counter moves to 2. The name is also filed under 1000, the value "SpineResetData" had,
    // which moves to 1001. The next start relies on that list to know which flags to clear.
    EXPECT_EQ(kvSince(mark), Lines({"set SpineDataFlag_toy.atlas=true", "flush", "set SpineDataIndexNumber_toy.atlas=1",
                                    "flush", "set SpineIndex=2", "flush", "set 1000=toy.atlas", "flush",
                                    "set SpineResetData=1001", "flush"}));
    EXPECT_EQ(SkeletonDataCache::cachedCount(), 1);
}

TEST_F(SkeletonCacheTest, TheSameAtlasNameIsServedFromMemoryWhateverDataFileAndScale) {
    auto first = SkeletonDataCache::load("toy.json", "toy.atlas", 1.0f);
    ASSERT_NE(first, nullptr);
    remove("toy.atlas");
    remove("toy.json");  // no file is read again
    size_t mark = game().traceMark();
    auto second = SkeletonDataCache::load("other.json", "toy.atlas", 3.0f);
    EXPECT_EQ(second, first);
    // Had the second call's scale been applied, this would be 30.
    EXPECT_FLOAT_EQ(second->data->findBone("hip")->x, 10.0f);  // the first load's scale
    EXPECT_EQ(logsSince(mark), Lines({"toy.atlas Created From Cache Animations "}));
    EXPECT_TRUE(kvSince(mark).empty());
}

TEST_F(SkeletonCacheTest, DroppingTheFirstUserKeepsTheCachedDataForTheNext) {
    // The returned asset is a temporary and is gone after this statement; only the address is
    // kept, for comparison. From here on the cache alone keeps the data alive.
    const engine::SkeletonData* data = SkeletonDataCache::load("toy.json", "toy.atlas", 1.0f)->data.get();
    auto next = SkeletonDataCache::load("toy.json", "toy.atlas", 1.0f);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->data.get(), data);
    EXPECT_EQ(next->data->findAnimation("wave")->duration, 1.0f);
}

// A failed load returns null, logs one line and leaves both the store and the count as they were.
// For the malformed file only the presence of a line is checked, not its wording.
TEST_F(SkeletonCacheTest, FilesThatCannotBeReadAreReportedAndNotCached) {
    write("broken.json", "{ not json");
    struct Case {
        const char* name;
        const char* data;
        const char* atlas;
        bool lineIsExact;
        std::string line;
    };
    const Case cases[] = {
        {"no atlas", "toy.json", "missing.atlas", true, "Error reading atlas file."},
        {"no data file", "missing.json", "toy.atlas", true, "Error reading skeleton data file."},
        {"a malformed data file", "broken.json", "toy.atlas", false, ""},
    };
    // The cases share one game, so the count of 0 at the end of each also shows that the next one
    // starts with an empty cache.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        size_t mark = game().traceMark();
        EXPECT_EQ(SkeletonDataCache::load(c.data, c.atlas, 1.0f), nullptr);
        Lines logs = logsSince(mark);
        ASSERT_EQ(logs.size(), 1u);
        if (c.lineIsExact) EXPECT_EQ(logs[0], c.line);
        else EXPECT_FALSE(logs[0].empty());
        EXPECT_TRUE(kvSince(mark).empty());
        EXPECT_EQ(SkeletonDataCache::cachedCount(), 0);
    }
    // The name is not taken: a good load afterwards caches it in the first slot.
    ASSERT_NE(SkeletonDataCache::load("toy.json", "toy.atlas", 1.0f), nullptr);
    EXPECT_EQ(store().getIntegerForKey("SpineDataIndexNumber_toy.atlas"), 1);
}

TEST_F(SkeletonCacheTest, PastTheLastSlotALoadIsServedWithoutCaching) {
    write("last.atlas", kAtlas);
    // The load below takes slot 199, the last one, which leaves no slot for the name after it.
    store().setIntegerForKey("SpineIndex", SkeletonDataCache::kSlotCount - 1);  // 198 names cached before
    ASSERT_NE(SkeletonDataCache::load("toy.json", "last.atlas", 1.0f), nullptr);
    EXPECT_EQ(store().getIntegerForKey("SpineDataIndexNumber_last.atlas"), 199);

    size_t mark = game().traceMark();
    auto first = SkeletonDataCache::load("toy.json", "toy.atlas", 1.0f);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(kvSince(mark).empty());
    // The refusal to cache is reported in one log line, while the caller still gets a usable
    // asset.
    EXPECT_EQ(logsSince(mark).size(), 1u);
    auto again = SkeletonDataCache::load("toy.json", "toy.atlas", 1.0f);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first);  // read afresh: nothing was cached
    EXPECT_FALSE(store().getBoolForKey("SpineDataFlag_toy.atlas"));
    // The one entry is last.atlas.
    EXPECT_EQ(SkeletonDataCache::cachedCount(), 1);
}

TEST_F(SkeletonCacheTest, SkeletonNodesMadeFromFilesShareTheCachedData) {
    engine::SkeletonNode* first = engine::SkeletonNode::createWithFile("toy.json", "toy.atlas", 1.0f);
    ASSERT_NE(first, nullptr);
    // The test's own reference, paired with the release below.
    first->retain();
    ASSERT_TRUE(first->hasData());
    remove("toy.json");
    size_t mark = game().traceMark();
    // There has never been an other.json, so this node can only come from the cached data.
    engine::SkeletonNode* second = engine::SkeletonNode::createWithFile("other.json", "toy.atlas", 2.0f);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->sharedData(), first->sharedData());
    EXPECT_EQ(logsSince(mark), Lines({"toy.atlas Created From Cache Animations "}));
    first->release();  // the first node goes; the cache keeps the data for the second
    EXPECT_EQ(second->data().bones.size(), 2u);
    EXPECT_TRUE(second->setAnimation(0, "wave", true));
}

// The flag claims slot 5, where nothing was loaded in this run. The load must not trust the store
// alone: it reads the files, takes the next free slot, 1, and corrects the recorded number from 5
// to 1.
TEST_F(SkeletonCacheTest, AFlagWithoutDataInItsSlotReadsTheFilesAgain) {
    store().setBoolForKey("SpineDataFlag_toy.atlas", true);  // a record that memory does not back
    store().setIntegerForKey("SpineDataIndexNumber_toy.atlas", 5);
    auto asset = SkeletonDataCache::load("toy.json", "toy.atlas", 1.0f);
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(store().getIntegerForKey("SpineDataIndexNumber_toy.atlas"), 1);
    // The same asset again, so the repaired record now leads to the data in memory.
    EXPECT_EQ(SkeletonDataCache::load("toy.json", "toy.atlas", 1.0f), asset);
}

// With the next free slot at 0 the load still succeeds but is not cached: the count stays 0 and no
// flag is set.
TEST_F(SkeletonCacheTest, SlotZeroIsNeverUsed) {
    store().setIntegerForKey("SpineIndex", 0);
    ASSERT_NE(SkeletonDataCache::load("toy.json", "toy.atlas", 1.0f), nullptr);
    EXPECT_EQ(SkeletonDataCache::cachedCount(), 0);
    EXPECT_FALSE(store().getBoolForKey("SpineDataFlag_toy.atlas"));
}

TEST_F(SkeletonCacheTest, TheNextStartClearsTheRecordOfThisRun) {
    write("robot.atlas", kAtlas);
    ASSERT_NE(SkeletonDataCache::load("toy.json", "toy.atlas", 1.0f), nullptr);
    ASSERT_NE(SkeletonDataCache::load("toy.json", "robot.atlas", 1.0f), nullptr);
    host::Options again = gameOptions();
    // The second start has to open the same folder, or it would find no record to clear.
    again.writable = game().writablePath();
    // The first driver owns its folder; keep it alive while the second start reads its store.
    std::unique_ptr<host::Driver> first = std::move(driver_);
    driver_ = std::make_unique<host::Driver>(again);
    driver_->start();
    Lines kv = kvSince();
    // Guards the range of four lines taken from the front below.
    ASSERT_GE(kv.size(), 4u);
    // The flags are cleared in the order the names were filed: 1000 is toy.atlas, 1001 is
    // robot.atlas.
    EXPECT_EQ(Lines(kv.begin(), kv.begin() + 4),
              Lines({"set SpineDataFlag_toy.atlas=false", "flush", "set SpineDataFlag_robot.atlas=false", "flush"}));
    EXPECT_EQ(SkeletonDataCache::cachedCount(), 0);
    EXPECT_EQ(store().getIntegerForKey("SpineIndex"), 1);
    // The second driver goes first, since it works in the folder that the first one owns.
    driver_.reset();
    first.reset();
}

}  // namespace
