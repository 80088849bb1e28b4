/*
 * Feeds argument lists to the generator's option parser and compares the result with a table of
 * expected values or rejections.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bookgen/bookgen_options.h"

using BookGen::BookgenOptions;

namespace {

struct Case {
  std::vector<std::string> args;
  bool ok;
  std::string mode;
  int from;
  int to;
  uint64_t seed;
};

}  // namespace

TEST(BookgenOptions, ParsesOrRejects) {
  // Omitting the upper bound gives a span of 24: main defaults to 7..30, hard to 1..24, and daily
  // from 5 ends at 5 + 23 = 28. Rejected rows leave the other fields as fillers, since the loop
  // does not compare them.
  const Case cases[] = {
      {{"--out", "d"}, true, "main", 7, 30, 1},
      {{"--out", "d", "--mode", "hard"}, true, "hard", 1, 24, 1},
      {{"--out", "d", "--mode", "daily", "--from", "5"}, true, "daily", 5, 28, 1},
      {{"--out", "d", "--from", "3", "--to", "4", "--seed", "99"}, true, "main", 3, 4, 99},
      {{}, false, "", 0, 0, 0},
      {{"--out"}, false, "", 0, 0, 0},
      {{"--out", "d", "--mode", "bonus"}, false, "", 0, 0, 0},
      {{"--out", "d", "--from", "9", "--to", "8"}, false, "", 0, 0, 0},
      {{"--out", "d", "--from", "0"}, false, "", 0, 0, 0},
      {{"--out", "d", "--seed", "12x"}, false, "", 0, 0, 0},
      {{"--out", "d", "--key-price", "-1"}, false, "", 0, 0, 0},
      {{"--out", "d", "--colour", "red"}, false, "", 0, 0, 0},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    std::string error;
    const auto options = BookgenOptions::Parse(c.args, &error);
    // This has to be an ASSERT: the checks further down dereference the options, which would be
    // undefined if parsing had failed.
    ASSERT_EQ(options.has_value(), c.ok) << error;
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(options->out, "d");
    EXPECT_EQ(options->mode, c.mode);
    EXPECT_EQ(options->from, c.from);
    EXPECT_EQ(options->to, c.to);
    EXPECT_EQ(options->seed, c.seed);
  }
}
