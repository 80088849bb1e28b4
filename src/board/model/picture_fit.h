#pragma once
#include "engine/core/math.h"

namespace Sticker::UI {

// Where a sticker picture sits in a tray tile: the rectangle's size (canvas units, centred
// in the tile) and the scale it rests at.
struct PictureFit {
  Engine::Vector2 size;
  Engine::Vector3 scale{1, 1, 1};

  // A picture larger than the tile on either side is shrunk into it with its aspect kept and
  // drawn at `fittedScale`; one that fits keeps its native size and rests at `nativeScale`.
  static PictureFit ForTile(Engine::Vector2 nativeSize, Engine::Vector2 tileSize, Engine::Vector2 fittedScale,
                            Engine::Vector3 nativeScale);
  // The largest size of the picture's aspect inside the box (larger or smaller than native).
  static Engine::Vector2 Inside(Engine::Vector2 nativeSize, Engine::Vector2 box);
};

}  // namespace Sticker::UI
