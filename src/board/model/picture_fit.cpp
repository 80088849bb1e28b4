/*
 * Sizes a sticker picture for its tray tile, shrinking it only when a side is too large.
 */
#include "board/model/picture_fit.h"

#include <algorithm>

namespace Sticker::UI {

using Engine::Vector2;
using Engine::Vector3;

PictureFit PictureFit::ForTile(Vector2 nativeSize, Vector2 tileSize, Vector2 fittedScale, Vector3 nativeScale) {
  if (nativeSize.x > tileSize.x || nativeSize.y > tileSize.y)
    return {Inside(nativeSize, tileSize), {fittedScale.x, fittedScale.y, 1}};
  return {nativeSize, nativeScale};
}

Vector2 PictureFit::Inside(Vector2 nativeSize, Vector2 box) {
  if (nativeSize.x <= 0 || nativeSize.y <= 0) return {};
  // The tighter side decides: 200x100 in a 100x100 box gives min(0.5, 1), so 100x50.
  float k = std::min(box.x / nativeSize.x, box.y / nativeSize.y);
  return nativeSize * k;
}

}  // namespace Sticker::UI
