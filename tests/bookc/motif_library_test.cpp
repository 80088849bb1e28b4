#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "bookc_test_support.h"
#include "engine/json/json.h"
#include "svg_drawing.h"
#include "svg_structure.h"

// The motif library (content/motifs/<category>/<name>.svg with a .json sidecar beside it) is
// what the scene generator composes pictures from: each motif a drawing of the parts that
// become stickers (groups part-1, part-2, ...) and an optional base drawn into the background.
// These checks hold every motif to what the generator and the compiler rely on, so a motif
// that would make a sticker too small to grab, or hide one part under another, is caught here
// rather than in a generated book.

namespace fs = std::filesystem;
using Engine::Json;

namespace {

// The smallest a part may be on its shorter side at the motif's own size, in pixels.
constexpr int kMotifPartMinSide = 90;
// A later part may lie over at most this share of an earlier one.
constexpr double kMotifPartMaxCover = 1.0 / 3.0;
constexpr int kMotifMaxParts = 8;

const std::set<std::string> kMotifPlaces = {"ground", "sky", "water", "underwater", "wall", "table", "floor", "space"};

struct Motif {
  fs::path svg;
  std::string category;  // the folder it sits in
  std::string name;      // the file's base name
  std::string text;
  Json sidecar;
};

std::vector<Motif> LoadMotifs() {
  std::vector<Motif> motifs;
  const fs::path root = fs::path(STICKER_SOURCE_DIR) / "content" / "motifs";
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".svg") continue;
    Motif m;
    m.svg = entry.path();
    m.category = entry.path().parent_path().filename().string();
    m.name = entry.path().stem().string();
    m.text = BookcTest::ReadBytes(m.svg);
    fs::path sidecar = m.svg;
    sidecar.replace_extension(".json");
    EXPECT_TRUE(fs::exists(sidecar)) << m.svg << " has no sidecar";
    if (fs::exists(sidecar)) m.sidecar = BookcTest::ReadJson(sidecar);
    motifs.push_back(std::move(m));
  }
  std::sort(motifs.begin(), motifs.end(), [](const Motif& a, const Motif& b) { return a.svg < b.svg; });
  return motifs;
}

std::string MotifLabel(const Motif& m) { return m.category + "/" + m.name; }

// The ids of the drawing's elements, in document order.
std::vector<std::string> MotifIds(const std::string& text) {
  std::vector<std::string> ids;
  const std::regex id(R"(\bid="([^"]*)\")");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), id); it != std::sregex_iterator(); ++it)
    ids.push_back((*it)[1].str());
  return ids;
}

class MotifLibrary : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { motifs_ = new std::vector<Motif>(LoadMotifs()); }
  static void TearDownTestSuite() {
    delete motifs_;
    motifs_ = nullptr;
  }
  static const std::vector<Motif>& motifs() { return *motifs_; }

 private:
  static std::vector<Motif>* motifs_;
};

std::vector<Motif>* MotifLibrary::motifs_ = nullptr;

TEST_F(MotifLibrary, IsThere) { EXPECT_FALSE(motifs().empty()); }

TEST_F(MotifLibrary, SidecarsNameTheirDrawingAndSayWhereItStands) {
  for (const Motif& m : motifs()) {
    SCOPED_TRACE(MotifLabel(m));
    const Json& s = m.sidecar;
    EXPECT_EQ(s.GetString("name"), m.name);
    EXPECT_EQ(s.GetString("category"), m.category);
    EXPECT_FALSE(s.GetString("title").empty());
    EXPECT_FALSE(s.GetString("plural").empty());
    EXPECT_TRUE(kMotifPlaces.count(s.GetString("place"))) << "place " << s.GetString("place");
    EXPECT_TRUE(s.Get("flip").IsBool());

    const Json& themes = s.Get("themes");
    ASSERT_TRUE(themes.IsArray());
    std::set<std::string> seen;
    for (size_t i = 0; i < themes.Size(); ++i) {
      EXPECT_FALSE(themes[i].AsString().empty());
      EXPECT_TRUE(seen.insert(themes[i].AsString()).second) << "theme " << themes[i].AsString() << " twice";
    }
    EXPECT_FALSE(seen.empty()) << "suits no theme";

    const Json& height = s.Get("height");
    ASSERT_TRUE(height.IsArray());
    ASSERT_EQ(height.Size(), 2u);
    EXPECT_GT(height[0].AsDouble(), 0);
    EXPECT_LT(height[0].AsDouble(), height[1].AsDouble()) << "height range runs backwards";

    const Bookc::SvgStructure structure = Bookc::SvgStructure::Parse(m.text, m.svg.string());
    const Json& anchor = s.Get("anchor");
    ASSERT_TRUE(anchor.IsArray());
    ASSERT_EQ(anchor.Size(), 2u);
    const double ax = anchor[0].AsDouble(-1), ay = anchor[1].AsDouble(-1);
    EXPECT_TRUE(ax >= 0 && ax <= structure.width() && ay >= 0 && ay <= structure.height())
        << "anchor " << ax << "," << ay << " outside the " << structure.width() << "x" << structure.height() << " drawing";
  }
}

TEST_F(MotifLibrary, DrawingsArePlainSvgOfPartsNumberedFromOne) {
  for (const Motif& m : motifs()) {
    SCOPED_TRACE(MotifLabel(m));
    for (const char* banned : {"<text", "<image", "<filter", "href="})
      EXPECT_EQ(m.text.find(banned), std::string::npos) << banned;
    int next = 1;
    for (const std::string& id : MotifIds(m.text)) {
      if (id == "base") continue;
      EXPECT_EQ(id, "part-" + std::to_string(next)) << "parts run part-1, part-2, ... in drawing order";
      ++next;
    }
    const int parts = next - 1;
    EXPECT_GE(parts, 1);
    EXPECT_LE(parts, kMotifMaxParts);
  }
}

TEST_F(MotifLibrary, PartsAreBigEnoughToGrabAndLieMostlyClearOfEachOther) {
  for (const Motif& m : motifs()) {
    SCOPED_TRACE(MotifLabel(m));
    const Bookc::SvgStructure structure = Bookc::SvgStructure::Parse(m.text, m.svg.string());
    const Bookc::SvgDrawing drawing(structure, m.svg.string());
    const Bookc::PixelRect page{0, 0, drawing.pixelWidth(), drawing.pixelHeight()};
    std::vector<Bookc::Image> looks;
    for (const std::string& id : MotifIds(m.text)) {
      if (id == "base") continue;
      const Bookc::PixelRect ink = drawing.InkBounds(id);
      EXPECT_GE(std::min(ink.width(), ink.height()), kMotifPartMinSide)
          << id << " is " << ink.width() << "x" << ink.height();
      looks.push_back(drawing.Render(id, page));
    }
    for (size_t below = 0; below < looks.size(); ++below) {
      for (size_t above = below + 1; above < looks.size(); ++above) {
        long area = 0, covered = 0;
        for (int y = 0; y < page.height(); ++y)
          for (int x = 0; x < page.width(); ++x) {
            if (looks[below].alpha(x, y) < 0.5f) continue;
            ++area;
            if (looks[above].alpha(x, y) >= 0.5f) ++covered;
          }
        EXPECT_LE(covered, area * kMotifPartMaxCover)
            << "part-" << above + 1 << " covers " << covered * 100 / std::max(area, 1L) << "% of part-" << below + 1;
      }
    }
  }
}

}  // namespace
