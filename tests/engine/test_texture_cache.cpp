// The size table for pictures that are not on disk, and pictures read ahead of their first use.
#include "engine_fixture.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "engine/image.h"
#include "engine/texture.h"

using namespace engine;

using TextureCacheTest = EngineTest;

TEST_F(TextureCacheTest, SizeTableReadsSquareSizesNamesWithBlanksAndSkipsBadLines) {
    std::string path = testing::TempDir() + "sizes_table_test.txt";
    {
        std::ofstream out(path);
        out << "# comment\n"
            << "Icon-Small.png 29 29\n"
            << "Bus .png 300 120\n"
            << "wide.png\t90   40  \n"
            << "broken.png 12\n"
            << "letters.png a b\n"
            << "12 34\n";
    }
    ASSERT_TRUE(TextureCache::instance().loadSizeTable(path));
    struct Case {
        const char* name;
        Size size;
    } cases[] = {{"Icon-Small.png", {29, 29}}, {"Bus .png", {300, 120}}, {"wide.png", {90, 40}},
                 {"broken.png", {64, 64}},     {"letters.png", {64, 64}}};
    for (auto& c : cases) EXPECT_EQ(Sprite::create(c.name)->getContentSize(), c.size) << c.name;
    int malformed = 0;
    for (auto& l : logs) malformed += l.find("malformed") != std::string::npos;
    EXPECT_EQ(malformed, 3);
    std::remove(path.c_str());
}

namespace {
std::string writePicture(const std::string& name, int w, int h) {
    std::string path = testing::TempDir() + name;
    engine::Image(w, h, engine::Color4B(200, 100, 50, 255)).savePng(path, true);
    return path;
}
int linesWith(const std::vector<std::string>& logs, const std::string& word) {
    int n = 0;
    for (const auto& l : logs) n += l.find(word) != std::string::npos;
    return n;
}
}  // namespace

TEST_F(TextureCacheTest, APictureWiderThanAPhoneHoldsIsRefusedAndShownAsAPlaceholder) {
    std::string wide = writePicture("picture_side_limit.png", TextureCache::kMaxSide + 1, 1);
    std::string fine = writePicture("picture_side_fine.png", TextureCache::kMaxSide, 1);
    Texture* refused = TextureCache::instance().addImage(wide);
    EXPECT_TRUE(refused->isPlaceholder());
    EXPECT_EQ(linesWith(logs, "side limit"), 1);
    EXPECT_EQ(refused->width(), TextureCache::kMaxSide + 1);  // laid out as the file says, drawn as a box
    Texture* kept = TextureCache::instance().addImage(fine);
    EXPECT_FALSE(kept->isPlaceholder());
    EXPECT_EQ(kept->pixels().width(), TextureCache::kMaxSide);
    std::remove(wide.c_str());
    std::remove(fine.c_str());
}

TEST_F(TextureCacheTest, PicturesBeyondTheBudgetAreRefusedWithALogLineAndGiveTheirShareBack) {
    std::string a = writePicture("picture_budget_a.png", 8, 8), b = writePicture("picture_budget_b.png", 8, 8);
    TextureCache& cache = TextureCache::instance();
    const size_t saved = cache.budget();
    cache.setBudget(cache.bytesInUse() + 8 * 8 * 4 + 10);  // room for one
    Texture* first = cache.addImage(a);
    Texture* second = cache.addImage(b);
    EXPECT_EQ(first->pixels().width(), 8);
    EXPECT_TRUE(second->pixels().empty());
    EXPECT_TRUE(second->isPlaceholder());
    EXPECT_EQ(linesWith(logs, "budget"), 1);
    EXPECT_LE(cache.bytesInUse(), cache.budget());
    // Released pictures give their bytes back.
    const size_t inUse = cache.bytesInUse();
    cache.clear();
    EXPECT_EQ(cache.bytesInUse(), inUse - 8 * 8 * 4);
    cache.setBudget(saved);
    std::remove(a.c_str());
    std::remove(b.c_str());
}

TEST_F(TextureCacheTest, SizeTableThatIsAFolderOrMissingIsSaid) {
    for (const std::string& path : {testing::TempDir(), testing::TempDir() + "no_such_sizes.txt"}) {
        logs.clear();
        EXPECT_FALSE(TextureCache::instance().loadSizeTable(path)) << path;
        ASSERT_EQ(logs.size(), 1u) << path;
        EXPECT_EQ(logs[0], "Size table \"" + path + "\" could not be read");
    }
}

