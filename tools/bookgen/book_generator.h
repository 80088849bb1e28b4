#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bookgen/book_family.h"
#include "bookgen/generated_book.h"

namespace BookGen {

// Makes books from a seed. Each book depends only on the seed, its mode and its level, so a
// level keeps its picture whatever range is generated around it.
class BookGenerator {
 public:
  explicit BookGenerator(uint64_t seed, int keyPrice = 0) : seed_(seed), keyPrice_(keyPrice) {}

  GeneratedBook Generate(std::string_view mode, int level) const;
  std::vector<GeneratedBook> Generate(std::string_view mode, int fromLevel, int toLevel) const;

  // The family used for a level: families come round in shuffled cycles, never the same
  // twice in a row.
  const BookFamily& FamilyFor(std::string_view mode, int level) const;
  // How many stickers a level aims for; later levels and harder modes get more.
  int StickerTarget(std::string_view mode, int level) const;

  // Folder name: level and title, with the mode in front outside the main mode so compiled
  // item folders of different modes never collide.
  static std::string Slug(std::string_view mode, int level, std::string_view title);

 private:
  std::vector<int> Cycle(std::string_view mode, int cycle) const;
  std::string Title(std::string_view mode, int level, const BookFamily& family) const;
  std::string Sidecar(const GeneratedBook& book) const;

  uint64_t seed_;
  int keyPrice_;
};

}  // namespace BookGen
