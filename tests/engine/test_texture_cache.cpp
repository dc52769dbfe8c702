// The size table for pictures that are not on disk.
#include "engine_fixture.h"

#include <cstdio>
#include <fstream>

#include "engine/sprite.h"
#include "engine/texture.h"

using namespace engine;

TEST_F(EngineTest, SizeTableReadsSquareSizesNamesWithBlanksAndSkipsBadLines) {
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

TEST_F(EngineTest, SizeTableThatIsAFolderOrMissingIsSaid) {
    for (const std::string& path : {testing::TempDir(), testing::TempDir() + "no_such_sizes.txt"}) {
        logs.clear();
        EXPECT_FALSE(TextureCache::instance().loadSizeTable(path)) << path;
        ASSERT_EQ(logs.size(), 1u) << path;
        EXPECT_EQ(logs[0], "Size table \"" + path + "\" could not be read");
    }
}

TEST_F(EngineTest, SizeTableSizesOutOfRangeAreSaidAndKeepTheDefault) {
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
