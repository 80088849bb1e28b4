#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace Engine {

enum class PathType {
  Linear,      // straight lines between the waypoints
  CatmullRom,  // a smooth curve through every waypoint
};

// Moves from the start through `waypoints` at constant speed along the path. With
// SetRelative the waypoints are offsets from the start.
class PathTween : public Tween {
 public:
  PathTween(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, std::vector<Vector3> waypoints,
            double duration, PathType type)
      : Tween(duration),
        getter_(std::move(getter)),
        setter_(std::move(setter)),
        waypoints_(std::move(waypoints)),
        type_(type) {}

 protected:
  void CaptureStart() override;
  void Render(int pass, double passTime, bool entering) override;

 private:
  Vector3 PointAtDistance(float distance) const;

  TweenGetter<Vector3> getter_;
  TweenSetter<Vector3> setter_;
  std::vector<Vector3> waypoints_;
  PathType type_;
  // The path as a polyline (curves are sampled finely) with the distance to each point.
  std::vector<Vector3> points_;
  std::vector<float> distances_;
};

}  // namespace Engine
