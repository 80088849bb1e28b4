// The board side of the hint and the compass: which slot they point at, what they spend,
// how they end, and the compass's clock.
#include <string>
#include <vector>

#include "../board_controller/game_fixture.h"
#include "board/items/sticker_slot.h"
#include "engine/core/game_object.h"
#include "engine/physics2d/collider2d.h"
#include "playscreen/powerups/compass_controller.h"
#include "playscreen/tray/sticker_ui.h"
#include "progression/model/powerup_type.h"
#include "progression/model/user_data.h"

namespace {

using BoardControllerTest::FixtureLevel;
using BoardControllerTest::FixtureSticker;
using Sticker::CompassController;
using Sticker::PowerupType;
using Sticker::SpawnMode;
using Sticker::UserData;

// Lays the stickers out six to a row, 1.2 apart, with rows 1.5 apart, using integer division for
// the row: i = 7 lands at x = -3 + 1.2 * 1 = -1.8 and y = 3.5 - 1.5 * 1 = 2. The `build` argument
// lists the indexes of the stickers to flag as build stickers.
FixtureLevel Row(int count, std::vector<int> build = {}) {
  FixtureLevel level;
  for (int i = 0; i < count; ++i) {
    level.stickers.push_back(FixtureSticker::At({-3.0f + 1.2f * (i % 6), 3.5f - 1.5f * (i / 6)}, {0.8f, 0.8f}));
    // The `||` keeps a flag once it is set, so with build = {0, 3} sticker 0 stays flagged when
    // the loop goes on to 3.
    for (int b : build) level.stickers.back().build = level.stickers.back().build || b == i;
  }
  return level;
}

// A trigger (0) for one nested book, the sticker inside it (1), one more on the main picture (2).
FixtureLevel WithNestedBook() {
  FixtureLevel level;
  // The name "room" is what ties the parts together: the trigger opens it and the inner sticker
  // sits on it, so the three strings must stay the same.
  level.nested.push_back({"room", {4, 4}});
  FixtureSticker trigger = FixtureSticker::At({-2.5f, 2});
  trigger.opens = "room";
  level.stickers.push_back(trigger);
  FixtureSticker inside = FixtureSticker::At({0.5f, 0.5f});
  inside.onBook = "room";
  level.stickers.push_back(inside);
  level.stickers.push_back(FixtureSticker::At({2, -2}));
  return level;
}

// Balances live behind static UserData calls, so a test that spends a powerup first sets the
// amount it needs with Give instead of relying on a starting balance.
class Powerups : public BoardControllerTest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    UserData::Initialize();
  }
  // Sets the balance to exactly `amount` by adding the difference: with 3 in hand, Give(type, 0)
  // adds -3.
  void Give(PowerupType type, int amount) { UserData::AddPowerup(type, amount - UserData::Powerup(type)); }
  // Asks the controller to choose afresh on each call and turns a null slot into -1, so the
  // expected value in the case table can be a plain int.
  int TargetIndex() const {
    Sticker::Items::StickerSlot* slot = Controller()->ChoosePowerupTarget();
    return slot ? slot->StickerIndex() : -1;
  }
};

// The name becomes part of the gtest test name, so it has to be unique within the suite and made
// of letters, digits and underscores only.
struct TargetCase {
  std::string name;
  FixtureLevel level;
  SpawnMode spawn;
  std::vector<int> placed;  // saved before opening
  int expected;             // sticker index of the target, -1 for none
};

class PowerupTarget : public Powerups, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(PowerupTarget, IsTheSlotOfTheFirstUnfilledTile) {
  const TargetCase& c = GetParam();
  // The save has to exist before Open for the placements to count. With an empty list nothing is
  // saved at all.
  if (!c.placed.empty()) SaveState("main", 1, c.placed);
  Open(c.level, c.spawn);
  // Fatal on purpose: a board that has not started stops the test here instead of showing up as a
  // puzzling wrong index.
  ASSERT_TRUE(Controller()->HasSimulationStarted());
  EXPECT_EQ(TargetIndex(), c.expected);
}

