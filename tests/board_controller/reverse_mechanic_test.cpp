#include <string>
#include <vector>

#include "board/items/sticker_piece.h"
#include "board/items/sticker_slot.h"
#include "board/lose_sequence.h"
#include "board/ports/lives_view.h"
#include "board/reverse_mechanic.h"
#include "engine/core/game_object.h"
#include "engine/input/screen.h"
#include "engine/render/sprite_renderer.h"
#include "game_fixture.h"
#include "playscreen/hud/health_point_ui.h"
#include "playscreen/hud/in_game_ui_controller.h"
#include "playscreen/tray/sticker_ui.h"
#include "progression/model/level_mode.h"
#include "progression/model/user_data.h"
#include "progression/ui/palette.h"
#include "engine/ui/image.h"

namespace BoardControllerTest {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using Sticker::GameMechanicMode;
using Sticker::LevelMode;
using Sticker::SpawnMode;
using Sticker::UserData;

// A daily picture (8 by 10, the screen is taller) of `count` stickers in two rows across its
// upper half.
FixtureLevel DailyRow(int count) {
  FixtureLevel level;
  level.mode = "daily";
  for (int i = 0; i < count; ++i)
    level.stickers.push_back(FixtureSticker::At({-3.0f + 1.5f * (i % 5), 3.0f - 2.0f * (i / 5)}));
  return level;
}

class ReverseMechanicTest : public GameFixture {
 protected:
  // Sticker indices that the tray offers to find, in row order.
  std::vector<int> Offered() const {
    std::vector<int> out;
    for (const Sticker::UI::StickerUI* t : Tiles())
      if (t->ShownInBoardUI() && !t->IsFilled()) out.push_back(t->StickerIndex());
    return out;
  }
  Sticker::Items::StickerPiece* PieceOf(int stickerIndex) const {
    return Slot(stickerIndex)->gameObject()->GetComponentInChildren<Sticker::Items::StickerPiece>();
  }
  int Hearts() const { return Controller()->ports.lives ? Controller()->ports.lives->Count() : -1; }
  bool Lost() const {
    const auto* lose = Controller()->gameObject()->GetComponent<Sticker::LoseSequence>();
    return lose && lose->IsLosing();
  }
  // A tap on the picture at a world point.
  void TapWorld(Vector3 world) { TapAt(WorldToScreen(world)); }
  // A case of a table after the first starts from a clean world of its own.
  void NextCase(bool first) {
    if (first) return;
    TearDown();
    SetUp();
    feedback.calls.clear();
  }
};

TEST_F(ReverseMechanicTest, DailyPictureStartsWholeWithSilhouettesToFind) {
  FixtureLevel level = DailyRow(6);
  level.stickers[5].build = true;
  Open(level);
  Sticker::GameController* c = Controller();
  ASSERT_TRUE(c && c->HasSimulationStarted());
  EXPECT_EQ(c->CurrentGameMechanicMode(), GameMechanicMode::Reverse);
  // Build stickers are peeled like the others.
  EXPECT_EQ(c->MaxPlacedStickersCount(), 6);
  EXPECT_EQ(c->PlacedStickersCount(), 0);
  EXPECT_EQ(Hearts(), 3);
  EXPECT_EQ(Offered(), (std::vector<int>{0, 1, 2}));
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(Slot(i)->IsFilled()) << "no sticker is peeled yet";
    Sticker::Items::StickerPiece* piece = PieceOf(i);
    ASSERT_NE(piece, nullptr) << "every sticker starts on its slot";
    EXPECT_TRUE(piece->IsSpriteEnabled());
    // Only the stickers the tray asks for can be tapped off the picture.
    EXPECT_EQ(piece->IsColliderEnabled(), i < 3);
  }
  for (Sticker::UI::StickerUI* tile : Tiles()) {
    EXPECT_EQ(tile->silhouetteColor(), Sticker::UI::Palette::kReverseBlack);
    EXPECT_EQ(tile->IconSticker()->color(), tile->silhouetteColor()) << "the tray shows dark silhouettes";
  }
}

