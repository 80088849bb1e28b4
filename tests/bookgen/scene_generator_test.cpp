/*
 * Checks the path from motif files to finished scene pages: reading and refusing motifs, measuring
 * SVG outlines, deciding which motifs may join a scene, and the rules that generated pages must
 * keep. The parser tests start from one valid cat drawing with its JSON and spoil it by text
 * replacement, so a refusal can be traced to that edit. The generator tests share a read-only
 * fixture library and mostly fetch their pages through a helper that drops mosaics, the pages
 * without placements. The SceneRules tests repeat the same checks over several modes, level ranges
 * and seeds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bookgen/book_family.h"
#include "bookgen/book_generator.h"
#include "bookgen/motif_library.h"
#include "bookgen/motif_reader.h"
#include "bookgen/scene_composer.h"
#include "bookgen/scene_theme.h"
#include "bookgen/svg_shape_reader.h"

using BookGen::BookGenerator;
using BookGen::GeneratedBook;
using BookGen::Motif;
using BookGen::MotifLibrary;
using BookGen::MotifReader;

namespace {

// Loaded once, on first use, and kept for the whole run, so the address handed to the generators
// stays valid. A failed load is recorded as a test failure and yields an empty library instead of
// dereferencing an empty result.
const MotifLibrary& SceneMotifs() {
  static const MotifLibrary library = [] {
    std::string error;
    auto loaded = MotifLibrary::Load(std::string(STICKER_SOURCE_DIR) + "/tests/bookgen/fixtures/motifs", &error);
    EXPECT_TRUE(loaded) << error;
    return loaded ? *loaded : MotifLibrary();
  }();
  return library;
}

// Mosaics are left out, so the result can be shorter than the level range and an index does not
// tell the level; use book.level for that.
std::vector<GeneratedBook> Scenes(const char* mode, int from, int to, uint64_t seed) {
  std::vector<GeneratedBook> scenes;
  // The loop variable is a mutable reference so that the kept books can be moved out of the
  // temporary result instead of copied.
  for (GeneratedBook& book : BookGenerator(seed, 0, &SceneMotifs()).Generate(mode, from, to))
    if (!book.placements.empty()) scenes.push_back(std::move(book));
  return scenes;
}

// The stickers a placement owns.
std::vector<const BookGen::StickerShape*> StickersOf(const GeneratedBook& book, const BookGen::ScenePlacement& p) {
  // The pointers lead into book.stickers, so the book must outlive them and its sticker list must
  // not change meanwhile.
  std::vector<const BookGen::StickerShape*> shapes;
  // Sticker ids count from 1 and the vector from 0: a placement with firstSticker 4 and 3 stickers
  // owns ids 4, 5 and 6, at indices 3, 4 and 5.
  for (int id = p.firstSticker; id < p.firstSticker + p.stickers; ++id) shapes.push_back(&book.stickers[static_cast<size_t>(id - 1)]);
  return shapes;
}

struct SceneRun {
  const char* mode;
  int from;
  int to;
  uint64_t seed;
};

// The mode and seed together form the test's name, so that pair must be unique: "main" may appear
// twice here because the seeds 1 and 123 differ.
const SceneRun kSceneRuns[] = {{"main", 7, 104, 1}, {"hard", 1, 30, 1}, {"collection", 1, 12, 9}, {"main", 7, 60, 123}};

// A valid description that the refusal cases alter by exact text, so a change in its spacing or
// wording must be carried over to them. The anchor is the bottom centre of the 100 x 100 drawing
// below.
const char kCat[] = R"({"name": "cat", "title": "Cat", "plural": "Cats", "category": "animals", "anchor": [50, 100],
  "height": [150, 200], "place": "ground", "themes": ["farm"], "flip": true})";
// The second part has a transform of its own inside a group with another, so its bounds come out
// right only if both are applied, the inner one first.
const char kCatSvg[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
  <g id="part-1"><rect x="0" y="40" width="100" height="60" fill="#c0ffee"/></g>
  <g transform="translate(10 0)"><g id="part-2" transform="scale(2)"><circle cx="20" cy="10" r="10" fill="#c0ffef"/></g></g>
</svg>)svg";

// The path and folder are fixed, so the JSON must be named "cat" and have the category "animals"
// to be accepted. Both texts are passed in, so a case needs no files on disk.
std::optional<Motif> ParseCat(std::string svg, std::string json, std::string* error) {
  return MotifReader::Parse(svg, json, "animals/cat.svg", "animals", error);
}

// Swaps the first occurrence only. Text that is not found fails the test, since an unaltered motif
// would otherwise pass for a spoiled one.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

}  // namespace

TEST(MotifReader, ReadsPartsWithTheTransformsAroundThem) {
  std::string error;
  const auto cat = ParseCat(kCatSvg, kCat, &error);
  ASSERT_TRUE(cat) << error;
  ASSERT_EQ(cat->parts.size(), 2u);
  EXPECT_TRUE(cat->base.empty());
  // part-2 is a circle of radius 10 at (20, 10), scaled twice, then moved 10 right.
  const BookGen::Bounds head = cat->parts[1].bounds;
  // The circle spans 10 to 30 across; doubled that is 20 to 60, and moved by 10 it is 30 to 70.
  // Down the page, 0 to 20 doubles to end at 40.
  EXPECT_NEAR(head.minX, 30, 0.5);
  EXPECT_NEAR(head.maxX, 70, 0.5);
  EXPECT_NEAR(head.maxY, 40, 0.5);
  // The rectangle is 100 x 60 and the scaled circle 40 x 40, so the circle's side is the smallest.
  EXPECT_NEAR(cat->SmallestPartSide(), 40, 0.5);
  // The part's id is stripped but its transform stays. A motif can be placed more than once on a
  // page, and ids in an SVG document must be unique.
  EXPECT_EQ(cat->parts[1].markup.find("id="), std::string::npos);
  EXPECT_NE(cat->parts[1].markup.find("scale(2)"), std::string::npos);
}

// The room a part's number gets: its roomiest open spot once the parts drawn over it have
// taken their share.
TEST(MotifRoom, APartOverAnotherTakesItsRoom) {
  struct Case {
    const char* name;
    std::vector<BookGen::Polygon> parts;  // one shape each, in drawing order
    double room;
  };
  // Room is the distance from the best spot to the nearest edge of the open area, and the motif's
  // figure is that of its worst part. The leg is 12 wide, so its middle is 6 from either side, and
  // that beats the square's 50.
  const std::vector<Case> cases = {
      {"a lone square's room is half its side", {BookGen::RectPolygon(0, 0, 100, 100)}, 50},
      // The body's open part is the 100 x 40 strip below the head: room 20; the head's own is 30.
      {"a head over the top of a body leaves it a strip",
       {BookGen::RectPolygon(0, 0, 100, 100), BookGen::RectPolygon(0, 0, 100, 60)}, 20},
      // Drawn under, the head is hidden wholly by the body: no room at all.
      {"a part hidden under a later one has none",
       {BookGen::RectPolygon(0, 0, 100, 60), BookGen::RectPolygon(0, 0, 100, 100)}, 0},
      {"a thin leg is the pokiest part", {BookGen::RectPolygon(0, 0, 100, 100), BookGen::RectPolygon(200, 0, 12, 100)}, 6},
  };
  for (const Case& c : cases) {
    // Built by hand with just silhouettes and bounds, in drawing order: a later part takes room
    // from the earlier ones, so swapping two parts changes the result, as the second and third
    // cases show.
    BookGen::Motif m;
    for (const BookGen::Polygon& shape : c.parts) {
      BookGen::MotifGroup part;
      part.silhouette = {shape};
      part.bounds = BookGen::BoundsOf(shape);
      m.parts.push_back(part);
    }
    // The tolerance allows for an approximate answer while still telling a strip's 20 from the
    // head's 30.
    EXPECT_NEAR(m.SmallestOpenRoom(), c.room, 2.5) << c.name;
  }
}

TEST(MotifReader, RefusesAMalformedMotifNamingTheFileAndTheKey) {
  struct Case {
    const char* what;
    std::string svg;
    std::string json;
    // Faults in the description must name cat.json and faults in the drawing cat.svg, although the
    // parser is given just the SVG's path.
    std::string expect;  // in the message besides the file's name
  };
  const std::string svg = kCatSvg;
  const std::string json = kCat;
  // Apart from the spoiled spot the input stays valid, so that the expected fault is the one
  // reported. The "part not a group" case, for example, keeps a plain <g> before the rectangle so
  // that the closing tag still has its partner and the XML stays well formed.
  const Case cases[] = {
      {"anchor outside", svg, Replaced(json, "[50, 100]", "[50, 300]"), "cat.json: key \"anchor\""},
      {"anchor not a pair", svg, Replaced(json, "[50, 100]", "[50]"), "cat.json: key \"anchor\""},
      {"heights reversed", svg, Replaced(json, "[150, 200]", "[200, 150]"), "cat.json: key \"height\""},
      {"unknown place", svg, Replaced(json, "\"ground\"", "\"moon\""), "cat.json: key \"place\""},
      {"no themes", svg, Replaced(json, "[\"farm\"]", "[]"), "cat.json: key \"themes\""},
      {"name not the file's", svg, Replaced(json, "\"name\": \"cat\"", "\"name\": \"dog\""), "cat.json: key \"name\""},
      {"missing title", svg, Replaced(json, "\"title\": \"Cat\", ", ""), "cat.json: key \"title\""},
      {"wrong folder", svg, Replaced(json, "\"animals\"", "\"toys\""), "cat.json: key \"category\""},
      {"flip not a boolean", svg, Replaced(json, "\"flip\": true", "\"flip\": 1"), "cat.json: key \"flip\""},
      {"once not a boolean", svg, Replaced(json, "\"flip\": true", "\"flip\": true, \"once\": 1"), "cat.json: key \"once\""},
      {"lights not an array", svg, Replaced(json, "\"flip\": true", "\"flip\": true, \"lights\": \"day\""),
       "cat.json: key \"lights\""},
      {"unknown light", svg, Replaced(json, "\"flip\": true", "\"flip\": true, \"lights\": [\"day\", \"noon\"]"),
       "cat.json: key \"lights\""},
      {"not JSON", svg, "{\"name\": ", "cat.json"},
      {"part missing", Replaced(svg, "part-2", "part-3"), json, "cat.svg: group \"part-3\""},
      {"no parts", Replaced(Replaced(svg, "part-1", "a"), "part-2", "b"), json, "cat.svg: group \"part-1\" is missing"},
      {"part number zero-padded", Replaced(svg, "part-2", "part-02"), json, "cat.svg: group \"part-02\""},
      {"nine parts", Replaced(svg, "part-2", "part-9"), json, "cat.svg: group \"part-9\""},
      {"part not a group", Replaced(svg, "<g id=\"part-1\"><rect", "<g><rect id=\"part-1\""), json, "cat.svg: \"part-1\""},
      {"text", Replaced(svg, "</svg>", "<text>hi</text></svg>"), json, "cat.svg: <text>"},
      {"unreadable path", Replaced(svg, "<rect x=\"0\" y=\"40\" width=\"100\" height=\"60\"", "<path d=\"M 0 0 Q\""), json,
       "cat.svg: group \"part-1\""},
      {"unreadable transform", Replaced(svg, "scale(2)", "spin(2)"), json, "cat.svg: transform=\"spin(2)\""},
      {"part without fill", Replaced(svg, "fill=\"#c0ffee\"", "fill=\"none\""), json, "cat.svg: group \"part-1\" has no filled shape"},
      {"not well formed", Replaced(svg, "</svg>", ""), json, "cat.svg: line"},
      {"no viewBox", Replaced(svg, "viewBox=\"0 0 100 100\"", ""), json, "cat.svg: viewBox"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh string for each case, so a message from an earlier one cannot satisfy the search.
    std::string error;
    EXPECT_FALSE(ParseCat(c.svg, c.json, &error));
    EXPECT_NE(error.find(c.expect), std::string::npos) << error;
  }
}

// Who may join a scene: a one-of-a-kind only once, a motif with lights only in them, and
// only outdoors, where a scene has a light of its own.
TEST(SceneComposer, AOneOfAKindComesOnceAndALightedMotifOnlyInItsLight) {
  std::string error;
  auto moon = ParseCat(kCatSvg, Replaced(kCat, "\"flip\": true", "\"flip\": true, \"once\": true, \"lights\": [\"night\"]"), &error);
  ASSERT_TRUE(moon) << error;
  auto cat = ParseCat(kCatSvg, kCat, &error);
  ASSERT_TRUE(cat) << error;
  const BookGen::SceneTheme* farm = BookGen::SceneTheme::Find("farm");
  const BookGen::SceneTheme* kitchen = BookGen::SceneTheme::Find("kitchen");
  // The pointers are tested before their fields are read. The cases below also rest on this
  // premise: the farm is outdoors and the kitchen is not.
  ASSERT_TRUE(farm && kitchen && farm->outdoor && !kitchen->outdoor);
  // The "moon" is the cat's drawing made a one-of-a-kind, so it keeps the name "cat".
  const std::vector<BookGen::ScenePlacement> none, onePlaced = {{"cat", "ground", {}, 1, false, 1, 2}};
  struct Case {
    const char* what;
    const BookGen::SceneTheme* theme;
    BookGen::SceneLight light;
    const Motif* motif;
    const std::vector<BookGen::ScenePlacement>* placed;
    bool welcome;
  };
  // The last two cases use the same list of placed motifs, which already holds a "cat". The second
  // moon comes in its own light, so being one of a kind is what keeps it out, while the ordinary
  // cat may repeat.
  const Case cases[] = {
      {"the moon by night", farm, BookGen::SceneLight::Night, &*moon, &none, true},
      {"the moon by day", farm, BookGen::SceneLight::Day, &*moon, &none, false},
      {"the moon indoors, where the light does not count", kitchen, BookGen::SceneLight::Day, &*moon, &none, true},
      {"a second moon", farm, BookGen::SceneLight::Night, &*moon, &onePlaced, false},
      {"a second cat", farm, BookGen::SceneLight::Day, &*cat, &onePlaced, true},
  };
  for (const Case& c : cases) {
    BookGen::SceneComposer::Request request;
    request.theme = c.theme;
    request.light = c.light;
    EXPECT_EQ(BookGen::SceneComposer::Welcome(request, *c.motif, *c.placed), c.welcome) << c.what;
  }
}

TEST(MotifLibrary, LoadsEveryMotifOfAFolderAndRefusesTheFolderForOneBadMotif) {
  // Stops here on an empty library, because the loop below would then pass without checking a
  // motif.
  ASSERT_FALSE(SceneMotifs().Empty());
  for (const Motif& m : SceneMotifs().All()) EXPECT_FALSE(m.parts.empty()) << m.file;

  // A library folder holds one folder per category, so the motif goes into "animals" and its
  // parent is what gets loaded.
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "bad-motifs" / "animals";
  std::filesystem::create_directories(folder);
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the library reads it.
  std::ofstream(folder / "cat.svg") << kCatSvg;
  std::ofstream(folder / "cat.json") << Replaced(kCat, "\"ground\"", "\"ceiling\"");
  std::string error;
  EXPECT_FALSE(MotifLibrary::Load(folder.parent_path(), &error));
  EXPECT_NE(error.find("cat.json: key \"place\""), std::string::npos) << error;

  // Leaves the drawing without its description, which must be refused rather than skipped.
  std::filesystem::remove(folder / "cat.json");
  EXPECT_FALSE(MotifLibrary::Load(folder.parent_path(), &error));
  EXPECT_NE(error.find("cat.json: missing"), std::string::npos) << error;
  // The checks above do not end the test when they fail, so the folder is removed either way.
  std::filesystem::remove_all(folder.parent_path());
}

TEST(SvgShapeReader, PathCommandsMeasureTheirOutline) {
  struct Case {
    const char* d;
    double minX, minY, maxX, maxY;
  };
  // Curves must be measured by their outline, not their control points. The cubic starts and ends
  // at y 50 with controls at 0, so its top, halfway along, is (50 + 50) / 8 = 12.5. T mirrors the
  // control (50, 100) about (100, 0) to (150, -100), which makes the second arch reach -50. The
  // two arcs differ in their sweep flag, which picks the upper or lower half circle. The last path
  // has an exponent and a minus sign that also separates two numbers.
  const Case cases[] = {
      {"M10 10 L50 10 L50 30 Z", 10, 10, 50, 30},
      {"m10 10 l40 0 l0 20 z", 10, 10, 50, 30},
      {"M0 0 H100 V50 h-100 v-50", 0, 0, 100, 50},
      {"M0 50 C0 0 100 0 100 50", 0, 12.5, 100, 50},
      {"M0 0 Q50 100 100 0 T200 0", 0, -50, 200, 50},
      {"M0 50 A50 50 0 0 1 100 50", 0, 0, 100, 50},
      {"M0 50 a50 50 0 0 0 100 0", 0, 50, 100, 100},
      {"M0,0L1e2,0L100-20z", 0, -20, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    const auto subpaths = BookGen::SvgShapeReader::Path(c.d);
    ASSERT_TRUE(subpaths);
    BookGen::Bounds b;
    // A path can have several subpaths, so the box grows over them before it is compared.
    for (const BookGen::Polygon& p : *subpaths) b.Add(BookGen::BoundsOf(p));
    EXPECT_NEAR(b.minX, c.minX, 1.0);
    EXPECT_NEAR(b.minY, c.minY, 1.0);
    EXPECT_NEAR(b.maxX, c.maxX, 1.0);
    EXPECT_NEAR(b.maxY, c.maxY, 1.0);
  }
  // In order: a line before the first move, a move with half a coordinate pair, an unknown
  // command, and an arc flag that is neither 0 nor 1.
  for (const char* bad : {"L10 10", "M10", "M0 0 X5 5", "M0 0 A5 5 0 2 1 9 9"}) EXPECT_FALSE(BookGen::SvgShapeReader::Path(bad)) << bad;
}

class SceneRules : public ::testing::TestWithParam<SceneRun> {};

TEST_P(SceneRules, NoMotifCoversAnotherAndEveryPartIsGrabbableOnThePage) {
  const SceneRun& run = GetParam();
  const BookGen::Bounds page = BookGen::Bounds::Of(0, 0, BookGen::BookFamily::kWidth, BookGen::BookFamily::kHeight);
  for (const GeneratedBook& book : Scenes(run.mode, run.from, run.to, run.seed)) {
    SCOPED_TRACE(book.slug);
    for (size_t i = 0; i < book.placements.size(); ++i) {
      for (const auto* mine : StickersOf(book, book.placements[i])) {
        // The grab size is checked on the bounds, while the page edge and overlaps are checked on
        // the ink.
        EXPECT_GE(mine->bounds.Width(), BookGen::BookFamily::kMinStickerSize);
        EXPECT_GE(mine->bounds.Height(), BookGen::BookFamily::kMinStickerSize);
        EXPECT_TRUE(page.Contains(mine->ink));
        // Starting at i + 1 compares each pair of placements once. Stickers of the same placement
        // are not compared, because the parts of one motif may overlap, like a head over a body.
        for (size_t j = i + 1; j < book.placements.size(); ++j)
          for (const auto* theirs : StickersOf(book, book.placements[j]))
            EXPECT_FALSE(mine->ink.Overlaps(theirs->ink))
                << "sticker " << mine->id << " (" << book.placements[i].motif << ") and " << theirs->id << " ("
                << book.placements[j].motif << ")";
      }
    }
  }
}

TEST_P(SceneRules, FurtherBackIsHigherUpDrawnFirstAndNoBigger) {
  const SceneRun& run = GetParam();
  for (const GeneratedBook& book : Scenes(run.mode, run.from, run.to, run.seed)) {
    SCOPED_TRACE(book.slug);
    const BookGen::SceneTheme* theme = BookGen::SceneTheme::Find(book.family);
    ASSERT_NE(theme, nullptr);
    // The id the next placement must start at. Placements with 2, 4 and 1 stickers have to start
    // at 1, 3 and 7, and leave 8 here.
    int next = 1;
    for (size_t i = 0; i < book.placements.size(); ++i) {
      const BookGen::ScenePlacement& p = book.placements[i];
      EXPECT_EQ(p.firstSticker, next) << "drawing order follows the placements";
      next += p.stickers;
      // Y grows downwards, so a smaller anchor y is further back, and those placements must come
      // first. Equal heights are allowed.
      if (i > 0) {
        EXPECT_LE(book.placements[i - 1].anchor.y, p.anchor.y);
      }
      const BookGen::SceneBand* band = theme->Band(p.place);
      ASSERT_NE(band, nullptr) << p.motif << " stands on " << p.place;
      EXPECT_GE(p.anchor.y, band->top);
      EXPECT_LE(p.anchor.y, band->bottom);
      // Sizes are drawn from a range, so the check is the depth's bound: nothing on a band
      // with depth is drawn bigger than its motif's largest size scaled for how far back it
      // stands, unless the grab size or the room of its numbers asks for more.
      if (band->depth) {
        // A placement carries just its motif's name, so the motif's sizes are looked up in the
        // library the scenes were made from.
        const Motif* m = nullptr;
        for (const Motif& candidate : SceneMotifs().All())
          if (candidate.name == p.motif) m = &candidate;
        ASSERT_NE(m, nullptr);
        // 0 at the band's top, the far edge, and 1 at its bottom, the near edge.
        const double t = (p.anchor.y - band->top) / (band->bottom - band->top);
        // At the near edge the limit is the motif's full maxHeight; at the far edge it is
        // maxHeight times kFarScale, with a straight line between.
        const double depthLimit = m->maxHeight * (BookGen::SceneComposer::kFarScale + (1 - BookGen::SceneComposer::kFarScale) * t);
        // The height at which the smallest part reaches the grab size plus 2. For a motif 100 high
        // whose smallest part is 40, that is 2.5 times the sum.
        const double grabLimit = (BookGen::BookFamily::kMinStickerSize + 2) / m->SmallestPartSide() * m->bounds.Height();
        const double numberLimit = m->NumberScale() * m->bounds.Height();
        // The three limits are drawn heights, and the largest one counts, since a small motif may
        // have to exceed its depth limit to stay usable. The 0.01 absorbs rounding.
        EXPECT_LE(p.scale * m->bounds.Height(), std::max({depthLimit, grabLimit, numberLimit}) + 0.01) << p.motif;
      }
    }
    // No sticker may be left over that belongs to no placement.
    EXPECT_EQ(next - 1, static_cast<int>(book.stickers.size()));
  }
}

TEST_P(SceneRules, ScenesHoldTheirTargetAndAreTitledFromThemeAndMotifs) {
  const SceneRun& run = GetParam();
  // Built with the same seed and library as in Scenes, so its targets are those the pages were
  // made for.
  const BookGenerator generator(run.seed, 0, &SceneMotifs());
  for (const GeneratedBook& book : Scenes(run.mode, run.from, run.to, run.seed)) {
    SCOPED_TRACE(book.slug);
    // A small library may leave a crowded page short of its target, never over it.
    const int target = generator.StickerTarget(run.mode, book.level);
    EXPECT_LE(static_cast<int>(book.stickers.size()), target);
    // A page may fall short of its target but not below kMinSceneStickers. Where the target itself
    // is lower, it must be met exactly.
    EXPECT_GE(static_cast<int>(book.stickers.size()), std::min(target, BookGenerator::kMinSceneStickers));
    const BookGen::SceneTheme* theme = BookGen::SceneTheme::Find(book.family);
    ASSERT_NE(theme, nullptr);
    const bool namesTheme = book.title.find(theme->name) != std::string::npos || book.title.find(theme->phrase) != std::string::npos;
    EXPECT_TRUE(namesTheme) << book.title;
    EXPECT_EQ(book.title.find("Level"), std::string::npos);
    for (char c : book.title) EXPECT_FALSE(c >= '0' && c <= '9') << book.title;
    // A title naming motifs shows at least one of them.
    for (const Motif& m : SceneMotifs().All()) {
      // The trailing space makes the plural match as a whole word. Titles that do not begin with
      // this motif's plural have nothing to prove here.
      if (!book.title.starts_with(m.plural + " ")) continue;
      EXPECT_TRUE(std::any_of(book.placements.begin(), book.placements.end(), [&](const auto& p) { return p.motif == m.name; }))
          << book.title;
    }
  }
}

// Test names may hold just letters, digits and underscores, which gives names such as
// "main_seed1".
INSTANTIATE_TEST_SUITE_P(Runs, SceneRules, ::testing::ValuesIn(kSceneRuns), [](const auto& info) {
  return std::string(info.param.mode) + "_seed" + std::to_string(info.param.seed);
});

TEST(SceneGenerator, RecoloursTheMainColourFromThePaletteAndFlipsAboutTheAnchor) {
  for (const GeneratedBook& book : Scenes("main", 7, 40, 1)) {
    EXPECT_EQ(book.svg.find("#c0ffee"), std::string::npos) << book.slug;
    EXPECT_EQ(book.svg.find("#c0ffef"), std::string::npos) << book.slug;
  }
  // Flips vary from placement to placement, so the test looks for at least one over a long run of
  // pages instead of expecting it on a certain page.
  bool flipped = false;
  for (const GeneratedBook& book : Scenes("main", 7, 104, 1))
    for (const auto& p : book.placements) flipped = flipped || p.flipped;
  EXPECT_TRUE(flipped);
}

TEST(SceneGenerator, SameSeedSameScenesOtherSeedOtherScenes) {
  const std::vector<GeneratedBook> a = Scenes("main", 7, 40, 5);
  const std::vector<GeneratedBook> b = Scenes("main", 7, 40, 5);
  const std::vector<GeneratedBook> c = Scenes("main", 7, 40, 6);
  ASSERT_EQ(a.size(), b.size());
  // Two empty runs would be equal too, so there must be scenes to compare.
  ASSERT_FALSE(a.empty());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].svg, b[i].svg);
    EXPECT_EQ(a[i].sidecar, b[i].sidecar);
  }
  int same = 0;
  // Pairs scenes by position up to the shorter list and counts identical drawings, each comparison
  // adding 0 or 1.
  for (size_t i = 0; i < std::min(a.size(), c.size()); ++i) same += a[i].svg == c[i].svg;
  EXPECT_EQ(same, 0);
}

TEST(SceneGenerator, AtMostOnePageInTenIsAMosaicAndTheFirstPagesAreEasy) {
  const BookGenerator generator(1, 0, &SceneMotifs());
  // Asks the generator directly, because Scenes would drop the mosaics to be counted.
  const std::vector<GeneratedBook> main = generator.Generate("main", 7, 104);
  const auto mosaics = std::count_if(main.begin(), main.end(), [](const GeneratedBook& b) { return b.placements.empty(); });
  EXPECT_GT(mosaics, 0);
  // Multiplying instead of dividing avoids rounding: 98 pages allow 9 mosaics, since 10 would give
  // 100.
  EXPECT_LE(mosaics * 10, static_cast<long>(main.size()));
  for (int level = 7; level <= 12; ++level) {
    EXPECT_GE(generator.StickerTarget("main", level), 10);
    EXPECT_LE(generator.StickerTarget("main", level), 13);
  }
  EXPECT_GE(generator.StickerTarget("main", 104), 55);
  EXPECT_GE(generator.StickerTarget("hard", 30), 55);
}

TEST(SceneGenerator, WithoutMotifsEveryPageIsAMosaic) {
  // An empty library is passed instead of a null pointer. No theme can then be served, so ThemeFor
  // gives null and the page falls back to a mosaic.
  const MotifLibrary none;
  const BookGenerator generator(1, 0, &none);
  for (int level = 7; level <= 20; ++level) {
    EXPECT_EQ(generator.ThemeFor("main", level), nullptr);
    EXPECT_TRUE(generator.Generate("main", level).placements.empty());
  }
}

TEST(SceneGenerator, AThemeWithOneMotifStillMakesItsScenes) {
  std::string error;
  auto star = MotifLibrary::Load(std::string(STICKER_SOURCE_DIR) + "/tests/bookgen/fixtures/motifs/space", &error);
  ASSERT_TRUE(star) << error;
  std::vector<Motif> one;
  for (const Motif& m : star->All())
    if (m.name == "star") one.push_back(m);
  // Guards the premise: without exactly one star the test would not be about a theme with a single
  // motif.
  ASSERT_EQ(one.size(), 1u);
  const MotifLibrary library(std::move(one));
  const BookGenerator generator(3, 0, &library);
  for (int level = 1; level <= 9; ++level) {
    const GeneratedBook book = generator.Generate("daily", level);
    SCOPED_TRACE(book.title);
    EXPECT_EQ(book.family, "space");
    // The target must be met exactly here, with just the star to draw from, whereas the SceneRules
    // tests let a page fall short.
    EXPECT_EQ(static_cast<int>(book.stickers.size()), generator.StickerTarget("daily", level));
  }
}
