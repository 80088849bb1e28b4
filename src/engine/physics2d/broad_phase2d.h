#pragma once
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

// Finds the boxes that overlap by sorting them along the axis where they are most spread
// out and sweeping: a few thousand colliders cost a sort plus their near neighbours, not
// every pair. Keeps its buffers between frames.
class BroadPhase2D {
 public:
  struct Box {
    Vector2 min, max;
  };
  // Each overlapping (touching included) pair once, as indices into boxes, lower first.
  void FindPairs(std::span<const Box> boxes, std::vector<std::pair<uint32_t, uint32_t>>& out);

 private:
  std::vector<uint32_t> order_;
  std::vector<uint32_t> active_;
};

}  // namespace Engine
