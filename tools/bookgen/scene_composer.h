#pragma once
#include <string_view>
#include <vector>

#include "bookgen/canvas.h"
#include "bookgen/generated_book.h"
#include "bookgen/motif.h"
#include "bookgen/palette.h"
#include "bookgen/rng.h"
#include "bookgen/scene_theme.h"

namespace BookGen {

// Arranges motifs on a theme's bands and draws the scene: anchors on their lines, further
// back higher up, smaller and drawn first, no part of one motif over a part of another, every
// part at least the grab size, the main colours taken from the palette.
class SceneComposer {
 public:
  static constexpr double kGap = 6;      // clear pixels between parts of different motifs
  static constexpr double kMargin = 32;  // clear pixels inside the page's edge, which a tablet's start view may crop
  static constexpr double kFarScale = 0.7;  // the size of things at the back of a band with depth

  struct Request {
    const SceneTheme* theme = nullptr;
    SceneLight light = SceneLight::Day;
    std::vector<const Motif*> pool;  // the motifs that may appear
    const Motif* featured = nullptr;  // the one the title names, placed first
    int featuredCount = 1;
    int target = 10;  // stickers wanted
  };

  // Places motifs until the scene holds `target` stickers, or as near as the motifs allow;
  // the result is in drawing order.
  static std::vector<ScenePlacement> Arrange(const Request& request, Rng& rng);
  // Paints the backdrop, the motifs' bases and then each motif's parts as stickers.
  static void Draw(Canvas& canvas, Rng& rng, const Request& request, const Palette& palette,
                   std::vector<ScenePlacement>& placements);

  static const Motif* Find(const Request& request, const std::string& name);
  // Whether the motif may join the scene: in the scene's light, and once at most when it is
  // a one-of-a-kind.
  static bool Welcome(const Request& request, const Motif& m, const std::vector<ScenePlacement>& placed);
  static std::string_view LightName(SceneLight light);
};

}  // namespace BookGen
