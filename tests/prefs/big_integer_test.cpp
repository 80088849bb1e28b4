/*
 * Checks whole numbers of arbitrary size through their text form: parsing and printing, sums and
 * differences, and ordering. Operands are written as decimal strings, since many do not fit a
 * built-in type. Many values sit just beside 1000000000 and its square, where carries and borrows
 * run across the whole number.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "services/prefs/big_integer.h"

namespace {

using Tamber::BigInteger;

// Dereferences the parse result unchecked, so it is only for text known to be valid; the malformed
// strings below go to Parse directly.
BigInteger Big(const char* text) { return *BigInteger::Parse(text); }

TEST(BigIntegerTest, TextBothWays) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"0", "0"},
      {"-0", "0"},
      {"000", "0"},
      {"7", "7"},
      {"-7", "-7"},
      {"000000000123", "123"},
      {"1000000000", "1000000000"},
      {"999999999", "999999999"},
      {"1000000000000000000", "1000000000000000000"},
      {"-123456789012345678901234567890", "-123456789012345678901234567890"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Big(in).ToString(), out) << in;
  // The last string is a digit one from another script: only ASCII digits count.
  for (const char* bad : {"", "-", "+1", " 1", "1 ", "1.0", "1e3", "--1", "0x10", "١"})
    EXPECT_FALSE(BigInteger::Parse(bad)) << bad;
  // The smallest int64_t has no positive counterpart in that type, so simply negating it would
  // overflow.
  EXPECT_EQ(BigInteger(std::numeric_limits<int64_t>::min()).ToString(), "-9223372036854775808");
  EXPECT_EQ(BigInteger(std::numeric_limits<int64_t>::max()).ToString(), "9223372036854775807");
}

struct SumCase {
  const char* a;
  const char* b;
  const char* sum;
};

TEST(BigIntegerTest, AdditionAcrossSignsAndLimbs) {
  const std::vector<SumCase> cases = {
      {"999999999", "1", "1000000000"},
      {"999999999999999999", "1", "1000000000000000000"},
      {"1000000000000000000", "-1", "999999999999999999"},
      {"-1", "1", "0"},
      {"5", "-8", "-3"},
      {"-5", "8", "3"},
      {"-5", "-8", "-13"},
      {"-1000000000", "999999999", "-1"},
      {"123456789012345678901234567890", "-123456789012345678901234567890", "0"},
      {"18446744073709551615", "18446744073709551615", "36893488147419103230"},
  };
  // Each row is tried three ways. For 5 and -8: 5 + -8 is -3, -8 + 5 is -3, and -3 - -8 gives back
  // 5.
  for (const auto& c : cases) {
    EXPECT_EQ((Big(c.a) + Big(c.b)).ToString(), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ((Big(c.b) + Big(c.a)).ToString(), c.sum) << c.b << " + " << c.a;
    EXPECT_EQ((Big(c.sum) - Big(c.b)).ToString(), Big(c.a).ToString()) << c.sum << " - " << c.b;
  }
  // A zero result is never negative, so it equals every other zero.
  EXPECT_EQ(Big("-7") + Big("7"), BigInteger());
}

TEST(BigIntegerTest, Ordering) {
  const std::vector<const char*> ascending = {"-100000000000000000000", "-1000000000", "-999999999", "-1", "0",
                                              "1", "999999999", "1000000000", "100000000000000000000"};
  // The list is strictly ascending, so comparing two positions gives the expected order of their
  // values, including equality when i is j.
  for (size_t i = 0; i < ascending.size(); ++i)
    for (size_t j = 0; j < ascending.size(); ++j)
      EXPECT_EQ(Big(ascending[i]) <=> Big(ascending[j]), i <=> j) << ascending[i] << " vs " << ascending[j];
}

}  // namespace
