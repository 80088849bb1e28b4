/*
 * Runs the book compiler in-process, mostly on scratch copies of the tiny_house fixture, and pins
 * down how it fails: the exit code, the words on its error output and the files it leaves behind.
 * A table pairs small edits of the sidecar or the drawing with the message parts they must cause,
 * and one test walks that table with a new copy of the fixture per row, so no edit reaches the
 * next row. The other tests cover several books in one run and malformed command lines. Exit code
 * 1 is expected for a refused book, 2 for bad arguments.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bookc_test_support.h"

using BookcTest::ReadBytes;
using BookcTest::WriteBytes;
using Engine::Json;

namespace {

// Changes the first match and leaves later ones alone, so `from` has to be long enough to hit the
// intended element. When the fixture no longer contains it, the ASSERT leaves just this helper:
// the calling test goes on with the unedited drawing and fails its refusal checks as well.
void Replace(std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

// One way to break the fixture. Either edit may be a null function, in which case the test doesn't
// touch that file.
struct Refusal {
  const char* name;
  std::function<void(Json& sidecar)> editSidecar;
  std::function<void(std::string& bookSvg)> editDrawing;
  std::vector<std::string> message;  // every part must appear in the refusal
};

std::vector<Refusal> Refusals() {
  // A generic lambda, so it converts to either edit type. Unlike nullptr it makes a non-empty
  // std::function: the test still reads the file and writes the same text back.
  auto none = [](auto&) {};
  return {
      {"count differs", [](Json& j) { j["stickerCount"] = 5; }, none, {"stickerCount 5", "build stickers 1"}},
      {"gift zero", [](Json& j) { j["secretGifts"] = Json::Array({0}); }, none, {"sticker 0", "secret gift outside 1..5"}},
      {"gift past the end", [](Json& j) { j["secretGifts"] = Json::Array({6}); }, none, {"sticker 6", "1..5"}},
      {"gift on a build sticker", [](Json& j) { j["secretGifts"] = Json::Array({1}); }, none, {"sticker 1", "build"}},
      {"section without strip", [](Json& j) { j["sections"]["outro"] = Json::Array({2}); }, none,
       {"section 'outro'", "stickers 2", "comic strip"}},
      {"strip counting back", [](Json& j) { j["comicStrips"] = Json::Array({Json::Object({{"section", "intro"}, {"unlockAt", -1}})}); },
       none, {"comicStrips.unlockAt", "negative"}},
      {"strip panel of three numbers",
       [](Json& j) {
         // Three entries where the message asks for four, so the height is absent.
         j["comicStrips"] = Json::Array({Json::Object({{"section", "intro"}, {"panel", Json::Array({0, 0, 100})}})});
       },
       none, {"comicStrips.panel", "[x, y, width, height]"}},
      {"strip panel without area",
       [](Json& j) {
         // Has the right count of four numbers, but the width of 0 leaves no area; this gets past
         // the length rule tested above and reaches the size rule.
         j["comicStrips"] = Json::Array({Json::Object({{"section", "intro"}, {"panel", Json::Array({0, 0, 0, 100})}})});
       },
       none, {"comicStrips.panel", "above 0"}},
      {"build sticker without group", [](Json& j) { j["buildStickers"] = Json::Array({9}); }, none, {"sticker 9"}},
      {"reveal of a missing sticker", [](Json& j) { j["reveal"]["2"] = Json::Array({8}); }, none,
       {"sticker 8", "reveal of sticker 2"}},
      {"no background", nullptr, [](std::string& svg) { Replace(svg, "id=\"background\"", "id=\"backdrop\""); },
       {"no main book with a background"}},
      {"trigger is no sticker", [](Json& j) { j["nested"][0]["trigger"] = 7; }, none, {"sticker 7", "nested book 'window'"}},
      {"trigger in the nested drawing", [](Json& j) { j["nested"][0]["trigger"] = 4; }, none,
       {"sticker 4", "not a sticker of book.svg"}},
      {"missing drawing", [](Json& j) { j["nested"][0]["drawing"] = "nope.svg"; }, none, {"missing drawing file nope.svg"}},
      {"nested id clashes with main", [](Json& j) { j["nested"][0]["id"] = "main"; }, none, {"nested id 'main'"}},
      {"sticker drawn twice", nullptr,
       [](std::string& svg) { Replace(svg, "<g id=\"final-3\"", "<g id=\"sticker-2\"><rect width=\"9\" height=\"9\"/></g><g id=\"final-3\""); },
       {"sticker-2", "twice"}},
      {"numbers with a gap", nullptr, [](std::string& svg) { Replace(svg, "id=\"sticker-2\"", "id=\"decoration\""); },
       {"sticker 2 has no group"}},
      {"unreadable drawing", nullptr, [](std::string& svg) { svg = "<svg viewBox=\"0 0 10 10\"><g id=\"background\">"; },
       {"book.svg", "not a readable SVG"}},
      {"sticker inside the background", nullptr,
       [](std::string& svg) {
         // Puts the new group right before a rect that belongs to the background, which makes it a
         // child of that group instead of a sibling.
         Replace(svg, "<rect x=\"0\" y=\"560\"", "<g id=\"sticker-6\"><rect width=\"9\" height=\"9\"/></g><rect x=\"0\" y=\"560\"");
       },
       {"group 'sticker-6' lies inside group 'background'"}},
      {"empty sticker", nullptr, [](std::string& svg) { Replace(svg, "<circle cx=\"200\" cy=\"650\" r=\"70\" fill=\"#f4d35e\"", "<circle cx=\"200\" cy=\"650\" r=\"0\" fill=\"#f4d35e\""); },
       {"sticker 3", "draws nothing"}},
      {"only build stickers", [](Json& j) { j["buildStickers"] = Json::Array({1, 2, 3, 4, 5}); }, none,
       {"every sticker (1..5) is a build sticker"}},
      {"hairline sticker", nullptr,
       [](std::string& svg) {
         // The bar is 200 wide but 0.8 high: it does draw something, so it must be refused for its
         // collider and not as an empty sticker.
         Replace(svg, "<circle cx=\"200\" cy=\"650\" r=\"70\" fill=\"#f4d35e\" stroke=\"#3a2e2a\" stroke-width=\"5\"/>",
                 "<rect x=\"100\" y=\"650\" width=\"200\" height=\"0.8\" fill=\"#f4d35e\"/>");
       },
       {"sticker 3 is too thin to trace a collider"}},
      {"mode and folder disagree", [](Json& j) { j["mode"] = "vip"; }, none, {"mode 'vip'", "'main'"}},
      {"missing title", [](Json& j) { j.Remove("title"); }, none, {"'title' is required"}},
  };
}

// Takes every table row through the same steps: copy, edit, compile, then compare exit code,
// message and output folder. The checks in the loop are EXPECTs, so a failing row doesn't keep
// later rows from running, and SCOPED_TRACE names the row.
TEST(BookcRefusal, EachBrokenBookIsRefusedByNameAndWritesNothing) {
  for (const Refusal& r : Refusals()) {
    SCOPED_TRACE(r.name);
    BookcTest::ScratchFolder scratch("refusal");
    // The parent folder has to be called main, because the compiler compares it with the sidecar's
    // mode; the row that sets the mode to vip depends on this.
    const std::filesystem::path book = scratch.path() / "main/tiny_house";
    // A recursive copy creates the target folder itself but not its missing parents, so the path
    // has to exist first.
    std::filesystem::create_directories(book);
    std::filesystem::copy(BookcTest::TinyHouse(), book, std::filesystem::copy_options::recursive);
    if (r.editSidecar) {
      Json sidecar = BookcTest::ReadJson(book / "book.json");
      r.editSidecar(sidecar);
      WriteBytes(book / "book.json", sidecar.Dump(2));
    }
    if (r.editDrawing) {
      std::string svg = ReadBytes(book / "book.svg");
      r.editDrawing(svg);
      WriteBytes(book / "book.svg", svg);
    }
    std::string err;
    const std::filesystem::path out = scratch.path() / "content";
    EXPECT_EQ(BookcTest::RunBookc({"--out", out.string(), book.string()}, &err), 1);
    // The message must name the book by its folder, so that an error can be matched to a book when
    // several are compiled.
    EXPECT_NE(err.find("tiny_house: "), std::string::npos) << err;
    for (const std::string& part : r.message) EXPECT_NE(err.find(part), std::string::npos) << part << " in: " << err;
    // The .bookc_files entry is tolerated but not required: with an empty list the loop body
    // doesn't run and the check passes.
    for (const std::string& file : BookcTest::ListFiles(out)) EXPECT_EQ(file, ".bookc_files");
  }
}

// Mixes a broken book found through --books-root with a good one passed by path. The run as a
// whole must report failure, yet the good book's level 1 is written and the broken book's level 2
// is not.
TEST(BookcRefusal, OneBadBookDoesNotStopTheOthers) {
  BookcTest::ScratchFolder scratch("others");
  const std::filesystem::path bad = scratch.path() / "books/main/broken";
  std::filesystem::create_directories(bad);
  // The sidecar is valid JSON with a level of its own, so the absent book.svg is what gets
  // reported, not a level clash.
  WriteBytes(bad / "book.json", R"({"title": "Broken", "mode": "main", "level": 2})");
  std::string err;
  const std::filesystem::path out = scratch.path() / "content";
  EXPECT_EQ(BookcTest::RunBookc({"--out", out.string(), "--books-root", (scratch.path() / "books").string(),
                                 BookcTest::TinyHouse().string()},
                                &err),
            1);
  EXPECT_NE(err.find("broken: missing drawing file book.svg"), std::string::npos) << err;
  EXPECT_TRUE(std::filesystem::exists(out / "Metadata/level_1.json"));
  EXPECT_FALSE(std::filesystem::exists(out / "Metadata/level_2.json"));
}

// The copy keeps the sidecar unchanged, so both folders claim main level 1. Each book must get its
// own message, whichever is read first.
TEST(BookcRefusal, TwoBooksMayNotClaimOneLevel) {
  BookcTest::ScratchFolder scratch("clash");
  const std::filesystem::path twin = scratch.path() / "main/twin_house";
  std::filesystem::create_directories(twin);
  std::filesystem::copy(BookcTest::TinyHouse(), twin, std::filesystem::copy_options::recursive);
  std::string err;
  EXPECT_EQ(BookcTest::RunBookc({"--out", (scratch.path() / "content").string(), BookcTest::TinyHouse().string(),
                                 twin.string()},
                                &err),
            1);
  EXPECT_NE(err.find("tiny_house: main level 1 is also claimed by"), std::string::npos) << err;
  EXPECT_NE(err.find("twin_house: main level 1 is also claimed by"), std::string::npos) << err;
}

// Covers no arguments, an option without its value, zero jobs, an unknown option and a books root
// that doesn't exist. Exit code 2 keeps these apart from a refused book, and some explanation must
// be printed.
TEST(BookcRefusal, BadCommandLines) {
  BookcTest::ScratchFolder scratch("args");
  const std::string missing = (scratch.path() / "no_such_folder").string();
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"--out"}, {"--out", "x", "--jobs", "0"}, {"--out", "x", "--bogus"},
        {"--out", "x", "--books-root", missing}}) {
    std::string err;
    EXPECT_EQ(BookcTest::RunBookc(args, &err), 2);
    EXPECT_FALSE(err.empty());
  }
}

}  // namespace
