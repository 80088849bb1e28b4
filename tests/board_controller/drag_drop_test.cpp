/*
 * Checks the path of a sticker from the tray to its slot, with the refusals, marks, haptics and
 * events around it. A test opens a small fixture level, PressAndDrag calls the controller's click
 * and drag handlers, and Release ends the drag at the same finger point. Whether the slot takes
 * the sticker depends on the snap mode, the tray edge and which book is open. Some tests use
 * DropOnSlot for a full correct drop, and BoardTap feeds pointer input to tap a placed sticker.
 */
#include <string>
#include <vector>

#include "board/items/book.h"
#include "board/items/sticker_piece.h"
#include "board/items/sticker_set.h"
#include "board/items/sticker_slot.h"
#include "playscreen/effects/mark_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game_fixture.h"
#include "playscreen/hud/in_game_ui_controller.h"
#include "playscreen/tray/sticker_ui.h"
#include "progression/model/user_data.h"

namespace BoardControllerTest {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using Sticker::SnapMode;

class DragDrop : public GameFixture {
 protected:
  // Presses the tile of the sticker and drags until the sticker's centre is over `world`.
  Sticker::Items::StickerPiece* PressAndDrag(int stickerIndex, Vector3 world) {
    Sticker::UI::StickerUI* tile = TileOf(stickerIndex);
    EXPECT_NE(tile, nullptr) << stickerIndex;
    if (!tile) return nullptr;
    ui_ = tile->StickerUIIndex();
    Controller()->OnStickerClicked(stickerIndex, ui_, TileScreen(*tile), false);
    // The sticker is held above the finger, so the finger point is worked out backwards from where
    // the sticker's centre should be.
    finger_ = FingerFor(stickerIndex, world);
    Controller()->OnStickerDragged(stickerIndex, finger_, false);
    Step();
    return Controller()->CurrentDraggedStickerPiece();
  }
  // Ends the drag at the tile index and finger point that PressAndDrag stored, so it has to come
  // after that call.
  void Release(int stickerIndex) { Controller()->OnStickerReleased(stickerIndex, ui_, finger_, false); }

  int MarkCount(const std::string& name) const {
    int n = 0;
    // A mark whose destruction was requested counts as gone even if it is still listed among the
    // children.
    for (Engine::Transform* t : Sticker::MarkController::Instance()->transform()->children())
      n += t->gameObject()->name() == name && !t->gameObject()->IsDestroyRequested();
    return n;
  }
  Engine::PolygonCollider2D* SetCollider(int stickerIndex) const {
    return Controller()->StickerSets()[stickerIndex].collider;
  }

