#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/writer_thread.h"

namespace {

// A job that says when it has started and then holds the thread until released, so the
// test knows which jobs are waiting behind it.
class HeldJob {
 public:
  std::function<void()> Job(std::vector<int>& ran, std::mutex& mutex, int id) {
    return [this, &ran, &mutex, id] {
      started_.set_value();
      release_.get_future().wait();
      std::lock_guard lock(mutex);
      ran.push_back(id);
    };
  }
  void WaitUntilStarted() { started_.get_future().wait(); }
  void Release() { release_.set_value(); }

 private:
  std::promise<void> started_;
  std::promise<void> release_;
};

struct Ran {
  std::mutex mutex;
  std::vector<int> ids;
  std::function<void()> Job(int id) {
    return [this, id] {
      std::lock_guard lock(mutex);
      ids.push_back(id);
    };
  }
};

TEST(WriterThreadTest, WaitWithNothingHandedOverReturns) {
  Platform::WriterThread writer;
  writer.Wait();
}

TEST(WriterThreadTest, JobsRunInOrderAndWaitSeesThemDone) {
  Ran ran;
  Platform::WriterThread writer;
  for (int id = 1; id <= 3; ++id) {
    writer.Submit(ran.Job(id));
    writer.Wait();
  }
  EXPECT_EQ(ran.ids, (std::vector<int>{1, 2, 3}));
}

// Saves that pile up behind a slow one: only the newest of them is written, after it.
TEST(WriterThreadTest, OnlyTheNewestWaitingJobRunsAfterTheRunningOne) {
  Ran ran;
  HeldJob held;
  Platform::WriterThread writer;
  writer.Submit(held.Job(ran.ids, ran.mutex, 1));
  held.WaitUntilStarted();
  writer.Submit(ran.Job(2));
  writer.Submit(ran.Job(3));
  writer.Submit(ran.Job(4));
  held.Release();
  writer.Wait();
  EXPECT_EQ(ran.ids, (std::vector<int>{1, 4}));
}

TEST(WriterThreadTest, GoingAwayRunsTheWaitingJobFirst) {
  Ran ran;
  HeldJob held;
  {
    Platform::WriterThread writer;
    writer.Submit(held.Job(ran.ids, ran.mutex, 1));
    held.WaitUntilStarted();
    writer.Submit(ran.Job(2));
    held.Release();
  }
  EXPECT_EQ(ran.ids, (std::vector<int>{1, 2}));
}

}  // namespace
