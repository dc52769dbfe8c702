// Native callbacks sent from many threads at once while frames run: each runs whole on the main
// thread, in the order its thread sent it. Also built under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/callbacks.h"
#include "engine/files.h"
#include "engine/log.h"
#include "game_fixture.h"

namespace {

class CallbackThreadsTest : public GameTest {
protected:
    struct Line {
        std::thread::id thread;
        std::string text;
    };
    // Log lines with the thread that wrote them (the driver's own trace is main-thread only).
    void watchLogs() {
        engine::setLogSink([this](const engine::LogLine& l) {
            std::lock_guard<std::mutex> lock(mutex);
            lines.push_back({std::this_thread::get_id(), l.text});
        });
    }
    std::vector<Line> linesSeen() {
        std::lock_guard<std::mutex> lock(mutex);
        return lines;
    }
    std::mutex mutex;
    std::vector<Line> lines;
};

TEST_F(CallbackThreadsTest, ManySendersWhileFramesRunReachOnlyTheMainThreadInOrder) {
    startGame();
    game().step();
    watchLogs();
    const std::thread::id mainThread = std::this_thread::get_id();
    constexpr int kSenders = 8;
    constexpr int kEach = 40;
    std::atomic<bool> go{false};
    std::atomic<int> finished{0};
    std::vector<std::thread> senders;
    for (int t = 0; t < kSenders; ++t) {
        senders.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < kEach; ++i) {
                // Values t*100 + i tell the sender and its order apart in the "%d View Scale" lines.
                engine::invokeNativeCallback("ScaleMyView", std::to_string(t * 100 + i));
                engine::invokeNativeCallback("saveShareCallback", "");
            }
            engine::invokeNativeCallback("getMountFilePath", "/mnt/obb/" + std::to_string(t));
            finished.fetch_add(1);
        });
    }
    go.store(true);
    while (finished.load() < kSenders) game().step();
    for (std::thread& s : senders) s.join();
    game().step();

    std::map<int, std::vector<int>> sentBy;  // sender -> its values in the order they ran
    int shares = 0, mounts = 0;
    for (const Line& line : linesSeen()) {
        EXPECT_EQ(line.thread, mainThread) << line.text;
        int value = 0;
        if (std::sscanf(line.text.c_str(), "%d View Scale", &value) == 1 && line.text.find("View Scale") != std::string::npos)
            sentBy[value / 100].push_back(value % 100);
        shares += line.text == "Sharing Done";
        mounts += line.text.rfind("getMountFilePath : ", 0) == 0;
    }
    EXPECT_EQ(shares, kSenders * kEach);
    EXPECT_EQ(mounts, kSenders);
    ASSERT_EQ(sentBy.size(), static_cast<size_t>(kSenders));
    std::vector<int> inOrder;
    for (int i = 0; i < kEach; ++i) inOrder.push_back(i);
    for (const auto& [sender, values] : sentBy) EXPECT_EQ(values, inOrder) << "sender " << sender;
    EXPECT_EQ(engine::Files::instance().searchPaths().size(), 1u);

    // The last value wins once the queue is empty.
    std::thread last([] { engine::invokeNativeCallback("ScaleMyView", "79"); });
    last.join();
    game().step();
    EXPECT_FLOAT_EQ(store().getFloatForKey("Scale_Ratio"), 0.8f);
    EXPECT_FLOAT_EQ(runningScene()->getScaleY(), 0.8f);
}

}  // namespace
