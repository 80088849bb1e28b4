// The comparer and the file reader on made-up outcomes: no game runs here.
#include "scenario_comparer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "scenario.h"

namespace {

using Engine::Json;
using namespace Scenarios;
using Played = ScenarioOutcome::Launch;

// Parses under the name "hud", which is why the messages expected below start with "hud.json:". A
// refused text is recorded with EXPECT, since ASSERT cannot be used in a function that returns a
// value, and an empty Scenario comes back so the test goes on without reading an empty result.
Scenario ScenarioFrom(const std::string& text) {
  std::string why;
  auto s = Scenario::Parse("hud", text, &why);
  EXPECT_TRUE(s) << why;
  return s ? *s : Scenario{};
}

// Dereferences the parse result unchecked, so the text passed in must be valid JSON.
Json JsonFrom(const char* json) { return *Json::Parse(json); }

// One launch expecting a little of everything, and an outcome that meets all of it.
class ComparerTest : public ::testing::Test {
 protected:
  // Each expectation leans on a different matching rule: "nested" is null and absent from the
  // outcome, the second stderr text has no count and so needs one appearance or more, and
  // world_info_1 is an object where the store holds a text.
  Scenario scenario = ScenarioFrom(R"({"launches":[{"args":["--level","main:1"],"script":[{"op":"state"}],
      "states":[{"scene":"Game","nested":null},{"hud":{"powerups":{"hint":{"state":"ready"}}},"tray":[1,2,3]}],
      "stderr":[{"text":"Sound: wrong","count":1},{"text":"Opening main level 1"}],
      "data_files":["save.dat"],
      "store":{"level_main":2,"world_info_1":{"placedStickers":[1]}}}]})");

  ScenarioOutcome outcome = Matching();

  // Holds more than the scenario asks for, such as "level", "placed", "amount", "orthoSize" and
  // prefs.json, so a comparer that demanded equality would fail here. The stderr lines come in the
  // other order than the expectations, and level_main is 2.0 against an expected 2.
  static ScenarioOutcome Matching() {
    ScenarioOutcome::Launch launch;
    launch.status = 0;
    launch.states = {
        JsonFrom(R"({"scene":"Game","level":1})"),
        JsonFrom(R"({"hud":{"placed":"1","powerups":{"hint":{"amount":1,"state":"ready"}}},"tray":[1,2,3]})")};
    launch.stderrText = "Opening main level 1\nSound: wrong\n";
    launch.dataFiles = {"prefs.json", "save.dat"};
    // In order: the dump's exit status, its JSON lines and the data files it changed. An exit of
    // 0, exactly one line and no changed file are what the comparer accepts without a message.
    launch.store = ScenarioOutcome::Launch::Store{
        0, {JsonFrom(R"({"level_main":2.0,"world_info_1":"{\"placedStickers\":[1],\"orthoSize\":7.8}"})")}, {}};
    return {"folder", {launch}};
  }
};

TEST_F(ComparerTest, AMatchingOutcomeHasNoDifferences) {
  EXPECT_EQ(ScenarioComparer::Compare(scenario, outcome), std::vector<std::string>{});
}

// Starts from the matching outcome and spoils one thing per case, so the single message must come
// from that change. A new case has to break just one expectation, or the size check below fails.
TEST_F(ComparerTest, EachDifferenceNamesTheFileAndTheField) {
  struct Case {
    const char* what;
    // Edits the first launch of a copy of the matching outcome.
    std::function<void(Played&)> change;
    // Only the start of the expected message: the check is for a prefix, so a case can stop before
    // details such as how a quoted text is escaped.
    const char* message;
  } cases[] = {
      {"a nested field", [](Played& l) { l.states[1]["hud"]["powerups"]["hint"].Set("state", "ad"); },
       R"(hud.json: launches[0].states[1].hud.powerups.hint.state: expected "ready", got "ad")"},
      {"an array element", [](Played& l) { l.states[1]["tray"][2] = -1; },
       "hud.json: launches[0].states[1].tray[2]: expected 3, got -1"},
      {"a shorter array",
       [](Played& l) {
         // A wrong length gives one message showing both arrays whole, not one for the absent
         // third element.
         l.states[1].Set("tray", Json::Array({1, 2}));
       },
       "hud.json: launches[0].states[1].tray: expected [1,2,3], got [1,2]"},
      {"a missing field", [](Played& l) { l.states[0].Remove("scene"); },
       R"(hud.json: launches[0].states[0].scene: missing, expected "Game")"},
      {"a null expected, a value got", [](Played& l) { l.states[0].Set("nested", 11); },
       "hud.json: launches[0].states[0].nested: expected null, got 11"},
      {"an object expected, a number got", [](Played& l) { l.states[1].Set("hud", 3); },
       "hud.json: launches[0].states[1].hud: expected an object, got 3"},
      {"a state field given as JSON text",
       [](Played& l) { l.states[1].Set("hud", R"({"powerups":{"hint":{"state":"ready"}}})"); },
       R"(hud.json: launches[0].states[1].hud: expected an object, got "{)"},
      {"a missing state line", [](Played& l) { l.states.pop_back(); },
       "hud.json: launches[0].states[1]: missing, the launch printed 1 state lines"},
      {"an extra state line", [](Played& l) { l.states.push_back(Json::Object()); },
       "hud.json: launches[0].states: the launch printed 3 state lines, 2 expected"},
      {"the exit status",
       [](Played& l) {
         // The status message carries the launch's stderr after it, so a failing run explains
         // itself.
         l.status = 1;
         // Adds no second difference, because neither expected text occurs in this line and their
         // counts stay as they were. The expected prefix stops partway through it.
         l.stderrText += "script failed: step 1 (state)\n";
       },
       "hud.json: launches[0].status: expected 0, got 1; stderr:\nOpening main level 1\nSound: wrong\nscript failed"},
      {"a text seen too often", [](Played& l) { l.stderrText += "Sound: wrong\n"; },
       R"(hud.json: launches[0].stderr[0]: "Sound: wrong" appears 2 times, expected 1)"},
      {"a text never seen", [](Played& l) { l.stderrText = "Sound: wrong\n"; },
       R"(hud.json: launches[0].stderr[1]: "Opening main level 1" appears 0 times, expected at least 1)"},
      {"a data file", [](Played& l) { l.dataFiles = {"prefs.json"}; },
       "hud.json: launches[0].data_files[0]: save.dat is not in the data folder"},
      {"a field inside a stored JSON text",
       [](Played& l) { l.store->lines[0].Set("world_info_1", R"({"placedStickers":[2]})"); },
       "hud.json: launches[0].store.world_info_1.placedStickers[0]: expected 1, got 2"},
      {"a stored text that is not JSON", [](Played& l) { l.store->lines[0].Set("world_info_1", "[1"); },
       R"(hud.json: launches[0].store.world_info_1: expected an object, got "[1")"},
      {"a dump that failed", [](Played& l) { l.store->status = 1; },
       "hud.json: launches[0].store: --dump-store exited with 1"},
      {"a dump that wrote", [](Played& l) { l.store->changed = {"save.dat"}; },
       "hud.json: launches[0].store: --dump-store wrote save.dat; looking must not write"},
      {"a dump that printed nothing", [](Played& l) { l.store->lines.clear(); },
       "hud.json: launches[0].store: --dump-store printed 0 JSON lines, expected 1"},
      {"a dump that never ran", [](Played& l) { l.store.reset(); },
       "hud.json: launches[0].store: --dump-store did not run"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case keeps one change from leaking into the next.
    ScenarioOutcome changed = outcome;
    c.change(changed.launches[0]);
    const auto differences = ScenarioComparer::Compare(scenario, changed);
    // Stops the test when the count is wrong, since the next check reads element 0. Exactly one
    // also proves that a difference deep in an object is not reported again for the objects around
    // it.
    ASSERT_EQ(differences.size(), 1u) << ::testing::PrintToString(differences);
    // rfind with position 0 can only match at the very start, so this tests for a prefix.
    EXPECT_EQ(differences[0].rfind(c.message, 0), 0u) << differences[0];
  }
}

TEST_F(ComparerTest, ALaunchThatNeverRanIsReported) {
  // With no launch to look at, the comparer reports the launch once instead of one message for
  // each of its expectations.
  outcome.launches.clear();
  EXPECT_EQ(ScenarioComparer::Compare(scenario, outcome),
            std::vector<std::string>{"hud.json: launches[0]: did not run"});
}

TEST(ComparerMatchTest, NumbersMatchByValueAndNullMatchesAMissingField) {
  std::vector<std::string> out;
  // These three calls share one list that must stay empty: 3 matches 3.0 in both directions, a
  // null matches the absent "level", and an empty object matches an object with any members.
  ScenarioComparer::Match(JsonFrom(R"({"size":3,"level":null})"), JsonFrom(R"({"size":3.0})"), "s", out);
  ScenarioComparer::Match(JsonFrom(R"({"size":3.0})"), JsonFrom(R"({"size":3})"), "s", out);
  ScenarioComparer::Match(JsonFrom(R"({"loading":{}})"), JsonFrom(R"({"loading":{"progress":0.5}})"), "s", out);
  EXPECT_EQ(out, std::vector<std::string>{});
  // The list is still empty here, so the two messages below are from this call and the next, in
  // call order.
  ScenarioComparer::Match(JsonFrom(R"({"size":3})"), JsonFrom(R"({"size":3.5})"), "s", out);
  // Number and text stay apart: 1 does not match "1", even though the value reads the same.
  ScenarioComparer::Match(JsonFrom(R"({"placed":1})"), JsonFrom(R"({"placed":"1"})"), "s", out);
  EXPECT_EQ(out, (std::vector<std::string>{"s.size: expected 3, got 3.5", R"(s.placed: expected 1, got "1")"}));
}

// A 4 x 2 picture: teal on the left half, cream on the right.
class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder has to be there before the picture is saved into it.
    std::filesystem::create_directories(dir);
    Engine::Texture png(4, 2);
    // Columns 0 and 1 become teal, columns 2 and 3 cream, the same in both rows.
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x)
        png.SetPixel(x, y, x < 2 ? Engine::Color(0.1f, 0.6f, 0.6f) : Engine::Color(1, 0.95f, 0.85f));
    std::string why;
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no probe runs without the
    // picture; TearDown still removes the folder.
    ASSERT_TRUE(png.SavePNG(dir / "demo.png", &why)) << why;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Splices the given JSON in as the "screenshots" of a one-launch scenario with an empty script,
  // then compares it with a launch whose out folder is the test's own.
  std::vector<std::string> Compare(const std::string& screenshots) {
    ScenarioOutcome::Launch launch;
    // Launch::status starts at -1 and the scenario expects 0, so leaving this out would add a
    // status difference to every result.
    launch.status = 0;
    launch.out = dir;
    return ScenarioComparer::Compare(ScenarioFrom(R"({"launches":[{"script":[],"screenshots":)" + screenshots + "}]}"),
                                     {dir, {launch}});
  }

  // The process id keeps test processes running at the same time out of each other's folder.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("stickerbook_" + std::to_string(::getpid()) + "_screenshot_test");
};

TEST_F(ScreenshotTest, ProbesTheSizeAndThePixels) {
  // Pixel [1,1] is teal, (0.1, 0.6, 0.6), and every channel lies within its min and max.
  EXPECT_EQ(Compare(R"({"demo.png":{"size":[4,2],"pixels":[{"at":[1,1],"min":[0,0.5,0],"max":[0.5,1,1]}]}})"),
            std::vector<std::string>{});
  // Three separate faults: the size, a cream pixel at [3,0] whose red of 1 is above the 0.5
  // allowed, and x = 4, one past the last column of a picture 4 wide. A wrong size does not stop
  // the pixel probes.
  const auto wrong = Compare(R"({"demo.png":{"size":[540,1170],"pixels":[{"at":[3,0],"min":[0,0.5,0],"max":[0.5,1,1]},
                                {"at":[4,0],"min":[0,0,0],"max":[1,1,1]}]}})");
  ASSERT_EQ(wrong.size(), 3u) << ::testing::PrintToString(wrong);
  EXPECT_EQ(wrong[0], R"(hud.json: launches[0].screenshots["demo.png"].size: expected [540,1170], got [4,2])");
  // Only the red channel is pinned; the prefix leaves green and blue open.
  EXPECT_EQ(wrong[1].rfind(R"(hud.json: launches[0].screenshots["demo.png"].pixels[0]: the colour [1.000,)", 0), 0u)
      << wrong[1];
  EXPECT_EQ(wrong[2], R"(hud.json: launches[0].screenshots["demo.png"].pixels[1]: [4,0] is outside the picture)");
}

