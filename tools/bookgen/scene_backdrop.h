#pragma once
#include "bookgen/canvas.h"
#include "bookgen/rng.h"
#include "bookgen/scene_theme.h"

namespace BookGen {

// Paints a theme's background (sky, hills, sea, street, walls and floor, snow, stars) into
// the canvas's background group, in the given light; without its own sun or moon when the
// scene's stickers hold one (`bodyPlaced`).
class SceneBackdrop {
 public:
  static void Paint(Canvas& canvas, Rng& rng, const SceneTheme& theme, SceneLight light, bool bodyPlaced);
};

}  // namespace BookGen