  int ui_ = 0;
  Vector2 finger_;
};

FixtureLevel TwoStickers() {
  FixtureLevel level;
  level.stickers = {FixtureSticker::At({-2, 2}), FixtureSticker::At({2, 2})};
  return level;
}

struct DistanceCase {
  float offset;
  bool lands;
};

class DistanceSnap : public DragDrop, public ::testing::WithParamInterface<DistanceCase> {};

// The limit is 1 unit from the slot: 0.98 lands and 1.05 does not, so the cases sit close on both
// sides of it.
TEST_P(DistanceSnap, LandsOnlyInsideTheMinimumDistance) {
  Open(TwoStickers());
  Controller()->snapMode = SnapMode::Distance;
  Controller()->minimumSnapDistance = 1;
  PressAndDrag(0, Slot(0)->transform()->position() + Vector3{GetParam().offset, 0, 0});
  Release(0);
  EXPECT_EQ(Slot(0)->IsFilled(), GetParam().lands);
}

INSTANTIATE_TEST_SUITE_P(Cases, DistanceSnap,
                         ::testing::Values(DistanceCase{0, true}, DistanceCase{0.5f, true}, DistanceCase{0.98f, true},
                                           DistanceCase{1.05f, false}, DistanceCase{3, false}));

TEST_F(DragDrop, CollisionSnapNeedsTheOutlinesToOverlap) {
  Open(TwoStickers());
  EXPECT_FALSE(SetCollider(0)->enabled()) << "slot outlines are off until their sticker is dragged";
  // At 1.5 units to the side the outlines are apart. The second try is off by 0.6 and 0.3, where
  // they overlap, and that is enough without the centres meeting.
  PressAndDrag(0, Slot(0)->transform()->position() + Vector3{1.5f, 0, 0});
  EXPECT_TRUE(SetCollider(0)->enabled());
  EXPECT_FALSE(SetCollider(1)->enabled());
  Release(0);
  EXPECT_FALSE(Slot(0)->IsFilled());
  PressAndDrag(0, Slot(0)->transform()->position() + Vector3{0.6f, 0.3f, 0});
  Release(0);
  EXPECT_TRUE(Slot(0)->IsFilled());
}

// The camera looks 3 units above the picture's centre, so the tray's top edge is at
// y = 3 - 9 + 0.22 * 18 = -2.04 and the lower part of the picture lies behind the tray.
FixtureLevel LowStickers() {
  // Slot 0 at y -4 lies under the tray edge. Slot 1 is centred at -3.5 with a height of 4, so it
  // reaches up to -1.5 and shows above the edge at -2.04. Slot 2 at y 3 is clear of the tray.
  FixtureLevel level;
  level.pictureSize = {24, 32};
  level.camera.startingCamera = {0, 3, 0};
  level.stickers = {FixtureSticker::At({-2, -4}), FixtureSticker::At({2, -3.5f}, {1, 4}),
                    FixtureSticker::At({0, 3})};
  return level;
}

TEST_F(DragDrop, TrayEdgeSitsWhereTheseCasesAssumeIt) {
  // Guards the tests that share this level: if a layout change moves the tray edge, a failure here
  // explains why their positions no longer mean the same.
  Open(LowStickers());
  EXPECT_NEAR(Sticker::InGameUIController::Instance()->GetTopBoardYPosition(), -2.04f, 0.02f);
}

TEST_F(DragDrop, SlotHiddenBehindTheTrayNeverTakesTheSticker) {
  Open(LowStickers());
  EXPECT_TRUE(Controller()->IsStickerSlotOverBoardUI(0));
  PressAndDrag(0, Slot(0)->transform()->position());
  // The drag still snaps to the hidden slot. It is the release that refuses it, and it must then
  // undo the snap and switch the outline off.
  EXPECT_TRUE(Slot(0)->IsSnapped());
  Release(0);
  EXPECT_FALSE(Slot(0)->IsFilled());
  EXPECT_FALSE(Slot(0)->IsSnapped());
  EXPECT_FALSE(SetCollider(0)->enabled());
  ASSERT_NE(TileOf(0), nullptr) << "the tile offers the sticker again";
}

TEST_F(DragDrop, ReleaseWithTheProbeOverTheTrayIsWrong) {
  Open(LowStickers());
  EXPECT_FALSE(Controller()->IsStickerSlotOverBoardUI(1)) << "the tall slot reaches above the tray";
  // The slot is not hidden, so the refusal comes from the point of release: the sticker's centre
  // at y -3.5 is below the tray edge.
  PressAndDrag(1, Slot(1)->transform()->position());
  Release(1);
  EXPECT_FALSE(Slot(1)->IsFilled());
}

TEST_F(DragDrop, StickerPutBackOnTheTrayGetsNoWrongMark) {
  Open(LowStickers());
  // y -4 is below the tray edge, so letting go here counts as putting the sticker back and not as
  // a wrong attempt.
  PressAndDrag(2, {0, -4, 0});
  Release(2);
  Step();
  EXPECT_EQ(MarkCount("XMark"), 0);
  EXPECT_TRUE(haptics->events().empty());
  EXPECT_EQ(feedback.Count("wrong"), 0u);
  EXPECT_EQ(Controller()->CurrentDraggedStickerPiece(), nullptr);
  EXPECT_NE(TileOf(2), nullptr);
}

TEST_F(DragDrop, WrongDropOnThePictureShowsTheCrossAndBuzzes) {
  Open(LowStickers());
  // This point is above the tray edge but 3 units left of the sticker's slot and 1 above it, so
  // the drop is a real miss.
  PressAndDrag(2, {-3, 4, 0});
  Release(2);
  Step();
  EXPECT_EQ(MarkCount("XMark"), 1);
  ASSERT_EQ(haptics->events().size(), 1u);
  EXPECT_EQ(haptics->events()[0].kind, Platform::HapticKind::Failure);
  EXPECT_EQ(feedback.Count("wrong"), 1u);
  StepSeconds(1.5f);
  EXPECT_EQ(MarkCount("XMark"), 0) << "the cross fades away";
}

FixtureLevel WithNestedBook() {
  FixtureLevel level;
  // Sticker 0 opens the window, sticker 1 has its slot on the window, and sticker 2 belongs to the
  // main book and opens nothing. The tests that use this level rely on these indices.
  level.nested = {{"window", {4, 4}}};
  FixtureSticker trigger = FixtureSticker::At({-2, 2});
  trigger.opens = "window";
  FixtureSticker inside = FixtureSticker::At({0.5f, 0.5f});
  inside.onBook = "window";
  level.stickers = {trigger, inside, FixtureSticker::At({2, 2})};
  return level;
}

TEST_F(DragDrop, NestedSlotTakesNoStickerWhileItsBookIsClosedInDistanceMode) {
  SaveState("main", 1, {0});
  Open(WithNestedBook());
  Controller()->snapMode = SnapMode::Distance;
  Controller()->minimumSnapDistance = 1;
  // The sticker is dropped right on its slot, at distance 0, so the distance rule alone would
  // accept it; the closed book is what refuses it. The same drop lands once the book is open.
  PressAndDrag(1, Slot(1)->transform()->position());
  Release(1);
  EXPECT_FALSE(Slot(1)->IsFilled());

  Controller()->OpenNestedBook(0, {});
  StepSeconds(0.3f);  // stickers are picked up once the book has opened
  ASSERT_EQ(Controller()->CurrentNestedBook(), Controller()->GetBookParent(1));
  EXPECT_TRUE(DropOnSlot(1));
}

TEST_F(DragDrop, MainBookSlotTakesNoStickerWhileANestedBookIsOpen) {
  SaveState("main", 1, {0});
  Open(WithNestedBook());
  Controller()->OpenNestedBook(0, {});
  StepSeconds(0.3f);
  // The reverse case: with the window open, a slot of the main book refuses its sticker even at
  // the exact position, and its outline is not left on.
  PressAndDrag(2, Slot(2)->transform()->position());
  Release(2);
  EXPECT_FALSE(Slot(2)->IsFilled());
  EXPECT_FALSE(SetCollider(2)->enabled());
}

struct OffsetCase {
  const char* name;
  float outlineHeight;
  float heldAbove;
};

class PickupOffset : public DragDrop, public ::testing::WithParamInterface<OffsetCase> {};

// At the default zoom (9) the scaled height is 0.45 of the sprite's.
TEST_P(PickupOffset, StickerIsHeldAboveTheFinger) {
  FixtureLevel level;
  level.pictureSize = {24, 32};
  FixtureSticker s = FixtureSticker::At({0, 2});
  s.outlineSize = {1, GetParam().outlineHeight};
  level.stickers = {s};
  Open(level);
  Sticker::UI::StickerUI* tile = TileOf(0);
  ASSERT_NE(tile, nullptr);
  const Vector2 finger{540, 700};
  // Only the click is sent, so the offset is measured before a drag event can move the piece.
  Controller()->OnStickerClicked(0, tile->StickerUIIndex(), finger, false);
  Sticker::Items::StickerPiece* piece = Controller()->CurrentDraggedStickerPiece();
  ASSERT_NE(piece, nullptr);
  const Vector3 fingerWorld = Controller()->GetInputPosition(finger);
  const Vector3 at = piece->transform()->position();
  EXPECT_NEAR(at.y - fingerWorld.y, GetParam().heldAbove, 1e-3f);
  EXPECT_NEAR(at.x, fingerWorld.x, 1e-3f);
  EXPECT_FLOAT_EQ(at.z, -1);
  EXPECT_EQ(piece->StickerSpriteRenderer()->sortingOrder(), Sticker::InGameUIController::DragSortingOrder);
  EXPECT_FALSE(tile->IsFilled());
}

// The scaled heights are 2 * 0.45 = 0.9, 6 * 0.45 = 2.7 and 12 * 0.45 = 5.4. The share held above
// the finger shrinks with size: 1.25 gives 1.125 for the small sticker and 0.3 gives 1.62 for the
// large one. The middle share lies 0.425 of the way from 1.25 down to 0.3, about 0.846, which
// gives about 2.285.
INSTANTIATE_TEST_SUITE_P(Cases, PickupOffset,
                         ::testing::Values(OffsetCase{"Small", 2, 1.25f * 0.9f}, OffsetCase{"Middle", 6, 2.7f * (1.25f - 0.95f * 0.425f)},
                                           OffsetCase{"Large", 12, 0.3f * 5.4f}),
                         [](const ::testing::TestParamInfo<OffsetCase>& info) { return std::string(info.param.name); });

// Orders 1, 2, 3, 3, 5; the sticker of order 3 at index 3 is already placed.
FixtureLevel LayeredStickers() {
  FixtureLevel level;
  for (int i = 0; i < 5; ++i) level.stickers.push_back(FixtureSticker::At({-3.0f + 1.5f * i, 2}));
  const int orders[] = {1, 2, 3, 3, 5};
  for (int i = 0; i < 5; ++i) level.stickers[i].sortingOrder = orders[i];
  return level;
}

TEST_F(DragDrop, PictureIsPushedInDepthAroundTheStickerBeingPeeledOn) {
  SaveState("main", 1, {3});
  Open(LayeredStickers());
  ASSERT_TRUE(DropOnSlot(2));
  auto depth = [this](int i) { return Slot(i)->transform()->localPosition().z; };
  // The dropped sticker has order 3, so orders 1 and 2 are pushed back to 7 and order 5 comes
  // forward to -7. Index 3 has the same order but was filled by the save, so it goes forward as
  // well.
  EXPECT_FLOAT_EQ(depth(0), 7);
  EXPECT_FLOAT_EQ(depth(1), 7);
  EXPECT_FLOAT_EQ(depth(2), 0) << "the placed slot stays";
  EXPECT_FLOAT_EQ(depth(3), -7) << "a placed sticker of the same order comes forward";
  EXPECT_FLOAT_EQ(depth(4), -7);
  StepSeconds(0.6f);
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(depth(i), 0) << i;
}

TEST_F(DragDrop, CorrectDropRunsTheWholePlacement) {
  Open(TwoStickers());
  int clicked = 0, released = 0, placed = 0;
  std::vector<int> counted;
  Controller()->onStickerUIClicked.Subscribe(Controller(), [&] { ++clicked; });
  Controller()->onStickerUIReleased.Subscribe(Controller(), [&] { ++released; });
  Controller()->onStickerUIPlaced.Subscribe(Controller(), [&] { ++placed; });
  Controller()->onPlacedStickersCountChanged.Subscribe(Controller(), [&](int i) { counted.push_back(i); });

  ASSERT_TRUE(DropOnSlot(1));
  EXPECT_EQ(clicked, 1);
  EXPECT_EQ(released, 1);
  EXPECT_EQ(placed, 1);
  EXPECT_EQ(counted, (std::vector<int>{1}));
  EXPECT_EQ(Controller()->PlacedStickersCount(), 1);
  Sticker::Items::StickerPiece* piece = Slot(1)->GetStickerPiece();
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->transform()->parent(), Slot(1)->transform());
  EXPECT_EQ(piece->gameObject()->tag(), "Sticker");
  EXPECT_EQ(piece->StickerSpriteRenderer()->sortingOrder(), Slot(1)->GetSortingOrder());
  EXPECT_EQ(Sticker::UserData::GetStickerCount(), 0) << "counted once the tick has played";

