/*
 * Checks the rule for content names: harmless spellings reduce to one form, while a refused name
 * gives no value and logs one error that starts with the caller's label.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/assets/content_path.h"
#include "engine/core/log.h"

using namespace Engine;

namespace {

TEST(ContentPath, NormalisesHarmlessSpellings) {
  const std::pair<const char*, const char*> cases[] = {
      {"Items/house/slot_3", "Items/house/slot_3"},
      {"Items//house/", "Items/house"},
      {"./Items/./house", "Items/house"},
      {"level...1", "level...1"},
      {"..hidden/x", "..hidden/x"},
  };
  for (const auto& [in, out] : cases) {
    auto got = ContentPath::Normalize(in, "test");
    ASSERT_TRUE(got) << in;
    EXPECT_EQ(*got, out) << in;
  }
}

// The cases are std::string because of the last one: its explicit length of 3 keeps the embedded
// zero byte, where a plain literal would shrink to the valid name "a".
TEST(ContentPath, RefusesAnythingThatCouldLeaveTheContentFolder) {
  const std::string cases[] = {
      "../x", "/etc/passwd", "a/../../b", "a/..", "a\\b", "..\\x", "C:/Windows", "", ".", "./", "//", std::string("a\0b", 3),
  };
  for (const std::string& path : cases) {
    Log::Capture log;
    EXPECT_EQ(ContentPath::Normalize(path, "Loader"), std::nullopt) << path;
    ASSERT_EQ(log.lines().size(), 1u) << path;
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error) << path;
    EXPECT_TRUE(log.Contains("Loader: refused")) << path;
  }
}

}  // namespace
