// Skeleton nodes: shared data, animations on tracks through the node's update, setup pose, bone
// lookup, and the load-from-files path with its replaceable provider and its error lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/files.h"
#include "engine/skeleton.h"
#include "engine_fixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Checks skeleton nodes from loading to playback against one small toy skeleton written to a
// temporary directory. Atlas and JSON text are read into shared data, a node is built on that
// data, and its tracks move on when the running scene updates it. Tests of playback put the node
// on stage first, while tests of loading and sharing need no scene. The data provider is shared by
// the whole class of nodes, so it is set back to null after each test.
const char* kAtlas = R"(
toy.png
size: 64,64
format: RGBA8888
body
  xy: 0, 0
  size: 20, 30
)";

// The tests depend on these numbers: hip sits at (10, 20) from the root, "walk" lasts 0.5 s and
// "wave" 0.25 s, each ending at its last key.
const char* kSkeleton = R"({
  "bones": [
    {"name": "root"},
    {"name": "hip", "parent": "root", "x": 10, "y": 20}
  ],
  "slots": [{"name": "body", "bone": "hip", "attachment": "body"}],
  "skins": {"default": {"body": {"body": {"width": 20, "height": 30}}}},
  "animations": {
    "walk": {"bones": {"hip": {"rotate": [{"time": 0}, {"time": 0.5, "angle": 10}]}}},
    "wave": {"bones": {"hip": {"rotate": [{"time": 0}, {"time": 0.25, "angle": 5}]}}}
  }
})";

// Writes the toy files into a fresh directory that serves as the file root, and undoes that root
// and any replaced provider afterwards. onStage() is for tests that need time to pass.
class SkeletonNodeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "skeleton_node_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        savedRoot = Files::instance().root();
        Files::instance().setRoot(dir.string());
        write("toy.atlas", kAtlas);
        write("toy.json", kSkeleton);
    }
    void TearDown() override {
        // A test's provider may capture its local variables by reference, so it must not outlive
        // the test. Clearing it here also covers a test that an ASSERT ended early.
        SkeletonNode::setDataProvider(nullptr);
        EngineTest::TearDown();
        Files::instance().setRoot(savedRoot);
        fs::remove_all(dir);
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    // A running scene holding the node, so its update runs.
    SkeletonNode* onStage(SkeletonNode* node) {
        Scene* s = Scene::create();
        s->addChild(node);
        director().runWithScene(s);
        ticks(1);
        return node;
    }

    fs::path dir;
    std::string savedRoot;
};

using SkeletonDrawTest = SkeletonNodeTest;

TEST_F(SkeletonDrawTest, LoadsFromFilesThroughTheSearchPaths) {
    SkeletonNode* toy = SkeletonNode::createWithFile("toy.json", "toy.atlas", 2.0f);
    ASSERT_NE(toy, nullptr);
    EXPECT_TRUE(toy->hasData());
    EXPECT_TRUE(logs.empty());
    EXPECT_FLOAT_EQ(toy->data().scale, 2.0f);
    Bone* hip = toy->findBone("hip");
    ASSERT_NE(hip, nullptr);
    // The hip's offset (10, 20) times the load scale 2 gives (20, 40). No tick has run, so world
    // positions are ready straight after creation.
    EXPECT_FLOAT_EQ(hip->worldX(), 20);
    EXPECT_FLOAT_EQ(hip->worldY(), 40);
    EXPECT_EQ(toy->findBone("tail"), nullptr);
    EXPECT_TRUE(toy->hasAnimation("walk"));
    EXPECT_FALSE(toy->hasAnimation("run"));
}

