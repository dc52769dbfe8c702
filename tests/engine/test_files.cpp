// Reading a whole file: its bytes, or why not.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/files.h"
#include "engine_fixture.h"

namespace {

namespace fs = std::filesystem;

// The return value is 0 or an errno code, and on failure the output is emptied, not left as it
// was.
TEST(ReadFile, AnswersTheBytesOrTheReasonAndNeverKeepsHalfAFile) {
    const TempDir temp;
    const fs::path& dir = temp.path;
    // The explicit length, 5 + 1 + 6 + 1 = 13, keeps the zero byte inside the string.
    const std::string bytes = std::string("first\0second\n", 13) + std::string(40000, 'x');  // past one read
    std::ofstream(dir / "file.bin", std::ios::binary) << bytes;

    std::string out = "held before";
    EXPECT_EQ(engine::readFile((dir / "file.bin").string(), out), 0);
    EXPECT_EQ(out, bytes);

    out = "held before";
    EXPECT_EQ(engine::readFile((dir / "absent.bin").string(), out), ENOENT);
    EXPECT_EQ(out, "");
    EXPECT_EQ(engine::readFile(dir.string(), out), EISDIR);
    EXPECT_EQ(out, "");

    std::ofstream(dir / "empty.bin", std::ios::binary);
    out = "held before";
    // An empty file is a success; only the return value tells it from a missing one.
    EXPECT_EQ(engine::readFile((dir / "empty.bin").string(), out), 0);
    EXPECT_EQ(out, "");
}

}  // namespace
