/*
 * Renders short strings and judges the result by its pixels: FindInk gives the count and bounds of
 * the drawn pixels, optionally of one colour, and the tests compare these with the box, the style
 * or a second render. Measure gives text sizes without a texture, and a width of 0 there means no
 * wrapping. The renderer and style belong to the fixture, so a style change holds for the later
 * renders of the same test and the order of the lines matters. Most limits are loose, because the
 * glyph shapes depend on the font the system supplies.
 */
#include "engine/text/text_renderer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "ink.h"

using namespace Engine;

namespace {

// Each test gets its own renderer on the system's sans-serif, so font and atlas settings
// never leak between tests.
class TextRendererTest : public ::testing::Test {
 protected:
  // An empty path selects the system font. A failed assert here makes the test framework skip the
  // test body, so no test runs without a font.
  void SetUp() override { ASSERT_TRUE(renderer.SetFontFile("")) << renderer.lastError(); }

  // Reads style at the time of the call, so a test has to change it first.
  RenderedText Render(std::string_view text, int w = 400, int h = 120) { return renderer.Render(text, style, w, h); }

  static std::shared_ptr<Texture> Solid(int w, int h, Color c) {
    auto t = std::make_shared<Texture>(w, h);
    t->Fill(c);
    return t;
  }

  TextRenderer renderer;
  // The tests rely on its defaults: size 36, black ink, wrapping on and automatic sizing off.
  TextStyle style;
};

TEST_F(TextRendererTest, TextureIsTheBoxSizeAndInkIsTheStyleColour) {
  style.color = {0, 0, 1, 1};
  RenderedText r = Render("Hello", 300, 80);
  ASSERT_TRUE(r.texture);
  EXPECT_EQ(r.texture->width(), 300);
  EXPECT_EQ(r.texture->height(), 80);
  EXPECT_EQ(r.lineCount, 1);
  EXPECT_FLOAT_EQ(r.usedFontSize, 36);
  Ink all = FindInk(*r.texture);
  EXPECT_GT(all.count, 100);
  // The filtered count equals the full count only if no drawn pixel has another colour, soft
  // letter edges included.
  EXPECT_EQ(FindInk(*r.texture, [](const Color& c) { return Near(c, {0, 0, 1}); }).count, all.count);
  EXPECT_EQ(r.texture->GetPixel(0, 0).a, 0) << "background must stay transparent";
}

// Nothing to draw gives a null texture, so callers have to check it before use. A box without
// width counts as nothing to draw, even with text.
TEST_F(TextRendererTest, EmptyOrBlankTextHasNoTexture) {
  EXPECT_FALSE(Render("").texture);
  EXPECT_EQ(Render("").lineCount, 0);
  EXPECT_FALSE(Render("   ").texture);
  EXPECT_FALSE(Render("Hello", 0, 50).texture);
}

// The name becomes part of the test's name, so it has to be unique and made of letters and digits.
struct AlignCase {
  TextAlignH h;
  TextAlignV v;
  const char* name;
};

class TextAlignmentTest : public TextRendererTest, public ::testing::WithParamInterface<AlignCase> {};

// With a 400 by 200 box and y growing downwards, Left needs ink before x 10 and Right past 390,
// Top has to end above row 66 and Bottom to start below row 133.
TEST_P(TextAlignmentTest, InkSitsOnTheChosenSide) {
  style.alignH = GetParam().h;
  style.alignV = GetParam().v;
  const int w = 400, h = 200;
  RenderedText r = Render("Hi", w, h);
  ASSERT_TRUE(r.texture);
  Ink ink = FindInk(*r.texture);
  ASSERT_GT(ink.count, 0);
  switch (GetParam().h) {
    case TextAlignH::Left:
      EXPECT_LT(ink.minX, 10);
      break;
    case TextAlignH::Right:
      EXPECT_GT(ink.maxX, w - 10);
      break;
    case TextAlignH::Center:
      EXPECT_NEAR(ink.centerX(), w / 2.0f, 6);
      break;
  }
  switch (GetParam().v) {
    case TextAlignV::Top:
      EXPECT_LT(ink.maxY, h / 3);
      break;
    case TextAlignV::Bottom:
      EXPECT_GT(ink.minY, h * 2 / 3);
      break;
    case TextAlignV::Middle:
      // Looser than the horizontal check: "Hi" has no descenders, so its ink is not centred within
      // the line's own height.
      EXPECT_NEAR(ink.centerY(), h / 2.0f, 10);
      break;
  }
}

// Five of the nine combinations, enough for each horizontal and each vertical setting to appear at
// least once.
INSTANTIATE_TEST_SUITE_P(Sides, TextAlignmentTest,
                         ::testing::Values(AlignCase{TextAlignH::Left, TextAlignV::Top, "LeftTop"},
                                           AlignCase{TextAlignH::Center, TextAlignV::Middle, "CenterMiddle"},
                                           AlignCase{TextAlignH::Right, TextAlignV::Bottom, "RightBottom"},
                                           AlignCase{TextAlignH::Right, TextAlignV::Top, "RightTop"},
                                           AlignCase{TextAlignH::Left, TextAlignV::Bottom, "LeftBottom"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextRendererTest, EachLineIsAlignedOnItsOwn) {
  style.alignH = TextAlignH::Right;
  style.alignV = TextAlignV::Top;
  RenderedText r = Render("WWWWWW\ni", 400, 200);
  ASSERT_TRUE(r.texture);
  ASSERT_EQ(r.lineCount, 2);
  Ink whole = FindInk(*r.texture);
  // The short second line hugs the right edge instead of starting under the long one.
  int secondLineTop = whole.minY + static_cast<int>(whole.height() * 0.6f);
  // Starts at the texture width so that any ink found lowers it. The scan covers the lower 40
  // percent of the ink, where only the second line lies, and skips pixels that are half
  // transparent or fainter.
  int leftmostLow = r.texture->width();
  for (int y = secondLineTop; y <= whole.maxY; ++y)
    for (int x = 0; x < r.texture->width(); ++x)
      if (r.texture->GetPixel(x, y).a > 0.5f) leftmostLow = std::min(leftmostLow, x);
  EXPECT_GT(leftmostLow, 360);
}

TEST_F(TextRendererTest, WrapsAtTheBoxWidth) {
  float word = renderer.Measure("wordy", style, 0).x;
  ASSERT_GT(word, 0);
  // One word fits a line, two do not.
  int narrow = static_cast<int>(word * 1.5f);
  // If a word is 60 pixels wide, the box is 90: a second word would need over 120, so each of the
  // three gets its own line.
  RenderedText r = Render("wordy wordy wordy", narrow, 400);
  EXPECT_EQ(r.lineCount, 3);
  ASSERT_TRUE(r.texture);
  Ink ink = FindInk(*r.texture);
  // maxX is the index of the last inked column, hence the minus one.
  EXPECT_LE(ink.maxX, narrow - 1);
  EXPECT_GT(ink.height(), 2 * 36);

  // Three and a half words of width leave half a word for the two spaces, so everything stays on
  // one line.
  EXPECT_EQ(Render("wordy wordy wordy", static_cast<int>(word * 3.5f), 400).lineCount, 1);
  style.wrap = false;
  EXPECT_EQ(Render("wordy wordy wordy", narrow, 400).lineCount, 1);
}

// An empty line between two breaks counts, "\r\n" is one break, and a newline at the end opens one
// more empty line. Turning wrapping off stops only the automatic breaks.
TEST_F(TextRendererTest, ExplicitNewlinesAlwaysBreak) {
  EXPECT_EQ(Render("a\nb\n\nc").lineCount, 4);
  style.wrap = false;
  EXPECT_EQ(Render("a\r\nb").lineCount, 2);
  EXPECT_EQ(Render("a\n").lineCount, 2);
}

TEST_F(TextRendererTest, LineSpacingSpreadsLines) {
  // Both renders hold one letter on each of two lines, so the ink height differs only by the
  // distance between the lines.
  style.alignV = TextAlignV::Top;
  Ink tight = FindInk(*Render("X\nX", 200, 300).texture);
  style.lineSpacing = 2;
  Ink loose = FindInk(*Render("X\nX", 200, 300).texture);
  EXPECT_GT(loose.height(), tight.height() + 30);
}

TEST_F(TextRendererTest, AutoSizeShrinksLongTextIntoTheBox) {
  const char* text = "A rather long sentence that cannot possibly fit in this small box at full size";
  RenderedText fixed = Render(text, 200, 80);
  // Without automatic sizing the text keeps its size, even though it does not fit the box.
  EXPECT_FLOAT_EQ(fixed.usedFontSize, 36);

  style.autoSize = true;
  style.minSize = 8;
  RenderedText shrunk = Render(text, 200, 80);
  EXPECT_LT(shrunk.usedFontSize, 36);
  EXPECT_GE(shrunk.usedFontSize, 8);
  ASSERT_TRUE(shrunk.texture);
  Ink ink = FindInk(*shrunk.texture);
  // Ink strictly inside rows 0 and 79 shows that no line was cut off at the top or bottom.
  EXPECT_GT(ink.minY, 0);
  EXPECT_LT(ink.maxY, 79);
  // The largest size that fits: one pixel more must not fit.
  Vector2 bigger = renderer.Measure(text, TextStyle{.fontSize = shrunk.usedFontSize + 1}, 200);
  // Either direction may be the one that fails: too many lines for 80 pixels, or a word wider than
  // 200.
  EXPECT_TRUE(bigger.y > 80 || bigger.x > 200);

  EXPECT_FLOAT_EQ(Render("Hi", 200, 80).usedFontSize, 36) << "text that fits keeps its size";
}

TEST_F(TextRendererTest, AutoSizeShrinksRatherThanSplitAWord) {
  style.autoSize = true;
  // The box is tall enough for a second line, so splitting the word would fit at a larger size;
  // the single line shows that shrinking comes first.
  RenderedText r = Render("Congratulations", 150, 200);
  EXPECT_EQ(r.lineCount, 1);
  EXPECT_LT(r.usedFontSize, 36);
}

TEST_F(TextRendererTest, AutoSizeStopsAtTheMinimum) {
  style.autoSize = true;
  style.minSize = 20;
  // The text cannot fit this box at size 20, so the minimum wins over fitting and the text is
  // allowed to overflow.
  RenderedText r = Render("far too much text for a box this tiny", 40, 20);
  EXPECT_FLOAT_EQ(r.usedFontSize, 20);
}

TEST_F(TextRendererTest, SpriteTagDrawsThePictureInline) {
  const Color red{1, 0, 0, 1};
  // The tag's number is a zero-based index, so sprite=1 is the red 20 by 10 picture. The white one
  // at index 0 would leave no red ink if the wrong entry were drawn.
  renderer.SetSpriteAtlas({Solid(4, 4, Color::white()), Solid(20, 10, red)});
  style.alignH = TextAlignH::Left;
  RenderedText r = Render("AA<sprite=1/>BB", 400, 100);
  ASSERT_TRUE(r.texture);
  Ink picture = FindInk(*r.texture, [&](const Color& c) { return Near(c, red); });
  Ink letters = FindInk(*r.texture, [](const Color& c) { return Near(c, Color::black()); });
  ASSERT_GT(picture.count, 0);
  // Drawn at the line's height (not its own 10 pixels), twice as wide as tall.
  EXPECT_GT(picture.height(), 30);
  // The 20 by 10 shape is kept when scaled: a height of 36 gives a width of 72, with 3 pixels
  // allowed for rounding.
  EXPECT_NEAR(picture.width(), picture.height() * 2, 3);
  // Between the letters on either side.
  EXPECT_GT(picture.minX, letters.minX + 20);
  EXPECT_LT(picture.maxX, letters.maxX - 20);
}

TEST_F(TextRendererTest, SpriteMissingFromTheAtlasTakesNoSpace) {
  style.alignH = TextAlignH::Left;
  float plain = renderer.Measure("AB", style, 0).x;
  // Captures from before the first use of the tag, so the message is found whether measuring or
  // drawing logs it.
  Log::Capture log;
  float withMissing = renderer.Measure("A<sprite=7/>B", style, 0).x;
  EXPECT_NEAR(withMissing, plain, 2);
  Render("A<sprite=7/>B");
  EXPECT_TRUE(log.Contains("sprite=7"));
}

TEST_F(TextRendererTest, ColorSizeAndBoldTagsChangeTheInk) {
  RenderedText r = Render("A<color=#00FF00>A</color>");
  ASSERT_TRUE(r.texture);
  EXPECT_GT(FindInk(*r.texture, [](const Color& c) { return Near(c, {0, 1, 0}); }).count, 50);
  // The first A stands outside the tag and has to keep the style's black.
  EXPECT_GT(FindInk(*r.texture, [](const Color& c) { return Near(c, Color::black()); }).count, 50);

  int full = FindInk(*Render("H").texture).height();
  int half = FindInk(*Render("<size=50%>H</size>").texture).height();
  EXPECT_NEAR(half, full / 2.0, 3);

  int regular = FindInk(*Render("Hello").texture).count;
  int bold = FindInk(*Render("<b>Hello</b>").texture).count;
  EXPECT_GT(bold, regular * 1.15);
  style.bold = true;
  // The tag and the style flag have to give the same weight, within 2 percent of the ink.
  EXPECT_NEAR(FindInk(*Render("Hello").texture).count, bold, bold * 0.02);
}

TEST_F(TextRendererTest, UnknownTagsAreDrawnAsText) {
  // If the tags were swallowed, both widths would be equal. Drawn as text there are eight
  // characters against one, and the factor of 4 leaves room for narrow ones.
  EXPECT_GT(renderer.Measure("<i>x</i>", style, 0).x, renderer.Measure("x", style, 0).x * 4);
}

TEST_F(TextRendererTest, OutlineSurroundsTheLetters) {
  const Color red{1, 0, 0, 1};
  style.color = Color::white();
  style.outlineColor = red;
  style.outlineWidth = 3;
  RenderedText r = Render("I", 100, 100);
  ASSERT_TRUE(r.texture);
  Ink fill = FindInk(*r.texture, [](const Color& c) { return Near(c, Color::white()); });
  Ink outline = FindInk(*r.texture, [&](const Color& c) { return Near(c, red); });
  ASSERT_GT(fill.count, 0);
  ASSERT_GT(outline.count, 0);
  // The outline is 3 wide but only 2 is asked for on each side, since blended edge pixels may
  // match neither colour. White ink must remain too, so the outline may not cover the letter.
  EXPECT_LE(outline.minX, fill.minX - 2);
  EXPECT_GE(outline.maxX, fill.maxX + 2);
  EXPECT_LE(outline.minY, fill.minY - 2);
  EXPECT_GE(outline.maxY, fill.maxY + 2);
}

TEST_F(TextRendererTest, PreferredSizeIsTheUnwrappedSize) {
  const char* text = "several words that wrap";
  Vector2 unwrapped = renderer.Measure(text, style, 0);
  RenderedText r = Render(text, 100, 400);
  // The preferred size ignores the box: it stays the one-line size although this render wrapped at
  // 100.
  EXPECT_EQ(r.preferredSize, unwrapped);
  EXPECT_GT(r.lineCount, 1);
  Vector2 wrapped = renderer.Measure(text, style, 100);
  EXPECT_LE(wrapped.x, 100);
  EXPECT_GT(wrapped.y, unwrapped.y * 1.5f);
}

TEST_F(TextRendererTest, RepeatedRendersComeFromTheCache) {
  RenderedText a = Render("cached");
  RenderedText b = Render("cached");
  // Compares pointers: the second call has to return the very same texture, not an equal one.
  EXPECT_EQ(a.texture, b.texture);
  style.color = Color::white();
  EXPECT_NE(Render("cached").texture, a.texture);
  // Back to the style of the first render, so the new atlas is the only difference left. As a
  // still holds its texture, a new one cannot land on the same address.
  style = TextStyle{};
  renderer.SetSpriteAtlas({});
  EXPECT_NE(Render("cached").texture, a.texture) << "a new atlas may change any text";
}

// A failed load shows in three places: the false result, lastError with the path and the reason,
// and the log.
TEST_F(TextRendererTest, MissingFontFileIsAClearError) {
  Log::Capture log;
  EXPECT_FALSE(renderer.SetFontFile("no-such-dir/missing-font.ttf"));
  EXPECT_NE(renderer.lastError().find("no-such-dir/missing-font.ttf"), std::string::npos) << renderer.lastError();
  EXPECT_NE(renderer.lastError().find("cannot open font"), std::string::npos) << renderer.lastError();
  EXPECT_TRUE(log.Contains("missing-font.ttf"));
  // The fonts in use before stay in use.
  EXPECT_TRUE(Render("still drawn").texture);
}

TEST_F(TextRendererTest, FileThatIsNotAFontIsRejected) {
  // The process id keeps test processes running side by side from sharing the file.
  auto path = std::filesystem::temp_directory_path() / ("text_test_not_a_font_" + std::to_string(::getpid()) + ".ttf");
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // the renderer opens it.
  std::ofstream(path) << "definitely not a font";
  Log::Capture log;
  EXPECT_FALSE(renderer.SetFontFile(path.string()));
  // The regular file here is the one already in use, so only the bold file can cause the refusal.
  EXPECT_FALSE(renderer.SetFontFile(renderer.fonts()->regular, path.string())) << "a bad bold file is refused too";
  std::filesystem::remove(path);
}

TEST_F(TextRendererTest, ExplicitFontFileIsUsed) {
  ASSERT_NE(renderer.fonts(), nullptr);
  // Kept as a copy, because the next call sets the fonts anew and the path is compared afterwards.
  std::string regular = renderer.fonts()->regular;
  ASSERT_TRUE(renderer.SetFontFile(regular));
  EXPECT_EQ(renderer.fonts()->regular, regular);
  // Naming only a regular file drops the bold file; it is not carried over from the system fonts.
  EXPECT_TRUE(renderer.fonts()->bold.empty());
  // Bold without a bold file is synthesised, so it still looks heavier.
  int plain = FindInk(*Render("Hello").texture).count;
  EXPECT_GT(FindInk(*Render("<b>Hello</b>").texture).count, plain * 1.1);
}

}  // namespace
