#pragma once
#include "bookgen/canvas.h"
#include "bookgen/rng.h"
#include "bookgen/scene_theme.h"

namespace BookGen {

// Paints a theme's background (sky, hills, sea, street, walls and floor, snow, stars) into
// the canvas's background group, in the given light.
class SceneBackdrop {
 public:
  static void Paint(Canvas& canvas, Rng& rng, const SceneTheme& theme, SceneLight light);
};

}  // namespace BookGen
