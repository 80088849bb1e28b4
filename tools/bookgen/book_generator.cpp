/*
 * Turns a seed, a mode and a level into a finished book: drawing, title, folder name and sidecar
 * JSON. Generate asks ThemeFor for a scene theme and lets DrawScene compose the page; without a
 * theme, or when the scene comes out too sparse, it draws a mosaic from FamilyFor instead. Choices
 * are not remembered between calls: each one builds its own Rng from the seed mixed with the mode
 * and a level, cycle or key. That is why the methods can be const and levels can be made in any
 * order.
 */
#include "bookgen/book_generator.h"

#include <algorithm>
#include <cmath>

#include "bookgen/canvas.h"
#include "bookgen/palette.h"
#include "bookgen/rng.h"

namespace BookGen {
namespace {

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

int FamilyCount() { return static_cast<int>(BookFamily::All().size()); }

// Levels are counted from 1 in every mode; the cycle position uses a zero-based index.
int LevelIndex(int level) { return std::max(0, level - 1); }

}  // namespace

// A theme without a suitable motif is left out, so ThemeFor cannot pick it. With no library at all
// the list stays empty and every page becomes a mosaic. The pools keep pointers to motifs and
// themes, so the library must outlive the generator.
BookGenerator::BookGenerator(uint64_t seed, int keyPrice, const MotifLibrary* motifs) : seed_(seed), keyPrice_(keyPrice) {
  if (!motifs) return;
  for (const SceneTheme& theme : SceneTheme::All()) {
    std::vector<const Motif*> pool = motifs->For(theme.key, theme.Places());
    if (!pool.empty()) themes_.push_back({&theme, std::move(pool)});
  }
}

std::vector<int> BookGenerator::Cycle(std::string_view mode, int cycle) const {
  std::vector<int> order(static_cast<size_t>(FamilyCount()));
  for (int i = 0; i < FamilyCount(); ++i) order[static_cast<size_t>(i)] = i;
  // Seeding by cycle number lets any cycle be rebuilt alone, without running through the earlier
  // ones.
  Rng rng(Rng::Mix(Rng::Mix(seed_, Rng::Hash(mode)), static_cast<uint64_t>(cycle) + 0x5eed));
  rng.Shuffle(order);
  return order;
}

const BookFamily& BookGenerator::FamilyFor(std::string_view mode, int level) const {
  const int index = LevelIndex(level);
  const int n = FamilyCount();
  const int cycle = index / n;
  std::vector<int> order = Cycle(mode, cycle);
  // Two neighbouring cycles could meet on the same family, so the first two entries trade places.
  // With three or more families the swap leaves the last place alone, so the unswapped order of
  // the previous cycle still tells how it ended.
  if (cycle > 0 && order.size() > 1 && order.front() == Cycle(mode, cycle - 1).back()) std::swap(order[0], order[1]);
  return *BookFamily::All()[static_cast<size_t>(order[static_cast<size_t>(index % n)])];
}

const SceneTheme* BookGenerator::ThemeFor(std::string_view mode, int level) const {
  const int index = LevelIndex(level);
  if (themes_.empty() || index % kMosaicEvery == kMosaicEvery - 1) return nullptr;
  // Counts scene pages only, so a mosaic page does not use up a theme: level 10 is scene 9, level
  // 11 is a mosaic and level 12 is scene 10.
  const int scene = index - index / kMosaicEvery;
  const int n = static_cast<int>(themes_.size());
  const auto cycle = [&](int c) {
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
    // The altered seed gives the themes a shuffle of their own, apart from the one Cycle makes for
    // families.
    Rng rng(Rng::Mix(Rng::Mix(seed_ ^ 0x7e3e, Rng::Hash(mode)), static_cast<uint64_t>(c)));
    rng.Shuffle(order);
    return order;
  };
  std::vector<int> order = cycle(scene / n);
  if (scene / n > 0 && n > 1 && order.front() == cycle(scene / n - 1).back()) std::swap(order[0], order[1]);
  return themes_[static_cast<size_t>(order[static_cast<size_t>(scene % n)])].theme;
}

// In the main mode level 7 starts from 10 and level 104 reaches 60. In the hard mode level 10
// starts from 36. A daily level counts only through the seed, with a base between 12 and 18. The
// clamp comes after the jitter, so the result stays within 10 to 60.
int BookGenerator::StickerTarget(std::string_view mode, int level) const {
  Rng rng(Rng::Mix(Rng::Mix(seed_ ^ 0x7a46e7, Rng::Hash(mode)), static_cast<uint64_t>(level)));
  double base;
  double jitter = rng.Uniform(-2.0, 2.0);
  if (mode == "main") {
    // The first generated levels stay easy; the last of a hundred is the fullest page.
    base = 10.0 + (level - 7) * 50.0 / 97.0;
    if (level < 13) jitter = 0;
  } else if (mode == "hard") {
    base = 24.0 + level * 1.2;
  } else if (mode == "daily") {
    base = 12.0 + rng.Uniform(0, 6);
  } else {
    base = 12.0 + level * 2.5;
  }
  const int target = static_cast<int>(std::lround(base + jitter));
  return std::clamp(target, kMinSceneStickers, kMaxSceneStickers);
}

std::string BookGenerator::Title(std::string_view mode, int level, const BookFamily& family) const {
  const BookFamily::TitleWords words = family.Titles();
  const size_t combos = words.first.size() * words.second.size();
  std::vector<size_t> order(combos);
  for (size_t i = 0; i < combos; ++i) order[i] = i;
  // The level is left out of this seed on purpose: all levels of a mode must see the same shuffled
  // order, or stepping through it by cycle could repeat a title early.
  Rng rng(Rng::Mix(Rng::Mix(seed_ ^ 0x717e, Rng::Hash(mode)), Rng::Hash(family.Key())));
  rng.Shuffle(order);
  // A family shows up once per cycle, so the cycle number walks through its titles.
  const size_t cycle = static_cast<size_t>(LevelIndex(level) / FamilyCount());
  const size_t pick = order[cycle % combos];
  // One index stands for a pair of words. With 3 first and 4 second words there are 12 pairs, and
  // pick 7 gives first[1] and second[3]. Both lists need at least one word, as the cycle is taken
  // modulo their product.
  std::string title = std::string(words.first[pick / words.second.size()]) + " " +
                      std::string(words.second[pick % words.second.size()]);
  // Once the pairs are used up they come round again with a number: with 12 pairs, cycle 12
  // repeats the first title with " 2" added.
  if (cycle >= combos) title += " " + std::to_string(cycle / combos + 1);
  return title;
}

std::string BookGenerator::Slug(std::string_view mode, int level, std::string_view title) {
  std::string number = std::to_string(level);
  while (number.size() < 3) number.insert(number.begin(), '0');
  std::string slug = (mode == "main" ? std::string() : std::string(mode) + "-") + number + '-';
  bool dash = false;
  // A run of other characters becomes one dash and an apostrophe vanishes, so "Cat's Nap" at daily
  // level 7 gives daily-007-cats-nap.
  for (char c : title) {
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      slug += c;
      dash = false;
    } else if (c >= 'A' && c <= 'Z') {
      slug += static_cast<char>(c - 'A' + 'a');
      dash = false;
    } else if (!dash && c != '\'') {
      slug += '-';
      dash = true;
    }
  }
  while (slug.ends_with('-')) slug.pop_back();
  return slug;
}

