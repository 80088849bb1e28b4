/*
 * Checks how ParseRichText cuts tagged text into runs of one style each. The small builders make
 * the expected runs, the table pairs them with inputs, and a single parameterised test compares
 * the two field by field. About half of the table covers malformed or unknown tags, which must
 * survive as plain text.
 */
#include "engine/text/rich_text.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Fields not set here keep TextRun's defaults, so a plain run also checks that no style leaked
// into it.
TextRun Text(std::string text) {
  TextRun r;
  r.text = std::move(text);
  return r;
}

// The two sizes are separate fields: absolute is the pixel size from a tag such as size=20, and
// scale is the product of the percentages applied to it.
TextRun Scaled(std::string text, float scale, float absolute = 0) {
  TextRun r = Text(std::move(text));
  r.sizeScale = scale;
  r.absoluteSize = absolute;
  return r;
}

TextRun Bold(std::string text) {
  TextRun r = Text(std::move(text));
  r.bold = true;
  return r;
}

TextRun Sprite(int index) {
  TextRun r;
  r.sprite = index;
  return r;
}

TextRun Colored(std::string text, Color c) {
  TextRun r = Text(std::move(text));
  r.color = c;
  return r;
}

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
struct TagCase {
  const char* name;
  const char* input;
  std::vector<TextRun> expected;
};

class RichTextTest : public ::testing::TestWithParam<TagCase> {};

TEST_P(RichTextTest, Parses) {
  const TagCase& c = GetParam();
  std::vector<TextRun> runs = ParseRichText(c.input);
  // Must be an ASSERT: the loop below indexes the expected runs by the parsed count and would read
  // past their end if the counts differed.
  ASSERT_EQ(runs.size(), c.expected.size()) << c.input;
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].text, c.expected[i].text) << c.input << " run " << i;
    EXPECT_EQ(runs[i].sprite, c.expected[i].sprite) << c.input << " run " << i;
    EXPECT_FLOAT_EQ(runs[i].sizeScale, c.expected[i].sizeScale) << c.input << " run " << i;
    EXPECT_FLOAT_EQ(runs[i].absoluteSize, c.expected[i].absoluteSize) << c.input << " run " << i;
    EXPECT_EQ(runs[i].bold, c.expected[i].bold) << c.input << " run " << i;
    EXPECT_EQ(runs[i].color, c.expected[i].color) << c.input << " run " << i;
  }
}

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};

// Nested percentages multiply and closing a tag restores the outer value: 50% inside 50% gives
// 0.25, then 0.5 again after the close. A pixel size starts again at scale 1, so 50% inside
// size=20 is scale 0.5 of 20. The alpha byte 80 is hexadecimal, hence 128 / 255. Rejected tags
// join the text around them in one run instead of splitting it, whereas two adjacent sprites stay
// two runs.
INSTANTIATE_TEST_SUITE_P(
    Table, RichTextTest,
    ::testing::Values(
        TagCase{"Plain", "hello world", {Text("hello world")}},
        TagCase{"Bold", "a<b>b</b>c", {Text("a"), Bold("b"), Text("c")}},
        TagCase{"TagNamesIgnoreCase", "<B>x</B>", {Bold("x")}}, TagCase{"UnclosedTagRunsToTheEnd", "<b>x", {Bold("x")}},
        TagCase{"NestedSizesMultiply",
                "<size=50%>a<size=50%>b</size>c</size>d",
                {Scaled("a", 0.5f), Scaled("b", 0.25f), Scaled("c", 0.5f), Text("d")}},
        TagCase{"PixelSizeThenPercentOfIt",
                "<size=20>a<size=50%>b</size></size>",
                {Scaled("a", 1, 20), Scaled("b", 0.5f, 20)}},
        TagCase{"PixelSizeWithUnit", "<size=24px>a</size>", {Scaled("a", 1, 24)}},
        TagCase{"Color", "<color=#FF0000>r</color>", {Colored("r", kRed)}},
        TagCase{"ColorWithAlpha", "<color=#00FF0080>g</color>", {Colored("g", kGreen.WithAlpha(128 / 255.0f))}},
        TagCase{"NestedColorsRestore",
                "<color=#FF0000>a<color=#00FF00>b</color>c</color>",
                {Colored("a", kRed), Colored("b", kGreen), Colored("c", kRed)}},
        TagCase{"Sprite", "x<sprite=2/>y", {Text("x"), Sprite(2), Text("y")}},
        TagCase{"SpriteWithoutSlash", "<sprite=0>", {Sprite(0)}},
        TagCase{"AdjacentSprites", "<sprite=1/><sprite=1/>", {Sprite(1), Sprite(1)}},
        TagCase{"UnknownTagsStayText", "<i>x</i>", {Text("<i>x</i>")}},
        TagCase{"NamedColorIsNotUnderstood", "<color=red>x</color>", {Text("<color=red>x</color>")}},
        TagCase{"CloseWithNothingOpen", "</b>x</size>", {Text("</b>x</size>")}},
        TagCase{"BadSizes", "<size=abc>a<size=0%>b<size=-5>", {Text("<size=abc>a<size=0%>b<size=-5>")}},
        TagCase{"BadSprites", "<sprite=-1/><sprite=a/><sprite=/>", {Text("<sprite=-1/><sprite=a/><sprite=/>")}},
        TagCase{"LessThanInPlainText", "a < b > c", {Text("a < b > c")}},
        TagCase{"StrayLessThanBeforeTag", "<<b>x</b>", {Text("<"), Bold("x")}},
        TagCase{"UnterminatedTag", "<b", {Text("<b")}},
        TagCase{"MultibyteTextKept", "<b>héllo</b> ☺", {Bold("héllo"), Text(" ☺")}}),
    [](const ::testing::TestParamInfo<TagCase>& info) { return std::string(info.param.name); });

}  // namespace