// In the build case sticker 0 is flagged, so the target is 1 although nothing was saved as placed.
// In the nested case the trigger, 0, is already placed, and the target is sticker 1 inside the
// room even while that book is closed.
INSTANTIATE_TEST_SUITE_P(
    Cases, PowerupTarget,
    ::testing::Values(TargetCase{"Immediate", Row(5), SpawnMode::Immediate, {}, 0},
                      TargetCase{"ImmediateAfterPlacements", Row(5), SpawnMode::Immediate, {0, 1}, 2},
                      TargetCase{"NormalPageWithAPlacedTile", Row(6), SpawnMode::Normal, {0}, 1},
                      TargetCase{"BuildStickerIsPlacedWithThePicture", Row(4, {0}), SpawnMode::Immediate, {}, 1},
                      TargetCase{"InsideAClosedNestedBook", WithNestedBook(), SpawnMode::Immediate, {0}, 1},
                      TargetCase{"LastSticker", Row(2), SpawnMode::Immediate, {0}, 1}),
    [](const auto& info) { return info.param.name; });

// The tiles are marked filled directly, with no sticker dropped, so the choice is shown to depend
// on the tiles' filled state.
TEST_F(Powerups, NoTargetOnceEveryTileIsFilled) {
  Open(Row(3));
  for (Sticker::UI::StickerUI* tile : Tiles()) tile->SetIsFilled();
  EXPECT_EQ(Controller()->ChoosePowerupTarget(), nullptr);
  // The balance of 2 rules out an empty balance as the reason why the hint does not start.
  Give(PowerupType::Hint, 2);
  Controller()->PowerupHint();
  EXPECT_EQ(UserData::Powerup(PowerupType::Hint), 2) << "nothing to point at spends nothing";
  EXPECT_FALSE(Controller()->IsPowerupHintActive());
}

// The balance goes 3, 2, 2, 1: the first call spends, the second finds a hint active and does not,
// and the third spends again because placing sticker 0 ended the hint.
TEST_F(Powerups, HintSpendsOnceAndNotWhileActive) {
  Open(Row(5));
  Give(PowerupType::Hint, 3);
  Controller()->PowerupHint();
  EXPECT_EQ(UserData::Powerup(PowerupType::Hint), 2);
  ASSERT_TRUE(Controller()->IsPowerupHintActive());
  ASSERT_NE(Controller()->TargetPowerupHint(), nullptr);
  EXPECT_EQ(Controller()->TargetPowerupHint()->StickerIndex(), 0);
  EXPECT_TRUE(Slot(0)->IsHighlighting());
  // No frame is stepped between starting the hint and this read, so it sees the value as the hint
  // set it.
  EXPECT_FLOAT_EQ(Controller()->HandleTouchDisableCounter(), 0.2f);
  Controller()->PowerupHint();
  EXPECT_EQ(UserData::Powerup(PowerupType::Hint), 2);

  // Placing the hinted sticker ends the hint; the next one spends again.
  ASSERT_TRUE(DropOnSlot(0));
  EXPECT_FALSE(Controller()->IsPowerupHintActive());
  EXPECT_FALSE(Slot(0)->IsHighlighting());
  Controller()->PowerupHint();
  EXPECT_EQ(UserData::Powerup(PowerupType::Hint), 1);
}

// The counterpart to placing the hinted sticker: a drop on slot 1 must not end a hint that points
// at slot 0.
TEST_F(Powerups, PlacingAnotherStickerKeepsTheHint) {
  Open(Row(5));
  Give(PowerupType::Hint, 1);
  Controller()->PowerupHint();
  ASSERT_TRUE(DropOnSlot(1));
  EXPECT_TRUE(Controller()->IsPowerupHintActive());
  EXPECT_TRUE(Slot(0)->IsHighlighting());
}

// Both requests are refused without touching the balances, which stay at 0 and do not drop to -1.
TEST_F(Powerups, NoBalanceSpendsNothing) {
  Open(Row(5));
  Give(PowerupType::Hint, 0);
  Give(PowerupType::Compass, 0);
  Controller()->PowerupHint();
  Controller()->PowerupCompass();
  EXPECT_FALSE(Controller()->IsAnyPowerupActive());
  EXPECT_EQ(UserData::Powerup(PowerupType::Hint), 0);
  EXPECT_EQ(UserData::Powerup(PowerupType::Compass), 0);
}

