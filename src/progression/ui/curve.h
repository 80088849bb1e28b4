#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Sticker::UI {

// A curved flight path for things that fly across the screen (stars, coins): a quadratic
// Bézier from origin to target bent to a random side, so a burst of them fans out.
class Curve : public Engine::Component {
 public:
  int32_t poinCounts = 50;
  // How far along the line the bend sits, as a share of the distance.
  float offsetMin = 0.2f;
  float offsetMax = 0.5f;
  // How far off the line the bend pulls, in world units.
  float heightMin = 1;
  float heightMax = 2;

  // Raises a maximum that was edited below its minimum.
  void Validate();

  // poinCounts points from origin to target, both included; just the target for a single
  // point, none for zero. Draws from the installed random service (a fixed-seed generator
  // when none is installed).
  std::vector<Engine::Vector3> GeneratePositions(Engine::Vector3 origin, Engine::Vector3 target) const;
  // The fixed-seed generator starts over, as at launch.
  static void ResetFallbackRandom();
};

}  // namespace Sticker::UI
