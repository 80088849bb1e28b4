/*
 * Checks FormatText and FormatNumber against tables of inputs and expected strings. Each
 * FormatCase row runs as a test of its own, while the FormatNumber rows share one loop. Together
 * they pin down grouping, rounding, the sign of zero and what happens to placeholders that cannot
 * be filled.
 */
#include "engine/text/format_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

using namespace Engine;

namespace {

// One row: a pattern, the arguments its {N} placeholders pick by position from 0, and the exact
// result. The list may be empty or shorter than the pattern asks for.
struct FormatCase {
  const char* pattern;
  std::vector<FormatArg> args;
  const char* expected;
};

class FormatTextTest : public ::testing::TestWithParam<FormatCase> {};

// The rows have no names, so the pattern in the message is what identifies a failing one.
TEST_P(FormatTextTest, Formats) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatText(c.pattern, c.args), c.expected) << "pattern " << c.pattern;
}

// Halves round away from zero: 0.5 gives 1, -0.5 gives -1 and 2.25 to one decimal gives 2.3. The
// int64 limits must not pass through a double, which would turn the maximum's final 807 into 808,
// while 1e20 is beyond int64 and still prints all its digits. A placeholder without an argument
// stays as written, so {0} {2} with one argument gives 1 {2}. A string ignores its number format,
// and an unknown format falls back to the plain value.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatTextTest,
    ::testing::Values(
        // Grouped counts.
        FormatCase{"{0:n0}", {0}, "0"}, FormatCase{"{0:n0}", {999}, "999"}, FormatCase{"{0:n0}", {1000}, "1,000"},
        FormatCase{"{0:n0}", {-1000}, "-1,000"}, FormatCase{"{0:N0}", {1234567}, "1,234,567"},
        FormatCase{"{0:n0}", {1234567.4}, "1,234,567"}, FormatCase{"{0:n0}", {1234567.5}, "1,234,568"},
        FormatCase{"{0:n0}", {-1234.6}, "-1,235"}, FormatCase{"{0:n0}", {999.5}, "1,000"},
        FormatCase{"{0:n0}", {1e12}, "1,000,000,000,000"}, FormatCase{"{0:n0}", {1e20}, "100,000,000,000,000,000,000"},
        FormatCase{"{0:n0}", {std::numeric_limits<int64_t>::max()}, "9,223,372,036,854,775,807"},
        FormatCase{"{0:n0}", {std::numeric_limits<int64_t>::min()}, "-9,223,372,036,854,775,808"},
        FormatCase{"{0:N}", {1234.5}, "1,234.50"}, FormatCase{"{0:n1}", {-0.04}, "0.0"},
        // Zero never shows a sign, even when it comes from rounding a small negative.
        FormatCase{"{0:n0}", {-0.0}, "0"}, FormatCase{"{0:n0}", {-0.4}, "0"}, FormatCase{"{0}", {-0.0}, "0"},
        FormatCase{"{0:0.0}", {-0.04}, "0.0"},
        // Plain values.
        FormatCase{"{0}", {42}, "42"}, FormatCase{"{0}", {1.5}, "1.5"}, FormatCase{"{0}", {0.1}, "0.1"},
        FormatCase{"{0}", {1e12}, "1000000000000"}, FormatCase{"{0}%", {50}, "50%"},
        FormatCase{"{0}", {std::nan("")}, "NaN"}, FormatCase{"{0:n0}", {-INFINITY}, "-Infinity"},
        // Fixed decimals and digit patterns.
        FormatCase{"{0:0.0}", {2.25}, "2.3"}, FormatCase{"{0:0.0}", {3}, "3.0"}, FormatCase{"{0:0.00}", {1.5}, "1.50"},
        FormatCase{"{0:0.##}", {1.5}, "1.5"}, FormatCase{"{0:0.##}", {2.0}, "2"}, FormatCase{"{0:0.##}", {2.004}, "2"},
        FormatCase{"{0:#,##0}", {1234567}, "1,234,567"}, FormatCase{"{0:000}", {7}, "007"},
        FormatCase{"{0:0%}", {0.25}, "25%"}, FormatCase{"{0:#,##0 pts}", {1234}, "1,234 pts"},
        FormatCase{"{0:F1}", {0.25}, "0.3"}, FormatCase{"{0:F0}", {0.5}, "1"}, FormatCase{"{0:F0}", {-0.5}, "-1"},
        FormatCase{"{0:F}", {2}, "2.00"}, FormatCase{"{0:D3}", {7}, "007"}, FormatCase{"{0:D3}", {-7}, "-007"},
        FormatCase{"{0:D}", {6.6}, "7"},
        // Argument order, missing arguments and strings.
        FormatCase{"{1} {0}", {"a", "b"}, "b a"}, FormatCase{"{0}{0}", {"ab"}, "abab"},
        FormatCase{"{0} {2}", {1}, "1 {2}"}, FormatCase{"{3:n0}!", {}, "{3:n0}!"}, FormatCase{"{0:n0}", {"abc"}, "abc"},
        FormatCase{"{0:0.0}", {std::string("12")}, "12"}, FormatCase{"x{0}y", {std::string_view("-")}, "x-y"},
        // Braces that are not placeholders.
        FormatCase{"{{{0}}}", {5}, "{5}"}, FormatCase{"{x}", {1}, "{x}"}, FormatCase{"{0", {1}, "{0"},
        FormatCase{"}", {}, "}"}, FormatCase{"{}", {1}, "{}"}, FormatCase{"{-1}", {1}, "{-1}"},
        FormatCase{"{ {0}", {1}, "{ 1"}, FormatCase{"{0:unknown}", {3}, "3"}));

struct NumberCase {
  double value;
  const char* expected;
};

// The shared values must come out as {0:n0} formats them above. Rounding happens before grouping,
// so 999999.5 carries into a new group and becomes 1,000,000.
TEST(FormatNumberTest, GroupsAndRoundsLikeTheCounters) {
  const NumberCase cases[] = {{0, "0"},
                              {999, "999"},
                              {1000, "1,000"},
                              {-1000, "-1,000"},
                              {1234567.4, "1,234,567"},
                              {1234567.5, "1,234,568"},
                              {-1234.6, "-1,235"},
                              {1e12, "1,000,000,000,000"},
                              {-0.0, "0"},
                              {0.5, "1"},
                              {-0.5, "-1"},
                              {999999.5, "1,000,000"},
                              {12345, "12,345"}};
  // EXPECT rather than ASSERT lets the loop go on, so one run shows every failing value.
  for (const NumberCase& c : cases) EXPECT_EQ(FormatNumber(c.value), c.expected) << "value " << c.value;
}

}  // namespace
