/*
 * Drives App::Script against a recording host, so parsing and step timing are checked without a
 * game, a window or real time. A test hands JSON text to RunText, which parses it and runs it on
 * the host; pointer and key calls are logged with the frame they came at, and the test compares
 * log, frame count and message. Frames advance only through RunFrames, which is why the expected
 * logs can be exact. FillingHost adds a tray that empties, for the step that repeats until nothing
 * is left. Command-line options are checked apart from this, on literal argument lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"
#include "app/script.h"

namespace {

using Engine::Vector2;

// Records what a script asks of the game, frame by frame.
class RecordingHost : public App::ScriptHost {
 public:
  std::vector<std::string> log;
  // The host's only clock. It moves by what RunFrames is given, so a log entry ending in "@3" came
  // after exactly three frames.
  int frames = 0;
  void RunFrames(int n) override { frames += n; }
  void PointerDown(int id, Vector2 at) override { Add("down", id, at); }
  void PointerMove(int id, Vector2 at) override { Add("move", id, at); }
  void PointerUp(int id) override { log.push_back("up " + std::to_string(id) + " @" + std::to_string(frames)); }
  void KeyDown(Engine::KeyPress press) override {
    log.push_back("key " + press.Name() + " @" + std::to_string(frames));
    // Nothing stops here: the script learns of the request only by asking QuitRequested.
    if (press.key == Engine::Key::Q && press.ctrl) quitAsked = true;
  }
  void KeyUp(Engine::Key key) override {
    // A release carries no modifiers, so after Ctrl+Q the log says "key up Q".
    log.push_back("key up " + Engine::KeyPress{key}.Name() + " @" + std::to_string(frames));
  }
  bool QuitRequested() override { return quitAsked; }
  bool quitAsked = false;
  std::optional<Vector2> FindClickable(const std::string& name) override {
    if (name == "Ok") return Vector2{10, 20};
    return std::nullopt;
  }
  std::optional<Vector2> TileScreenPosition(int tile) override {
    if (tile > 2) return std::nullopt;
    // Tiles 0, 1 and 2 sit at x 100, 250 and 400.
    return Vector2{100.0f + 150 * tile, 1000};
  }
  std::optional<Vector2> SlotScreenPositionForTile(int tile) override {
    if (tile == 2) return std::nullopt;  // its slot is off screen
    return Vector2{200, 300};
  }
  std::optional<Vector2> StickerScreenPosition(int sticker) override {
    // Knows only sticker 4, while PieceScreenPosition knows only 3, so a tap step that asked the
    // wrong one of the two would fail its test.
    if (sticker != 4) return std::nullopt;
    return Vector2{40, 50};
  }
  std::optional<Vector2> PieceScreenPosition(int sticker) override {
    if (sticker != 3) return std::nullopt;
    return Vector2{70, 80};
  }
  bool Screenshot(const std::string&, std::string*) override { return true; }
  void PrintState() override { log.push_back("state"); }
  // The scene becomes "Menu" on frame 10.
  Engine::Json State() override {
    return Engine::Json::Object({{"scene", frames >= 10 ? "Menu" : "Start"}, {"transitioning", false}});
  }
  bool PressDialogButton(const std::string& label, std::string* why) override {
    if (label == "Ok") {
      log.push_back("dialog Ok");
      return true;
    }
    *why = "the dialog \"Oops\" has no button \"" + label + "\"";
    return false;
  }
  void SetPaused(bool p) override { log.push_back(p ? "pause" : "resume"); }
  void AdvanceClock(double s) override { log.push_back("clock " + std::to_string(static_cast<int>(s))); }
  // The [[noreturn]] promise forbids coming back to the caller; throwing keeps it.
  [[noreturn]] void Kill() override { throw 0; }
  void Quit() override { log.push_back("quit"); }

 private:
  void Add(const char* what, int id, Vector2 at) {
    // Coordinates are cut toward zero, so 33.33 is logged as 33 and 66.67 as 66. Expected logs
    // have to be written the same way.
    log.push_back(std::string(what) + " " + std::to_string(id) + " " + std::to_string(static_cast<int>(at.x)) + "," +
                  std::to_string(static_cast<int>(at.y)) + " @" + std::to_string(frames));
  }
};

App::ScriptResult RunText(const std::string& text, RecordingHost& host) {
  std::string why;
  auto s = App::Script::Parse(text, &why);
  // A text that does not parse gives the same kind of result as a failed run: not ok, no quit, and
  // the parser's reason as the message. Tests can expect a refusal without knowing whether Parse
  // or Run made it.
  if (!s) return {false, false, why};
  return s->Run(host);
}

TEST(ScriptTest, UntilRunsFramesUntilTheStateMatchesOrFailsAtItsLimit) {
  RecordingHost h;
  ASSERT_TRUE(RunText(R"([{"op":"until","state":{"scene":"Menu","transitioning":false},"s":1}])", h).ok);
  // The wanted state holds from frame 10 and the step ends right there, well inside the 60 frames
  // that 1 s allows.
  EXPECT_EQ(h.frames, 10);

  RecordingHost late;
  auto r = RunText(R"([{"op":"until","state":{"scene":"Menu"},"s":0.1}])", late);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("did not reach"), std::string::npos) << r.message;
  // 0.1 s at 60 frames a second is 6 frames, short of the 10 the host needs, so the step gives up
  // exactly at its limit.
  EXPECT_EQ(late.frames, 6);

  // The state, something in it and a time limit are all required: an empty state names nothing to
  // wait for, and without a limit a state that never comes would have no end.
  for (const char* bad : {R"([{"op":"until","s":1}])", R"([{"op":"until","state":{},"s":1}])",
                          R"([{"op":"until","state":{"scene":"Menu"}}])"}) {
    RecordingHost b;
    EXPECT_FALSE(RunText(bad, b).ok) << bad;
  }
}

TEST(ScriptTest, DialogPressesAButtonByLabelAndNamesWhatIsMissing) {
  RecordingHost h;
  ASSERT_TRUE(RunText(R"([{"op":"dialog","button":"Ok"}])", h).ok);
  EXPECT_EQ(h.log, std::vector<std::string>{"dialog Ok"});
  // One frame runs after the press, so the game can act on it before the next step.
  EXPECT_EQ(h.frames, 1);
  auto r = RunText(R"([{"op":"dialog","button":"Retry"}])", h);
  EXPECT_FALSE(r.ok);
  // The reason the host wrote into `why` must reach the script's message, since only the host
  // knows which dialog was open.
  EXPECT_NE(r.message.find("no button \"Retry\""), std::string::npos) << r.message;
  EXPECT_FALSE(RunText(R"([{"op":"dialog"}])", h).ok);
}

TEST(ScriptTest, TapSlotTapsTheStickersSlotOrNamesTheMissingSticker) {
  RecordingHost h;
  ASSERT_TRUE(RunText(R"([{"op":"tap_slot","sticker":4}])", h).ok);
  ASSERT_FALSE(h.log.empty());
  EXPECT_EQ(h.log.front(), "down 0 40,50 @0");
  auto r = RunText(R"([{"op":"tap_slot","sticker":7}])", h);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("no sticker 7"), std::string::npos) << r.message;
  EXPECT_FALSE(RunText(R"([{"op":"tap_slot"}])", h).ok);
}

TEST(ScriptTest, TapStickerTapsThePieceOnThePicture) {
  RecordingHost h;
  ASSERT_TRUE(RunText(R"([{"op":"tap_sticker","sticker":3}])", h).ok);
  ASSERT_FALSE(h.log.empty());
  EXPECT_EQ(h.log.front(), "down 0 70,80 @0");
  auto r = RunText(R"([{"op":"tap_sticker","sticker":4}])", h);
  // This host has a slot position for sticker 4 but no piece, so the refusal shows that the step
  // looks for the piece and does not fall back on the slot.
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("sticker 4 is not on the picture"), std::string::npos) << r.message;
  // A number in quotes is a string and is not converted, even though sticker 3 has a piece.
  EXPECT_FALSE(RunText(R"([{"op":"tap_sticker","sticker":"3"}])", h).ok);
}

TEST(ScriptTest, TimedStepsRunWholeFrames) {
  RecordingHost h;
  ASSERT_TRUE(RunText(R"([{"op":"wait","s":1.5},{"op":"frames","n":3},{"op":"wait","s":0}])", h).ok);
  // 1.5 s is 90 frames, the count adds 3 and the zero wait, which is allowed, adds none: 93.
  EXPECT_EQ(h.frames, 93);
}

// A wait or a count past what a frame count holds is refused, naming the step, before any
// frame runs; it must not wrap round to no wait at all.
TEST(ScriptTest, WaitsBeyondTheLongestAreRefusedNamingTheStep) {
  // The limit comes from frames being counted in an int: 35791397 s at 60 a second is 2147483820
  // frames, past 2147483647. Each step that takes seconds has a row here, because each must refuse
  // by its own name.
  struct Case {
    const char* script;
    const char* why;
  } bad[] = {
      {R"([{"op":"state"},{"op":"wait","s":1e30}])", "step 2 (wait): needs \"s\", seconds from 0 to 35791395, got 1e+30"},
      {R"([{"op":"wait","s":35791397}])", "step 1 (wait): needs \"s\""},
      {R"([{"op":"frames","n":2147483648}])", "step 1 (frames): needs \"n\", a whole number from 0 to 2147483647, got 2147483648"},
      {R"([{"op":"frames","n":-1}])", "step 1 (frames): needs \"n\""},
      {R"([{"op":"until","state":{"scene":"Menu"},"s":1e300}])", "step 1 (until): needs \"s\""},
      {R"([{"op":"drag","from":[0,0],"to":[1,1],"s":1e20}])", "step 1 (drag): needs \"s\""},
      {R"([{"op":"drag_tile","tile":0,"to":"slot","s":1e20}])", "step 1 (drag_tile): needs \"s\""},
      {R"([{"op":"pinch","at":[1,2],"scale":2,"s":1e20}])", "step 1 (pinch): needs \"s\""},
  };
  for (const auto& c : bad) {
    RecordingHost h;
    auto r = RunText(c.script, h);
    EXPECT_FALSE(r.ok) << c.script;
    EXPECT_NE(r.message.find(c.why), std::string::npos) << r.message;
    // The first script has a good step before the bad one, but "state" runs no frames, so zero is
    // right for every row.
    EXPECT_EQ(h.frames, 0) << c.script;
  }
  RecordingHost longest;
  ASSERT_TRUE(RunText(R"([{"op":"frames","n":2147483647}])", longest).ok);
  // The largest count is still accepted; as the host starts from 0, adding it reaches the top of
  // an int without overflowing.
  EXPECT_EQ(longest.frames, 2147483647);
}

TEST(ScriptTest, DragMovesEvenlyAndReleasesAtTheEnd) {
  RecordingHost h;
  ASSERT_TRUE(RunText(R"([{"op":"drag","from":[0,0],"to":[100,200],"s":0.05}])", h).ok);
  // 0.05 s is 3 frames: press, three moves, release.
  std::vector<std::string> want = {"down 0 0,0 @0", "move 0 33,66 @1", "move 0 66,133 @2", "move 0 100,200 @3",
                                   "up 0 @4"};
  // A frame passes after the press and after each move, so every position is seen for one frame.
  // The moves stand at one third, two thirds and the whole of the way.
  EXPECT_EQ(h.log, want);
  // The fifth frame follows the release, which lets the game handle it before the next step.
  EXPECT_EQ(h.frames, 5);
}

TEST(ScriptTest, DragTileGoesFromTheTileToItsSlotOrToAPoint) {
  RecordingHost h;
  // 0.0167 s is 1.002 frames and counts as one, not two, so the drag has a single move that goes
  // straight to its end.
  ASSERT_TRUE(RunText(R"([{"op":"drag_tile","tile":1,"to":"slot","s":0.0167}])", h).ok);
  EXPECT_EQ(h.log, (std::vector<std::string>{"down 0 250,1000 @0", "move 0 200,300 @1", "up 0 @2"}));
  RecordingHost p;
  ASSERT_TRUE(RunText(R"([{"op":"drag_tile","tile":0,"to":[5,6],"s":0.0167}])", p).ok);
  EXPECT_EQ(p.log[1], "move 0 5,6 @1");
  struct Case {
    const char* script;
    const char* why;
  } bad[] = {{R"([{"op":"drag_tile","tile":3,"to":"slot"}])", "no visible sticker in tile 3"},
             {R"([{"op":"drag_tile","tile":2,"to":"slot"}])", "has no slot on screen"},
             {R"([{"op":"drag_tile","tile":-1,"to":"slot"}])", "tile index"},
             {R"([{"op":"drag_tile","tile":0,"to":"nowhere"}])", "\"to\""}};
  // Each row fails at a different point: tile 3 has no position, tile 2 has one but no slot, and
  // "nowhere" is neither "slot" nor a point. Tile -1 must be refused by the script itself, as this
  // host would answer it with x -50.
  for (const auto& c : bad) {
    RecordingHost b;
    auto r = RunText(c.script, b);
    EXPECT_FALSE(r.ok) << c.script;
    EXPECT_NE(r.message.find(c.why), std::string::npos) << r.message;
  }
}

TEST(ScriptTest, PinchSpreadsTwoPointersToTheScale) {
  RecordingHost h;
  ASSERT_TRUE(RunText(R"([{"op":"pinch","at":[200,300],"scale":2,"s":0.0167}])", h).ok);
  // The pointers start 60 to either side of the centre, at 140 and 260. Scale 2 doubles that to
  // 120, so they end at 80 and 320. They use ids 1 and 2, where a drag uses 0.
  EXPECT_EQ(h.log.front(), "down 1 140,300 @0");
  EXPECT_EQ(h.log[1], "down 2 260,300 @0");
  EXPECT_EQ(h.log[2], "move 1 80,300 @1");
  EXPECT_EQ(h.log[3], "move 2 320,300 @1");
}

TEST(ScriptTest, QuitStopsTheScript) {
  RecordingHost h;
  auto r = RunText(R"([{"op":"quit"},{"op":"state"}])", h);
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.quit);
  // The "state" step after the quit leaves no entry, yet the result is ok: quitting is a normal
  // end.
  EXPECT_EQ(h.log, std::vector<std::string>{"quit"});
}

TEST(ScriptTest, MalformedStepsAreRefused) {
  // Covers a text that is not an array, a step without "op", and values that are missing,
  // negative, fractional or zero. The last row is well formed and fails only when run, because the
  // host finds nothing called "Missing".
  const char* bad[] = {
      R"({"op":"wait"})",             R"([{"s":1}])",   R"([{"op":"wait","s":-1}])", R"([{"op":"frames","n":1.5}])",
      R"([{"op":"drag","from":[1]}])", R"([{"op":"pinch","at":[1,2],"scale":0}])", R"([{"op":"clock"}])",
      R"([{"op":"click"}])",           R"([{"op":"click","name":"Missing"}])",
  };
  for (const char* text : bad) {
    RecordingHost h;
    EXPECT_FALSE(RunText(text, h).ok) << text;
  }
}

TEST(OptionsTest, ParsesEveryOptionAndRefusesBadOnes) {
  std::string why;
  auto o = App::ParseOptions({"--headless", "--script", "s.json", "--out", "o", "--data", "d", "--content", "c",
                              "--now", "2026-12-23T09:00:00Z", "--seed", "42", "--size", "300x400", "--settings",
                              "x.json"},
                             &why);
  ASSERT_TRUE(o) << why;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->script, "s.json");
  EXPECT_EQ(o->seed, 42u);
  EXPECT_EQ(o->width, 300);
  EXPECT_EQ(o->height, 400);
  auto level = App::ParseOptions({"--level", "premium:12"}, &why);
  ASSERT_TRUE(level) << why;
  EXPECT_EQ(level->levelMode, "premium");
  EXPECT_EQ(level->level, 12);
  // Checking content is off unless asked for; the next case turns it on.
  EXPECT_FALSE(level->checkContent);
  auto check = App::ParseOptions({"--check-content", "--content", "c"}, &why);
  ASSERT_TRUE(check) << why;
  EXPECT_TRUE(check->checkContent);
  EXPECT_EQ(check->contentDir, "c");
  // Besides missing values and unknown names, these hold near misses: a size that parses but is
  // too small, level 0 where counting starts at 1, trailing letters after a number, and a level
  // with no mode.
  const std::vector<std::vector<std::string>> bad = {
      {"--size", "300"},      {"--size", "10x10"},     {"--seed", "x"},         {"--script"},
      {"--frobnicate"},       {"--level", "main"},     {"--level", "main:0"},   {"--level", "castle:2"},
      {"--level", "main:2x"}, {"--level", ":3"}};
  for (const auto& args : bad) EXPECT_FALSE(App::ParseOptions(args, &why)) << args[0];
}

}  // namespace

namespace {

TEST(ScriptTest, AKeyIsPressedForAFrameThenReleasedAndAQuitAskedForEndsTheScript) {
  RecordingHost h;
  const auto r = RunText(R"([{"op":"key","key":"Escape"},{"op":"key","key":"Ctrl+Q"},{"op":"state"}])", h);
  EXPECT_TRUE(r.ok) << r.message;
  EXPECT_TRUE(r.quit);
  // Each key is held for one frame and another frame follows its release, which puts the second
  // press at frame 2. The quit is asked for at that press, but Q is still released before the
  // script ends.
  EXPECT_EQ(h.log, (std::vector<std::string>{"key Escape @0", "key up Escape @1", "key Ctrl+Q @2", "key up Q @3"}))
      << "the step after the quit ran";
  for (const char* bad : {R"([{"op":"key"}])", R"([{"op":"key","key":"esc"}])", R"([{"op":"key","key":"Hyper+Q"}])"}) {
    RecordingHost other;
    const auto refused = RunText(bad, other);
    EXPECT_FALSE(refused.ok) << bad;
    EXPECT_NE(refused.message.find("needs \"key\""), std::string::npos) << refused.message;
    // A bad key name is refused before the host hears of any press, so no key can be left down.
    EXPECT_TRUE(other.log.empty()) << bad;
  }
}

// A host whose tray holds `stock` stickers; each drag that ends on the slot places one.
class FillingHost : public RecordingHost {
 public:
  int stock = 3;
  bool landing = true;
  int drags = 0;
  std::optional<Vector2> TileScreenPosition(int tile) override {
    // Only tile 0 ever offers a sticker, and an empty stock looks to the script like an empty
    // tile.
    if (tile != 0 || stock == 0) return std::nullopt;
    return Vector2{100, 1000};
  }
  void PointerUp(int id) override {
    RecordingHost::PointerUp(id);
    ++drags;
    // With `landing` off the stock never shrinks, which imitates a sticker that keeps returning to
    // the tray.
    if (landing) --stock;
  }
};

TEST(ScriptTest, FillSlotsDragsUntilTheTrayIsEmptyAndStopsWhenStuck) {
  struct Case {
    const char* about;
    int stock;
    bool landing;
    bool ok;
    int drags;
    const char* why;
  };
  // An empty tray is an error only at the start; once something was dragged, it is the successful
  // end. The last row shows the guard against dragging for ever: it stops after 1000 drags.
  const Case cases[] = {
      {"three stickers, three drags", 3, true, true, 3, ""},
      {"an empty tray", 0, true, false, 0, "step 1 (fill_slots): no visible sticker in tile 0"},
      {"a sticker that never lands", 1, false, false, 1000, "step 1 (fill_slots): the tray still offers a sticker"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.about);
    FillingHost h;
    h.stock = c.stock;
    h.landing = c.landing;
    auto r = RunText(R"([{"op":"fill_slots","s":0.1,"wait_s":0.2}])", h);
    EXPECT_EQ(r.ok, c.ok) << r.message;
    EXPECT_EQ(h.drags, c.drags);
    if (!c.ok) {
      EXPECT_NE(r.message.find(c.why), std::string::npos) << r.message;
    }
  }
  // Each drag takes its frames and then the wait: 1 press, 6 moves, 1 release, 12 waiting.
  FillingHost timed;
  ASSERT_TRUE(RunText(R"([{"op":"fill_slots","s":0.1,"wait_s":0.2}])", timed).ok);
  // That makes 20 frames a drag, and the wait follows the last drag too, so three stickers take
  // 60.
  EXPECT_EQ(timed.frames, 3 * 20);
}

}  // namespace
