/*
 * Checks the book folders kept in the source tree under content/books, without running the
 * generator. LoadBooks() walks mode folders and the book folders inside them once for the whole
 * suite, and the tests only read the shared result. Sidecars are checked for title, mode and
 * level, and drawings for their ids. Nested drawings and the sidecar's sticker references are then
 * checked against the main drawing's numbering.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "svg_ids.h"

namespace fs = std::filesystem;
using Engine::Json;

namespace {

// A book in a mode folder that is not listed here fails the sidecar test, so a new mode has to be
// added.
const char* const kModes[] = {"main", "premium", "collection", "daily", "hard", "vip"};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string rather than an error.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct SourceBook {
  fs::path folder;
  std::string mode;  // the folder it sits in
  Json sidecar;
  std::vector<std::string> mainIds;
  std::set<int> stickers;  // over the main drawing and its nested drawings
  int mainCount = 0;
};

std::vector<SourceBook> LoadBooks() {
  std::vector<SourceBook> books;
  const fs::path root = fs::path(STICKER_SOURCE_DIR) / "content" / "books";
  for (const auto& modeDir : fs::directory_iterator(root)) {
    if (!modeDir.is_directory()) continue;
    for (const auto& bookDir : fs::directory_iterator(modeDir.path())) {
      if (!bookDir.is_directory()) continue;
      SourceBook book;
      book.folder = bookDir.path();
      book.mode = modeDir.path().filename().string();
      std::string error;
      auto sidecar = Json::Parse(ReadText(book.folder / "book.json"), &error);
      // An expectation works here where an assertion would not compile, since the function returns
      // a value. A book with a broken sidecar stays in the list with a default one, so its drawing
      // still gets checked.
      EXPECT_TRUE(sidecar) << book.folder << ": " << error;
      if (sidecar) book.sidecar = *sidecar;
      book.mainIds = SvgIds(ReadText(book.folder / "book.svg"));
      for (int n : NumberedIds(book.mainIds, "sticker-")) book.stickers.insert(n);
      // Counts distinct numbers, as the set drops repeats. Nested drawings continue from this
      // count.
      book.mainCount = static_cast<int>(book.stickers.size());
      books.push_back(std::move(book));
    }
  }
  // Directory iteration has no specified order; sorting by path makes the order of failures
  // repeatable.
  std::sort(books.begin(), books.end(), [](const SourceBook& a, const SourceBook& b) { return a.folder < b.folder; });
  return books;
}

bool Has(const std::vector<std::string>& ids, const std::string& id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

// Loading reads and parses all the books, so it happens once per suite. The static pointer is
// valid only between SetUpTestSuite and TearDownTestSuite, and tests must not change what it
// points to.
class HandDrawnBooks : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { books_ = new std::vector<SourceBook>(LoadBooks()); }
  static void TearDownTestSuite() {
    delete books_;
    books_ = nullptr;
  }
  static std::vector<SourceBook>* books_;
};

std::vector<SourceBook>* HandDrawnBooks::books_ = nullptr;

TEST_F(HandDrawnBooks, SidecarsNameTitleModeAndAUniqueLevel) {
  ASSERT_FALSE(books_->empty());
  // Levels are kept per mode: level 3 may exist in both "main" and "hard", but not twice in one of
  // them.
  std::map<std::string, std::set<int>> levels;
  for (const SourceBook& book : *books_) {
    SCOPED_TRACE(book.folder.string());
    EXPECT_FALSE(book.sidecar.GetString("title").empty());
    EXPECT_EQ(book.sidecar.GetString("mode"), book.mode);
    EXPECT_TRUE(std::find(std::begin(kModes), std::end(kModes), book.mode) != std::end(kModes));
    // A missing level reads as 0 and so fails the check for at least 1.
    const int level = book.sidecar.GetInt("level", 0);
    EXPECT_GE(level, 1);
    EXPECT_TRUE(levels[book.mode].insert(level).second) << "level " << level << " used twice";
  }
}

TEST_F(HandDrawnBooks, DrawingsHaveABackgroundAndStickersNumberedFromOne) {
  for (const SourceBook& book : *books_) {
    SCOPED_TRACE(book.folder.string());
    EXPECT_TRUE(Has(book.mainIds, "background"));
    const std::vector<int> order = NumberedIds(book.mainIds, "sticker-");
    ASSERT_FALSE(order.empty());
    // Numbers must rise in document order without gaps: sticker-1 followed by sticker-3 fails at
    // index 1, where 2 is expected.
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], static_cast<int>(i) + 1) << "drawing order";
    // An id of the form final-N is optional, but its N must belong to a sticker of the same
    // drawing.
    for (int n : NumberedIds(book.mainIds, "final-")) EXPECT_TRUE(book.stickers.count(n)) << "final-" << n;
  }
}

TEST_F(HandDrawnBooks, NestedDrawingsContinueTheNumbering) {
  for (const SourceBook& book : *books_) {
    SCOPED_TRACE(book.folder.string());
    // Runs on across all nested drawings in sidecar order. With 40 main stickers and a first
    // nested drawing of 5, that one holds 41 to 45 and the second must start at 46.
    int next = book.mainCount + 1;
    // Starts with the main drawing's numbers and grows with the nested ones; the reference checks
    // after the loop need it complete.
    std::set<int> all = book.stickers;
    for (const Json& nested : book.sidecar.Get("nested")) {
      // A missing trigger becomes -1, which no sticker can have. Stickers of nested drawings do
      // not qualify as triggers.
      EXPECT_TRUE(book.stickers.count(nested.GetInt("trigger", -1))) << "trigger must be a main sticker";
      EXPECT_FALSE(nested.GetString("id").empty());
      const fs::path drawing = book.folder / nested.GetString("drawing");
      ASSERT_TRUE(fs::exists(drawing)) << drawing;
      const std::vector<std::string> ids = SvgIds(ReadText(drawing));
      EXPECT_TRUE(Has(ids, "background"));
      const std::vector<int> numbers = NumberedIds(ids, "sticker-");
      EXPECT_FALSE(numbers.empty());
      for (int n : numbers) {
        EXPECT_EQ(n, next++);
        all.insert(n);
      }
    }
    // Every other reference in the sidecar must name a sticker of the book.
    for (const char* key : {"buildStickers", "secretGifts"})
      for (const Json& n : book.sidecar.Get(key)) EXPECT_TRUE(all.count(n.AsInt())) << key << " " << n.AsInt();
    // JSON object keys are strings, so the revealing sticker's number has to be converted;
    // std::stoi throws on a key that does not start with a number. The value lists the stickers it
    // reveals.
    for (const auto& [from, hidden] : book.sidecar.Get("reveal").Items()) {
      EXPECT_TRUE(all.count(std::stoi(from))) << "reveal " << from;
      for (const Json& n : hidden) EXPECT_TRUE(all.count(n.AsInt())) << "revealed " << n.AsInt();
    }
  }
}

TEST_F(HandDrawnBooks, MainModeOpensWithLevelsOneToSixAndOneBigScene) {
  std::set<int> levels;
  int biggest = 0;
  for (const SourceBook& book : *books_) {
    if (book.mode != "main") continue;
    levels.insert(book.sidecar.GetInt("level"));
    biggest = std::max(biggest, book.mainCount);
  }
  // Only the presence of levels 1 to 6 is required; further main levels may exist.
  for (int level = 1; level <= 6; ++level) EXPECT_TRUE(levels.count(level)) << level;
  // One main book with 60 or more stickers in its main drawing is enough; nested stickers do not
  // count towards it.
  EXPECT_GE(biggest, 60);
}
