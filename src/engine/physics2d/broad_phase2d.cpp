/*
 * Sorts the boxes by their low edge along the axis where their centres vary most, then sweeps
 * through them while keeping a list of those still open. A box leaves the list once its high edge
 * lies behind the sweep, so those remaining need a test on the other axis alone. Both working
 * lists hold indices into the caller's boxes and are rebuilt for each sweep.
 */
#include "engine/physics2d/broad_phase2d.h"

#include <algorithm>

namespace Engine {

namespace {
float Lo(const BroadPhase2D::Box& b, int axis) { return axis == 0 ? b.min.x : b.min.y; }
float Hi(const BroadPhase2D::Box& b, int axis) { return axis == 0 ? b.max.x : b.max.y; }
}  // namespace

void BroadPhase2D::FindPairs(std::span<const Box> boxes, std::vector<std::pair<uint32_t, uint32_t>>& out) {
  out.clear();
  if (boxes.size() < 2) return;
  // Sweep along the axis of larger spread: a tray laid out in a row sweeps along the row.
  double sum[2] = {0, 0}, sumSq[2] = {0, 0};
  for (const Box& b : boxes) {
    double c[2] = {0.5 * (b.min.x + b.max.x), 0.5 * (b.min.y + b.max.y)};
    for (int k = 0; k < 2; ++k) {
      sum[k] += c[k];
      sumSq[k] += c[k] * c[k];
    }
  }
  double n = static_cast<double>(boxes.size());
  // Mean of squares minus square of the mean: centres 0, 4 and 8 give 80/3 - 16, about 10.7.
  double varX = sumSq[0] / n - (sum[0] / n) * (sum[0] / n);
  double varY = sumSq[1] / n - (sum[1] / n) * (sum[1] / n);
  int axis = varX >= varY ? 0 : 1;
  int other = 1 - axis;

  order_.resize(boxes.size());
  for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
  // Equal edges fall back to the index, which keeps the output order repeatable.
  std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
    float la = Lo(boxes[a], axis), lb = Lo(boxes[b], axis);
    return la < lb || (la == lb && a < b);
  });

  active_.clear();
  for (uint32_t i : order_) {
    const Box& bi = boxes[i];
    float start = Lo(bi, axis);
    // The strict comparison keeps boxes that merely touch.
    active_.erase(std::remove_if(active_.begin(), active_.end(),
                                 [&](uint32_t j) { return Hi(boxes[j], axis) < start; }),
                  active_.end());
    for (uint32_t j : active_) {
      const Box& bj = boxes[j];
      if (Lo(bj, other) <= Hi(bi, other) && Lo(bi, other) <= Hi(bj, other))
        out.emplace_back(std::min(i, j), std::max(i, j));
    }
    active_.push_back(i);
  }
}

}  // namespace Engine
