/*
 * Works out how far the camera's centre may move and how far it may zoom out, and applies the
 * centre's range to a position. Compute fills a new value from its inputs alone, and Clamp reads
 * the stored bounds.
 */
#include "playscreen/camera/camera_limits.h"

#include <algorithm>
#include <cmath>

namespace Sticker {

CameraLimits CameraLimits::Compute(const Inputs& in) {
  const Engine::Vector3 min = in.boundary.min(), max = in.boundary.max(), size = in.boundary.size();
  const float s = in.orthoSize, a = in.aspect, padding = in.paddingX;
  CameraLimits limits;
  limits.xMin = min.x - padding + s * a;
  limits.xMax = max.x + padding - s * a;
  limits.yMin = min.y + s - in.bottom - in.banner - in.bottomInset;
  limits.yMax = max.y - s + in.top + in.topInset;

  const float covered = in.top + in.bottom + in.banner + in.topInset + in.bottomInset;
  // Bars covering 3.6 units at size 9 take a share of 0.2, so a picture 16 high allows 16 / (2 *
  // 0.8) = 10. A share of 1 or more leaves no room, and height then sets no limit.
  const float share = s > 0 ? covered / (2 * s) : 0;
  const float byHeight = share < 1 ? size.y / (2 * (1 - share)) : kInfinity;
  const float byWidth = a > 0 ? (size.x + 2 * padding) / (2 * a) : kInfinity;
  // The larger size shows the whole picture; the smaller one never shows past it.
  const float zoomOutMax = in.wholePicture ? std::max(byHeight, byWidth) : std::min(byHeight, byWidth);
  limits.wholePicture = in.wholePicture;
  limits.zoomOutMax = std::isfinite(zoomOutMax) && zoomOutMax >= in.zoomOutMin ? zoomOutMax : in.zoomOutMin;
  return limits;
}

Engine::Vector3 CameraLimits::Clamp(Engine::Vector3 position) const {
  if (wholePicture) {
    // std::clamp needs ordered bounds, so an inverted range is swapped first.
    position.x = std::clamp(position.x, std::min(xMin, xMax), std::max(xMin, xMax));
    position.y = std::clamp(position.y, std::min(yMin, yMax), std::max(yMin, yMax));
    return position;
  }
  position.x = std::min(std::max(position.x, xMin), xMax);
  position.y = std::min(std::max(position.y, yMin), yMax);
  return position;
}

}  // namespace Sticker
