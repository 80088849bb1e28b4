#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace BookGen {

// Where motifs of one place may stand in a scene: their anchors fall between `top` and
// `bottom`. On a band with depth, things further up are further back and drawn smaller.
struct SceneBand {
  std::string place;
  double top = 0;
  double bottom = 0;
  bool depth = false;
};

// The light a scene is painted in; outdoor themes choose one, its name may end the title.
enum class SceneLight { Day, Dawn, Dusk, Night };

// One kind of scene (a farm, a kitchen, space): its bands and the words of its titles.
struct SceneTheme {
  std::string_view key;
  std::string_view name;    // "Farm", for "Farm at Dawn"
  std::string_view phrase;  // "on the Farm", for "Cows on the Farm"
  std::vector<std::string_view> adjectives;  // "Sunny", for "Sunny Farm"
  bool outdoor = true;
  std::vector<SceneBand> bands;

  std::vector<std::string> Places() const;
  const SceneBand* Band(std::string_view place) const;

  static std::span<const SceneTheme> All();
  static const SceneTheme* Find(std::string_view key);
};

}  // namespace BookGen
