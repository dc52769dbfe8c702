/*
 * Checks how the main-thread queue hands functions from posting threads to the one that drains it.
 * A drain runs what was waiting when it began and returns how many functions it ran, and the tests
 * compare that count with what the functions themselves recorded. Functions run in the order they
 * were posted, while work posted from inside a drain waits for the next one.
 */
#include "engine/main_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"

namespace {

using engine::MainQueue;

TEST(MainQueueTest, PostsFromManyThreadsRunOnTheDrainingThreadInPerThreadOrder) {
    constexpr int kThreads = 8;
    constexpr int kPostsEach = 2000;
    MainQueue queue;
    const std::thread::id drainer = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(kThreads);  // touched by the draining thread only
    int offThread = 0;
    std::atomic<int> finished{0};

    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < kPostsEach; ++i) {
                queue.post([&, t, i] {
                    if (std::this_thread::get_id() != drainer) ++offThread;
                    seen[t].push_back(i);
                });
            }
            // Counted after this thread's last post, so once the loop below sees 8 every function
            // is already in the queue.
            ++finished;
        });
    }
    size_t ran = 0;
    while (finished.load() < kThreads) ran += queue.drain();  // drain while the posters still post
    for (std::thread& poster : posters) poster.join();
    // Picks up posts that arrived after the loop's last drain; without it the total could fall
    // short of 8 * 2000 = 16000.
    ran += queue.drain();

    EXPECT_EQ(ran, size_t(kThreads) * kPostsEach);
    EXPECT_EQ(offThread, 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), size_t(kPostsEach)) << "thread " << t;
        for (int i = 0; i < kPostsEach; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
}

TEST(MainQueueTest, WhatIsPostedDuringADrainRunsInTheNextDrain) {
    MainQueue queue;
    std::string order;
    queue.post([&] {
        order += 'a';
        queue.post([&] { order += 'c'; });
        EXPECT_EQ(queue.drain(), 0u);  // a nested drain runs nothing
    });
    queue.post([&] { order += 'b'; });
    queue.post(nullptr);  // ignored

    // Two: a and b. The null post is not counted, and c waits.
    EXPECT_EQ(queue.drain(), 2u);
    EXPECT_EQ(order, "ab");
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(order, "abc");
    EXPECT_EQ(queue.drain(), 0u);
    EXPECT_EQ(&MainQueue::instance(), &MainQueue::instance());
}

TEST(MainQueueTest, AThrowingFunctionLogsAndTheRestStillRun) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const engine::LogLine& line) { lines.push_back(line.text); });
    MainQueue queue;
    std::string order;
    queue.post([&] { order += 'a'; });
    queue.post([] { throw std::runtime_error("boom"); });
    queue.post([&] { order += 'b'; });
    // The function that throws still counts as run.
    EXPECT_EQ(queue.drain(), 3u);
    engine::setLogSink(nullptr);

    EXPECT_EQ(order, "ab");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("boom"), std::string::npos) << lines[0];
}

}  // namespace
