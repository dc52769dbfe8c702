// The names on placeholders: what is shown of a picture's name, and how it wraps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text.h"
#include "label.h"

namespace engine {
namespace {

TEST(Label, ShowsTheFileNameWithoutFolderOrPictureExtension) {
    EXPECT_EQ(labelText("Taddy_1_Ear.png"), "Taddy_1_Ear");
    EXPECT_EQ(labelText("art/boxes/Bus .png"), "Bus ");
    EXPECT_EQ(labelText("sheet.plist"), "sheet.plist");
    EXPECT_EQ(labelText(".png"), ".png");
}

TEST(Label, WrapsAfterSeparatorsAndKeepsTheEndThatTellsNamesApart) {
    const char* ellipsis = "\xE2\x80\xA6";
    const float width = measureText(std::string(ellipsis) + "sound_off", 15).width + 1;
    ASSERT_GT(measureText("setting_sound_", 15).width, width);
    struct Case {
        const char* text;
        int mostLines;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"setting_sound_on", 3, {"setting_", "sound_on"}},
        {"setting_sound_on", 1, {std::string(ellipsis) + "sound_on"}},
        {"setting_sound_off", 1, {std::string(ellipsis) + "sound_off"}},
        {"Icon", 1, {"Icon"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.mostLines));
        EXPECT_EQ(labelLines(c.text, 15, width, c.mostLines), c.lines);
    }
    // A word longer than the line is cut between characters, and its end is kept when it must be.
    const std::vector<std::string> cut = labelLines("Supercalifragilistic", 15, width, 1);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].substr(0, 3), ellipsis);
    EXPECT_EQ(cut[0].substr(cut[0].size() - 3), "tic");
    for (const std::string& line : labelLines("Supercalifragilistic", 15, width, 9))
        EXPECT_LE(measureText(line, 15).width, width) << line;
}

}  // namespace
}  // namespace engine