  // By now the landing and the tick are over, so the checks turn to the resting state: the piece
  // shows its plain sprite and no mesh, and the slot's own renderer is off.
  StepSeconds(0.8f);
  EXPECT_TRUE(piece->IsSpriteEnabled());
  EXPECT_FALSE(piece->IsMeshEnabled());
  EXPECT_FALSE(piece->IsColliderEnabled()) << "it opens no nested book";
  EXPECT_FALSE(Slot(1)->SpriteRenderer()->enabled());
  EXPECT_EQ(Sticker::UserData::GetStickerCount(), 1);
  ASSERT_EQ(haptics->events().size(), 1u);
  EXPECT_EQ(haptics->events()[0].kind, Platform::HapticKind::Light);
  EXPECT_EQ(feedback.Count("correct"), 1u);
  EXPECT_EQ(MarkCount("CorrectMark"), 0) << "the tick is gone again";
}

TEST_F(DragDrop, LandingTriggerStickerAnnouncesItsNestedBook) {
  Open(WithNestedBook());
  int announced = 0;
  Controller()->onFirstPlacedStickerInteractable.Subscribe(Controller(), [&] { ++announced; });
  ASSERT_TRUE(DropOnSlot(0));
  EXPECT_EQ(announced, 1);
  StepSeconds(0.8f);
  EXPECT_TRUE(Slot(0)->GetStickerPiece()->IsColliderEnabled()) << "tapping it opens the book";
}