TEST_F(TextureCacheTest, SizeTableSizesOutOfRangeAreSaidAndKeepTheDefault) {
    std::string path = testing::TempDir() + "sizes_range_test.txt";
    {
        std::ofstream out(path);
        out << "negative.png -5 20\n"
            << "huge.png 20 9000\n"
            << "largest.png 8192 1\n";
    }
    ASSERT_TRUE(TextureCache::instance().loadSizeTable(path));
    EXPECT_EQ(Sprite::create("negative.png")->getContentSize(), Size(64, 64));
    EXPECT_EQ(Sprite::create("huge.png")->getContentSize(), Size(64, 64));
    EXPECT_EQ(Sprite::create("largest.png")->getContentSize(), Size(8192, 1));
    auto said = [&](const std::string& text) {
        for (auto& l : logs)
            if (l.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(said("line 1: -5 by 20 is outside 0 to 8192; \"negative.png\" keeps the default size"));
    EXPECT_TRUE(said("line 2: 20 by 9000 is outside 0 to 8192; \"huge.png\" keeps the default size"));
    EXPECT_FALSE(said("largest.png\" keeps"));
    std::remove(path.c_str());
}

TEST_F(EngineTest, PicturesReadAheadSayWhatWasWrongAndCountOnlyAtTheirFirstUse) {
    const std::string good = writePicture("ahead_good.png", 6, 4);
    const std::string see = testing::TempDir() + "ahead_translucent.png";
    engine::Image(6, 4, engine::Color4B(200, 100, 50, 128)).savePng(see, true);
    const std::string bad = testing::TempDir() + "ahead_bad.png";
    {
        std::ifstream in(good, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The data cut short: the header still reads.
        std::ofstream(bad, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size() - 20));
    }
    TextureCache& cache = TextureCache::instance();
    cache.setDecodingAhead(true);
    const size_t inUse = cache.bytesInUse();
    Texture* g = cache.addImage(good);
    Texture* b = cache.addImage(bad);
    Texture* t = cache.addImage(see);
    EXPECT_EQ(cache.waitingCount(), 3u);
    cache.decodeAllWaiting();
    EXPECT_EQ(cache.waitingCount(), 0u);
    EXPECT_FALSE(g->waitsForDecoding());
    // Read, yet nothing said and nothing counted before the first use.
    EXPECT_TRUE(logs.empty());
    EXPECT_EQ(cache.bytesInUse(), inUse);

    engine::Image unused;
    std::string line;
    ASSERT_FALSE(engine::Image::decodePng(bad, unused, line));
    EXPECT_TRUE(b->pixels().empty());
    EXPECT_TRUE(b->isPlaceholder());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0], line);  // the very line a picture read at its first use gives
    bool premultiplied = false;
    EXPECT_EQ(g->drawingPixels(premultiplied), engine::Image(6, 4, engine::Color4B(200, 100, 50, 255)));
    EXPECT_TRUE(premultiplied && g->isOpaque());
    const engine::Image& shown = t->drawingPixels(premultiplied);
    EXPECT_TRUE(premultiplied);
    EXPECT_FALSE(t->isOpaque());
    EXPECT_EQ(shown, engine::Image(6, 4, engine::Color4B(100, 50, 25, 128)));
    // The opaque picture once, the translucent one and its premultiplied copy.
    EXPECT_EQ(cache.bytesInUse(), inUse + 3 * 6 * 4 * 4);

    // Drawn from its first rows only, a picture counts whole from then, and gives its share back
    // when it goes, read to the end or not.
    const std::string big = testing::TempDir() + "ahead_big.png";
    engine::Image(512, 512, engine::Color4B(10, 20, 30, 200)).savePng(big, true);
    const size_t beforeBig = cache.bytesInUse();
    Texture* part = cache.addImage(big);
    EXPECT_FALSE(part->drawingPixels(premultiplied, 10).empty());
    EXPECT_TRUE(part->waitsForDecoding());
    // What that drawing read ahead counts against the bound on reading ahead, as the cache's own
    // steps do.
    EXPECT_GT(part->aheadBytes(), 0u);
    EXPECT_EQ(cache.bytesReadAhead(), part->aheadBytes());
    EXPECT_EQ(cache.bytesInUse(), beforeBig + 512 * 512 * 4);
    cache.purgeUnused();
    EXPECT_EQ(cache.find(big), nullptr);
    EXPECT_EQ(cache.bytesReadAhead(), 0u);
    EXPECT_EQ(cache.bytesInUse(), beforeBig - 3 * 6 * 4 * 4);  // the pictures above went too
    std::remove(big.c_str());

    // Once drawing is on, each drawn tick reads what waits, drawn yet or not.
    const std::string later = writePicture("ahead_later.png", 5, 5);
    cache.setDecodingAhead(false);
    Texture* l = cache.addImage(later);
    director().setDesignResolution(32, 32, engine::ResolutionPolicy::ExactFit);  // frames that leave time to spare
    director().setDrawingEnabled(true);
    EXPECT_TRUE(l->waitsForDecoding());
    // A tick gives it what is left of its first milliseconds: a busy machine may leave none.
    for (int k = 0; k < 60 && l->waitsForDecoding(); ++k) ticks(1);
    EXPECT_FALSE(l->waitsForDecoding());
    director().setDrawingEnabled(false);
    cache.setDecodingAhead(false);
    for (const std::string& f : {good, see, bad, later}) std::remove(f.c_str());
}
