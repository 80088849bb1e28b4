/*
 * Compares the broad phase's overlapping pairs with those from a plain check of every pair, over
 * several layouts of random boxes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/physics2d/broad_phase2d.h"

namespace {

using Engine::BroadPhase2D;
using Pairs = std::vector<std::pair<uint32_t, uint32_t>>;

Pairs BruteForce(const std::vector<BroadPhase2D::Box>& boxes) {
  Pairs out;
  for (uint32_t i = 0; i < boxes.size(); ++i)
    for (uint32_t j = i + 1; j < boxes.size(); ++j) {
      const auto& a = boxes[i];
      const auto& b = boxes[j];
      // The comparisons include equality, so boxes that only touch are a pair. Looping with i
      // below j yields each pair once, smaller index first and already in sorted order, which is
      // what the sorted result is compared with.
      if (a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y) out.emplace_back(i, j);
    }
  return out;
}

struct Layout {
  const char* what;
  float width, height;  // spread of the box positions
  float maxSize;
};

TEST(BroadPhase2DTest, FindsExactlyTheBruteForcePairs) {
  const Layout layouts[] = {
      {"scattered board", 100, 100, 6},
      {"tray row, wide", 400, 4, 3},
      {"tall column", 3, 400, 3},
      {"everything stacked", 1, 1, 2},
  };
  // The fixed seed makes a run repeatable. The exact boxes do not matter, as the expected pairs
  // are computed from them.
  std::mt19937 rng(1234);
  BroadPhase2D broad;  // reused, as the physics world does from frame to frame
  for (const auto& l : layouts) {
    std::uniform_real_distribution<float> px(0, l.width), py(0, l.height), size(0, l.maxSize);
    std::vector<BroadPhase2D::Box> boxes;
    for (int i = 0; i < 400; ++i) {
      float x = px(rng), y = py(rng);
      boxes.push_back({{x, y}, {x + size(rng), y + size(rng)}});
    }
    // Shared edges and identical boxes count as overlapping.
    boxes.push_back({{0, 0}, {1, 1}});
    // These two identical boxes touch the one before along x = 1, so the three add at least three
    // pairs among themselves.
    boxes.push_back({{1, 0}, {2, 1}});
    boxes.push_back({{1, 0}, {2, 1}});
    Pairs got;
    broad.FindPairs(boxes, got);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, BruteForce(boxes)) << l.what;
  }
  // The list starts with a stale pair to show that FindPairs empties its output, even when a lone
  // box has no partner.
  Pairs none{{7, 7}};
  broad.FindPairs(std::vector<BroadPhase2D::Box>{{{0, 0}, {1, 1}}}, none);
  EXPECT_TRUE(none.empty());
}

}  // namespace
