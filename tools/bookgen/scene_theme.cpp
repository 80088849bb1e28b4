/*
 * Holds the fixed table of scenes and answers lookups by theme key and by band name. A theme's key
 * also selects its painter in `SceneBackdrop`, and its bands must agree with the heights painted
 * there: the seaside's ground starts at 830, just below the lowest dip of its sand at 816.
 */
#include "bookgen/scene_theme.h"

namespace BookGen {

std::vector<std::string> SceneTheme::Places() const {
  std::vector<std::string> places;
  for (const SceneBand& band : bands) places.push_back(band.place);
  return places;
}

// Returns a pointer into this theme's own bands, or null when it has no such place, which makes
// the composer leave the motif out.
const SceneBand* SceneTheme::Band(std::string_view place) const {
  for (const SceneBand& band : bands)
    if (band.place == place) return &band;
  return nullptr;
}

// Bands are in the page's pixels (800 x 1150): skies above the horizon, ground from it to the
// bottom edge, the lowest anchors a little above the edge so feet stay on the page.
std::span<const SceneTheme> SceneTheme::All() {
  // Built on the first call and never changed, so the span and the pointers from `Find` stay
  // valid. Space lists the same range as "space" and "sky" to admit motifs of either place.
  static const std::vector<SceneTheme> themes = {
      {"farm", "Farm", "on the Farm", {"Sunny", "Happy", "Busy"}, true,
       {{"sky", 110, 400, false}, {"ground", 640, 1095, true}}},
      {"garden", "Garden", "in the Garden", {"Sunny", "Secret", "Summer"}, true,
       {{"sky", 110, 390, false}, {"ground", 650, 1095, true}}},
      {"seaside", "Seaside", "by the Sea", {"Sunny", "Summer", "Breezy"}, true,
       {{"sky", 100, 340, false}, {"water", 500, 700, true}, {"ground", 830, 1095, true}}},
      {"harbour", "Harbour", "in the Harbour", {"Busy", "Little", "Quiet"}, true,
       {{"sky", 100, 320, false}, {"water", 600, 930, true}, {"ground", 1055, 1095, false}}},
      {"city", "City Street", "in the City", {"Busy", "Sunny", "Happy"}, true,
       {{"sky", 100, 300, false}, {"ground", 760, 1095, true}}},
      {"forest", "Forest", "in the Forest", {"Deep", "Green", "Quiet"}, true,
       {{"sky", 100, 300, false}, {"ground", 650, 1095, true}}},
      {"kitchen", "Kitchen", "in the Kitchen", {"Busy", "Cosy", "Happy"}, false,
       {{"wall", 120, 470, false}, {"table", 676, 680, false}, {"floor", 900, 1095, true}}},
      {"winter", "Winter Hill", "in the Snow", {"Snowy", "Frosty", "Merry"}, true,
       {{"sky", 110, 380, false}, {"ground", 640, 1095, true}}},
      {"space", "Outer Space", "in Space", {"Starry", "Faraway", "Sparkly"}, false,
       {{"space", 90, 1085, false}, {"sky", 90, 1085, false}}},
      {"underwater", "Coral Sea", "under the Sea", {"Deep", "Sunny", "Bubbly"}, false,
       {{"underwater", 90, 1000, false}, {"water", 90, 1000, false}, {"ground", 1045, 1095, false}}},
  };
  return themes;
}

// An unknown key gives null, so callers must check before use.
const SceneTheme* SceneTheme::Find(std::string_view key) {
  for (const SceneTheme& theme : All())
    if (theme.key == key) return &theme;
  return nullptr;
}

}  // namespace BookGen