TEST_F(SkeletonDrawTest, UnreadableFilesLogTheirLineAndLeaveAnEmptySkeleton) {
    // Valid JSON whose bone names a parent that is not in the list, so the failure comes from the
    // skeleton's contents rather than from a missing file.
    write("bad.json", "{\"bones\": [{\"name\": \"a\", \"parent\": \"nobody\"}]}");
    struct Case {
        const char* data;
        const char* atlas;
        const char* line;
    };
    const Case cases[] = {
        {"toy.json", "absent.atlas", "Error reading atlas file."},
        {"absent.json", "toy.atlas", "Error reading skeleton data file."},
        {"bad.json", "toy.atlas", "Parent bone not found: nobody"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        // Each case expects exactly one line, so lines from the case before, including its unknown
        // animation, have to go first.
        logs.clear();
        SkeletonNode* node = SkeletonNode::createWithFile(c.data, c.atlas);
        // A failed load still gives a node, one with no bones, so callers have to ask hasData()
        // rather than test for null.
        ASSERT_NE(node, nullptr);
        EXPECT_FALSE(node->hasData());
        EXPECT_TRUE(node->data().bones.empty());
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_EQ(logs[0], c.line);
        EXPECT_FALSE(node->setAnimation(0, "walk", true));  // logs the unknown animation
    }
}

TEST_F(SkeletonDrawTest, AnimationsOnTracksAdvanceWithTheNodesUpdate) {
    SkeletonNode* toy = onStage(SkeletonNode::createWithFile("toy.json", "toy.atlas"));
    std::vector<std::string> done;
    auto record = [&](int track, const std::string& name) { done.push_back(std::to_string(track) + ":" + name); };
    ASSERT_TRUE(toy->setAnimation(0, "wave", false, record));
    // Queued behind "wave" with no extra delay, so "wave" stays current until its 0.25 s are over.
    ASSERT_TRUE(toy->addAnimation(0, "walk", true, 0, record));
    ASSERT_TRUE(toy->setAnimation(1, "walk", true));
    EXPECT_EQ(toy->getCurrentAnimation(0), "wave");
    EXPECT_EQ(toy->state().queuedCount(0), 1u);
    // At 0.3 s "wave" has ended and "walk" is about 0.05 s in, with "0:wave" reported once.
    wait(0.3);
    EXPECT_EQ(toy->getCurrentAnimation(0), "walk");
    EXPECT_EQ(done, std::vector<std::string>{"0:wave"});
    // At 0.8 s in all, "walk" on track 0 has run about 0.55 s and so has closed one 0.5 s cycle.
    // Track 1 was given no callback, so it adds nothing to the list.
    wait(0.5);
    EXPECT_EQ(done, (std::vector<std::string>{"0:wave", "0:walk"}));  // a loop reports each cycle
    EXPECT_EQ(toy->getCurrentAnimation(1), "walk");
    toy->clearTracks();
    EXPECT_EQ(toy->getCurrentAnimation(0), "");
}

TEST_F(SkeletonDrawTest, TimeScaleAndSetupPose) {
    SkeletonNode* toy = onStage(SkeletonNode::createWithFile("toy.json", "toy.atlas"));
    toy->setTimeScale(0.5f);
    toy->setAnimation(0, "wave", false);
    wait(0.3);
    ASSERT_NE(toy->getCurrent(0), nullptr);
    // 0.3 s at half speed is 0.15 s of animation, still inside the 0.25 s of "wave". The tolerance
    // allows for the wait being made of whole frames.
    EXPECT_NEAR(toy->getCurrent(0)->time, 0.15, 0.01);
    Bone* hip = toy->findBone("hip");
    // A value that neither the data nor an animation sets, so finding 10 again shows the pose was
    // restored from the data.
    hip->x = 99;
    toy->setToSetupPose();
    EXPECT_FLOAT_EQ(hip->x, 10);
}

TEST_F(SkeletonDrawTest, TheProviderIsReplaceableAndTheDataShared) {
    int calls = 0;
    std::string askedData, askedAtlas;
    float askedScale = 0;
    std::shared_ptr<const SkeletonData> cached;
    SkeletonNode::setDataProvider([&](const std::string& data, const std::string& atlas, float scale) {
        ++calls;
        askedData = data, askedAtlas = atlas, askedScale = scale;
        // Loads on the first call and ignores the arguments afterwards, which is why the request
        // for "other.json", a file that was not written, still succeeds.
        if (!cached) cached = SkeletonNode::readFiles(data, atlas, scale);
        return cached;
    });
    SkeletonNode* first = SkeletonNode::createWithFile("toy.json", "toy.atlas", 0.5f);
    SkeletonNode* second = SkeletonNode::createWithFile("other.json", "toy.atlas", 3);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(askedData, "other.json");
    EXPECT_EQ(askedAtlas, "toy.atlas");
    EXPECT_FLOAT_EQ(askedScale, 3);
    EXPECT_EQ(first->sharedData(), second->sharedData());
    EXPECT_FLOAT_EQ(second->data().scale, 0.5f);  // the first load's data
    // One owner is the local variable and the other two are the nodes, so neither node made its
    // own copy.
    EXPECT_EQ(cached.use_count(), 3);
    SkeletonNode::setDataProvider(nullptr);
    SkeletonNode* plain = SkeletonNode::createWithFile("toy.json", "toy.atlas");
    EXPECT_EQ(calls, 2);
    // With the provider cleared, the node reads the files itself and gets separate data, and the
    // call count stays at 2.
    EXPECT_NE(plain->sharedData(), cached);
    EXPECT_TRUE(logs.empty());
}

TEST_F(SkeletonDrawTest, DataOutlivesTheNodesThatUseIt) {
    std::shared_ptr<const SkeletonData> data = SkeletonNode::readFiles("toy.json", "toy.atlas", 1);
    ASSERT_TRUE(data);
    {
        SkeletonNode* node = SkeletonNode::createWithData(data);
        node->retain();
        // The test's pointer and the node each hold the data once.
        EXPECT_EQ(data.use_count(), 2);
        node->release();
    }
    // The release above only balances the retain. Draining the pool drops the node's last
    // reference, and its hold on the data goes with it.
    AutoreleasePool::instance().drain();
    EXPECT_EQ(data.use_count(), 1);
    SkeletonNode* again = SkeletonNode::createWithData(data);
    // The data still builds a working node after the first one is gone.
    EXPECT_NE(again->findBone("hip"), nullptr);
}

}  // namespace
}  // namespace engine