TEST_F(DragDrop, StrayEventsAreIgnored) {
  SaveState("main", 1, {0});
  Open(LayeredStickers());
  Sticker::GameController* c = Controller();
  c->OnStickerClicked(0, 0, {540, 1700}, false);
  EXPECT_EQ(c->CurrentDraggedStickerPiece(), nullptr) << "a placed sticker cannot be picked up";
  c->OnStickerReleased(1, 0, {540, 900}, false);
  EXPECT_FALSE(Slot(1)->IsFilled()) << "a release without a drag does nothing";

  // From here a real drag of sticker 1 is running, and events for sticker 2 must neither replace
  // the held piece nor move or release it.
  Sticker::Items::StickerPiece* piece = PressAndDrag(1, {0, 0, 0});
  ASSERT_NE(piece, nullptr);
  c->OnStickerClicked(2, TileOf(2)->StickerUIIndex(), {540, 1700}, false);
  EXPECT_EQ(c->CurrentDraggedStickerPiece(), piece) << "a second press during a drag";
  EXPECT_EQ(c->CurrentStickerIndex(), 1);
  const Vector3 before = piece->transform()->position();
  c->OnStickerDragged(2, {100, 100}, false);
  c->OnStickerReleased(2, 0, {100, 100}, false);
  EXPECT_EQ(piece->transform()->position(), before) << "events of another sticker";
  EXPECT_EQ(c->CurrentDraggedStickerPiece(), piece);
  Release(1);
  EXPECT_EQ(c->CurrentDraggedStickerPiece(), nullptr);
}

