// The level ends once: whichever of the win and the loss comes first keeps the level, and
// the other does nothing, however close behind it comes.
#include <functional>
#include <optional>
#include <string>

#include "board/model/level_metadata.h"
#include "board/ports/lose_dialogs.h"
#include "board/ports/result_screen.h"
#include "engine/assets/resources.h"
#include "game_fixture.h"
#include "progression/model/chapters_setup.h"
#include "progression/model/level.h"

namespace BoardControllerTest {
namespace {

// The screens a level ends on, counting what the level asked of them.
class RecordingLevelEnd final : public Sticker::ResultScreen, public Sticker::LoseDialogs {
 public:
  // One recorder serves every case of the test, so these are running totals that the test sets
  // back to zero before it opens a level.
  int prepared = 0, presented = 0, revives = 0, retries = 0;

  void Prepare(const Sticker::LevelMode&, int64_t, int, std::function<void()>) override { ++prepared; }
  void Present(bool, const std::optional<Sticker::LevelMetadata>&, bool) override { ++presented; }
  void ShowRevive(std::function<void()>, std::function<void()>) override { ++revives; }
  void ShowRetry(std::function<void()>, std::function<void()>) override { ++retries; }
  // Both callbacks run at once, start before complete, so a level that waits for them goes on
  // within the same call.
  void BringHudBack(std::function<void()> onStart, std::function<void()> onComplete) override {
    if (onStart) onStart();
    if (onComplete) onComplete();
  }
};

class WinLoseExclusionTest : public GameFixture {
 protected:
  // Writes a level of three stickers and opens it as hard level 1. The content must be written and
  // the root set before Open, and the recorder goes in afterwards because the controller's ports
  // are reached through the opened level.
  void OpenHardLevel() {
    FixtureLevel level;
    level.mode = "hard";
    // i = 0, 1, 2 puts the stickers at x = -2, 0 and 2, all at y = 2.5.
    for (int i = 0; i < 3; ++i) level.stickers.push_back(FixtureSticker::At({-2.0f + 2.0f * i, 2.5f}));
    content.Write(level);
    Engine::Resources::SetRoot(content.root());
    Sticker::ChaptersSetup::AttachAll();
    Open(content.root(), "hard", 1);
    ASSERT_TRUE(Controller() && Controller()->HasSimulationStarted());
    Controller()->ports.result = &ends;
    Controller()->ports.loseDialogs = &ends;
  }

  RecordingLevelEnd ends;
};

TEST_F(WinLoseExclusionTest, TheFirstToEndTheLevelKeepsItInEitherOrderAndOnOneFrame) {
  enum class First { Win, Lose };
  struct Case {
    const char* about;
    First first;
    // Frames between the first and the second; 0 calls both on the same frame.
    int framesBetween;
  };
  const Case cases[] = {
      {"the win, the loss a frame later", First::Win, 1},
      {"the win, the loss well into the finale", First::Win, 90},
      {"the loss, the win a frame later", First::Lose, 1},
      {"the loss, the win while the revive is offered", First::Lose, 120},
      {"both on one frame, the win first", First::Win, 0},
      {"both on one frame, the loss first", First::Lose, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.about);
    // The test framework sets the fixture up once for the whole test, so each case after the first
    // would inherit an ended level without this pair.
    TearDown();
    SetUp();
    // The recorder belongs to this class, and the base fixture's SetUp does not know of it.
    ends.prepared = ends.presented = ends.revives = ends.retries = 0;
    // Log lines are compared with this count rather than with zero, so a loss logged by an earlier
    // case does not disturb a later one.
    const size_t lostBefore = logs.Count("Level lost: hard 1");
    OpenHardLevel();
    Sticker::GameController* level = Controller();
    const std::function<void()> win = [level] { level->OnWin(); };
    const std::function<void()> lose = [level] { level->OnLose(); };
    (c.first == First::Win ? win : lose)();
    // With 0 frames no step is asked for, and the second call follows the first directly.
    Step(c.framesBetween);
    (c.first == First::Win ? lose : win)();
    // Eight seconds leave time for a late effect of the second call to show up in the counts.
    StepSeconds(8);

    EXPECT_TRUE(level->HasSimulationCompleted());
    if (c.first == First::Win) {
      EXPECT_EQ(ends.prepared, 1);
      EXPECT_EQ(ends.presented, 1);
      // The counters only go up, so a sum of zero means that neither dialog was shown.
      EXPECT_EQ(ends.revives + ends.retries, 0);
      EXPECT_EQ(Orvo::Level::GetScore("hard", 1), 1.0f);
      EXPECT_EQ(logs.Count("Level lost: hard 1"), lostBefore);
    } else {
      EXPECT_EQ(ends.prepared + ends.presented, 0);
      EXPECT_EQ(ends.revives, 1);
      EXPECT_EQ(ends.retries, 0);
      EXPECT_EQ(Orvo::Level::GetScore("hard", 1), 0.0f) << "a lost level records no win";
      EXPECT_EQ(logs.Count("Level lost: hard 1"), lostBefore + 1);
    }
  }
}

}  // namespace
}  // namespace BoardControllerTest
