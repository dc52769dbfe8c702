// Log lines: a sink that fails loses the line, never the caller's work.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log.h"

namespace {

TEST(Log, ASinkThatThrowsDoesNotThrowIntoTheCaller) {
    std::vector<std::string> seen;
    engine::setLogSink([&](const engine::LogLine& line) {
        seen.push_back(line.text);
        throw std::runtime_error("the sink broke");
    });
    EXPECT_NO_THROW(engine::log("first %d", 1));
    EXPECT_NO_THROW(engine::androidLog(engine::kLogInfo, "tag", "second"));
    EXPECT_NO_THROW(engine::logAssert("third"));
    engine::setLogSink(nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"first 1", "second", "Assert failed: third"}));
}

}  // namespace