TEST_F(ReverseMechanicTest, TrayPressesStartNoDrag) {
  Open(DailyRow(4));
  Sticker::UI::StickerUI* tile = TileOf(0);
  ASSERT_NE(tile, nullptr);
  Controller()->OnStickerClicked(0, tile->StickerUIIndex(), TileScreen(*tile), false);
  Step();
  EXPECT_FALSE(Controller()->IsStickerStillDragged());
  EXPECT_EQ(Controller()->CurrentDraggedStickerPiece(), nullptr);
}

// Taps made one after another, each followed by a wait; then what the count and the tray show.
struct PeelTap {
  int sticker;
  float waitAfter;
};
struct PeelCountCase {
  const char* name;
  SpawnMode mode;
  int stickers;
  std::vector<PeelTap> taps;
  int placed;
  std::vector<int> offered;
};

TEST_F(ReverseMechanicTest, PeelsAreCountedAsTheyArriveInBothSpawnModes) {
  const PeelCountCase cases[] = {
      {"immediate: one peel refills its tile", SpawnMode::Immediate, 6, {{0, 2.2f}}, 1, {1, 2, 3}},
      // The first of two quick peels is counted without touching the row ...
      {"immediate: the first of two quick peels", SpawnMode::Immediate, 6, {{0, 0.5f}, {1, 1.6f}}, 1, {2}},
      // ... and the second refills both tiles at once.
      {"immediate: two quick peels refill once", SpawnMode::Immediate, 6, {{0, 0.5f}, {1, 2.2f}}, 2, {2, 3, 4}},
      {"normal: a peel keeps its page", SpawnMode::Normal, 6, {{0, 2.2f}}, 1, {1, 2}},
      // The whole page peeled quickly turns it at the first arrival: the other two peels find
      // no tile showing their stickers and are counted all the same.
      {"normal: peels whose tile turned away still count", SpawnMode::Normal, 6, {{0, 0.2f}, {1, 0.2f}, {2, 2.5f}}, 3,
       {3, 4, 5}},
      // The last of the page is tapped just before the page turns: when its tile would
      // answer, no tile shows it any more.
      {"normal: a peel with no tile left to answer still counts", SpawnMode::Normal, 6,
       {{0, 0.2f}, {1, 1.7f}, {2, 2.5f}}, 3, {3, 4, 5}},
  };
  for (const PeelCountCase& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase(&c == &cases[0]);
    Open(DailyRow(c.stickers), c.mode);
    ASSERT_TRUE(Controller() && Controller()->HasSimulationStarted());
    for (const PeelTap& tap : c.taps) {
      ASSERT_TRUE(TapSticker(tap.sticker));
      StepSeconds(tap.waitAfter);
    }
    EXPECT_EQ(Controller()->PlacedStickersCount(), c.placed);
    EXPECT_EQ(Controller()->State().PlacedCount(), static_cast<int>(c.taps.size())) << "every tap peeled";
    EXPECT_EQ(Offered(), c.offered);
    EXPECT_EQ(Hearts(), 3);
  }
}

TEST_F(ReverseMechanicTest, PeelFoldsThePieceAwayAndItsTileShowsTheSticker) {
  Open(DailyRow(4));
  ASSERT_TRUE(TapSticker(1));
  Step();
  EXPECT_TRUE(Slot(1)->IsFilled()) << "peeled at the tap";
  EXPECT_EQ(Controller()->PlacedStickersCount(), 0) << "counted only when it arrives";
  EXPECT_TRUE(UserData::HasPlayedReverseMechanic());
  StepSeconds(1.2f);
  EXPECT_EQ(PieceOf(1), nullptr) << "the piece is gone from its slot";
  EXPECT_FALSE(Slot(1)->SpriteRenderer()->enabled()) << "the coloured picture shows where it was";
  EXPECT_EQ(feedback.Count("correct"), 1u);
  EXPECT_EQ(feedback.Count("wrong"), 0u);
  StepSeconds(1);
  EXPECT_EQ(Controller()->PlacedStickersCount(), 1);
}

