#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/json.h"

using Engine::Json;

namespace {

Json Document(std::string_view text) {
  std::string error;
  std::optional<Json> parsed = Json::Parse(text, &error);
  EXPECT_TRUE(parsed) << text << " -> " << error;
  return parsed ? std::move(*parsed) : Json();
}

// {"k0":0,"k1":1,...}
std::string NumberedObject(int count) {
  std::string text = "{";
  for (int i = 0; i < count; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
  return text + "}";
}

}  // namespace

// Every way of changing a parsed value, as its first change (which makes it editable) and on a
// value already made editable.
TEST(JsonDocument, ParsedValuesTakeEveryEdit) {
  struct Case {
    const char* name;
    void (*edit)(Json&);
    const char* after;
  };
  const Case cases[] = {
      {"nested set", [](Json& j) { j["a"]["b"] = 2; }, R"({"a":{"b":2,"c":[1,"x"]},"d":"e"})"},
      {"new member", [](Json& j) { j.Set("z", Json::Array({true})); }, R"({"a":{"b":1,"c":[1,"x"]},"d":"e","z":[true]})"},
      {"remove", [](Json& j) { j.Remove("a"); }, R"({"d":"e"})"},
      {"push", [](Json& j) { j["a"]["c"].Push(Json::Object()); }, R"({"a":{"b":1,"c":[1,"x",{}]},"d":"e"})"},
      {"remove at", [](Json& j) { j["a"]["c"].RemoveAt(0); }, R"({"a":{"b":1,"c":["x"]},"d":"e"})"},
      {"elements", [](Json& j) { for (Json& e : j["a"]["c"]) e = 0; }, R"({"a":{"b":1,"c":[0,0]},"d":"e"})"},
      {"find", [](Json& j) { *j.Find("d") = nullptr; }, R"({"a":{"b":1,"c":[1,"x"]},"d":null})"},
      {"index turns it into an array", [](Json& j) { j[1] = 5; }, "[null,5]"},
      {"replaced whole", [](Json& j) { j = "text"; }, R"("text")"},
      {"own member", [](Json& j) { j = j.Get("a"); }, R"({"b":1,"c":[1,"x"]})"},
      {"own member moved", [](Json& j) { j = std::move(j["a"]["c"]); }, R"([1,"x"])"},
  };
  const std::string text = R"({"a":{"b":1,"c":[1,"x"]},"d":"e"})";
  for (const Case& c : cases) {
    Json first = Document(text);
    c.edit(first);
    EXPECT_EQ(first.Dump(), c.after) << c.name;
    Json editable = Document(text);
    editable.Set("d", "e");
    c.edit(editable);
    EXPECT_EQ(editable.Dump(), c.after) << c.name;
  }
}

// Looking inside a parsed value and asking for what it does not hold must leave it as it was.
TEST(JsonDocument, ReadingNeverChangesAParsedValue) {
  const std::string text = R"({"list":[1,2],"word":"w"})";
  Json j = Document(text);
  EXPECT_EQ(j.Find("missing"), nullptr);
  EXPECT_FALSE(j.Remove("missing"));
  EXPECT_TRUE(j.Elements().empty());
  EXPECT_FALSE(j.RemoveAt(0));
  EXPECT_EQ(j.Dump(), text);
}

// A reference taken before the first edit reads what it read before.
TEST(JsonDocument, EarlierReferencesStillReadAfterAnEdit) {
  Json j = Document(R"({"name":"fox","tags":["red","quick"]})");
  const Json& name = std::as_const(j).Get("name");
  const std::string_view tag = std::as_const(j).Get("tags")[1].AsString();
  j["tags"].Push("brown");
  j["extra"] = 1;
  EXPECT_EQ(name.AsString(), "fox");
  EXPECT_EQ(tag, "quick");
  EXPECT_EQ(j.Get("tags").Size(), 3u);
}

// Copies and moved-out parts must not point into the document they came from once it is gone.
TEST(JsonDocument, CopiesOutliveTheirDocument) {
  Json part;
  Json whole;
  Json moved;
  Json editableCopy;
  {
    const Json doc = Document(R"({"sprite":{"texture":"Items/s1_color","pivot":[0.5,0.5],"big":)" + NumberedObject(20) +
                              R"(},"n":3})");
    part = doc.Get("sprite");
    whole = doc;
    Json other = Document(R"({"texture":"Items/s2_color"})");
    moved = std::move(other);
    Json edited = doc;
    edited["n"] = 4;
    editableCopy = edited;
  }
  EXPECT_EQ(part.Get("texture").AsString(), "Items/s1_color");
  EXPECT_EQ(part.Get("pivot")[1].AsDouble(), 0.5);
  EXPECT_EQ(part.Get("big").GetInt("k17", -1), 17);
  EXPECT_EQ(whole.Get("sprite"), part);
  EXPECT_EQ(moved.GetString("texture"), "Items/s2_color");
  EXPECT_EQ(editableCopy.GetInt("n"), 4);
  EXPECT_EQ(editableCopy.Get("sprite"), part);

  Json tree = Json::Object();
  tree.Set("doc", Document(R"({"x":[1]})"));
  tree["doc"]["x"].Push(2);
  EXPECT_EQ(tree.Dump(), R"({"doc":{"x":[1,2]}})");
}

// Objects switch to a lookup table past a few members, and duplicate keys are found through a
// table past a few more: every key must be found, and a duplicate named where it stands.
TEST(JsonDocument, ObjectsOfEverySizeLookUpAndRefuseDuplicates) {
  for (int count : {1, 7, 8, 9, 15, 16, 17, 33, 1000}) {
    const std::string text = NumberedObject(count);
    const Json doc = Document(text);
    ASSERT_EQ(doc.Size(), static_cast<size_t>(count));
    const Json copy = doc;
    Json edited = doc;
    edited["new"] = true;
    for (int i = 0; i < count; ++i) {
      const std::string key = "k" + std::to_string(i);
      ASSERT_EQ(doc.GetInt(key, -1), i) << count << " " << key;
      ASSERT_EQ(copy.GetInt(key, -1), i) << count << " " << key;
      ASSERT_EQ(edited.GetInt(key, -1), i) << count << " " << key;
    }
    EXPECT_FALSE(doc.Contains("k" + std::to_string(count)));
    EXPECT_FALSE(doc.Contains("new"));

    const int repeated = count / 2;
    const std::string duplicated = text.substr(0, text.size() - 1) + ",\"k" + std::to_string(repeated) + "\":0}";
    std::string error;
    EXPECT_FALSE(Json::Parse(duplicated, &error)) << count;
    const size_t column = duplicated.rfind("\"k") + 1;
    EXPECT_EQ(error, "line 1, column " + std::to_string(column) + ": duplicate key \"k" + std::to_string(repeated) + "\"");
  }
}

// Strings are scanned eight bytes at a time: whatever needs a closer look must be seen at every
// place in such a run.
TEST(JsonDocument, StringsAreReadRightWhereverTheirSpecialCharactersFall) {
  for (size_t at = 0; at < 20; ++at) {
    const std::string before(at, 'a');
    const std::string after(19 - at, 'b');
    struct Case {
      std::string raw;
      std::string decoded;
    };
    const Case cases[] = {
        {"\\\"", "\""},
        {"\\n", "\n"},
        {"\\u00e9", "\xC3\xA9"},
        {"\xC3\xA9", "\xC3\xA9"},
        {"\x7F", "\x7F"},
        {" ", " "},
        {"", ""},
    };
    for (const Case& c : cases) {
      const std::string text = "[\"" + before + c.raw + after + "\",\"" + before + "\"]";
      const Json doc = Document(text);
      EXPECT_EQ(doc[0].AsString(), before + c.decoded + after) << text;
      EXPECT_EQ(doc[1].AsString(), before) << text;
    }
    std::string error;
    EXPECT_FALSE(Json::Parse("\"" + before + "\t" + after + "\"", &error));
    EXPECT_EQ(error, "line 1, column " + std::to_string(at + 2) + ": control character in a string must be escaped");
    EXPECT_FALSE(Json::Parse("\"" + before + "\x80" + after + "\"", &error));
    EXPECT_EQ(error, "line 1, column " + std::to_string(at + 2) + ": invalid UTF-8 in a string");
    EXPECT_FALSE(Json::Parse("\"" + before, &error));
    EXPECT_EQ(error, "line 1, column " + std::to_string(at + 2) + ": unexpected end of text inside a string");
  }
}

// Short integers are read digit by digit; past that the general conversion takes over.
TEST(JsonDocument, IntegersOnBothSidesOfTheShortPath) {
  const std::pair<const char*, int64_t> cases[] = {
      {"999999999999999999", 999999999999999999},
      {"-999999999999999999", -999999999999999999},
      {"1000000000000000000", 1000000000000000000},
      {"-1000000000000000000", -1000000000000000000},
      {"123456789012345678", 123456789012345678},
  };
  for (const auto& [text, value] : cases) {
    const Json j = Document(std::string("[") + text + "]");
    ASSERT_TRUE(j[0].IsInt()) << text;
    EXPECT_EQ(j[0].AsInt64(), value) << text;
  }
}

// Short decimals take a quicker road than the general conversion: it must land on the same
// double, bit for bit, on both sides of where it gives way.
TEST(JsonDocument, ShortDecimalsReadAsTheNearestDouble) {
  std::vector<std::string> texts = {"0.5",  "-0.0", "0.1",     "1e22",  "1e23",  "9e-22", "1.5e-23", "123456789012345.6",
                                    "1.23456789012345e2", "999999999999999e22", "0.000000000000001", "-7.25E+1", "1E0",
                                    "4.35", "0.3", "12345678901234.5e-20"};
  std::mt19937_64 bits(7);
  for (int i = 0; i < 20000; ++i) {
    const uint64_t digits = bits() % 1000000000000000ull;  // up to 15 digits
    const int exponent = static_cast<int>(bits() % 61) - 30;
    const int point = static_cast<int>(bits() % 16);
    std::string mantissa = std::to_string(digits);
    if (point < static_cast<int>(mantissa.size())) mantissa.insert(mantissa.size() - static_cast<size_t>(point), ".");
    if (mantissa.front() == '.') mantissa.insert(0, "0");
    if (mantissa.back() == '.') mantissa += "0";
    texts.push_back((bits() % 2 ? "-" : "") + mantissa + (bits() % 3 ? "e" + std::to_string(exponent) : ""));
  }
  for (const std::string& text : texts) {
    double expected = 0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    const Json j = Document("[" + text + "]");
    if (!j[0].IsDouble()) continue;  // a whole number without a point or exponent stays an integer
    ASSERT_EQ(std::bit_cast<uint64_t>(j[0].AsDouble()), std::bit_cast<uint64_t>(expected)) << text;
  }
}

// A failed parse, wherever it stops, must leave nothing behind for the next one.
TEST(JsonDocument, AFailedParseLeavesTheNextOneWhole) {
  const std::string good = R"({"a":[1,{"b":[2,3]}],"c":)" + NumberedObject(20) + "}";
  for (size_t cut = 1; cut < good.size(); ++cut) {
    EXPECT_FALSE(Json::Parse(good.substr(0, cut) + "x")) << cut;
    const Json doc = Document(good);
    ASSERT_EQ(doc.Dump(), good) << cut;
  }
}
