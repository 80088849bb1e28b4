// Drawings as editors save them: Inkscape's layers and units, Illustrator's switches,
// compressed files, and the mistakes an author makes that a warning should name.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "../app/program_run.h"
#include "bookc_test_support.h"

using BookcTest::ReadBytes;
using BookcTest::ReadJson;
using BookcTest::ReadPng;
using BookcTest::RunBookc;
using BookcTest::ScratchFolder;
using BookcTest::WriteBytes;

namespace {

namespace fs = std::filesystem;

// Places every book built here at main level 1, which is why the tests look for
// Metadata/level_1.json.
constexpr const char* kSidecar = R"({"title": "Trap", "mode": "main", "level": 1})";
// Fills the default 200 x 200 page exactly, so a drawing built on it gives no cause for a warning
// about uncovered page.
constexpr const char* kBackground = R"(<g id="background"><rect width="200" height="200" fill="#cfe8f7"/></g>)";
constexpr const char* kSticker = R"(<g id="sticker-1"><circle cx="60" cy="60" r="30" fill="#f4d35e"/></g>)";

fs::path Garden() { return fs::path(STICKER_SOURCE_DIR) / "tests/bookc/fixtures/inkscape/main/garden"; }

std::string Svg(const std::string& body, const std::string& size = R"(viewBox="0 0 200 200")") {
  return R"(<?xml version="1.0" encoding="UTF-8"?>)"
         "\n<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" " +
         size + ">\n" + body + "\n</svg>\n";
}

// Compresses the text in a single deflate call, which works only because the output buffer is
// large enough from the start.
std::string Gzip(const std::string& text) {
  z_stream stream{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
  // wrapper, as an .svgz file needs.
  EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  // deflateBound gives the worst case for this input, and the 32 spare bytes keep the one call
  // from running out of room.
  std::string out(deflateBound(&stream, text.size()) + 32, '\0');
  // zlib's input pointer may be declared non-const, but deflate only reads through it.
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  // Cuts off the unused end of the buffer, which would otherwise follow the gzip data as zero
  // bytes.
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// A one-drawing book in a scratch folder: main/trap/<file>.
fs::path WriteBook(const ScratchFolder& scratch, const std::string& file, const std::string& bytes) {
  // The folder's name becomes the name of the picture folder, so the compiled images are found
  // under Items/trap.
  const fs::path book = scratch.path() / "books/main/trap";
  WriteBytes(book / "book.json", kSidecar);
  WriteBytes(book / file, bytes);
  return book;
}

// One authoring mistake, with the file that holds it and what the compiler must say about it.
struct Trap {
  const char* name;
  std::string file;
  std::string bytes;
  // When false, the plain run exits with 0 and a warning and only --strict exits with 1; when
  // true, both runs exit with 1.
  bool refusedWithoutStrict;      // an error, not a warning
  std::vector<std::string> message;  // every part must appear
};

// Builds the table anew on each call. Most rows change one thing in a sound drawing, so the
// complaint can be traced to that change.
std::vector<Trap> Traps() {
  const std::string base = std::string(kBackground) + kSticker;
  auto nearMiss = [&](const std::string& attribute) {
    return Svg(base + "<g " + attribute + R"(><rect x="120" y="120" width="40" height="40" fill="#e8875f"/></g>)");
  };
  // The figures in the messages follow from the shapes. A background 100 wide on a page of 200
  // leaves 50% empty, from x 100 to 200. A sticker from x 180 to 220 is half off the page, and one
  // that starts at 230 is wholly off. The page of 4097 is one pixel over the limit of 4096, and
  // the damaged svgz keeps just the first 40 bytes of its gzip data.
  return {
      {"leading zero", "book.svg", nearMiss(R"(id="sticker-04")"), false,
       {R"(book.svg: <g id="sticker-04"> (line 3) is not read as 'sticker-4')"}},
      {"underscore", "book.svg", nearMiss(R"(id="sticker_4")"), false, {R"(<g id="sticker_4">)", "'sticker-4'"}},
      {"capital in a layer label", "book.svg", nearMiss(R"(id="layer3" inkscape:label="Sticker-4")"), false,
       {R"(<g id="layer3" inkscape:label="Sticker-4">)", "not read as 'sticker-4'"}},
      {"background short of the page", "book.svg",
       Svg(R"(<g id="background"><rect width="100" height="200" fill="#cfe8f7"/></g>)" + std::string(kSticker)), false,
       {R"(the background <g id="background"> (line 3) does not cover the page: 50% of the page is left empty, within x 100..200, y 0..200)"}},
      {"sticker off the page", "book.svg",
       Svg(base + R"(<g id="sticker-2"><rect x="230" y="20" width="40" height="40" fill="#e8875f"/></g>)"), false,
       {R"(sticker 2 <g id="sticker-2"> (line 3) is wholly off the page)", "the page is x 0..200, y 0..200"}},
      {"sticker half off the page", "book.svg",
       Svg(base + R"(<g id="sticker-2"><rect x="180" y="20" width="40" height="40" fill="#e8875f"/></g>)"), false,
       {"sticker 2", "50% off the page"}},
      {"live text", "book.svg",
       Svg(std::string(kBackground) +
           R"(<g id="sticker-1"><circle cx="60" cy="60" r="30" fill="#f4d35e"/><text id="label" x="50" y="65">1</text></g>)"),
       false, {R"(live text <text id="label"> (line 3) in group 'sticker-1')", "convert it to paths"}},
      {"no background", "book.svg",
       Svg(R"(<g id="layer1" inkscape:label="Background"><rect width="200" height="200"/></g>)" + std::string(kSticker)),
       true,
       {R"(book.svg has no group 'background' (looked for a group with id="background" or inkscape:label="background"))",
        R"(; book.svg: <g id="layer1" inkscape:label="Background"> (line 3) is not read as 'background')"}},
      {"sticker written with an underscore leaves a gap", "book.svg",
       Svg(base + R"(<g id="sticker_2"><rect width="9" height="9"/></g><g id="sticker-3"><rect x="20" width="9" height="9"/></g>)"),
       true, {"sticker 2 has no group", R"(; book.svg: <g id="sticker_2"> (line 3) is not read as 'sticker-2')"}},
      {"id and label disagree", "book.svg",
       Svg(std::string(kBackground) + R"(<g id="sticker-1" inkscape:label="sticker-2"><rect width="9" height="9"/></g>)"),
       true, {"is named both 'sticker-1' and 'sticker-2'"}},
      {"damaged svgz", "book.svgz", Gzip(Svg(base)).substr(0, 40), true, {"book.svgz is not a readable SVG", "gzip"}},
      {"not XML", "book.svg", "<svg viewBox=\"0 0 10 10\"><g id=\"background\"></svg>", true,
       {"book.svg is not a readable SVG", "line 1"}},
      {"a page larger than the game loads", "book.svg", Svg(base, R"(viewBox="0 0 4097 300")"), true,
       {"book.svg: the picture would render at 4097 x 300 pixels, larger than the game loads (4096 on a side)"}},
      {"a page in metres' worth of mm", "book.svg", Svg(base, R"(width="2000mm" height="1e300mm")"), true,
       {"larger than the game loads"}},
  };
}

// Compiles each trap twice, plain and strict, and checks the exit status, the message and whether
// a level was written.
TEST(BookcAuthoring, EachTrapIsNamedAndStrictRefusesIt) {
  for (const Trap& trap : Traps()) {
    SCOPED_TRACE(trap.name);
    for (const bool strict : {false, true}) {
      SCOPED_TRACE(strict ? "--strict" : "plain");
      // A new folder for each run, so a level written by the plain run cannot be mistaken for
      // output of the strict one.
      ScratchFolder scratch("trap");
      const fs::path book = WriteBook(scratch, trap.file, trap.bytes);
      const fs::path out = scratch.path() / "content";
      std::vector<std::string> args{"--out", out.string(), book.string()};
      if (strict) args.push_back("--strict");
      std::string err;
      // --strict refuses every trap in the table, while a plain run refuses only those marked as
      // errors.
      const bool refused = strict || trap.refusedWithoutStrict;
      EXPECT_EQ(RunBookc(args, &err), refused ? 1 : 0) << err;
      for (const std::string& part : trap.message) EXPECT_NE(err.find(part), std::string::npos) << part << " in: " << err;
      if (!trap.refusedWithoutStrict) {
        // The same complaint is worded as a warning in a plain run and as a refusal under
        // --strict. Traps that are errors anyway are left out, since neither wording is asked of
        // them.
        EXPECT_NE(err.find(strict ? "(refused under --strict)" : ": warning: "), std::string::npos) << err;
      }
      // A refused book must leave no level descriptor behind, and a book that was only warned
      // about must have one.
      EXPECT_EQ(fs::exists(out / "Metadata/level_1.json"), !refused) << err;
    }
  }
}

// What an editor writes that plain SVG readers stumble over compiles like the plain drawing.
struct Saved {
  const char* name;
  std::string file;
  std::string bytes;
  int pictureSide;                   // of background_none.png, in pixels
  // An empty list is a demand too: the compiler must then print no note at all.
  std::vector<std::string> notes;    // every part must appear
};

// Each row wraps the same background and disc in another way, so the results can differ only in
// scale.
std::vector<Saved> SavedDrawings() {
  const std::string base = std::string(kBackground) + kSticker;
  // Illustrator's wrapper: its private data in a foreignObject the switch skips, its namespaces
  // named by entities.
  const std::string illustrator =
      R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN" "http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd" [
  <!ENTITY ns_ai "http://ns.adobe.com/AdobeIllustrator/10.0/">
  <!ENTITY ns_svg "http://www.w3.org/2000/svg">
]>
<svg version="1.1" xmlns="&ns_svg;" xmlns:i="&ns_ai;" x="0px" y="0px" width="200px" height="200px" viewBox="0 0 200 200">
<switch>
  <foreignObject requiredExtensions="&ns_ai;" x="0" y="0" width="1" height="1"><i:pgfRef xlink:href="#adobe_illustrator_pgf" xmlns:xlink="http://www.w3.org/1999/xlink"/></foreignObject>
  <g i:extraneous="self">)" + base + R"(</g>
</switch>
</svg>
)";
  // Physical sizes are drawn at 96 pixels per inch: 50 mm / 25.4 x 96 = 188.98, rounded to 189, 5
  // cm gives the same, and 2 in gives 192. A size in px does not scale the picture: 400px over a
  // viewBox of 200 still yields 200 pixels, without a note.
  return {
      {"plain", "book.svg", Svg(base), 200, {}},
      {"Illustrator switch", "book.svg", illustrator, 200, {}},
      {"svgz", "book.svgz", Gzip(Svg(base)), 200, {}},
      {"gzip under an .svg name", "book.svg", Gzip(Svg(base)), 200, {}},
      {"mm", "book.svg", Svg(base, R"(width="50mm" height="50mm" viewBox="0 0 200 200")"), 189,
       {"note: book.svg is measured in mm (50mm x 50mm): drawn at 96 pixels per inch as 189 x 189 pixels from its viewBox of 200 x 200"}},
      {"cm, height from the viewBox", "book.svg", Svg(base, R"(width="5cm" viewBox="0 0 200 200")"), 189, {"in cm"}},
      {"in", "book.svg", Svg(base, R"(width="2in" height="2in" viewBox="0 0 200 200")"), 192, {"as 192 x 192 pixels"}},
      {"px", "book.svg", Svg(base, R"(width="400px" height="400px" viewBox="0 0 200 200")"), 200, {}},
  };
}

TEST(BookcAuthoring, EditorsDrawingsCompileWithTheirStickers) {
  for (const Saved& saved : SavedDrawings()) {
    SCOPED_TRACE(saved.name);
    ScratchFolder scratch("saved");
    const fs::path book = WriteBook(scratch, saved.file, saved.bytes);
    const fs::path out = scratch.path() / "content";
    std::string err;
    // Running under --strict also shows that a note about units is no warning, since a warning
    // would refuse the book.
    ASSERT_EQ(RunBookc({"--out", out.string(), "--strict", book.string()}, &err), 0) << err;
    for (const std::string& part : saved.notes) EXPECT_NE(err.find(part), std::string::npos) << part << " in: " << err;
    if (saved.notes.empty()) {
      EXPECT_EQ(err.find("note:"), std::string::npos) << err;
    }
    const Bookc::Image picture = ReadPng(out / "Items/trap/background_none.png");
    EXPECT_EQ(picture.width, saved.pictureSide);
    EXPECT_EQ(picture.height, saved.pictureSide);
    // The disc of radius 30 at (60, 60), scaled with the page, plus 4 px either side.
    const Bookc::Image sticker = ReadPng(out / "Items/trap/sticker_1_color.png");
    // At 200 pixels the disc is 60 + 8 = 68 wide; at 189 it is 56.7 + 8 = 64.7. The tolerance of 2
    // allows for rounding and soft edges.
    EXPECT_NEAR(sticker.width, 60.0 * saved.pictureSide / 200 + 8, 2);
    EXPECT_EQ(ReadJson(out / "Metadata/level_1.json").GetInt("stickerCount"), 1);
  }
}

// A drawing laid out as Inkscape saves it (layers named by label, a page in mm, its own ids
// and namedview) compiles cleanly as it is and plays to the end in the game.
TEST(BookcAuthoring, AnInkscapeDrawingCompilesAndPlaysThrough) {
  // The second half of the test runs the game itself, so without that program the whole test is
  // skipped rather than failed.
  if (!fs::exists(fs::path(STICKER_BINARY_DIR) / "stickerbook")) GTEST_SKIP() << "the game was not built";
  ScratchFolder scratch("inkscape");
  const fs::path content = scratch.path() / "content";
  std::string err;
  ASSERT_EQ(RunBookc({"--out", content.string(), "--strict", Garden().string()}, &err), 0) << err;
  // 100 mm / 25.4 x 96 = 377.95 and 150 mm gives 566.93, hence 378 x 567.
  EXPECT_NE(err.find("note: book.svg is measured in mm (100mm x 150mm): drawn at 96 pixels per inch as 378 x 567"),
            std::string::npos)
      << err;
  const Bookc::Image picture = ReadPng(content / "Items/garden/background_none.png");
  EXPECT_EQ(picture.width, 378);
  EXPECT_EQ(picture.height, 567);

  // The rest of a content folder the game needs beside the book.
  const fs::path source = fs::path(STICKER_SOURCE_DIR) / "content";
  // copy_file does not create missing parent folders, so Settings has to exist first; copying the
  // rewards folder creates its own target.
  fs::create_directories(content / "Settings");
  fs::copy_file(source / "settings/services.json", content / "Settings/services.json");
  fs::copy(source / "rewards", content / "Rewards");
  // The script is one JSON array put together in pieces: the opening bracket here, three drags
  // with a leading comma each, and the closing bracket after the final state step.
  std::string steps = R"([{"op":"wait","s":0.5})";
  // Each drag names tile 0, and the drawing has three stickers, so the same step must place a
  // different sticker each time. The wait lets one placement finish before the next drag.
  for (int i = 0; i < 3; ++i) steps += R"(,{"op":"drag_tile","tile":0,"to":"slot"},{"op":"wait","s":1})";
  steps += R"(,{"op":"wait","s":2},{"op":"state"}])";
  WriteBytes(scratch.path() / "script.json", steps);
  // The paths are quoted for the shell, and the game's data goes into the scratch folder so that
  // each run starts without saved progress.
  const AppTest::ProgramRun run = AppTest::RunCommand(
      AppTest::QuotedProgram() + " --headless --level main:1 --content '" + content.string() + "' --data '" +
      (scratch.path() / "data").string() + "' --script '" + (scratch.path() / "script.json").string() + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  // All three stickers are placed, the tray holds none, and the level counts as won.
  EXPECT_NE(run.output.find(R"("placed":3,"total":3,"tray":[-1,-1,-1],"finished":false,"won":true)"), std::string::npos)
      << run.output;
}

// Both fixture books claim main level 1, so the second one compiled into the same folder meets a
// level that is already taken.
TEST(BookcAuthoring, ALevelHeldByAnotherBookIsTakenOnlyWithReplace) {
  ScratchFolder scratch("replace");
  const std::string out = (scratch.path() / "content").string();
  ASSERT_EQ(RunBookc({"--out", out, BookcTest::TinyHouse().string()}), 0);
  // Kept to show that the refused run leaves the first book's descriptor as it was, byte for byte.
  const std::string before = ReadBytes(scratch.path() / "content/Metadata/level_1.json");

  std::string err;
  EXPECT_EQ(RunBookc({"--out", out, Garden().string()}, &err), 1);
  EXPECT_NE(err.find("garden: main level 1 is already in " + fs::path(out).generic_string() +
                     ", held by 'tiny_house'; --replace compiles this book over it"),
            std::string::npos)
      << err;
  EXPECT_EQ(ReadBytes(scratch.path() / "content/Metadata/level_1.json"), before);
  // The book that holds the level compiles over itself as before.
  EXPECT_EQ(RunBookc({"--out", out, BookcTest::TinyHouse().string()}, &err), 0) << err;

  ASSERT_EQ(RunBookc({"--out", out, "--replace", Garden().string()}, &err), 0) << err;
  // The title tells whose level it is now, as both books write the same descriptor path.
  EXPECT_EQ(ReadJson(scratch.path() / "content/Metadata/level_1.json").GetString("title"), "Garden");
}

// A book taken from the cache must be what compiling it would give.
TEST(BookcAuthoring, TheCacheNeverServesStaleFiles) {
  ScratchFolder scratch("cache");
  // The test edits the sidecar and the drawing, so it works on a copy and leaves the fixture
  // alone.
  const fs::path book = scratch.path() / "books/main/tiny_house";
  fs::create_directories(book);
  fs::copy(BookcTest::TinyHouse(), book, fs::copy_options::recursive);
  const fs::path out = scratch.path() / "content";
  const fs::path cache = scratch.path() / "cache.txt";
  // Every run but the last uses these same arguments, so only the changed files can tell the
  // compiler that there is work to do.
  const std::vector<std::string> args{"--out", out.string(), "--cache", cache.string(), book.string()};
  ASSERT_EQ(RunBookc(args), 0);
  const fs::path descriptor = out / "Metadata/level_1.json";
  const fs::path sprite = out / "Items/tiny_house/sticker_1_color.png";
  // The reference for the restored sprite. The title changed below does not alter the picture, so
  // these bytes stay valid until the drawing itself is edited.
  const std::string sprite_bytes = ReadBytes(sprite);

  // A changed sidecar recompiles.
  Engine::Json sidecar = ReadJson(book / "book.json");
  sidecar["title"] = "Renamed House";
  WriteBytes(book / "book.json", sidecar.Dump());
  ASSERT_EQ(RunBookc(args), 0);
  EXPECT_EQ(ReadJson(descriptor).GetString("title"), "Renamed House");

  // A file removed or spoilt in the folder is written again.
  fs::remove(sprite);
  // A check that the file merely exists would notice the removed sprite but not this one, whose
  // content is wrong.
  WriteBytes(out / "Items/tiny_house/sticker_2_color.png", "spoilt");
  ASSERT_EQ(RunBookc(args), 0);
  EXPECT_EQ(ReadBytes(sprite), sprite_bytes);
  EXPECT_NE(ReadBytes(out / "Items/tiny_house/sticker_2_color.png"), "spoilt");

  // A changed drawing recompiles: sticker 1 grows.
  std::string svg = ReadBytes(book / "book.svg");
  const std::string from = R"(<rect x="100" y="380" width="200" height="200")";
  // If the fixture's rectangle is ever written differently, the test stops here; replacing at npos
  // would throw.
  ASSERT_NE(svg.find(from), std::string::npos);
  svg.replace(svg.find(from), from.size(), R"(<rect x="100" y="380" width="240" height="200")");
  WriteBytes(book / "book.svg", svg);
  ASSERT_EQ(RunBookc(args), 0);
  // The rectangle is now 240 wide and the sprite has a margin round it, so a stale sprite from the
  // 200 wide one would fall short.
  EXPECT_GT(ReadPng(sprite).width, 240);

  // A damaged cache is no cache, and neither is one kept for another folder.
  const std::string kept = ReadBytes(cache);
  // Keeps the cache's first line and puts nonsense after it, so the damage lies in the entries and
  // not in the opening line.
  WriteBytes(cache, kept.substr(0, kept.find('\n') + 1) + "file\tnonsense\n");
  // With the sprite gone, its return proves that the run wrote the output again.
  fs::remove(sprite);
  ASSERT_EQ(RunBookc(args), 0);
  EXPECT_GT(ReadPng(sprite).width, 240);
  const fs::path other = scratch.path() / "other";
  // The cache was filled for the first folder. Trusting it here would leave the new folder empty.
  ASSERT_EQ(RunBookc({"--out", other.string(), "--cache", cache.string(), book.string()}), 0);
  EXPECT_GT(ReadPng(other / "Items/tiny_house/sticker_1_color.png").width, 240);
}

// The first run fills the cache and the second can be served from it, yet both must print the
// warning.
TEST(BookcAuthoring, ACachedBookStillTellsItsWarnings) {
  ScratchFolder scratch("cached_warning");
  // The capital letter makes the group a near miss for sticker-2, which is a warning in a plain
  // run, so the book still compiles and can be cached.
  const fs::path book =
      WriteBook(scratch, "book.svg", Svg(std::string(kBackground) + kSticker + R"(<g id="Sticker-2"><rect width="9" height="9"/></g>)"));
  const std::string out = (scratch.path() / "content").string();
  const std::string cache = (scratch.path() / "cache.txt").string();
  for (int run = 0; run < 2; ++run) {
    std::string err;
    EXPECT_EQ(RunBookc({"--out", out, "--cache", cache, book.string()}, &err), 0);
    EXPECT_NE(err.find("warning: book.svg: <g id=\"Sticker-2\">"), std::string::npos) << "run " << run << ": " << err;
  }
  std::string err;
  // A cached result from a plain run must not slip past --strict: the warning has to refuse the
  // book here as well.
  EXPECT_EQ(RunBookc({"--out", out, "--cache", cache, "--strict", book.string()}, &err), 1);
  EXPECT_NE(err.find("(refused under --strict)"), std::string::npos) << err;
}

}  // namespace