TEST_F(ScreenshotTest, AMissingPictureIsReported) {
  // An entry that asks for neither size nor pixels still requires the picture to exist.
  const auto missing = Compare(R"({"result.png":{}})");
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].rfind(R"(hud.json: launches[0].screenshots["result.png"]: no picture)", 0), 0u) << missing[0];
}

TEST(ScenarioFileTest, ReadsWhatAFileSays) {
  // The first launch fills in the optional keys, the second gives only a script, so the checks
  // below cover both what is read and what is assumed when a key is left out.
  Scenario s = ScenarioFrom(R"({"about":"why","needs_content":false,"launches":[
      {"args":["--demo"],"settings":{"ads":{"fill":0}},"seed_store":{"currency_key":5},"script":"not json","status":2,
       "screenshots":{"a.png":{"size":[2,3]}},"stderr":[{"text":"--size"}]},
      {"script":[{"op":"wait","s":1}]}]})");
  EXPECT_EQ(s.name(), "hud");
  EXPECT_FALSE(s.needsContent());
  ASSERT_EQ(s.launches().size(), 2u);
  const auto& first = s.launches()[0];
  EXPECT_EQ(first.args, std::vector<std::string>{"--demo"});
  EXPECT_EQ(first.settings->Dump(), R"({"ads":{"fill":0}})");
  EXPECT_EQ(first.seedStore->Dump(), R"({"currency_key":5})");
  EXPECT_EQ(first.script, "not json") << "a text is the script file as it is";
  EXPECT_EQ(first.status, 2);
  EXPECT_EQ(first.screenshots[0].size, (std::pair{2, 3}));
  // An unset count is how "at least once" is told apart from an exact number.
  EXPECT_FALSE(first.stderrTexts[0].count);
  const auto& second = s.launches()[1];
  // A script given as an array is kept as its JSON text, so both forms end up as the content of a
  // script file.
  EXPECT_EQ(second.script, R"([{"op":"wait","s":1}])");
  EXPECT_EQ(second.status, 0) << "a launch ends with status 0 unless it says otherwise";
  EXPECT_TRUE(second.states.empty());
  EXPECT_FALSE(second.store);
  EXPECT_FALSE(second.seedStore) << "a launch plays on the save as the launches before left it";
}

