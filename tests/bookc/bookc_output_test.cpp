/*
 * Checks what the book compiler leaves on disk when it runs more than once: equal bytes for equal
 * sources, untouched files where nothing changed, and no leftovers of books that are gone. Each
 * test compiles into its own scratch folder and then compares names, bytes or timestamps there.
 * Tests that need an altered book copy the fixture first and rewrite its sidecar, so the shared
 * fixture stays as it is.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bookc_test_support.h"

using BookcTest::ListFiles;
using BookcTest::ReadBytes;

namespace {

// The two runs differ in job count and in how the book is found, by its own path or by a search
// below a root; neither may show in the output.
TEST(BookcOutput, SameSourcesGiveTheSameBytes) {
  BookcTest::ScratchFolder scratch("determinism");
  const std::filesystem::path a = scratch.path() / "a", b = scratch.path() / "b";
  ASSERT_EQ(BookcTest::RunBookc({"--out", a.string(), "--jobs", "1", BookcTest::TinyHouse().string()}), 0);
  ASSERT_EQ(BookcTest::RunBookc({"--out", b.string(), "--jobs", "4", "--books-root", BookcTest::FixtureBooks().string()}), 0);
  const std::vector<std::string> files = ListFiles(a);
  // The names must agree first, because the loop below walks only the files of the first folder.
  ASSERT_EQ(files, ListFiles(b));
  for (const std::string& file : files) EXPECT_EQ(ReadBytes(a / file), ReadBytes(b / file)) << file;
}

TEST(BookcOutput, RecompilingLeavesUnchangedFilesAlone) {
  BookcTest::ScratchFolder scratch("unchanged");
  const std::filesystem::path out = scratch.path() / "content";
  ASSERT_EQ(BookcTest::RunBookc({"--out", out.string(), BookcTest::TinyHouse().string()}), 0);
  const std::filesystem::path stage = out / "StreamingAssets/Levels/main/level_1.txt";
  // An hour back is far more than any file system's timestamp rounding, so a rewrite could not go
  // unnoticed.
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  std::filesystem::last_write_time(stage, old);
  ASSERT_EQ(BookcTest::RunBookc({"--out", out.string(), BookcTest::TinyHouse().string()}), 0);
  EXPECT_EQ(std::filesystem::last_write_time(stage), old);
}

TEST(BookcOutput, PruneRemovesTheFilesOfBooksThatAreGone) {
  BookcTest::ScratchFolder scratch("prune");
  const std::filesystem::path books = scratch.path() / "books";
  const std::filesystem::path out = scratch.path() / "content";
  const std::filesystem::path book = books / "main/tiny_house";
  std::filesystem::create_directories(book);
  std::filesystem::copy(BookcTest::TinyHouse(), book, std::filesystem::copy_options::recursive);
  ASSERT_EQ(BookcTest::RunBookc({"--out", out.string(), "--prune", "--books-root", books.string()}), 0);
  // A file that no book produced; pruning must leave it in place.
  BookcTest::WriteBytes(out / "Items/hand_made.txt", "not bookc's");

  // The book moves to level 2 and drops its nested book.
  Engine::Json sidecar = BookcTest::ReadJson(book / "book.json");
  // The new level number changes the descriptor's path, which orphans level_1.json.
  sidecar["level"] = 2;
  sidecar.Remove("nested");
  sidecar.Remove("reveal");
  BookcTest::WriteBytes(book / "book.json", sidecar.Dump());
  std::string err;
  ASSERT_EQ(BookcTest::RunBookc({"--out", out.string(), "--prune", "--books-root", books.string()}, &err), 0) << err;
  EXPECT_FALSE(std::filesystem::exists(out / "Metadata/level_1.json"));
  EXPECT_FALSE(std::filesystem::exists(out / "Items/tiny_house_window.json"));
  // Deleting the files alone is not enough, the folder they leave empty has to go too.
  EXPECT_FALSE(std::filesystem::exists(out / "Items/tiny_house_window")) << "its picture folder, emptied";
  EXPECT_TRUE(std::filesystem::exists(out / "Metadata/level_2.json"));
  EXPECT_TRUE(std::filesystem::exists(out / "Items/hand_made.txt"));
}

TEST(BookcOutput, UnknownSidecarKeysAreReportedButCompile) {
  BookcTest::ScratchFolder scratch("unknown");
  const std::filesystem::path book = scratch.path() / "main/tiny_house";
  std::filesystem::create_directories(book);
  std::filesystem::copy(BookcTest::TinyHouse(), book, std::filesystem::copy_options::recursive);
  Engine::Json sidecar = BookcTest::ReadJson(book / "book.json");
  sidecar["secretGift"] = Engine::Json::Array({3});
  BookcTest::WriteBytes(book / "book.json", sidecar.Dump());
  std::string err;
  // Without --strict an unknown key is only a warning, so the exit status stays 0.
  EXPECT_EQ(BookcTest::RunBookc({"--out", (scratch.path() / "content").string(), book.string()}, &err), 0);
  EXPECT_NE(err.find("warning: unknown key 'secretGift'"), std::string::npos) << err;
}

}  // namespace