TEST_F(ReverseMechanicTest, TapsOffTheOfferedStickersAreWrongPeelsOnlyOnThePicture) {
  struct Case {
    const char* name;
    bool wrong;
  };
  const Case cases[] = {{"a sticker the tray does not ask for", true},
                       {"a bare part of the picture", true},
                       {"the margin outside the picture", false},
                       {"a tray tile", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase(&c == &cases[0]);
    Open(DailyRow(6));
    const std::string name = c.name;
    if (name == "a sticker the tray does not ask for") {
      ASSERT_TRUE(TapSticker(4));
    } else if (name == "a bare part of the picture") {
      TapWorld({0, -0.5f, 0});
    } else if (name == "the margin outside the picture") {
      // Just above the picture's top edge.
      const Vector2 at = WorldToScreen({0, 5.3f, 0});
      ASSERT_GT(at.y, 0) << "the margin is on screen";
      TapAt(at);
    } else {
      TapAt(TileScreen(*TileOf(0)));
    }
    StepSeconds(0.5f);
    EXPECT_EQ(Hearts(), c.wrong ? 2 : 3);
    EXPECT_EQ(feedback.Count("wrong"), c.wrong ? 1u : 0u);
    EXPECT_EQ(feedback.Count("vibrate"), c.wrong ? 1u : 0u);
    EXPECT_EQ(Controller()->State().PlacedCount(), 0) << "nothing is peeled";
  }
}

TEST_F(ReverseMechanicTest, ThreeWrongPeelsLoseTheLevel) {
  Open(DailyRow(6));
  for (int k = 0; k < 3; ++k) {
    TapWorld({0, -0.5f, 0});
    StepSeconds(0.8f);
  }
  EXPECT_EQ(Hearts(), 0);
  StepSeconds(2);
  EXPECT_TRUE(Lost());
  EXPECT_FALSE(Controller()->IsTouchStickerInputEnabled());
}

// Once every sticker has left the picture no tap is wrong, though the last ones are still on
// their way to the tray and not yet counted.
TEST_F(ReverseMechanicTest, NoWrongPeelOnceEveryStickerIsPeeled) {
  Open(DailyRow(2));
  ASSERT_TRUE(TapSticker(0));
  ASSERT_TRUE(TapSticker(1));
  ASSERT_LT(Controller()->PlacedStickersCount(), 2);
  TapWorld({0, -0.5f, 0});
  StepSeconds(0.5f);
  EXPECT_EQ(Hearts(), 3);
  EXPECT_EQ(feedback.Count("wrong"), 0u);
}

TEST_F(ReverseMechanicTest, LastPeelWinsAndTheWonPictureReopensInColour) {
  FixtureLevel level = DailyRow(4);
  Open(level);
  EXPECT_EQ(PeelToWin(), 4);
  ASSERT_TRUE(Controller()->HasSimulationCompleted());
  EXPECT_EQ(Controller()->PlacedStickersCount(), 4);
  ASSERT_TRUE(UserData::IsLevelCompleted(LevelMode::Daily, 1)) << "the win keeps the peeled stickers";
  const std::vector<int32_t> kept = UserData::GetLevelInfo(LevelMode::Daily, 1)->placedStickers;

  // Opened again on a later run, with what the win stored.
  TearDown();
  SetUp();
  SaveState("daily", 1, std::vector<int>(kept.begin(), kept.end()));
  Open(level);
  Sticker::GameController* c = Controller();
  ASSERT_TRUE(c && c->HasSimulationStarted());
  EXPECT_TRUE(c->IsFinished());
  EXPECT_EQ(c->PlacedStickersCount(), c->MaxPlacedStickersCount());
  EXPECT_TRUE(Offered().empty());
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    Engine::SpriteRenderer* r = Slot(i)->SpriteRenderer();
    EXPECT_TRUE(r->enabled());
    EXPECT_EQ(r->sprite(), Slot(i)->ColoredSprite());
    EXPECT_EQ(PieceOf(i), nullptr);
  }
  EXPECT_FALSE(Sticker::InGameUIController::Instance()->HealthPointUI()->gameObject()->activeInHierarchy())
      << "a picture only looked at shows no hearts";
}

TEST_F(ReverseMechanicTest, DebugButtonsPeelAtOnceAndCount) {
  Open(DailyRow(4));
  Controller()->DebugPlaceStickers(3);
  EXPECT_EQ(Controller()->PlacedStickersCount(), 3);
  EXPECT_EQ(Offered(), (std::vector<int>{3}));
  Controller()->DebugPlaceStickers(1);
  EXPECT_TRUE(Controller()->HasSimulationCompleted());
}

}  // namespace
}  // namespace BoardControllerTest
