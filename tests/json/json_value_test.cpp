/*
 * Checks Json as a value in memory: construction, member order, lookup, fallbacks, growth and
 * equality. Objects behave as ordered lists of members with a lookup by key, so the tests compare
 * both Items() order and keyed access after edits. Reads through a const Json never insert,
 * whereas writes through operator[] may grow an array or turn the value into another type. Several
 * tests hold a const reference for just that reason.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/json/json.h"

using Engine::Json;

namespace {

// Returns the keys in the order Items() yields them, so that a test can compare the member order,
// which operator== on Json ignores.
std::vector<std::string> Keys(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.Items()) keys.push_back(key);
  return keys;
}

}  // namespace

TEST(JsonValue, ObjectKeepsInsertionOrderThroughEditsAndReparse) {
  Json j = Json::Object();
  j["zebra"] = 1;
  j.Set("apple", "a");
  j["mango"] = true;
  j.Set("zebra", 2);  // replacing keeps the member where it was
  EXPECT_EQ(Keys(j), (std::vector<std::string>{"zebra", "apple", "mango"}));
  EXPECT_EQ(j.GetInt("zebra"), 2);

  EXPECT_TRUE(j.Remove("zebra"));
  // Removing a key that is no longer there reports false and changes nothing.
  EXPECT_FALSE(j.Remove("zebra"));
  j["zebra"] = 3;  // a removed key comes back at the end
  EXPECT_EQ(Keys(j), (std::vector<std::string>{"apple", "mango", "zebra"}));

  auto reparsed = Json::Parse(j.Dump());
  ASSERT_TRUE(reparsed);
  EXPECT_EQ(Keys(*reparsed), Keys(j));
  EXPECT_EQ(j.Dump(), R"({"apple":"a","mango":true,"zebra":3})");
}

// Big objects switch to a hashed lookup; removals and replacements must keep it in step.
TEST(JsonValue, LargeObjectLookupSurvivesRemovalsAndReplacements) {
  constexpr int kCount = 1000;
  Json j = Json::Object();
  for (int i = 0; i < kCount; ++i) j["sticker_" + std::to_string(i)] = i;
  // This drops every index divisible by 3, and the next loop negates those with remainder 1. Of
  // the original members, sticker_3 is gone, sticker_4 holds -4 and sticker_5 still holds 5.
  for (int i = 0; i < kCount; i += 3) ASSERT_TRUE(j.Remove("sticker_" + std::to_string(i)));
  for (int i = 1; i < kCount; i += 3) j.Set("sticker_" + std::to_string(i), -i);

  size_t expected = 0;
  for (int i = 0; i < kCount; ++i) {
    const std::string key = "sticker_" + std::to_string(i);
    if (i % 3 == 0) {
      EXPECT_FALSE(j.Contains(key)) << key;
      continue;
    }
    ++expected;
    // The fallback 12345 matches no stored value, so a failed lookup cannot pass for a real one.
    EXPECT_EQ(j.GetInt(key, 12345), i % 3 == 1 ? -i : i) << key;
  }
  EXPECT_EQ(j.Size(), expected);
  // sticker_0 was removed, so the next survivor must lead; removal may not reorder the rest.
  EXPECT_EQ(j.Items().front().first, "sticker_1");

  Json copy = j;  // the copy's lookup table must point into its own members
  copy.Set("sticker_2", 99);
  EXPECT_EQ(copy.GetInt("sticker_2"), 99);
  // The original must keep its 2: a copy sharing members or lookup state would show 99 here.
  EXPECT_EQ(j.GetInt("sticker_2"), 2);
}

TEST(JsonValue, AccessorsFallBackOnMismatch) {
  auto parsed = Json::Parse(R"({
    "int": 7, "whole": 3.0, "half": 3.5, "big": 1099511627776, "str": "hi",
    "yes": true, "one": 1, "nothing": null, "huge": 1e300
  })");
  ASSERT_TRUE(parsed);
  const Json& j = *parsed;

  EXPECT_EQ(j.GetInt("int", -1), 7);
  // A double converts to an integer only when nothing is lost: 3.0 gives 3, while 3.5 takes the
  // fallback instead of being cut to 3.
  EXPECT_EQ(j.GetInt("whole", -1), 3);
  EXPECT_EQ(j.GetInt("half", -1), -1);
  EXPECT_EQ(j.GetInt("big", -1), -1);  // does not fit an int
  EXPECT_EQ(j.GetInt64("big", -1), 1099511627776);
  EXPECT_EQ(j.GetInt("str", -1), -1);
  EXPECT_EQ(j.GetInt("missing", -1), -1);
  // 1e300 is whole but far beyond int64, where a plain cast would be undefined behaviour.
  EXPECT_EQ(j.GetInt64("huge", -1), -1);

  EXPECT_FLOAT_EQ(j.GetFloat("int", -1), 7.0f);
  EXPECT_FLOAT_EQ(j.GetFloat("half", -1), 3.5f);
  EXPECT_FLOAT_EQ(j.GetFloat("str", -1), -1.0f);
  EXPECT_FLOAT_EQ(j.GetFloat("huge", -1), -1.0f);  // beyond float range
  EXPECT_DOUBLE_EQ(j.GetDouble("huge", -1), 1e300);

  EXPECT_TRUE(j.GetBool("yes", false));
  EXPECT_FALSE(j.GetBool("one", false));  // numbers are not booleans
  EXPECT_EQ(j.GetString("str", "x"), "hi");
  EXPECT_EQ(j.GetString("int", "x"), "x");
  // AsString() takes no fallback and yields an empty string for other types.
  EXPECT_EQ(j.Get("int").AsString(), "");

  EXPECT_TRUE(j.Contains("nothing"));
  EXPECT_TRUE(j.Get("nothing").IsNull());
  EXPECT_TRUE(j.Get("missing").IsNull());
  // The const reference j selects the reading operator[]; on a mutable Json the same expression
  // could add the member.
  EXPECT_TRUE(j["missing"].IsNull());  // const lookup does not insert
  EXPECT_FALSE(j.Contains("missing"));
  EXPECT_TRUE(j.Get("int").Get("inner").IsNull());  // lookups into non-objects are null
}

TEST(JsonValue, ConstructorsPickTheRightType) {
  EXPECT_TRUE(Json().IsNull());
  EXPECT_TRUE(Json(nullptr).IsNull());
  EXPECT_TRUE(Json(false).IsBool());
  EXPECT_TRUE(Json(5).IsInt());
  EXPECT_TRUE(Json(int64_t{5}).IsInt());
  EXPECT_TRUE(Json(size_t{5}).IsInt());
  EXPECT_TRUE(Json(0.5).IsDouble());
  EXPECT_TRUE(Json(0.5f).IsDouble());
  EXPECT_TRUE(Json("text").IsString());
  EXPECT_TRUE(Json(std::string("text")).IsString());
  EXPECT_TRUE(Json::Array().IsArray());
  EXPECT_TRUE(Json::Object().IsObject());
  // Past int64 an unsigned value cannot stay exact, so it becomes the nearest double.
  const Json huge(std::numeric_limits<uint64_t>::max());
  EXPECT_TRUE(huge.IsDouble());
  // The largest uint64 is 2^64 - 1, and the nearest double is 2^64.
  EXPECT_DOUBLE_EQ(huge.AsDouble(), 18446744073709551616.0);

  const Json built = Json::Object({{"name", "fox"}, {"tags", Json::Array({1, "two", 3.5})}});
  EXPECT_EQ(built.Dump(), R"({"name":"fox","tags":[1,"two",3.5]})");
}

TEST(JsonValue, ArrayWritesGrowAndReadsOutOfRangeAreNull) {
  Json j;
  // Pushing to a null Json turns it into an array.
  j.Push(1);
  // Writing past the end extends the array: with one element present, indices 1 and 2 are filled
  // with null and the size becomes 4.
  j[3] = "d";
  ASSERT_EQ(j.Size(), 4u);
  EXPECT_TRUE(j[1].IsNull());
  EXPECT_EQ(j[3].AsString(), "d");
  // Reading through a const reference leaves the size alone, even at index 10.
  const Json& view = j;
  EXPECT_TRUE(view[10].IsNull());
  EXPECT_EQ(j.Size(), 4u);

  EXPECT_TRUE(j.RemoveAt(0));
  // Three elements remain after the first removal, so index 3 is now one past the end.
  EXPECT_FALSE(j.RemoveAt(3));
  EXPECT_EQ(j.Dump(), R"([null,null,"d"])");

  int count = 0;
  for (Json& element : j) {
    // The loop variable refers to the stored element, so the assignment changes the array in
    // place.
    element = count++;
  }
  EXPECT_EQ(j.Dump(), "[0,1,2]");
}

TEST(JsonValue, IteratingOrInspectingDoesNotChangeTheType) {
  Json object = Json::Object({{"a", 1}});
  int visited = 0;
  // Iteration covers array elements only, so an object yields none, and it must not be converted
  // to an array just to be walked.
  for (Json& element : object) {
    (void)element;
    ++visited;
  }
  EXPECT_EQ(visited, 0);
  EXPECT_TRUE(object.Elements().empty());
  EXPECT_TRUE(object.IsObject());
  EXPECT_EQ(object.GetInt("a"), 1);

  Json number = 4;
  EXPECT_EQ(number.Find("a"), nullptr);
  EXPECT_FALSE(number.Remove("a"));
  EXPECT_TRUE(number.IsInt());
  number["a"] = 1;  // writing by key turns a non-object into an object
  EXPECT_EQ(number.Dump(), R"({"a":1})");
}

TEST(JsonValue, EqualityComparesNumbersByValueAndObjectsRegardlessOfOrder) {
  EXPECT_EQ(Json(1), Json(1.0));
  EXPECT_NE(Json(1), Json(1.5));
  // The integer is 2^63 - 1 and the double is 2^63. Converting the integer to double would round
  // it up to the same number, so a comparison done that way would wrongly call them equal.
  EXPECT_NE(Json(std::numeric_limits<int64_t>::max()), Json(9223372036854775808.0));
  EXPECT_NE(Json(1), Json(true));
  EXPECT_NE(Json(""), Json());
  EXPECT_EQ(Json::Object({{"a", 1}, {"b", 2}}), Json::Object({{"b", 2}, {"a", 1}}));
  EXPECT_NE(Json::Object({{"a", 1}}), Json::Object({{"a", 1}, {"b", 2}}));
  EXPECT_NE(Json::Array({1, 2}), Json::Array({2, 1}));
}
