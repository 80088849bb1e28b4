/*
 * Checks the text side of Json: what Parse() accepts, how it reports errors and what Dump()
 * writes. Valid input goes through ParseOrFail(), while malformed input calls Json::Parse()
 * directly and inspects the error string. Many tests go full circle, from text to value and back,
 * because saved documents must come back with the same numbers, number types and member order.
 * Doubles are compared by their bits where the sign of zero or the last digit matters.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "engine/json/json.h"

using Engine::Json;

namespace {

// A parse failure is recorded with its text and error, and a null Json is returned so that the
// calling test carries on instead of dereferencing an empty optional. EXPECT is needed here
// because the ASSERT macros only work in functions returning void.
Json ParseOrFail(std::string_view text) {
  std::string error;
  auto parsed = Json::Parse(text, &error);
  EXPECT_TRUE(parsed) << text << " -> " << error;
  return parsed ? *parsed : Json();
}

}  // namespace

TEST(JsonText, DocumentRoundTripsCompactAndIndented) {
  // The comparison is by text, so the numbers are spelled exactly as Dump() writes them, such as
  // 1e-07 with its two-digit exponent.
  const std::string compact =
      R"({"id":"page_1","size":[1920,1080],"scale":0.75,"locked":false,"parent":null,)"
      R"("stickers":[{"name":"fox","pos":{"x":-12.5,"y":3}},{"name":"owl","pos":{"x":0,"y":1e-07}}],)"
      R"("empty":{},"none":[]})";
  const Json doc = ParseOrFail(compact);
  EXPECT_EQ(doc.Dump(), compact);
  EXPECT_EQ(ParseOrFail(doc.Dump(2)), doc);
  // Equality ignores member order and treats 1 and 1.0 as equal, so the compact text is compared
  // as well to prove that order and number types survive indentation.
  EXPECT_EQ(ParseOrFail(doc.Dump(2)).Dump(), compact);
}

TEST(JsonText, IndentedLayout) {
  const Json doc = ParseOrFail(R"({"a":[1,{"b":"c"}],"e":{},"f":[]})");
  // Each level indents by two spaces, while empty containers stay closed on their own line.
  EXPECT_EQ(doc.Dump(2),
            "{\n"
            "  \"a\": [\n"
            "    1,\n"
            "    {\n"
            "      \"b\": \"c\"\n"
            "    }\n"
            "  ],\n"
            "  \"e\": {},\n"
            "  \"f\": []\n"
            "}");
}

TEST(JsonText, IntegersStayExact) {
  struct Case {
    const char* text;
    int64_t value;
  };
  const Case cases[] = {
      {"0", 0},
      {"-0", 0},
      {"9007199254740993", 9007199254740993},  // not representable as a double
      {"9223372036854775807", std::numeric_limits<int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
  };
  for (const Case& c : cases) {
    const Json j = ParseOrFail(c.text);
    ASSERT_TRUE(j.IsInt()) << c.text;
    EXPECT_EQ(j.AsInt64(), c.value) << c.text;
    // The expected text comes from the value rather than from the input, because "-0" reads as the
    // integer 0 and is written as "0".
    EXPECT_EQ(Json(c.value).Dump(), std::to_string(c.value));
  }
  // One past the range cannot be an integer any more; it is kept as the nearest double.
  const Json over = ParseOrFail("9223372036854775808");
  EXPECT_TRUE(over.IsDouble());
  EXPECT_DOUBLE_EQ(over.AsDouble(), 9223372036854775808.0);
  // A fraction or an exponent makes the number a double even when its value is whole.
  EXPECT_TRUE(ParseOrFail("1.0").IsDouble());
  EXPECT_TRUE(ParseOrFail("1e2").IsDouble());
}

TEST(JsonText, DoublesUseShortestRoundTripText) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.1, "0.1"},
      {1e300, "1e+300"},
      {-2.5, "-2.5"},
      {2.0, "2.0"},  // a whole double keeps a fraction so it reads back as a double
      {-0.0, "-0.0"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {0.30000000000000004, "0.30000000000000004"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Json(c.value).Dump(), c.text);
    const Json back = ParseOrFail(c.text);
    EXPECT_TRUE(back.IsDouble()) << c.text;
    // Comparing bits tells -0.0 from 0.0, which == would treat as equal.
    EXPECT_EQ(std::bit_cast<uint64_t>(back.AsDouble()), std::bit_cast<uint64_t>(c.value)) << c.text;
  }
  // JSON has no spelling for NaN or infinity, so null is written and the number does not survive a
  // round trip.
  EXPECT_EQ(Json(std::nan("")).Dump(), "null");
  EXPECT_EQ(Json(std::numeric_limits<double>::infinity()).Dump(), "null");
}

TEST(JsonText, RandomDoublesRoundTripBitExact) {
  std::mt19937_64 bits(20261223);  // mt19937_64 output is fixed by the standard
  for (int i = 0; i < 20000; ++i) {
    // Reinterpreting random bits reaches every exponent, including subnormals, where a uniform
    // distribution would hardly leave the largest ones. About one pattern in 2048 is NaN or
    // infinite and is skipped, since those are written as null.
    const double d = std::bit_cast<double>(bits());
    if (!std::isfinite(d)) continue;
    const auto back = Json::Parse(Json(d).Dump());
    ASSERT_TRUE(back) << Json(d).Dump();
    ASSERT_EQ(std::bit_cast<uint64_t>(back->AsDouble()), std::bit_cast<uint64_t>(d)) << Json(d).Dump();
  }
}

TEST(JsonText, NumbersOutsideDoubleRange) {
  std::string error;
  // Overflow is an error rather than infinity, because infinity could not be written back.
  EXPECT_FALSE(Json::Parse("1e400", &error));
  EXPECT_NE(error.find("too large"), std::string::npos) << error;
  EXPECT_FALSE(Json::Parse("-123456789e999", &error));
  // Too small to represent is just zero, keeping the sign.
  const Json tiny = ParseOrFail("-1e-400");
  EXPECT_EQ(tiny.AsDouble(), 0.0);
  EXPECT_TRUE(std::signbit(tiny.AsDouble()));
  // This is 1e-337, below the smallest double of about 5e-324, although the exponent alone would
  // not tell: the leading zeros count too.
  EXPECT_EQ(ParseOrFail("0.0000001e-330").AsDouble(), 0.0);
}

TEST(JsonText, EscapesAndUnicodeAreDecoded) {
  EXPECT_EQ(ParseOrFail(R"("\"\\\/\b\f\n\r\t")").AsString(), "\"\\/\b\f\n\r\t");
  EXPECT_EQ(ParseOrFail(R"("caf\u00e9 \u00E9")").AsString(), "caf\xC3\xA9 \xC3\xA9");
  EXPECT_EQ(ParseOrFail(R"("\u20ac")").AsString(), "\xE2\x82\xAC");
  // A surrogate pair joins into one code point: 0x10000 + (0x3D << 10) + 0x200 = U+1F600, four
  // bytes in UTF-8.
  EXPECT_EQ(ParseOrFail(R"("\ud83d\ude00")").AsString(), "\xF0\x9F\x98\x80");
  EXPECT_EQ(ParseOrFail(R"("\udbff\udfff")").AsString(), "\xF4\x8F\xBF\xBF");  // U+10FFFF
  // The length is passed explicitly because a plain literal would end at the embedded zero.
  EXPECT_EQ(ParseOrFail(R"("a\u0000b")").AsString(), std::string("a\0b", 3));
  EXPECT_EQ(ParseOrFail("\"raw \xF0\x9F\x98\x80 \xC3\xA9\"").AsString(), "raw \xF0\x9F\x98\x80 \xC3\xA9");
  // A leading UTF-8 byte order mark is skipped.
  EXPECT_EQ(ParseOrFail("\xEF\xBB\xBF{\"bom\":1}").GetInt("bom"), 1);
}

TEST(JsonText, StringsAreEscapedOnOutput) {
  EXPECT_EQ(Json("quote\" back\\ nl\n tab\t").Dump(), R"("quote\" back\\ nl\n tab\t")");
  EXPECT_EQ(Json(std::string("\x01\x1f\x7f", 3)).Dump(), "\"\\u0001\\u001f\x7f\"");
  EXPECT_EQ(Json(std::string("a\0b", 3)).Dump(), R"("a\u0000b")");
  EXPECT_EQ(Json("/ stays").Dump(), R"("/ stays")");
  EXPECT_EQ(Json("\xE2\x82\xAC").Dump(), "\"\xE2\x82\xAC\"");
  // Broken UTF-8 from code must not produce a file we cannot read back.
  const std::string broken = Json(std::string("a\xFF" "b\xC3", 4)).Dump();
  EXPECT_EQ(broken, "\"a\xEF\xBF\xBD" "b\xEF\xBF\xBD\"");
  EXPECT_TRUE(Json::Parse(broken));

  std::string every;
  for (int c = 1; c < 0x80; ++c) every += static_cast<char>(c);
  EXPECT_EQ(ParseOrFail(Json(every).Dump()).AsString(), every);
}

TEST(JsonText, MalformedInputIsRejected) {
  const char* cases[] = {
      "",
      "   ",
      "{",
      "[1,2",
      "[1,]",
      "[,1]",
      "{\"a\":1,}",
      "{\"a\" 1}",
      "{\"a\":}",
      "{a:1}",
      "{'a':1}",
      "{\"a\":1 \"b\":2}",
      "{\"a\":1,\"a\":2}",
      "\"abc",
      "\"\\x\"",
      "\"\\u12\"",
      "\"\\u12G4\"",
      "\"\\ud800\"",
      "\"\\udc00\"",
      "\"\\ud800\\u0041\"",
      "\"\\ud800\\n\"",
      "\"tab\there\"",
      "\"\xC0\xAF\"",          // overlong '/'
      "\"\xED\xA0\x80\"",      // encoded surrogate
      "\"\xF4\x90\x80\x80\"",  // past U+10FFFF
      "\"\xE2\x82\"",          // truncated sequence
      "\"\x80\"",
      "01",
      "-01",
      "1.",
      ".5",
      "-",
      "1e",
      "1e+",
      "+1",
      "0x10",
      "NaN",
      "Infinity",
      "tru",
      "nul",
      "True",
      "[1] x",
      "{} {}",
      "// comment\n1",
      "[1 2]",
      "\xFF",
  };
  for (const char* text : cases) {
    std::string error;
    EXPECT_FALSE(Json::Parse(text, &error)) << "accepted: " << text;
    // rfind() with position 0 matches only at the start, so this checks that every message begins
    // with its location, even for empty input.
    EXPECT_EQ(error.rfind("line ", 0), 0u) << text << " -> " << error;
  }
}

TEST(JsonText, ErrorNamesLineAndColumn) {
  std::string error;
  EXPECT_FALSE(Json::Parse("{\n  \"a\": 1,\n  \"b\" 2\n}", &error));
  // The column is where the unexpected token starts: two spaces, three characters for the key and
  // a space put the 2 in column 7.
  EXPECT_EQ(error, "line 3, column 7: expected ':' after the key");

  // Columns count characters, not bytes.
  EXPECT_FALSE(Json::Parse("[\"\xC3\xA9\xC3\xA9\", x]", &error));
  // The x is the eighth character but the tenth byte, as each é takes two bytes.
  EXPECT_EQ(error.rfind("line 1, column 8:", 0), 0u) << error;

  EXPECT_FALSE(Json::Parse("[1,\r\n2,\r\n", &error));
  // A \r\n pair counts as one line break, and the error at the end of input is placed after the
  // last one.
  EXPECT_EQ(error.rfind("line 3, column 1:", 0), 0u) << error;

  EXPECT_FALSE(Json::Parse("{\"a\":1,\"a\":2}", &error));
  // Column 8 is the opening quote of the second key, not the end of it.
  EXPECT_EQ(error, "line 1, column 8: duplicate key \"a\"");
}

TEST(JsonText, NestingDepthIsLimited) {
  const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_TRUE(Json::Parse(nested(Json::kMaxDepth)));
  std::string error;
  EXPECT_FALSE(Json::Parse(nested(Json::kMaxDepth + 1), &error));
  EXPECT_NE(error.find("deeper"), std::string::npos) << error;

  std::string objects;
  // Objects count towards the same depth limit as arrays.
  for (int i = 0; i < Json::kMaxDepth + 1; ++i) objects += "{\"k\":";
  EXPECT_FALSE(Json::Parse(objects + "1" + std::string(Json::kMaxDepth + 1, '}'), &error));

  // Hostile input far past the limit must fail cleanly rather than overflow the stack.
  EXPECT_FALSE(Json::Parse(std::string(1000000, '['), &error));
  // The error pointer is optional, also on the failing path.
  EXPECT_FALSE(Json::Parse(std::string(1000000, '['), nullptr));
}