// Every text must be refused with a message that leads to the offending key. The misspelt "launch"
// also leaves "launches" out, yet the unknown key is what gets named, which points at the typo.
TEST(ScenarioFileTest, RefusesWhatItDoesNotKnowNamingWhere) {
  struct Case {
    const char* text;
    const char* why;
  } cases[] = {
      {"{", "hud.json: not valid JSON"},
      {R"({"launches":[]})", "hud.json: launches: expected an array of at least one launch"},
      {R"({"launch":[{"script":[]}]})", R"(hud.json: the file: unknown key "launch")"},
      {R"({"launches":[{"script":[],"state":[{}]}]})", R"(hud.json: launches[0]: unknown key "state")"},
      {R"({"launches":[{"states":[]}]})", "hud.json: launches[0].script: expected an array of steps"},
      {R"({"launches":[{"script":[],"states":[3]}]})", "hud.json: launches[0].states[0]: expected an object"},
      {R"({"launches":[{"script":[],"status":"0"}]})", "hud.json: launches[0].status: expected an integer"},
      {R"({"launches":[{"script":[],"stderr":[{"text":"x","times":2}]}]})",
       R"(hud.json: launches[0].stderr[0]: unknown key "times")"},
      {R"({"launches":[{"script":[],"screenshots":{"a.png":{"pixels":[{"at":[1,2],"min":[0,0,0]}]}}}]})",
       R"(hud.json: launches[0].screenshots["a.png"].pixels[0].max: expected 3 numbers)"},
      {R"({"launches":[{"script":[],"store":[]}]})", "hud.json: launches[0].store: expected an object"},
      {R"({"launches":[{"script":[],"seed_store":[]}]})", "hud.json: launches[0].seed_store: expected an object"},
      {R"({"needs_content":1,"launches":[{"script":[]}]})", "hud.json: needs_content: expected true or false"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(Scenario::Parse("hud", c.text, &why)) << c.text;
    // Compared as a prefix, so a message may go on with more detail.
    EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
  }
}

}  // namespace