TEST_F(DragDrop, PausedGameTakesNoPressAndCoolsNoIdleTimer) {
  Open(TwoStickers());
  Controller()->PauseGame();
  const float idle = Controller()->IdleTimer();
  // The timer counts down, so an equal value after a second shows that the pause holds it. The
  // same second after unpausing takes about 1 off, and a completed drop sets it back to the full
  // duration.
  StepSeconds(1);
  EXPECT_FLOAT_EQ(Controller()->IdleTimer(), idle);
  Controller()->OnStickerClicked(0, TileOf(0)->StickerUIIndex(), {540, 1700}, false);
  EXPECT_EQ(Controller()->CurrentDraggedStickerPiece(), nullptr);
  Controller()->UnpauseGame();
  StepSeconds(1);
  EXPECT_NEAR(Controller()->IdleTimer(), idle - 1, 0.05f);
  ASSERT_TRUE(DropOnSlot(0));
  EXPECT_FLOAT_EQ(Controller()->IdleTimer(), Sticker::GameController::idleDuration);
}

TEST_F(DragDrop, ComingBackFromTheBackgroundEndsTheDragWhereTheStickerIs) {
  Open(TwoStickers());
  PressAndDrag(0, Slot(0)->transform()->position());
  // Going to the background leaves the drag running. The return ends it like a release at the
  // current place, and as the sticker is over its slot, it lands.
  Engine::World::Get().SendApplicationPause(true);
  EXPECT_NE(Controller()->CurrentDraggedStickerPiece(), nullptr);
  Engine::World::Get().SendApplicationPause(false);
  EXPECT_EQ(Controller()->CurrentDraggedStickerPiece(), nullptr);
  EXPECT_TRUE(Slot(0)->IsFilled());
}

struct TapCase {
  const char* name;
  int triggerOrder;
  bool opens;
};

class BoardTap : public DragDrop, public ::testing::WithParamInterface<TapCase> {};

TEST_P(BoardTap, OpensTheNestedBookOfThePlacedStickerUnderTheFinger) {
  FixtureLevel level = WithNestedBook();
  level.stickers[0].sortingOrder = GetParam().triggerOrder;
  SaveState("main", 1, {0});
  Open(level);
  const Vector2 at = WorldToScreen(Slot(0)->transform()->position());
  // Pointer input is fed here and the controller is not called directly, so finding the sticker
  // under the finger is tested too. Down and up fall in separate frames.
  Engine::Input::FeedPointerDown(0, at);
  Step();
  Engine::Input::FeedPointerUp(0, at);
  Step();
  EXPECT_EQ(Controller()->CurrentNestedBook() != nullptr, GetParam().opens);
}

// The trigger's sorting order decides: 3 opens the book, while 0 and -2 do not, so zero falls on
// the refusing side.
INSTANTIATE_TEST_SUITE_P(Cases, BoardTap,
                         ::testing::Values(TapCase{"OrderAboveZero", 3, true}, TapCase{"OrderZero", 0, false},
                                           TapCase{"OrderBelowZero", -2, false}),
                         [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace BoardControllerTest
