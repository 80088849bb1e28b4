/*
 * Drives the end of a level, first through the rules alone and then through whole played levels.
 * The rule tests write fixture levels, put completed states or wins into the preferences and ask
 * LevelEnd which level comes next, whether the mode is finished and what a win records. The played
 * tests open a level, win it and step simulated time against the finale's schedule, checking the
 * reveal, the result screen and where it leads. Levels must be written and counted into chapters
 * before one is opened.
 */
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board/items/background.h"
#include "board/items/book.h"
#include "board/level_end.h"
#include "engine/assets/resources.h"
#include "engine/render/material.h"
#include "game_fixture.h"
#include "playscreen/result/result_ui_controller.h"
#include "progression/model/chapters_setup.h"
#include "progression/model/level.h"
#include "progression/model/level_mode.h"
#include "progression/model/user_data.h"
#include "services/prefs/secure_prefs.h"

namespace BoardControllerTest {
namespace {

using Sticker::LevelEnd;
using Sticker::LevelMode;

// Five stickers at x = -3, -1.5, 0, 1.5 and 3, all at y = 2.5. The count of five is relied on
// below: Complete saves indices 0 to 4, and WinNow plays four stickers before the last one.
FixtureLevel FiveInARow(const std::string& mode, int number) {
  FixtureLevel level;
  level.mode = mode;
  level.level = number;
  for (int i = 0; i < 5; ++i) level.stickers.push_back(FixtureSticker::At({-3.0f + 1.5f * i, 2.5f}));
  return level;
}

// Levels 1..count of a mode on disk, counted into the modes' chapters as at start-up.
class LevelEndTest : public GameFixture {
 protected:
  // The base fixture has to be set up first, because the subscription is made on its save object.
  // From then on each request to save progress adds one to saves.
  void SetUp() override {
    GameFixture::SetUp();
    saveRequests_ = save->onBeforeSaveProgress.Subscribe([this] { ++saves; });
  }
  void TearDown() override {
    // The callback holds this fixture's this pointer, so the subscription is dropped before the
    // base fixture is taken down.
    saveRequests_ = {};
    GameFixture::TearDown();
  }

  // The order matters: the files are on disk and the resource root points at them before AttachAll
  // counts the levels. Calling it for several modes in turn adds to the same content folder.
  void WriteLevels(const std::string& mode, int count) {
    for (int n = 1; n <= count; ++n) content.Write(FiveInARow(mode, n));
    Engine::Resources::SetRoot(content.root());
    Sticker::ChaptersSetup::AttachAll();
  }
  // Marks levels as finished by their saved stickers alone, without playing them. All five indices
  // are needed, since a state with four of the five does not count as completed.
  void Complete(const LevelMode& mode, const std::set<int>& levels) {
    for (int n : levels) SaveState(mode.id, n, {0, 1, 2, 3, 4});
  }
  // Plays the level to its last sticker and runs frames until that sticker has landed, so
  // the finale's times can be counted from here.
  void WinNow() {
    // Both branches stop one sticker short of the win and then make the last move separately, so
    // that the wait below ends close to the landing. A failed ASSERT here only leaves this helper;
    // the calling test carries on.
    if (Controller()->CurrentGameMechanicMode() == Sticker::GameMechanicMode::Reverse) {
      // A daily picture is won by peeling: the last peel is counted as its tile answers.
      ASSERT_EQ(PeelToWin(4), 4);
      ASSERT_TRUE(TapSticker(Tiles()[0]->StickerIndex()));
      for (int frame = 0; frame < 180 && !Controller()->HasSimulationCompleted(); ++frame) Step();
    } else {
      ASSERT_EQ(PlayToWin(4), 4);
      ASSERT_TRUE(DropOnSlot(4));
    }
    // Waits at most 120 frames for the win to register. In reverse play the loop above has usually
    // seen it already, and then this one adds no frames.
    for (int frame = 0; frame < 120 && !Controller()->HasSimulationCompleted(); ++frame) Step();
    ASSERT_TRUE(Controller()->HasSimulationCompleted());
  }
  Sticker::Background* Picture() const { return Controller()->MainBook()->backgrounds[0]; }
  // The share of the first background that has been filled with colour, read from its material: 0
  // before the fill and 1 once it is complete.
  float Reveal() const { return Picture()->UsedMaterial()->GetFloat("_Reveal"); }

  int saves = 0;

