#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bookgen/book_family.h"
#include "bookgen/generated_book.h"
#include "bookgen/motif_library.h"
#include "bookgen/scene_composer.h"
#include "bookgen/scene_theme.h"

namespace BookGen {

// Makes books from a seed. Each book depends only on the seed, its mode and its level, so a
// level keeps its picture whatever range is generated around it. Most pages are scenes of
// the motif library's motifs; one page in eleven (and every page without motifs) is a mosaic.
class BookGenerator {
 public:
  static constexpr int kMinSceneStickers = 10;
  static constexpr int kMaxSceneStickers = 60;
  static constexpr int kMosaicEvery = 11;

  explicit BookGenerator(uint64_t seed, int keyPrice = 0, const MotifLibrary* motifs = nullptr);

  GeneratedBook Generate(std::string_view mode, int level) const;
  std::vector<GeneratedBook> Generate(std::string_view mode, int fromLevel, int toLevel) const;

  // The family a mosaic page of that level uses: families come round in shuffled cycles, never
  // the same twice in a row.
  const BookFamily& FamilyFor(std::string_view mode, int level) const;
  // The theme of a scene page (null for a mosaic page): themes come round the same way.
  const SceneTheme* ThemeFor(std::string_view mode, int level) const;
  // How many stickers a level aims for (10 to 60 on scenes); later levels and harder modes
  // get more.
  int StickerTarget(std::string_view mode, int level) const;

  // Folder name: level and title, with the mode in front outside the main mode so compiled
  // item folders of different modes never collide.
  static std::string Slug(std::string_view mode, int level, std::string_view title);

 private:
  std::vector<int> Cycle(std::string_view mode, int cycle) const;
  std::string Title(std::string_view mode, int level, const BookFamily& family) const;
  std::string Sidecar(const GeneratedBook& book) const;
  struct SceneTitle {
    std::string title;
    SceneLight light = SceneLight::Day;
    const Motif* featured = nullptr;
  };
  std::vector<SceneTitle> SceneTitles(const SceneTheme& theme, const std::vector<const Motif*>& pool) const;
  bool DrawScene(std::string_view mode, int level, const SceneTheme& theme, Rng& rng, GeneratedBook& book) const;

  struct ThemePool {
    const SceneTheme* theme;
    std::vector<const Motif*> motifs;
  };
  uint64_t seed_;
  int keyPrice_;
  std::vector<ThemePool> themes_;  // the themes some motif suits
};

}  // namespace BookGen
