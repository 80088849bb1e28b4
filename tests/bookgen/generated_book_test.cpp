/*
 * Generates books from fixture motifs and checks what players and the compiler need from them:
 * stickers that are large enough and not buried, group ids that match the sticker list, and
 * sidecars that agree with the book. The parameterised tests repeat this over several modes, level
 * ranges and seeds, generating the books anew in each test. The plain tests below them check the
 * generator itself: the same seed gives the same bytes, a level is independent of its range, and
 * families, titles, sticker targets and slugs follow their rules.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bookgen/book_family.h"
#include "bookgen/book_generator.h"
#include "bookgen/motif_library.h"
#include "engine/json/json.h"
#include "svg_ids.h"

using BookGen::BookFamily;
using BookGen::BookGenerator;
using BookGen::GeneratedBook;

namespace {

// One call of the generator. Both ends of the level range are included.
struct GenerationRun {
  const char* mode;
  int from;
  int to;
  uint64_t seed;
};

// The default build run plus other modes and seeds, so rarely drawn layouts get checked too.
const GenerationRun kRuns[] = {
    {"main", 7, 104, 1}, {"main", 7, 30, 77}, {"hard", 1, 24, 1}, {"daily", 1, 16, 3}, {"premium", 1, 16, 11}, {"vip", 1, 12, 5},
};

// Loads the library once and keeps it for the whole process. Generators receive a pointer to it,
// so it has to outlive them. When loading fails, the expectation reports the error and an empty
// library is returned, so the caller never gets a null pointer.
const BookGen::MotifLibrary& FixtureMotifs() {
  static const BookGen::MotifLibrary library = [] {
    std::string error;
    auto loaded = BookGen::MotifLibrary::Load(std::string(STICKER_SOURCE_DIR) + "/tests/bookgen/fixtures/motifs", &error);
    EXPECT_TRUE(loaded) << error;
    return loaded ? *loaded : BookGen::MotifLibrary();
  }();
  return library;
}

// Scenes from the fixture motifs, with a mosaic every tenth page.
class GeneratedBooks : public ::testing::TestWithParam<GenerationRun> {
 protected:
  std::vector<GeneratedBook> Books() const {
    const GenerationRun& run = GetParam();
    return BookGenerator(run.seed, 0, &FixtureMotifs()).Generate(run.mode, run.from, run.to);
  }
};

// Share of a sticker's silhouette that no later sticker covers, sampled on a grid.
double VisibleShare(const std::vector<BookGen::StickerShape>& stickers, size_t index) {
  // Samples the sticker's bounds every 8 units, starting half a step in, so a box 80 wide gets 10
  // columns. Points outside the silhouette are skipped; the rest are covered when any later
  // sticker contains them. With 200 points inside and 50 covered the result is 0.75.
  constexpr double kStep = 8;
  const auto inside = [](const BookGen::StickerShape& s, BookGen::Vec2 p) {
    return std::any_of(s.silhouette.begin(), s.silhouette.end(), [&](const BookGen::Polygon& poly) { return Contains(poly, p); });
  };
  const BookGen::StickerShape& s = stickers[index];
  int covered = 0;
  int total = 0;
  for (double y = s.bounds.minY + kStep / 2; y < s.bounds.maxY; y += kStep) {
    for (double x = s.bounds.minX + kStep / 2; x < s.bounds.maxX; x += kStep) {
      if (!inside(s, {x, y})) continue;
      ++total;
      // Later stickers are drawn on top, so earlier ones can't hide this one and are not looked
      // at.
      for (size_t later = index + 1; later < stickers.size(); ++later) {
        if (inside(stickers[later], {x, y})) {
          ++covered;
          // Stops at the first cover, so a point under two stickers is counted once.
          break;
        }
      }
    }
  }
  // A shape so slim that no sample falls inside scores 0 and fails the visibility check, instead
  // of dividing by zero.
  return total == 0 ? 0.0 : 1.0 - static_cast<double>(covered) / total;
}

}  // namespace

TEST_P(GeneratedBooks, StickersAreBigEnoughInsideThePictureAndNotBuried) {
  for (const GeneratedBook& book : Books()) {
    SCOPED_TRACE(book.mode + "/" + book.slug + " (" + book.family + ")");
    const int n = static_cast<int>(book.stickers.size());
    EXPECT_GE(n, BookFamily::kMinStickers);
    EXPECT_LE(n, BookGenerator::kMaxSceneStickers);
    const BookGen::Bounds canvas = BookGen::Bounds::Of(0, 0, book.width, book.height);
    for (size_t i = 0; i < book.stickers.size(); ++i) {
      const BookGen::StickerShape& s = book.stickers[i];
      SCOPED_TRACE("sticker " + std::to_string(s.id));
      // Ids follow the list order, which is also the stacking order VisibleShare relies on.
      EXPECT_EQ(s.id, static_cast<int>(i) + 1);
      EXPECT_GE(s.bounds.Width(), BookFamily::kMinStickerSize);
      EXPECT_GE(s.bounds.Height(), BookFamily::kMinStickerSize);
      // Tests the ink box, not the bounds used for the size checks above, against the whole
      // canvas.
      EXPECT_TRUE(canvas.Contains(s.ink));
      EXPECT_FALSE(s.silhouette.empty());
      EXPECT_GE(VisibleShare(book.stickers, i), 0.4);
    }
  }
}

TEST_P(GeneratedBooks, DrawingNumbersItsGroupsLikeTheStickers) {
  for (const GeneratedBook& book : Books()) {
    SCOPED_TRACE(book.slug);
    const std::vector<std::string> ids = SvgIds(book.svg);
    ASSERT_FALSE(ids.empty());
    // The background must come first: SVG paints in document order, so it would otherwise cover
    // stickers drawn before it.
    EXPECT_EQ(ids.front(), "background");
    const std::vector<int> numbers = NumberedIds(ids, "sticker-");
    // Asserted before the numbers are compared, so a lost or doubled group stops the test here.
    // The loop then demands 1, 2, 3 and so on without gaps.
    ASSERT_EQ(numbers.size(), book.stickers.size());
    for (size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], static_cast<int>(i) + 1);
    EXPECT_NE(book.svg.find("viewBox=\"0 0 800 1150\""), std::string::npos);
    EXPECT_EQ(book.svg.find("<text"), std::string::npos);
  }
}

// Parses the sidecar text as JSON and compares it with the book's own fields and with the run that
// asked for it.
TEST_P(GeneratedBooks, SidecarDescribesTheBook) {
  const GenerationRun& run = GetParam();
  std::set<std::string> slugs;
  for (const GeneratedBook& book : Books()) {
    SCOPED_TRACE(book.slug);
    std::string error;
    const auto sidecar = Engine::Json::Parse(book.sidecar, &error);
    ASSERT_TRUE(sidecar) << error;
    EXPECT_EQ(sidecar->GetString("title"), book.title);
    EXPECT_FALSE(book.title.empty());
    EXPECT_EQ(sidecar->GetString("mode"), run.mode);
    // The fallback of -1 lies below every run's first level, so a sidecar without a level fails
    // the range check.
    const int level = sidecar->GetInt("level", -1);
    EXPECT_GE(level, run.from);
    EXPECT_LE(level, run.to);
    EXPECT_TRUE(sidecar->Get("keyPrice").IsInt());
    // Every daily book is played in reverse, and only they are.
    EXPECT_EQ(sidecar->GetBool("reverse"), std::string_view(run.mode) == "daily");
    for (const Engine::Json& gift : sidecar->Get("secretGifts")) {
      // Secret gifts refer to stickers by number, counted from 1, so a book with 20 stickers
      // allows 1 to 20.
      EXPECT_GE(gift.AsInt(), 1);
      EXPECT_LE(gift.AsInt(), static_cast<int>(book.stickers.size()));
    }
    EXPECT_TRUE(slugs.insert(book.slug).second) << "two books share a folder";
    EXPECT_EQ(book.slug.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-"), std::string::npos);
  }
}

// Test names must be unique, and main runs twice, so the seed is part of the name: main_seed1 and
// main_seed77.
INSTANTIATE_TEST_SUITE_P(Modes, GeneratedBooks, ::testing::ValuesIn(kRuns), [](const auto& info) {
  return std::string(info.param.mode) + "_seed" + std::to_string(info.param.seed);
});

// Uses two separate generators, so output that depended on state kept inside one of them or on
// earlier calls by the other would show up here.
TEST(BookGenerator, SameSeedGivesSameBytes) {
  const BookGenerator a(42, 0, &FixtureMotifs());
  const BookGenerator b(42, 0, &FixtureMotifs());
  for (int level = 7; level <= 30; ++level) {
    const GeneratedBook x = a.Generate("main", level);
    const GeneratedBook y = b.Generate("main", level);
    EXPECT_EQ(x.svg, y.svg) << level;
    EXPECT_EQ(x.sidecar, y.sidecar) << level;
    EXPECT_EQ(x.slug, y.slug) << level;
  }
}

TEST(BookGenerator, LevelDoesNotDependOnTheRangeAroundIt) {
  const BookGenerator generator(1, 0, &FixtureMotifs());
  const std::vector<GeneratedBook> range = generator.Generate("main", 7, 30);
  const GeneratedBook alone = generator.Generate("main", 19);
  // The range starts at level 7, so index 12 is level 19.
  EXPECT_EQ(range[12].svg, alone.svg);
  EXPECT_EQ(range[12].sidecar, alone.sidecar);
}

TEST(BookGenerator, SeedsAndModesGiveDifferentBooks) {
  const BookGenerator one(1, 0, &FixtureMotifs());
  const GeneratedBook base = one.Generate("main", 11);
  EXPECT_NE(BookGenerator(2, 0, &FixtureMotifs()).Generate("main", 11).svg, base.svg);
  int sameTitles = 0;
  // Compares the same level and seed in two modes. Some titles may coincide, but fewer than 6 of
  // the 24 levels.
  for (int level = 7; level <= 30; ++level) sameTitles += one.Generate("main", level).title == one.Generate("premium", level).title;
  EXPECT_LT(sameTitles, 6);
}

// FamilyFor is asked directly and no book is built, so this generator gets no motif library. The
// 24 levels from 7 to 30 must between them use every family, while the neighbour rule is checked
// over levels 1 to 60.
TEST(BookGenerator, NeighbouringLevelsUseDifferentFamiliesAndAllFamiliesAppear) {
  const BookGenerator generator(1);
  std::set<std::string> families;
  std::string previous;
  for (int level = 1; level <= 60; ++level) {
    const std::string family(generator.FamilyFor("main", level).Key());
    EXPECT_NE(family, previous) << level;
    previous = family;
    if (level >= 7 && level <= 30) families.insert(family);
  }
  EXPECT_EQ(families.size(), BookFamily::All().size());
}

TEST(BookGenerator, TitlesInARangeAreUnique) {
  for (const char* mode : {"main", "hard", "daily"}) {
    // Starts empty for each mode: a title may return in another mode, but not within one range.
    std::set<std::string> titles;
    for (const GeneratedBook& book : BookGenerator(1, 0, &FixtureMotifs()).Generate(mode, 1, 60))
      EXPECT_TRUE(titles.insert(book.title).second) << mode << ": " << book.title;
  }
}

TEST(BookGenerator, LaterMainLevelsAimForMoreStickers) {
  const BookGenerator generator(1);
  // Level 30 must aim for more than 10 stickers above level 7, so a merely slight rise fails.
  EXPECT_LT(generator.StickerTarget("main", 7) + 10, generator.StickerTarget("main", 30));
  for (int level = 1; level <= 100; ++level) {
    EXPECT_GE(generator.StickerTarget("hard", level), BookGenerator::kMinSceneStickers);
    EXPECT_LE(generator.StickerTarget("hard", level), BookGenerator::kMaxSceneStickers);
  }
}

// Main levels carry no mode prefix, and numbers are padded to three digits. The second title shows
// the cleaning: the apostrophe vanishes without leaving a dash, two spaces become one dash, and
// the closing exclamation mark leaves no dash at the end.
TEST(BookGenerator, SlugIsModeLevelThenTitle) {
  EXPECT_EQ(BookGenerator::Slug("main", 7, "Stained Glass Rose"), "007-stained-glass-rose");
  EXPECT_EQ(BookGenerator::Slug("hard", 123, "Granny's  Quilt!"), "hard-123-grannys-quilt");
}
