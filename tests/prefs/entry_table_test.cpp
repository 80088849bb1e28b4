#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "services/prefs/entry_table.h"

namespace {

using Tamber::EntryTable;

void ExpectSame(const EntryTable& table, const std::map<std::string, std::string>& model) {
  ASSERT_EQ(table.size(), model.size());
  for (const auto& [key, value] : model) {
    const auto found = table.Find(key);
    ASSERT_TRUE(found) << key;
    EXPECT_EQ(*found, value) << key;
  }
  std::map<std::string, std::string> listed;
  for (const auto& entry : table.entries()) listed.emplace(entry.key, entry.value);
  EXPECT_EQ(listed, model);
}

// The save file's text is every pair as two lines, in the order the table lists them.
void ExpectText(EntryTable& table) {
  std::string lines;
  for (const auto& entry : table.entries()) {
    lines.append(entry.key);
    lines += '\n';
    lines.append(entry.value);
    lines += '\n';
  }
  EXPECT_EQ(table.Text(), lines);
}

TEST(EntryTableTest, BasicOperations) {
  EntryTable table;
  EXPECT_FALSE(table.Find("a"));
  EXPECT_FALSE(table.Erase("a"));
  EXPECT_TRUE(table.TryInsert("a", "1"));
  EXPECT_FALSE(table.TryInsert("a", "2"));
  EXPECT_EQ(*table.Find("a"), "1");
  table.InsertOrAssign("a", "3");
  table.InsertOrAssign("b", "4");
  EXPECT_EQ(*table.Find("a"), "3");
  EXPECT_EQ(table.size(), 2u);
  // Pairs are listed in the order they came.
  EXPECT_EQ(table.entries()[0].key, "a");
  EXPECT_EQ(table.entries()[1].key, "b");
  EXPECT_TRUE(table.Erase("a"));
  EXPECT_FALSE(table.Find("a"));
  EXPECT_EQ(*table.Find("b"), "4");
  table.Clear();
  EXPECT_TRUE(table.empty());
  EXPECT_FALSE(table.Find("b"));
  table.InsertOrAssign("c", "5");
  EXPECT_EQ(*table.Find("c"), "5");
}

// Random inserts, overwrites and erases against a plain map, with a key space small enough
// that runs of colliding slots form, grow past every resize and get erased from the middle.
TEST(EntryTableTest, MatchesAPlainMapThroughRandomChanges) {
  std::mt19937 random(20240611);
  EntryTable table;
  std::map<std::string, std::string> model;
  for (int step = 0; step < 20000; ++step) {
    const std::string key = "k" + std::to_string(random() % 3000);
    const std::string value = std::to_string(step);
    switch (random() % 4) {
      case 0:
      case 1:
        table.InsertOrAssign(key, value);
        model[key] = value;
        break;
      case 2:
        EXPECT_EQ(table.TryInsert(key, value), model.emplace(key, value).second);
        break;
      case 3:
        EXPECT_EQ(table.Erase(key), model.erase(key) > 0);
        break;
    }
    if (step % 2000 == 0) ExpectSame(table, model);
    if (step % 997 == 0) ExpectText(table);
  }
  ExpectSame(table, model);
  ExpectText(table);
  for (const auto& [key, value] : std::map(model)) {
    EXPECT_TRUE(table.Erase(key));
    EXPECT_FALSE(table.Find(key));
  }
  EXPECT_TRUE(table.empty());
}

}  // namespace