 private:
  Engine::Subscription saveRequests_;
};

// The search runs upward from the current level and then wraps. With 1, 2 and 4 done, level 4
// leads to 5, while level 5 has nothing after it and wraps to 3. With all five done the answer is
// -1.
TEST_F(LevelEndTest, NextLevelNumberIsTheFirstUnfinishedAfterTheCurrentThenFromTheStart) {
  WriteLevels("main", 5);
  struct Case {
    std::set<int> completed;
    int current;
    int expected;
  } cases[] = {
      {{1, 2, 4}, 4, 5}, {{1, 2, 4}, 5, 3}, {{1, 2, 4}, 1, 3}, {{1, 2, 3, 4, 5}, 3, -1},
      {{}, 5, 1},        {{2, 3, 4, 5}, 5, 1},
  };
  for (const Case& c : cases) {
    // The cases share one store, so it is emptied first; otherwise levels completed by an earlier
    // case would still count as done.
    Tamber::SecurePrefs::Clear();
    Complete(LevelMode::Normal, c.completed);
    EXPECT_EQ(LevelEnd::GetNextLevelNumber(LevelMode::Normal, c.current), c.expected) << "current " << c.current;
  }
}

// The two questions read different values: the last level depends on the selected number, all
// complete on the highest one won. With 2 selected and 3 won out of three levels, the level is not
// the last, yet all are complete.
TEST_F(LevelEndTest, LastLevelAndAllCompleteAreCountedAgainstTheModesLevels) {
  WriteLevels("premium", 3);
  struct Case {
    int selected;
    int highestWon;
    bool last;
    bool allComplete;
  } cases[] = {{1, 0, false, false}, {3, 2, true, false}, {2, 3, false, true}, {3, 3, true, true}};
  for (const Case& c : cases) {
    Tamber::SecurePrefs::Clear();
    Orvo::Level::Select("premium", c.selected);
    // A highest win of 0 stands for a mode never won, so nothing is recorded for it.
    if (c.highestWon > 0) Orvo::Level::Complete("premium", c.highestWon, 1, 0);
    EXPECT_EQ(LevelEnd::IsLastLevel(LevelMode::Premium), c.last) << c.selected << " " << c.highestWon;
    EXPECT_EQ(LevelEnd::IsAllLevelComplete(LevelMode::Premium), c.allComplete) << c.selected << " " << c.highestWon;
  }
}

TEST_F(LevelEndTest, TheNextLevelNumberIsWorkedOutWhenTheLevelOpens) {
  WriteLevels("hard", 3);
  Complete(LevelMode::Hard, {2});
  Open(content.root(), "hard", 1);
  ASSERT_TRUE(Controller() && Controller()->HasSimulationStarted());
  // Level 2 is already complete, so the search from level 1 passes over it and gives 3.
  EXPECT_EQ(Controller()->NextLevelNumber(), 3);
  EXPECT_TRUE(Controller()->IsFirstTimePlayLevel());
}

TEST_F(LevelEndTest, AStateShortOfTheStickerCountIsNotCompleted) {
  WriteLevels("main", 3);
  SaveState("main", 2, {0, 1, 2, 3});
  SaveState("main", 3, {0, 1, 2, 3, 4});
  EXPECT_EQ(LevelEnd::GetNextLevelNumber(LevelMode::Normal, 1), 2);
}

TEST_F(LevelEndTest, WinIsRecordedWithItsScoreAndTheHardRewardOnlyTheFirstTime) {
  EXPECT_TRUE(LevelEnd::RecordWin(LevelMode::Normal, 3, true));
  EXPECT_EQ(Orvo::Level::GetScore("main", 3), 1.0f);
  // Only level 3 was won, yet the result is 3: this is the highest level won, not the number of
  // wins.
  EXPECT_EQ(Orvo::Level::GetCompletedLevels("main"), 3);

  EXPECT_TRUE(LevelEnd::RecordWin(LevelMode::Hard, 2, true));
  EXPECT_FALSE(LevelEnd::RecordWin(LevelMode::Hard, 2, true)) << "a second hard win earns nothing";
  EXPECT_TRUE(LevelEnd::RecordWin(LevelMode::Hard, 4, true));

  EXPECT_TRUE(LevelEnd::RecordWin(LevelMode::Premium, 1, false));
  EXPECT_EQ(Orvo::Level::GetScore("premium", 1), 0.0f) << "a level without a descriptor is not recorded";
  EXPECT_EQ(Orvo::Level::GetCompletedLevels("premium"), 0);
}

// The mode, the current level and the number worked out at opening go in, and the level to open
// comes out, or nullopt when there is none. Rows whose mode does not use that number pass 0.
TEST_F(LevelEndTest, NextLevelFollowsEachModesRule) {
  WriteLevels("main", 3);
  WriteLevels("premium", 3);
  WriteLevels("hard", 3);
  WriteLevels("daily", 2);
  struct Case {
    const LevelMode* mode;
    int highestMainWon;
    int current;
    int nextLevelNumber;
    std::optional<int64_t> expected;
  } cases[] = {
      // Main goes on after the highest level won, even from a replayed earlier one.
      {&LevelMode::Normal, 1, 1, 0, 2},
      {&LevelMode::Normal, 2, 1, 0, 3},
      {&LevelMode::Normal, 3, 3, 0, std::nullopt},
      // Hard takes the number worked out at the start.
      {&LevelMode::Hard, 0, 1, 3, 3},
      {&LevelMode::Hard, 0, 1, -1, std::nullopt},
      {&LevelMode::Hard, 0, 3, 2, std::nullopt},
      {&LevelMode::Premium, 0, 2, 0, 3},
      {&LevelMode::Premium, 0, 3, 0, std::nullopt},
      {&LevelMode::Daily, 0, 1, 0, 2},
      {&LevelMode::Daily, 0, 2, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    Tamber::SecurePrefs::Clear();
    // Wins are recorded one by one from level 1, as a player would earn them; 0 records none.
    for (int n = 1; n <= c.highestMainWon; ++n) Orvo::Level::Complete("main", n, 1, 0);
    Orvo::Level::Select(c.mode->id, c.current);
    EXPECT_EQ(LevelEnd::ChooseNextLevel(*c.mode, c.current, c.nextLevelNumber), c.expected)
        << c.mode->id << " " << c.current;
  }
}

using Sticker::ResultUIController;

// The result controller may not exist yet, so a missing instance counts as not shown.
bool ResultShown() { return ResultUIController::Instance() && ResultUIController::Instance()->IsShowing(); }

TEST_F(LevelEndTest, WinRevealsThePictureAndOpensTheNextLevelAfterTheFinale) {
  WriteLevels("main", 2);
  Open(content.root(), "main", 1);
  ASSERT_TRUE(Controller() && Controller()->HasSimulationStarted());
  WinNow();
  // Kept only to tell whether the same screen is still up. After the next level opens, the tests
  // ask Controller() again instead of using this pointer.
  Sticker::GameController* won = Controller();
  EXPECT_EQ(saves, 1) << "the win is saved at once";
  EXPECT_EQ(Orvo::Level::GetScore("main", 1), 1.0f);
  EXPECT_TRUE(Sticker::UserData::IsLevelCompleted(LevelMode::Normal, 1));
  EXPECT_FALSE(won->IsStickerUIInputEnabled());
  EXPECT_FALSE(won->IsTouchStickerInputEnabled());
  EXPECT_EQ(won->FillAnimationCount(), 1);

  // The fill starts 1.8 + 1.2 + 0.4 s after the last sticker and runs for 2.5 s.
  StepSeconds(3.3f);
  // At 3.3 s the fill has not begun, as it starts at 3.4 s.
  EXPECT_FLOAT_EQ(Reveal(), 0);
  StepSeconds(1.35f);
  // 4.65 s have passed, 1.25 s into a fill of 2.5 s, hence one half; the tolerance allows for
  // whole frames.
  EXPECT_NEAR(Reveal(), 0.5f, 0.05f);
  StepSeconds(1.35f);
  // At 6.0 s the fill, which ends at 5.9 s, is complete.
  EXPECT_FLOAT_EQ(Reveal(), 1);
  EXPECT_EQ(won->CompletedFillAnimationCount(), 1);
  StepSeconds(0.3f);
  EXPECT_EQ(Controller(), won) << "nothing leaves the finished picture before 6.4 s";
  EXPECT_EQ(Controller()->CurrentLevel(), 1);
  EXPECT_FALSE(ResultShown());

  // This brings the total to 6.6 s, just past the 6.4 s at which the finale ends.
  StepSeconds(0.3f);
  ASSERT_TRUE(ResultShown()) << "the result screen follows the finale";
  EXPECT_EQ(ResultUIController::Instance()->Navigation(), Sticker::ResultNavigation::Next);
  ResultUIController::Instance()->ButtonNext_OnClick();
  Step(3);
  ASSERT_NE(Controller(), nullptr);
  EXPECT_EQ(Controller()->CurrentLevel(), 2);
  EXPECT_EQ(Controller()->PlacedStickersCount(), 0);
  EXPECT_EQ(Orvo::Level::GetSelected("main"), 2);
  EXPECT_EQ(saves, 2) << "leaving the screen saves again";
  EXPECT_TRUE(logs.Contains("Opening main level 2"));
}

TEST_F(LevelEndTest, DailyWinIsSavedAndSkipsTheReveal) {
  WriteLevels("daily", 2);
  Open(content.root(), "daily", 1);
  ASSERT_TRUE(Controller() && Controller()->HasSimulationStarted());
  // Saving is off while a daily picture is being played and is allowed once it is won.
  EXPECT_FALSE(Controller()->IsAllowedToSave());
  // A daily picture is played in reverse: it is in colour from the start.
  const float shown = Reveal();
  WinNow();
  Sticker::GameController* won = Controller();
  EXPECT_TRUE(won->IsAllowedToSave());
  EXPECT_TRUE(Sticker::UserData::IsLevelCompleted(LevelMode::Daily, 1)) << "the daily win keeps its state";
  // 0.5 + 0.8 + 0.5 s, with no fill of the picture.
  StepSeconds(1.7f);
  // 1.7 s is just short of the 1.8 s finale; the next 0.3 s take it past the end.
  EXPECT_EQ(Controller(), won);
  EXPECT_FLOAT_EQ(Reveal(), shown);
  EXPECT_FALSE(ResultShown());
  StepSeconds(0.3f);
  ASSERT_TRUE(ResultShown());
  // A daily win leads back to the menu (the calendar), not to the next day.
  EXPECT_EQ(ResultUIController::Instance()->Navigation(), Sticker::ResultNavigation::Menu);
}

// The finale runs on the level's screen: leaving it mid-way ends the finale with it.
TEST_F(LevelEndTest, LeavingDuringTheFinaleEndsIt) {
  WriteLevels("main", 2);
  Open(content.root(), "main", 1);
  ASSERT_TRUE(Controller() && Controller()->HasSimulationStarted());
  WinNow();
  StepSeconds(1);
  // The screen's own sound player goes with the screen.
  feedback.next = nullptr;
  Controller()->Retry();
  // The old controller has already completed its level, so one that has not must belong to the
  // reopened screen. The test allows ten frames for it.
  for (int frame = 0; frame < 10 && !(Controller() && !Controller()->HasSimulationCompleted()); ++frame) Step();
  ASSERT_TRUE(Controller() && !Controller()->HasSimulationCompleted()) << "the level's screen opened anew";
  // Longer than the whole 6.4 s finale, so anything left running from the old screen would have
  // shown itself by now.
  StepSeconds(7);
  EXPECT_EQ(feedback.Count("level complete"), 0u) << "the finale's sound was not played for a screen that is gone";
  EXPECT_FALSE(ResultShown());
}

TEST_F(LevelEndTest, LastMainLevelStaysOnItsPicture) {
  WriteLevels("main", 1);
  Open(content.root(), "main", 1);
  EXPECT_EQ(PlayToWin(), 5);
  Sticker::GameController* won = Controller();
  StepSeconds(7);
  EXPECT_EQ(Controller(), won);
  EXPECT_FALSE(won->IsNewLevelAvailable());
  ASSERT_TRUE(ResultShown());
  EXPECT_EQ(ResultUIController::Instance()->Navigation(), Sticker::ResultNavigation::HardMode)
      << "after the last main book the way leads to the hard books";
  // Asking for the next level directly must leave the same controller in place and only log that
  // there is none.
  won->GoToNextLevel();
  Step(3);
  EXPECT_EQ(Controller(), won);
  EXPECT_TRUE(logs.Contains("No level after main level 1"));
}

TEST_F(LevelEndTest, NextLevelMissingOnTheDeviceSendsThePlayerToTheMenu) {
  WriteLevels("main", 2);
  // Removed after the levels were counted, so the chapter still has two levels and level 2 is
  // chosen as next, but its stage file cannot be found.
  std::filesystem::remove(content.root() / "StreamingAssets" / LevelMode::Normal.StageFilePath(2));
  Open(content.root(), "main", 1);
  EXPECT_EQ(PlayToWin(), 5);
  StepSeconds(7);
  ASSERT_TRUE(ResultShown());
  ResultUIController::Instance()->ButtonNext_OnClick();
  Step(3);
  EXPECT_TRUE(logs.Contains("Level 2 is not on the device: going to the menu"));
  EXPECT_EQ(Orvo::Level::GetSelected("main"), 1) << "the missing level is not selected";
}

}  // namespace
}  // namespace BoardControllerTest