// Reads the title and the secret gifts, so the book must have both before this is called.
std::string BookGenerator::Sidecar(const GeneratedBook& book) const {
  std::string json = "{\n";
  json += "  \"title\": " + JsonString(book.title) + ",\n";
  json += "  \"mode\": " + JsonString(book.mode) + ",\n";
  json += "  \"level\": " + std::to_string(book.level) + ",\n";
  json += "  \"keyPrice\": " + std::to_string(keyPrice_) + ",\n";
  json += "  \"remoteTemplateName\": \"\",\n";
  // Every daily book is played in reverse: its stickers start on the picture.
  if (book.mode == "daily") json += "  \"reverse\": true,\n";
  json += "  \"secretGifts\": [";
  for (size_t i = 0; i < book.secretGifts.size(); ++i) json += (i ? ", " : "") + std::to_string(book.secretGifts[i]);
  json += "]\n}\n";
  return json;
}

std::vector<BookGenerator::SceneTitle> BookGenerator::SceneTitles(const SceneTheme& theme,
                                                                   const std::vector<const Motif*>& pool) const {
  std::vector<SceneTitle> titles;
  // A one-of-a-kind (the sun) is never what a scene is named after in the plural.
  for (const Motif* m : pool)
    if (!m->once) titles.push_back({m->plural + " " + std::string(theme.phrase), SceneLight::Day, m});
  const std::string name(theme.name);
  for (std::string_view adjective : theme.adjectives) titles.push_back({std::string(adjective) + " " + name, SceneLight::Day, nullptr});
  if (theme.outdoor) {
    titles.push_back({name + " at Dawn", SceneLight::Dawn, nullptr});
    titles.push_back({name + " at Dusk", SceneLight::Dusk, nullptr});
    titles.push_back({name + " by Night", SceneLight::Night, nullptr});
  }
  return titles;
}

