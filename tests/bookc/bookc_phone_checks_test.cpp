// The compiler's checks of a book as a portrait phone shows it: how the game frames a page
// at the level's start and after the win, and the faults that refuse a book.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bookc_test_support.h"
#include "phone_view.h"

using Bookc::PhoneScreen;
using Bookc::PhoneView;
using BookcTest::ReadPng;
using BookcTest::RunBookc;
using BookcTest::ScratchFolder;
using BookcTest::WriteBytes;

namespace {

namespace fs = std::filesystem;

constexpr PhoneScreen kPhone{540, 1170};
constexpr PhoneScreen kTallPhone{1080, 2400};

struct Framing {
  const char* name;
  double width, height;
  PhoneScreen screen;
  bool atStart;
  double orthoSize;  // the sidecar's; 0 for the default
  bool whole;
  double hiddenAcross, hiddenDown;  // picture pixels, to within half a pixel
};

TEST(PhoneView, FramesThePageAsTheGameDoes) {
  const std::vector<Framing> cases = {
      // The page's full height between the bars, the sides cropped (as measured in the game:
      // orthographic size 7.81, 720 px of the page across).
      {"a page wider than the play area", 800, 1000, kPhone, true, 0, false, 78.7, 0},
      {"the hand-drawn books' page", 800, 1150, kPhone, true, 0, true, 0, 0},
      {"the same on a tall phone", 800, 1150, kTallPhone, true, 0, true, 0, 0},
      {"the shortest page that fits the tall phone", 800, 1143, kTallPhone, true, 0, true, 0.6, 0},
      {"two pixels shorter", 800, 1142, kTallPhone, true, 0, false, 1.2, 0},
      // The default start size (9) no longer reaches the page's full height.
      {"the tallest page the default start size frames", 800, 1152, kPhone, true, 0, true, 0, 0.3},
      {"taller than the default start size frames", 800, 1180, kPhone, true, 0, false, 0, 28.3},
      {"the sidecar's size lets a taller page fit", 800, 1175, kPhone, true, 9.3, true, 0, 0},
      // The camera stops zooming out at the page's width and its side padding.
      {"narrower than the play area", 800, 1180, kPhone, true, 9.3, false, 0, 1.6},
      {"a small page at the closest zoom", 200, 200, kPhone, true, 0, true, 0, 0},
      // After the win the view grows until the whole page shows on the whole screen, however
      // its shape compares with the screen's.
      {"finishing view of a phone-shaped page", 800, 1150, kPhone, false, 0, true, 0, 0},
      {"finishing view of a page no wider than the screen", 450, 1000, kTallPhone, false, 0, true, 0, 0},
      {"finishing view of a landscape page", 1600, 800, kTallPhone, false, 0, true, 0, 0},
      {"finishing view of a tall thin page", 300, 1400, kPhone, false, 0, true, 0, 0},
  };
  for (const Framing& c : cases) {
    SCOPED_TRACE(c.name);
    const PhoneView view = c.atStart ? PhoneView::AtStart(c.width, c.height, c.screen, {0, 0, c.orthoSize})
                                     : PhoneView::AtFinish(c.width, c.height, c.screen);
    EXPECT_EQ(view.ShowsWhole(), c.whole);
    EXPECT_NEAR(view.hiddenAcross(), c.hiddenAcross, 0.5);
    EXPECT_NEAR(view.hiddenDown(), c.hiddenDown, 0.5);
  }
}

TEST(PhoneView, StartSizeAndScaleFollowTheGamesCamera) {
  const PhoneView wide = PhoneView::AtStart(800, 1000, kPhone, {});
  EXPECT_NEAR(wide.orthoSize(), 7.81, 0.01);
  EXPECT_NEAR(wide.scale(), 1170 / (2 * 7.8145 * 100), 0.001);
  // A size asked for beyond the picture's limit is held to it; one below is kept.
  EXPECT_NEAR(PhoneView::AtStart(800, 1000, kPhone, {0, 0, 12}).orthoSize(), 7.81, 0.01);
  EXPECT_NEAR(PhoneView::AtStart(800, 1000, kPhone, {0, 0, 5}).orthoSize(), 5, 1e-6);
  // A start off to one side is kept inside the limits: the page still shows whole.
  EXPECT_TRUE(PhoneView::AtStart(800, 1150, kPhone, {3, -2, 0}).ShowsWhole());
  // The page's width and its side padding across the whole screen, more than its height needs.
  EXPECT_NEAR(PhoneView::AtFinish(800, 1150, kPhone).orthoSize(), (8 + 2 * 0.25) * 1170 / 540.0 / 2, 1e-4);
}

// One-drawing books in a scratch folder, compiled on their own.
std::string Svg(int width, int height, const std::string& stickers) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(width) + " " +
         std::to_string(height) + "\">\n<g id=\"background\"><rect width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\" fill=\"#cfe8f7\"/></g>\n" + stickers + "\n</svg>\n";
}

std::string Sticker(int number, const std::string& shape) {
  return "<g id=\"sticker-" + std::to_string(number) + "\">" + shape + "</g>\n";
}

