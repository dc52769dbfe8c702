// The host's trace: text that is not UTF-8 is written with replacement characters and never stops
// the game half-way, and a trace that is only streamed keeps nothing in memory.
#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/store.h"
#include "game_fixture.h"
#include "script.h"

namespace {

using host::Json;

const std::string kReplacement = "\xEF\xBF\xBD";

std::vector<Json> parsedLines(const std::string& text) {
    std::vector<Json> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) out.push_back(Json::parse(line));  // throws on bytes that are not UTF-8
    return out;
}

class HostTrace : public GameTest {};

TEST_F(HostTrace, ANativeCallbackGivenTextThatIsNotUtf8RunsWholeAndItsLinesAreReplaced) {
    std::ostringstream streamed;
    host::Driver& d = startGame();
    const size_t streamedFrom = d.traceMark();
    d.streamTo(&streamed);
    d.step(1);
    const size_t mark = d.traceMark();
    EXPECT_TRUE(d.java("getMountFilePath", "/mnt/\xff"));
    EXPECT_FALSE(d.java("\xfe", "x"));
    d.step(1);
    EXPECT_TRUE(store().getBoolForKey("isObbLoaded"));
    const std::vector<std::string> lines = logsSince(mark);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "getMountFilePath : /mnt/" + kReplacement + "/QIR"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "no native callback named " + kReplacement), lines.end());
    std::vector<Json> events;
    ASSERT_NO_THROW(events = parsedLines(streamed.str()));
    EXPECT_EQ(events.size(), d.eventsSince(streamedFrom).size());
}

// A stream whose every write fails, and says so by throwing.
struct BrokenBuffer : std::streambuf {
    int overflow(int) override { return traits_type::eof(); }
};

TEST_F(HostTrace, AStreamThatFailsLosesItsLinesNotTheGame) {
    BrokenBuffer buffer;
    std::ostream broken(&buffer);
    broken.exceptions(std::ios::badbit | std::ios::failbit);
    host::Driver& d = startGame();
    d.streamTo(&broken);
    EXPECT_NO_THROW(d.java("getMountFilePath", "/mnt/x"));
    EXPECT_NO_THROW(d.step(2));
    EXPECT_TRUE(store().getBoolForKey("isObbLoaded"));
    EXPECT_NE(d.streamError(), 0);  // and the host can say the trace is incomplete
    d.streamTo(nullptr);
}

TEST_F(HostTrace, AStreamedTraceThatIsNotKeptHoldsNothingInMemory) {
    std::ostringstream streamed;
    host::Options o = gameOptions();
    o.keepTrace = false;
    host::Driver& d = startGame(o);
    d.streamTo(&streamed);
    uint64_t watched = 0;
    const int id = d.watch([&](const Json&) { ++watched; });
    const uint64_t before = d.eventCount();
    d.wait(3);
    d.tap(384, 458);
    d.wait(2);
    d.unwatch(id);
    d.java("getMountFilePath", "/mnt/x");
    d.step(1);
    EXPECT_TRUE(d.trace().empty());
    EXPECT_GT(watched, 0u);
    EXPECT_EQ(parsedLines(streamed.str()).size(), d.eventCount() - before);
    EXPECT_GT(d.eventCount() - before, watched);  // events after unwatch were streamed, not watched
}

// A native callback's text is what follows its name in the line, even where the name also
// occurs earlier in the line (inside the word "java").
TEST(HostScriptLine, TheTextOfAJavaLineStartsAfterTheNamesOwnPlace) {
    const struct {
        const char* line;
        const char* text;
    } cases[] = {
        {"java va 89", "89"},
        {"java java  two  words ", "two  words "},
        {"  java\tScaleMyView\t89", "89"},
        {"java ScaleMyView", ""},
        {"java a # not a comment here", "# not a comment here"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const host::ScriptRunner::Line line = host::ScriptRunner::split(c.line);
        ASSERT_GE(line.words.size(), 2u);
        EXPECT_EQ(line.after(1), c.text);
    }
}

TEST(HostTraceText, EveryByteOutsideAWellFormedSequenceIsReplaced) {
    const std::string r = kReplacement;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain text", "plain text"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"\xff", r},
        {"a\xC3", "a" + r},                  // cut short at the end
        {"\xE2\x82x", r + r + "x"},          // cut short in the middle
        {"\xC0\xAF", r + r},                 // overlong slash
        {"\xE0\x80\xAF", r + r + r},         // overlong, three bytes
        {"\xED\xA0\x80", r + r + r},         // a surrogate
        {"\xF4\x90\x80\x80", r + r + r + r}, // past U+10FFFF
        {"\x80x", r + "x"},                  // a lone continuation byte
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(host::validUtf8(text), valid) << text;
}

}  // namespace
