#include "engine/core/background_queue.h"

#include <gtest/gtest.h>

#include <future>
#include <string>

namespace Engine {
namespace {

TEST(BackgroundQueueTest, JobsRunInTheOrderHandedOverAndTheThreadStartsAgainAfterItEnds) {
  BackgroundQueue queue;
  std::string ran;
  for (char c : std::string("abc")) queue.Post([&ran, c] { ran += c; });
  queue.Wait();
  EXPECT_EQ(ran, "abc");
  // The thread ended with nothing left; the next job starts another.
  queue.Post([&ran] { ran += 'd'; });
  queue.Wait();
  EXPECT_EQ(ran, "abcd");
  queue.Stop();
  queue.Post([&ran] { ran += 'e'; });
  queue.Wait();
  EXPECT_EQ(ran, "abcde");
}

TEST(BackgroundQueueTest, CancellingDropsTheWaitingJobsAndTheRunningOneFinishes) {
  BackgroundQueue queue;
  std::promise<void> started, release;
  std::string ran;
  queue.Post([&] {
    started.set_value();
    release.get_future().wait();
    ran += 'a';
  });
  queue.Post([&ran] { ran += 'b'; });
  started.get_future().wait();
  queue.Cancel();
  release.set_value();
  queue.Wait();
  EXPECT_EQ(ran, "a");
}

TEST(BackgroundQueueTest, GoingAwayWaitsForTheRunningJob) {
  std::promise<void> started, release;
  std::string ran;
  {
    BackgroundQueue queue;
    queue.Post([&] {
      started.set_value();
      release.get_future().wait();
      ran += 'a';
    });
    queue.Post([&ran] { ran += 'b'; });
    started.get_future().wait();
    release.set_value();
  }
  // Joined, not detached: the running job is done, and nothing runs after the queue is gone.
  EXPECT_EQ(ran.substr(0, 1), "a");
}

}  // namespace
}  // namespace Engine
