/*
 * Places the control point of a quadratic Bézier with three random draws and samples the curve
 * evenly in its parameter. The generator is looked up on each call, so a newly installed service
 * takes effect at once. The fallback is one shared instance, so its sequence runs on from curve to
 * curve until it is reset.
 */
#include "progression/ui/curve.h"

#include "platform/random.h"
#include "platform/services.h"

namespace Sticker::UI {

using Engine::Vector3;

namespace {

constexpr uint64_t kFallbackSeed = 0xC0FFEEu;

Platform::Random& Fallback() {
  static Platform::Random fallback(kFallbackSeed);
  return fallback;
}

Platform::Random& Generator() {
  if (Platform::Random* installed = Platform::Services::Get().random) return *installed;
  return Fallback();
}

}  // namespace

void Curve::ResetFallbackRandom() { Fallback().Seed(kFallbackSeed); }

void Curve::Validate() {
  if (offsetMax < offsetMin) offsetMax = offsetMin;
  if (heightMax < heightMin) heightMax = heightMin;
}

std::vector<Vector3> Curve::GeneratePositions(Vector3 origin, Vector3 target) const {
  if (poinCounts <= 0) return {};
  if (poinCounts == 1) return {target};

  float distance = Vector3::Distance(origin, target);
  Vector3 direction = distance > 0.00001f ? (target - origin) / distance : Vector3::zero();
  Platform::Random& random = Generator();
  float offset = random.Range(offsetMin, offsetMax);
  float height = random.Range(heightMin, heightMax);
  float side = random.Range(0, 2) == 0 ? 1.0f : -1.0f;
  // From (0,0,0) to (10,0,0) with offset 0.3, height 1.5 and side 1, the control point is
  // (3,-1.5,0) and the curve's middle (4,-0.75,0).
  Vector3 control = origin + direction * (distance * offset) +
                    Vector3::Cross(direction, Vector3{0, 0, 1}) * (side * height);

  std::vector<Vector3> points;
  points.reserve(static_cast<size_t>(poinCounts));
  for (int32_t i = 0; i < poinCounts; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(poinCounts - 1);
    float u = 1 - t;
    points.push_back(origin * (u * u) + control * (2 * u * t) + target * (t * t));
  }
  return points;
}

}  // namespace Sticker::UI
