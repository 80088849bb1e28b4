/*
 * Checks how TextLayout breaks styled runs into lines for a given width. Lay parses the text and
 * builds the layout with the system's sans-serif faces, and LineText joins a line's pieces again
 * for comparison. Glyph widths depend on the installed font, so most tests first measure a sample
 * and derive the wrapping width from it.
 */
#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include "engine/text/font_cache.h"
#include "engine/text/font_locator.h"
#include "engine/text/rich_text.h"

using namespace Engine;

namespace {

// Takes the length of each character from its lead byte, then checks that the bytes after it are
// continuation bytes. The euro sign starts with E2, and E2 >> 4 is E, so it needs 3 bytes. A
// string cut inside a character fails at the cut.
bool ValidUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // The length check also keeps the inner loop from reading past the end.
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

class TextLayoutTest : public ::testing::Test {
 protected:
  // A failed ASSERT here skips the test body, so no test runs without faces.
  void SetUp() override {
    std::string error;
    auto faces = FontLocator::FindSansSerif(&error);
    ASSERT_TRUE(faces) << error;
    request.faces = *faces;
  }

  // A failed build is recorded as a test failure and gives an empty layout, so callers check the
  // line count before indexing lines.
  TextLayout Lay(std::string_view text, int maxWidth) {
    request.maxWidth = maxWidth;
    std::string error;
    auto layout = TextLayout::Build(ParseRichText(text), request, fonts, &error);
    EXPECT_TRUE(layout) << error;
    return layout ? *layout : TextLayout{};
  }

  std::string LineText(const LayoutLine& line) {
    std::string s;
    for (const LayoutPiece& p : line.pieces) s += p.text;
    return s;
  }

  FontCache fonts;
  LayoutRequest request;
};

TEST_F(TextLayoutTest, LongMultibyteWordSplitsOnlyBetweenCharacters) {
  const std::string word = "ééééé€€€€€😀😀😀😀ééééé";
  TextLayout layout = Lay(word, 80);
  ASSERT_GT(layout.lines().size(), 2u);
  EXPECT_TRUE(layout.splitWords());
  std::string joined;
  for (const LayoutLine& line : layout.lines()) {
    EXPECT_TRUE(ValidUtf8(LineText(line))) << LineText(line);
    EXPECT_LE(line.width, 80);
    joined += LineText(line);
  }
  EXPECT_EQ(joined, word) << "splitting must neither lose nor repeat characters";
}

TEST_F(TextLayoutTest, WrapDropsTheSpacesAtTheBreak) {
  TextLayout one = Lay("go", 10000);
  // Wide enough for one word but not for two, so the break must fall at the three spaces.
  TextLayout layout = Lay("go   go", one.width() + 5);
  ASSERT_EQ(layout.lines().size(), 2u);
  EXPECT_EQ(LineText(layout.lines()[0]), "go");
  EXPECT_EQ(LineText(layout.lines()[1]), "go");
  EXPECT_FALSE(layout.splitWords());
}

TEST_F(TextLayoutTest, StyledPartsOfOneWordStayTogether) {
  TextLayout word = Lay("ab<b>cd</b>ef", 10000);
  // The whole word fits a line, but not after the x. A style change is no place to break, so all
  // three pieces move down together.
  TextLayout layout = Lay("x ab<b>cd</b>ef", word.width() + 2);
  ASSERT_EQ(layout.lines().size(), 2u);
  EXPECT_EQ(LineText(layout.lines()[1]), "abcdef");
  EXPECT_EQ(layout.lines()[1].pieces.size(), 3u);
}

TEST_F(TextLayoutTest, TextWithoutSpacesBreaksBetweenIdeographs) {
  TextLayout one = Lay("日本", 10000);
  // Two of the eight characters fit a line, which makes four lines. Breaks between ideographs are
  // ordinary ones and do not count as split words.
  TextLayout layout = Lay("日本語の文章です", one.width() + 2);
  EXPECT_EQ(layout.lines().size(), 4u);
  EXPECT_FALSE(layout.splitWords());
}

TEST_F(TextLayoutTest, BiggerRunsMakeTallerLines) {
  TextLayout plain = Lay("a\nb", 10000);
  TextLayout big = Lay("a\n<size=200%>b</size>", 10000);
  ASSERT_EQ(big.lines().size(), 2u);
  // A factor of 1.8 instead of 2 leaves room for rounded font metrics.
  EXPECT_GT(big.lines()[1].height, plain.lines()[1].height * 1.8);
  EXPECT_EQ(big.lines()[0].height, plain.lines()[0].height);
  EXPECT_GT(big.lines()[1].ascent, big.lines()[0].ascent);
}

TEST_F(TextLayoutTest, UnopenableFontIsReported) {
  request.faces = {"no-such-font.ttf", ""};
  request.maxWidth = 100;
  std::string error;
  EXPECT_FALSE(TextLayout::Build(ParseRichText("x"), request, fonts, &error));
  EXPECT_NE(error.find("no-such-font.ttf"), std::string::npos) << error;
}

}  // namespace