// Returns false before it writes to the book, so the caller can fall back to a mosaic. By then
// Arrange has already drawn from rng; the mosaic carries on from that state and is still the same
// on every run.
bool BookGenerator::DrawScene(std::string_view mode, int level, const SceneTheme& theme, Rng& rng, GeneratedBook& book) const {
  // Matched by address and used without a check, so the theme must be the one ThemeFor returned.
  const auto pool = std::find_if(themes_.begin(), themes_.end(), [&](const ThemePool& p) { return p.theme == &theme; });
  std::vector<SceneTitle> titles = SceneTitles(theme, pool->motifs);
  Rng order(Rng::Mix(Rng::Mix(seed_ ^ 0x717e, Rng::Hash(mode)), Rng::Hash(theme.key)));
  order.Shuffle(titles);
  // A theme with few motifs runs out of titles on a long shelf: then its things are told with
  // the theme's words ("Cosy Teapots in the Kitchen"), never with a number.
  std::vector<SceneTitle> more;
  for (std::string_view adjective : theme.adjectives)
    for (const Motif* m : pool->motifs)
      if (!m->once) more.push_back({std::string(adjective) + " " + m->plural + " " + std::string(theme.phrase), SceneLight::Day, m});
  order.Shuffle(more);
  // The longer titles are shuffled apart and added behind, so they are reached only after the
  // plain ones run out.
  titles.insert(titles.end(), more.begin(), more.end());
  // A theme shows up once per cycle, so the cycle number walks through its titles.
  const int scene = LevelIndex(level) - LevelIndex(level) / kMosaicEvery;
  // With 5 themes, level 12 is scene 10, the theme's third turn, and takes titles[2].
  const SceneTitle& title = titles[static_cast<size_t>(scene / static_cast<int>(themes_.size())) % titles.size()];

  SceneComposer::Request request;
  request.theme = &theme;
  request.light = title.light;
  request.pool = pool->motifs;
  request.featured = title.featured;
  request.featuredCount = 2;
  request.target = StickerTarget(mode, level);
  std::vector<ScenePlacement> placements = SceneComposer::Arrange(request, rng);
  int count = 0;
  for (const ScenePlacement& p : placements) count += p.stickers;
  if (count < std::min(request.target, kMinSceneStickers)) return false;

  const auto palettes = Palette::All();
  const Palette& palette = palettes[static_cast<size_t>(rng.Int(0, static_cast<int>(palettes.size()) - 1))];
  Canvas canvas(BookFamily::kWidth, BookFamily::kHeight);
  SceneComposer::Draw(canvas, rng, request, palette, placements);
  book.family = std::string(theme.key);
  book.title = title.title;
  book.width = canvas.Width();
  book.height = canvas.Height();
  book.stickers = canvas.Stickers();
  book.placements = std::move(placements);
  book.svg = canvas.Svg();
  return true;
}

GeneratedBook BookGenerator::Generate(std::string_view mode, int level) const {
  Rng rng(Rng::Mix(Rng::Mix(seed_, Rng::Hash(mode)), static_cast<uint64_t>(level)));
  GeneratedBook book;
  book.mode = std::string(mode);
  book.level = level;
  const SceneTheme* theme = ThemeFor(mode, level);
  if (!theme || !DrawScene(mode, level, *theme, rng, book)) {
    const BookFamily& family = FamilyFor(mode, level);
    const auto palettes = Palette::All();
    const Palette& palette = palettes[static_cast<size_t>(rng.Int(0, static_cast<int>(palettes.size()) - 1))];
    Canvas canvas(BookFamily::kWidth, BookFamily::kHeight);
    // Targets go up to 60 for scenes, but a mosaic family draws at most 40.
    family.Draw(canvas, rng, palette, std::min(StickerTarget(mode, level), BookFamily::kMaxStickers));
    book.family = std::string(family.Key());
    book.title = Title(mode, level, family);
    book.width = canvas.Width();
    book.height = canvas.Height();
    book.stickers = canvas.Stickers();
    book.svg = canvas.Svg();
  }
  book.slug = Slug(mode, level, book.title);
  // About one book in three hides a secret gift under one of its slots.
  if (!book.stickers.empty() && rng.Chance(0.35))
    book.secretGifts.push_back(rng.Int(1, static_cast<int>(book.stickers.size())));
  book.sidecar = Sidecar(book);
  return book;
}

std::vector<GeneratedBook> BookGenerator::Generate(std::string_view mode, int fromLevel, int toLevel) const {
  std::vector<GeneratedBook> books;
  for (int level = fromLevel; level <= toLevel; ++level) books.push_back(Generate(mode, level));
  return books;
}

}  // namespace BookGen