// A sticker any check passes.
const std::string kFine = Sticker(1, R"(<circle cx="400" cy="300" r="90" fill="#f4d35e"/>)");

fs::path WriteBook(const fs::path& folder, const std::string& svg) {
  WriteBytes(folder / "book.json", R"({"title": "Check", "mode": "main", "level": 1})");
  WriteBytes(folder / "book.svg", svg);
  return folder;
}

struct Fault {
  const char* name;
  std::string svg;
  std::vector<std::string> message;  // every part must appear in the refusal
  std::vector<std::string> absent;   // nor may these
};

TEST(BookcPhoneChecks, EachFaultRefusesTheBookNamingItsSticker) {
  const std::vector<Fault> faults = {
      {"a number too small to read at the start", Svg(800, 1150, kFine + Sticker(2, R"(<rect x="100" y="800" width="120" height="16"/>)")),
       {"sticker 2: its number would be 9.1 px at the level's start on a 540x1170 screen, below the 14.0 px that reads"},
       {"sticker 1", "aim", "tray"}},
      {"a sticker too small to aim at", Svg(800, 1150, kFine + Sticker(2, R"(<circle cx="150" cy="900" r="15"/>)")),
       {"sticker 2 would be", "too small to aim at (at least 24.0 px)"}, {"sticker 1", "its number", "tray"}},
      {"a sticker too long and thin for its tray tile",
       Svg(800, 1150, kFine + Sticker(2, R"(<rect x="10" y="900" width="780" height="30" fill="#e8875f"/>)")),
       {"sticker 2 does not fit its tray tile: shrunk into it, its shorter side is", "(at least 10.0 px)"},
       {"sticker 1", "its number", "aim"}},
      // The upper sticker hides the whole of the lower one, so the lower's number has nowhere
      // open to go.
      {"numbers on top of each other",
       Svg(800, 1150, Sticker(1, R"(<rect x="300" y="300" width="200" height="200"/>)") +
                          Sticker(2, R"(<rect x="280" y="280" width="240" height="240"/>)")),
       {"the numbers of sticker 1 and sticker 2 overlap"}, {}},
      {"every fault at once, each named",
       Svg(800, 1150, Sticker(1, R"(<circle cx="150" cy="900" r="15"/>)") +
                          Sticker(2, R"(<rect x="10" y="300" width="780" height="30"/>)")),
       {"sticker 1 would be", "; sticker 2 does not fit its tray tile"}, {}},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    ScratchFolder scratch("phone_fault");
    const fs::path book = WriteBook(scratch.path() / "check", fault.svg);
    std::string err;
    EXPECT_EQ(RunBookc({"--out", (scratch.path() / "content").string(), book.string()}, &err), 1) << err;
    for (const std::string& part : fault.message) EXPECT_NE(err.find(part), std::string::npos) << part << " in: " << err;
    for (const std::string& part : fault.absent) EXPECT_EQ(err.find(part), std::string::npos) << part << " in: " << err;
    EXPECT_FALSE(fs::exists(scratch.path() / "content/Metadata/level_1.json"));
  }
}

struct Fit {
  const char* name;
  int width, height;
  bool underFitNotesRoot;
  bool refusedUnderStrict;
  std::vector<std::string> told;     // every part must appear on stderr
  std::vector<std::string> notTold;  // and none of these
};

TEST(BookcPhoneChecks, APageThatDoesNotFitAtTheStartIsWarned) {
  const std::string start = "the page (800.0 x 1000.0) does not show whole at the level's start: on a 540x1170 screen "
                            "78.7 px are hidden across and 0.0 px down; on a 1080x2400 screen 100.5 px";
  const std::vector<Fit> fits = {
      {"a page wider than the play area", 800, 1000, false, true, {"check: book.svg: " + start, "(refused under --strict)"}, {}},
      {"the same below a fit-notes root", 800, 1000, true, false, {"note: book.svg: " + start}, {}},
      {"a phone-shaped page", 800, 1150, false, false, {}, {"does not show whole"}},
  };
  for (const Fit& fit : fits) {
    SCOPED_TRACE(fit.name);
    ScratchFolder scratch("phone_fit");
    const fs::path book = WriteBook(scratch.path() / "generated/check", Svg(fit.width, fit.height, kFine));
    std::vector<std::string> args{"--strict", "--out", (scratch.path() / "content").string(), book.string()};
    if (fit.underFitNotesRoot) {
      args.push_back("--fit-notes-root");
      args.push_back((scratch.path() / "generated").string());
    }
    std::string err;
    EXPECT_EQ(RunBookc(args, &err), fit.refusedUnderStrict ? 1 : 0) << err;
    for (const std::string& part : fit.told) EXPECT_NE(err.find(part), std::string::npos) << part << " in: " << err;
    for (const std::string& part : fit.notTold) EXPECT_EQ(err.find(part), std::string::npos) << part << " in: " << err;
  }
}

// A slot drawn over part of another leaves that one's number where it can still be seen.
TEST(BookcPhoneChecks, ANumberKeepsClearOfTheSlotsDrawnAboveIt) {
  ScratchFolder scratch("phone_cover");
  const fs::path book = WriteBook(scratch.path() / "cover",
                                  Svg(800, 1150, Sticker(1, R"(<rect x="200" y="300" width="400" height="300"/>)") +
                                                     Sticker(2, R"(<circle cx="400" cy="450" r="110"/>)")));
  std::string err;
  ASSERT_EQ(RunBookc({"--strict", "--out", (scratch.path() / "content").string(), book.string()}, &err), 0) << err;
  const Bookc::Image slot = ReadPng(scratch.path() / "content/Items/cover/sticker_1_white.png");
  // The slot's image starts 4 px before the rectangle; the circle covers its middle.
  int dark = 0, underCircle = 0;
  for (int y = 0; y < slot.height; ++y)
    for (int x = 0; x < slot.width; ++x) {
      const uint8_t* p = slot.px(x, y);
      if (p[3] < 128 || p[0] > 150) continue;
      ++dark;
      const double dx = x + 196 - 400, dy = y + 296 - 450;
      if (dx * dx + dy * dy < 115 * 115) ++underCircle;
    }
  EXPECT_GT(dark, 50);
  EXPECT_EQ(underCircle, 0);
}

}  // namespace
