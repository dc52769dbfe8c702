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