TEST_F(Powerups, CompassFollowsTheNextTargetTheFrameAfterAPlacement) {
  Open(Row(6));
  Give(PowerupType::Compass, 2);
  Controller()->PowerupCompass();
  // Called again with no frame in between, so the guard against spending twice must already hold
  // when the first call returns.
  Controller()->PowerupCompass();
  EXPECT_EQ(UserData::Powerup(PowerupType::Compass), 1) << "a running compass spends nothing";
  Step();
  auto* compass = CompassController::Instance();
  ASSERT_NE(compass, nullptr);
  ASSERT_EQ(compass->TargetSticker(), Slot(0));
  EXPECT_TRUE(compass->IsVisible());

  ASSERT_TRUE(DropOnSlot(0));
  // The tray refilled with 3 and sorted: 1 is the first unfilled tile now.
  Step();
  // The controller's target and the sticker the compass points at agree here because slot 1 lies
  // on the main picture. With a closed nested book they differ.
  EXPECT_EQ(Controller()->TargetPowerupCompass(), Slot(1));
  EXPECT_EQ(compass->TargetSticker(), Slot(1));
}

TEST_F(Powerups, CompassOnAClosedNestedBookPointsAtItsTriggerUntilItOpens) {
  // With the trigger already placed, the first unfilled tile belongs to sticker 1, inside the
  // closed room.
  SaveState("main", 1, {0});
  Open(WithNestedBook());
  Give(PowerupType::Compass, 1);
  Controller()->PowerupCompass();
  Step();
  auto* compass = CompassController::Instance();
  ASSERT_NE(compass, nullptr);
  // Two answers are held at once: the real target is the hidden sticker 1, while the compass shows
  // trigger 0, the way to reach it.
  EXPECT_EQ(Controller()->TargetPowerupCompass(), Slot(1));
  EXPECT_EQ(compass->TargetSticker(), Slot(0));
  Controller()->OpenNestedBook(0, {});
  // No frame is stepped after this call, so the reference to the trigger is dropped and the
  // compass turned to sticker 1 within the call itself.
  Controller()->OnPowerupNextStep(0);
  EXPECT_EQ(Controller()->TargetPowerupCompassReference(), nullptr);
  EXPECT_EQ(compass->TargetSticker(), Slot(1));
}

// A 15 s clock less 5 s leaves 10, with 0.05 allowed for whole frames. The 20 s pause is longer
// than that remainder, so a clock that ran on while paused would have ended the compass. The last
// 10.2 s then carry it past the end.
TEST_F(Powerups, CompassTimeStandsStillWhilePausedAndEndsAfterFifteenSeconds) {
  Open(Row(6));
  Give(PowerupType::Compass, 1);
  Controller()->PowerupCompass();
  StepSeconds(5);
  const float left = Controller()->PowerupCompassTimer();
  EXPECT_NEAR(left, 10, 0.05f);
  Controller()->PauseGame();
  StepSeconds(20);
  EXPECT_FLOAT_EQ(Controller()->PowerupCompassTimer(), left);
  EXPECT_TRUE(Controller()->IsPowerupCompassActive());
  Controller()->UnpauseGame();
  StepSeconds(10.2f);
  EXPECT_FALSE(Controller()->IsPowerupCompassActive());
  // Compared exactly, so the clock must finish at 0 and not at a small negative remainder from the
  // last frame.
  EXPECT_EQ(Controller()->PowerupCompassTimer(), 0);
  EXPECT_EQ(CompassController::Instance()->TargetSticker(), nullptr);
  EXPECT_FALSE(CompassController::Instance()->IsVisible());
}

TEST_F(Powerups, EndingTheCompassLeavesTheDraggedStickersSlotColliderAlone) {
  Open(Row(6));
  Give(PowerupType::Compass, 1);
  Controller()->PowerupCompass();
  Step();
  auto* collider = Slot(0)->gameObject()->GetComponent<Engine::Collider2D>();
  // Read while the compass is running, so the later check compares the collider before and after
  // the compass ends. A slot with no collider counts as false both times.
  const bool before = collider && collider->enabled();
  CompassController::Instance()->DisableCompass();
  EXPECT_EQ(collider && collider->enabled(), before);
}

}  // namespace
