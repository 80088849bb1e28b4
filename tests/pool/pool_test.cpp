/*
 * Checks a generic pool that is built from functions for making, getting, recycling and disposing
 * an item. Get takes the item returned last and makes a new one when nothing idle is left. The
 * pool holds idle items only; an item handed out belongs to its user until it is recycled.
 * Numbered ints make reuse visible, and weak pointers stand for items that can die while idle.
 */
#include "playscreen/pool/pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Tamber::Pool;

// Items are numbered as they are made; the log records every action in order.
class PoolTest : public ::testing::Test {
 protected:
  Pool<int> MakePool() {
    // Making an item is not logged, so a new item shows up as a "get" with a number not seen
    // before.
    return Pool<int>([this] { return ++made; }, [this](int& i) { log.push_back("get " + std::to_string(i)); },
                     [this](int& i) { log.push_back("recycle " + std::to_string(i)); },
                     [this](int& i) { log.push_back("dispose " + std::to_string(i)); });
  }
  int made = 0;
  std::vector<std::string> log;
};

TEST_F(PoolTest, GettingFromAnEmptyPoolMakesANewItem) {
  Pool<int> pool = MakePool();
  EXPECT_EQ(pool.Get(), 1);
  EXPECT_EQ(pool.Get(), 2);
  EXPECT_EQ(log, (std::vector<std::string>{"get 1", "get 2"}));
}

TEST_F(PoolTest, ARecycledItemIsTheNextOneHandedOut) {
  Pool<int> pool = MakePool();
  int first = pool.Get();
  pool.Get();
  pool.Recycle(first);
  EXPECT_EQ(pool.Get(), first);
  EXPECT_EQ(made, 2);
  EXPECT_TRUE(pool.Bin().empty());
}

TEST_F(PoolTest, FillMakesIdleItemsAheadOfNeed) {
  Pool<int> pool = MakePool();
  pool.Fill(3);
  EXPECT_EQ(pool.Bin(), (std::vector<int>{1, 2, 3}));
  // Filled items pass through the recycle function, just like returned ones, so they start out in
  // the same idle state.
  EXPECT_EQ(log, (std::vector<std::string>{"recycle 1", "recycle 2", "recycle 3"}));
  EXPECT_EQ(pool.Get(), 3) << "last in, first out";
  EXPECT_EQ(made, 3);
}

TEST_F(PoolTest, DisposeThrowsAwayOnlyTheIdleItems) {
  Pool<int> pool = MakePool();
  pool.Fill(2);
  // Takes item 2 from the top and leaves only item 1 for Dispose.
  int out = pool.Get();
  log.clear();
  pool.Dispose();
  EXPECT_EQ(log, (std::vector<std::string>{"dispose 1"}));
  EXPECT_TRUE(pool.Bin().empty());
  pool.Recycle(out);
  EXPECT_EQ(pool.Get(), out) << "the pool still works after a dispose";
}

TEST_F(PoolTest, ItemsThatCannotBeUsedAnyMoreAreSkippedAndNotDisposed) {
  std::vector<std::string> disposed;
  // The get and recycle functions are left empty, which the pool must tolerate. The last function
  // tells whether an item is still usable; the dispose function dereferences the pointer, so an
  // expired item must not reach it.
  Pool<std::weak_ptr<std::string>> pool(
      [] { return std::weak_ptr<std::string>(); }, {}, {},
      [&](std::weak_ptr<std::string>& w) { disposed.push_back(*w.lock()); },
      [](const std::weak_ptr<std::string>& w) { return !w.expired(); });
  auto alive = std::make_shared<std::string>("alive");
  auto gone = std::make_shared<std::string>("gone");
  pool.Recycle(alive);
  pool.Recycle(gone);
  gone.reset();
  EXPECT_EQ(pool.Get().lock(), alive) << "the dead item on top was skipped";
  pool.Recycle(alive);
  // An empty weak pointer counts as expired, so Dispose has to drop it without calling the dispose
  // function.
  pool.Recycle(std::weak_ptr<std::string>());
  pool.Dispose();
  EXPECT_EQ(disposed, (std::vector<std::string>{"alive"}));
}

}  // namespace
