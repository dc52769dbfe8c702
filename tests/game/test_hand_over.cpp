// The hand-over globals: scenes write them as plain ints, and the host's trace shows every write
// as a `global` event, also one that the same tick undoes.
#include <string>
#include <utility>
#include <vector>

#include "GameGlobals.h"
#include "game_fixture.h"

namespace {

using Write = std::pair<std::string, int>;

// Reduces the trace from the mark on to name and value pairs in event order, so comparing the
// whole vector also catches a missing, extra or reordered write.
std::vector<Write> globalWrites(const host::Driver& d, size_t mark) {
    std::vector<Write> out;
    for (const host::Json& e : d.eventsSince(mark, "global"))
        out.emplace_back(e["name"].get<std::string>(), e["value"].get<int>());
    return out;
}

class HandOverTrace : public GameTest {};

TEST_F(HandOverTrace, EveryWriteShowsAlsoOneUndoneInTheSameTick) {
    host::Driver& d = startGame();
    d.step(2);
    // Taken after the start and two ticks, so events from before this point stay out of the
    // comparison.
    const size_t mark = d.traceMark();
    const int64_t tick = d.tick();
    BACK_CUT = 100;
    BACK_CUT = 0;  // undone before the tick ends
    // The trace carries the resulting value, not the amount added: from 0 this writes 1, then the
    // += 2 below writes 3.
    ++count_stiker;
    count_stiker += 2;
    // Assignment groups from the right, so stiker_2 is written before stiker_1.
    stiker_1 = stiker_2 = 4;
    EXPECT_EQ(globalWrites(d, mark), (std::vector<Write>{{"BACK_CUT", 100},
                                                         {"BACK_CUT", 0},
                                                         {"count_stiker", 1},
                                                         {"count_stiker", 3},
                                                         {"stiker_2", 4},
                                                         {"stiker_1", 4}}));
    for (const host::Json& e : d.eventsSince(mark, "global")) EXPECT_EQ(e["tick"].get<int64_t>(), tick);
    EXPECT_EQ(BACK_CUT, 0);
    EXPECT_EQ(count_stiker, 3);
}

TEST_F(HandOverTrace, AFreshStartPutsTheValuesAtLoadBackWithoutAWrite) {
    startGame();
    // Both values differ from those expected after the restart, 1 and 2, so a start that restored
    // nothing would fail.
    RANDOM_TADDY = 6;
    Car_Selection = 5;
    host::Driver& d = startGame();
    EXPECT_EQ(RANDOM_TADDY, 1);
    EXPECT_EQ(Car_Selection, 2);
    // Mark 0 covers the trace from its beginning, so neither the restore nor the two assignments
    // above may appear in it.
    EXPECT_TRUE(globalWrites(d, 0).empty());
}

TEST_F(HandOverTrace, EachIsFoundByItsName) {
    ASSERT_NE(HandOver::find("RANDOM_TADDY"), nullptr);
    EXPECT_EQ(HandOver::find("RANDOM_TADDY"), &RANDOM_TADDY);
    // Lookup is case-sensitive, and an unknown name gives null.
    EXPECT_EQ(HandOver::find("random_taddy"), nullptr);
    for (const char* name : {"BACK_CUT", "COUSTOM_FLAG", "TOY_RANDOM_DIGIT", "RANDOM_Key", "RANDOM_KEY_LEVEL",
                             "taddy_no", "Car_Selection", "Car_dent_Random", "Car_Panchar_Random", "boxing_int",
                             "stiker_1", "stiker_2", "Stiker_Globel", "count_stiker"})
        EXPECT_NE(HandOver::names().find(name), std::string::npos) << name;
}

}  // namespace
