// The hand-over to the main thread: at once there, in arrival order from elsewhere, refused
// after the loop has ended.
#include <gtest/gtest.h>

#include <glib.h>

#include <atomic>
#include <thread>
#include <vector>

#include "main_thread_queue.hpp"

namespace quillo::linux_platform {
namespace {

void drain_loop() {
  while (g_main_context_iteration(nullptr, FALSE) != 0) {
  }
}

TEST(MainThreadQueue, RunsAtOnceOnTheMainThread) {
  MainThreadQueue queue;
  bool ran = false;
  EXPECT_TRUE(queue.post([&] { ran = true; }).ok());
  EXPECT_TRUE(ran);  // before post returned
}

TEST(MainThreadQueue, QueuesOtherThreadsInArrivalOrder) {
  MainThreadQueue queue;
  std::vector<int> order;
  std::thread worker([&] {
    EXPECT_FALSE(queue.is_main_thread());
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(queue.post([&order, i] { order.push_back(i); }).ok());
  });
  worker.join();
  EXPECT_TRUE(order.empty());  // nothing runs until the loop turns
  drain_loop();
  ASSERT_EQ(order.size(), 50U);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
}

TEST(MainThreadQueue, RefusesAndDropsOnceTheLoopHasEnded) {
  MainThreadQueue queue;
  int ran = 0;
  std::thread([&] { EXPECT_TRUE(queue.post([&] { ++ran; }).ok()); }).join();
  queue.close();
  drain_loop();
  EXPECT_EQ(ran, 0);  // the queued task was dropped
  EXPECT_FALSE(queue.post([&] { ++ran; }).ok());
  std::thread([&] { EXPECT_FALSE(queue.post([&] { ++ran; }).ok()); }).join();
  EXPECT_EQ(ran, 0);
}

TEST(MainThreadQueue, CallWaitsForTheMainThreadsAnswer) {
  MainThreadQueue queue;
  EXPECT_EQ(queue.call<int>([] { return fw::Result<int>(7); }).value(), 7);
  fw::Result<int> answer = fw::fail("not yet");
  std::atomic<bool> answered{false};
  std::thread worker([&] {
    answer = queue.call<int>([] { return fw::Result<int>(42); });
    answered = true;
  });
  // Turn the loop until the worker's call has been served.
  while (!answered) {
    g_main_context_iteration(nullptr, FALSE);
    std::this_thread::yield();
  }
  worker.join();
  EXPECT_EQ(answer.value(), 42);
}

}  // namespace
}  // namespace quillo::linux_platform
