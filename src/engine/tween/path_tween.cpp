/*
 * Moves along a polyline at a pace set only by the ease. CaptureStart must run first: it builds
 * the points and their running distances, which Render then searches for the point at the eased
 * share of the total length.
 */
#include "engine/tween/path_tween.h"

#include <algorithm>

#include "engine/tween/tween_value_ops.h"

namespace Engine {

namespace {

constexpr int kSamplesPerSegment = 24;

Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u) {
  float u2 = u * u, u3 = u2 * u;
  return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 + (p1 * 3 - p0 - p2 * 3 + p3) * u3) * 0.5f;
}

}  // namespace

void PathTween::CaptureStart() {
  Vector3 start = getter_();
  std::vector<Vector3> knots{start};
  for (Vector3 w : waypoints_) knots.push_back(relative_ ? start + w : w);

  // Emptied first so that a repeated capture does not append to the old path.
  points_.clear();
  points_.push_back(start);
  const size_t n = knots.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    if (type_ == PathType::Linear) {
      points_.push_back(knots[i + 1]);
      continue;
    }
    // The end knots lack an outer neighbour, so they stand in for it themselves.
    Vector3 p0 = knots[i == 0 ? 0 : i - 1];
    Vector3 p3 = knots[std::min(i + 2, n - 1)];
    for (int s = 1; s < kSamplesPerSegment; ++s)
      points_.push_back(CatmullRom(p0, knots[i], knots[i + 1], p3, static_cast<float>(s) / kSamplesPerSegment));
    points_.push_back(knots[i + 1]);
  }
  distances_.assign(points_.size(), 0.0f);
  for (size_t i = 1; i < points_.size(); ++i)
    distances_[i] = distances_[i - 1] + Vector3::Distance(points_[i - 1], points_[i]);
}

Vector3 PathTween::PointAtDistance(float distance) const {
  // An overshooting ease stops at the path's ends.
  if (distance <= 0) return points_.front();
  if (distance >= distances_.back()) return points_.back();
  // Finds the first point beyond the distance. With distances 0, 2, 5 and distance 3, i is 2 and f
  // is 1/3. The two returns above keep i between 1 and the last index.
  size_t i = static_cast<size_t>(std::upper_bound(distances_.begin(), distances_.end(), distance) - distances_.begin());
  float span = distances_[i] - distances_[i - 1];
  float f = span > 0 ? (distance - distances_[i - 1]) / span : 1.0f;
  return Vector3::LerpUnclamped(points_[i - 1], points_[i], f);
}

void PathTween::Render(int pass, double passTime, bool entering) {
  (void)entering;
  float t = EasedProgress(LocalTime(pass, passTime));
  Vector3 p = t >= 1 ? points_.back() : PointAtDistance(t * distances_.back());
  setter_(TweenRepeat(points_.front(), points_.back(), p, IncrementSteps(pass)));
}

}  // namespace Engine
