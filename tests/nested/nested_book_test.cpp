/*
 * Plays levels whose trigger stickers open a smaller nested book over the main picture, and checks
 * how that book looks, what it blocks and how it ends. The tests start with the triggers already
 * placed, open a book and let it settle, then call the game controller or drop stickers on slots.
 * An open book takes over camera input, the sorting layer and the drops until it is closed.
 * Placing its last sticker starts a reveal that colours it, closes it and transforms its trigger.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board/items/background.h"
#include "board/items/sticker_piece.h"
#include "playscreen/effects/mark_controller.h"
#include "engine/core/game_object.h"
#include "engine/debug/state_report.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "nested_fixture.h"
#include "playscreen/camera/camera_controller.h"
#include "playscreen/tray/sticker_ui.h"

namespace NestedTest {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using Sticker::GameController;

// Tolerance for positions on screen, in pixels.
constexpr float kPx = 1.0f;

// Reads how far the book's first background is coloured in; 1 is the full picture.
float Reveal(Sticker::Items::Book& book) {
  return book.backgrounds[0]->UsedMaterial()->GetFloat("_Reveal");
}

class NestedBook : public NestedFixture {
 protected:
  // Goes through the book's own transform and then the camera, so the result takes in the book's
  // scale as well as the zoom and pan.
  Vector2 ScreenOf(Sticker::Items::Book& book, Vector3 local) const {
    return WorldToScreen(book.transform()->TransformPoint(local));
  }
  Sticker::CameraController* Camera() const { return Sticker::CameraController::Instance(); }
};

TEST_F(NestedBook, SetUpSortsTheNestedPictureAboveTheMainOne) {
  OpenWithTriggersPlaced({"room"});
  Sticker::Items::Book* book = BookOf(0);
  // The highest order of the main picture is the base for the nested one. If it were 10, the
  // background would get 11 and slot 1, whose own order is 2, would get 13, so the slot stays
  // above its background and both lie above the main picture.
  const int high = Controller()->GetHighSortingOrder();
  EXPECT_FALSE(book->gameObject()->activeSelf()) << "hidden until its trigger is tapped";
  EXPECT_EQ(book->backgrounds[0]->GetSortingOrder(), high + 1);
  EXPECT_EQ(Slot(1)->GetSortingOrder(), 2 + high + 1) << "its own order raised above the main picture";
  EXPECT_EQ(Slot(1)->BookParent(), book);
  EXPECT_EQ(Slot(2)->GetSortingOrder(), 3) << "main-book slots keep theirs";
}

TEST_F(NestedBook, OpensWithABackOutGrowthToItsZoomedScaleUnderTheUpperScreen) {
  OpenWithTriggersPlaced({"room"});
  Sticker::Items::Book* book = BookOf(0);
  const Vector3 initial = book->InitialScale();
  int completed = 0;
  Controller()->OpenNestedBook(0, [&] { ++completed; });
  EXPECT_TRUE(Controller()->IsScalingNestedBook());
  EXPECT_FALSE(Controller()->IsStickerUIInputEnabled()) << "no sticker is picked up while it grows";
  // Growth starts from a hundredth, before any frame has run. The sticker index is set at once
  // too, not when the book has settled.
  EXPECT_NEAR(book->transform()->localScale().x, 0.01f, 1e-4f);
  EXPECT_EQ(Controller()->CurrentNestedBookStickerIndex(), 0);

  // The factor that fits the book to the present camera size. It applies to x and y only, so the
  // final scale is the initial one times s, with z unchanged.
  const float s = Camera()->GetDifferentCameraSizeToScale();
  float largest = 0;
  // The largest scale is tracked over all the frames because the overshoot is gone by the end: the
  // peak must pass the final size by more than 5 percent, which a plain ease would not do.
  for (int f = 0; f < 24; ++f) {
    Step();
    largest = std::max(largest, book->transform()->localScale().x);
  }
  EXPECT_GT(largest, initial.x * s * 1.05f) << "it overshoots before settling";
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(Controller()->IsScalingNestedBook());
  EXPECT_TRUE(Controller()->IsStickerUIInputEnabled());
  const Vector3 scale = book->transform()->localScale();
  EXPECT_NEAR(scale.x, initial.x * s, 1e-4f);
  EXPECT_NEAR(scale.y, initial.y * s, 1e-4f);
  EXPECT_NEAR(scale.z, initial.z, 1e-4f) << "depth is not scaled by the zoom";

  const Vector2 centre = WorldToScreen(book->transform()->position());
  EXPECT_NEAR(centre.x, 540, kPx);
  // Screen y is counted from the top here: 1920 * 0.4 = 768 down is the same as 1152 up from the
  // bottom.
  EXPECT_NEAR(centre.y, 1920 * 0.4f, kPx) << "0.6 of the height up from the bottom edge";
  EXPECT_FLOAT_EQ(book->transform()->position().z, 0);
}

TEST_F(NestedBook, ZoomAndPanLeaveThePanelWhereItIsOnScreen) {
  OpenWithTriggersPlaced({"room"});
  Sticker::Items::Book* book = BookOf(0);
  OpenAndSettle(0);
  // Two opposite corners pin down both place and size; the centre alone would miss a change of
  // scale.
  const Vector2 topLeft = ScreenOf(*book, {-2, 2, 0}), bottomRight = ScreenOf(*book, {2, -2, 0});

  Engine::Camera* cam = Controller()->MainCamera();
  cam->SetOrthographicSize(cam->orthographicSize() * 0.6f);
  Vector3 p = cam->transform()->position();
  cam->transform()->SetPosition({p.x + 1.5f, p.y - 0.75f, p.z});
  // The book makes up for the camera's move during a frame, so the corners are measured only after
  // one has run.
  Step();
  const Vector2 topLeftAfter = ScreenOf(*book, {-2, 2, 0}), bottomRightAfter = ScreenOf(*book, {2, -2, 0});
  EXPECT_NEAR(topLeftAfter.x, topLeft.x, kPx);
  EXPECT_NEAR(topLeftAfter.y, topLeft.y, kPx);
  EXPECT_NEAR(bottomRightAfter.x, bottomRight.x, kPx);
  EXPECT_NEAR(bottomRightAfter.y, bottomRight.y, kPx);
}

TEST_F(NestedBook, HoldsTheCameraOnItsOwnUntilClosed) {
  OpenWithTriggersPlaced({"room"});
  OpenAndSettle(0);
  EXPECT_FALSE(Camera()->IsInputEnabled());
  Camera()->SetInputEnabled(true);
  EXPECT_FALSE(Camera()->IsInputEnabled()) << "the level's own switch does not lift the book's hold";
  Controller()->CloseNestedBook();
  EXPECT_TRUE(Camera()->IsInputEnabled());
  // The index still names the last opened book after closing, so it cannot be used to tell whether
  // a book is open.
  EXPECT_EQ(Controller()->CurrentNestedBookStickerIndex(), 0);
  EXPECT_FALSE(BookOf(0)->gameObject()->activeSelf());
}

TEST_F(NestedBook, MarksAndTheDraggedStickerFollowTheOpenBooksLayer) {
  OpenWithTriggersPlaced({"room"});
  auto* marks = Sticker::MarkController::Instance();
  ASSERT_NE(marks, nullptr);
  OpenAndSettle(0);
  EXPECT_EQ(marks->SortingLayerName(), GameController::SortingLayerNestedBook);
  // Picks sticker 1 up from its tray tile while the book is open. It is still held when the book
  // closes below, so the close has to move the dragged piece back to the default layer along with
  // the marks.
  Controller()->OnStickerClicked(1, TileOf(1)->StickerUIIndex(), TileScreen(*TileOf(1)), false);
  Sticker::Items::StickerPiece* piece = Controller()->CurrentDraggedStickerPiece();
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->StickerSpriteRenderer()->sortingLayerName(), GameController::SortingLayerNestedBook);
  Controller()->CloseNestedBook();
  EXPECT_EQ(marks->SortingLayerName(), GameController::SortingLayerDefault);
  EXPECT_EQ(piece->StickerSpriteRenderer()->sortingLayerName(), GameController::SortingLayerDefault);
}

TEST_F(NestedBook, AStickerOfTheOpenBookIsHeldAtTheBooksSize) {
  OpenWithTriggersPlaced({"room"});
  OpenAndSettle(0);
  const Vector3 book = BookOf(0)->transform()->localScale();
  Controller()->OnStickerClicked(1, TileOf(1)->StickerUIIndex(), TileScreen(*TileOf(1)), false);
  Sticker::Items::StickerPiece* piece = Controller()->CurrentDraggedStickerPiece();
  ASSERT_NE(piece, nullptr);
  // The held piece takes the book's width and height scale, so it matches the slot it is meant
  // for; its depth scale stays 1.
  EXPECT_NEAR(piece->transform()->localScale().x, book.x, 1e-4f);
  EXPECT_NEAR(piece->transform()->localScale().y, book.y, 1e-4f);
  EXPECT_NEAR(piece->transform()->localScale().z, 1, 1e-4f);
}

struct DropCase {
  const char* name;
  int sticker;
  bool lands;
};

class DropWhileOpen : public NestedBook, public ::testing::WithParamInterface<DropCase> {};

// Both stickers are dropped on their own correct slots. Sticker 2 is refused only because its slot
// belongs to the main picture while the nested book is open, and that counts as one wrong drop.
TEST_P(DropWhileOpen, OnlyTheOpenBooksSlotsTakeStickers) {
  OpenWithTriggersPlaced({"room"});
  OpenAndSettle(0);
  EXPECT_EQ(DropOnSlot(GetParam().sticker), GetParam().lands);
  EXPECT_EQ(feedback.Count("wrong"), GetParam().lands ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DropWhileOpen,
                         ::testing::Values(DropCase{"OwnSlotOfTheOpenBook", 1, true},
                                           DropCase{"CorrectSlotOnTheMainPicture", 2, false}),
                         [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

TEST_F(NestedBook, FirstTriggerTapIsAnnouncedOnce) {
  OpenWithTriggersPlaced({"room"});
  int clicked = 0;
  // Subscribed before the first opening. The book is opened twice, yet the event comes once, and
  // the controller then no longer reports a first interactable sticker.
  Controller()->onFirstStickerInteractableClicked.Subscribe(Controller(), [&] { ++clicked; });
  EXPECT_TRUE(Controller()->FirstPlacedStickerInteractable());
  OpenAndSettle(0);
  Controller()->CloseNestedBook();
  OpenAndSettle(0);
  EXPECT_EQ(clicked, 1);
  EXPECT_FALSE(Controller()->FirstPlacedStickerInteractable());
}

TEST_F(NestedBook, NoSecondBookOpensFromInsideTheFirst) {
  // With two triggers placed, slots 0 and 1 hold the triggers, sticker 2 belongs to the first book
  // and sticker 3 to the second. With "room" alone, sticker 1 is the book's and sticker 2 the main
  // picture's.
  OpenWithTriggersPlaced({"room", "attic"});
  OpenAndSettle(0);
  Controller()->OpenNestedBook(1, {});
  EXPECT_EQ(Controller()->CurrentNestedBook(), BookOf(0));
  EXPECT_FALSE(Slot(1)->GetStickerPiece()->IsColliderEnabled()) << "the other trigger takes no tap";
  Controller()->CloseNestedBook();
  EXPECT_TRUE(Slot(1)->GetStickerPiece()->IsColliderEnabled());
}

struct CompletionCase {
  const char* name;
  bool custom;
  // Seconds from dropping the last sticker to the book closing.
  float closesAfter;
};

class Completion : public NestedBook, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(Completion, ClosesAfterTheRevealAndTransformsTheTrigger) {
  OpenWithTriggersPlaced({"room"});
  Sticker::Items::Book* book = BookOf(0);
  Sticker::Items::CustomNestedCompleteController* custom = GetParam().custom ? AddCustomFinale(*book) : nullptr;
  OpenAndSettle(0);
  if (custom) {
    EXPECT_FALSE(custom->spriteRenderer()->enabled()) << "hidden until the finale";
  }
  int customRaised = 0;
  Controller()->onCustomNestedBookComplete.Subscribe(Controller(), [&] { ++customRaised; });
  // The book's only sticker, so this drop completes it and starts the reveal.
  ASSERT_TRUE(DropOnSlot(1));
  EXPECT_TRUE(Controller()->IsNestedBookRevealing());
  EXPECT_FALSE(book->CloseButton()->IsInteractable()) << "the player cannot close it during its finale";

  // The limit of 8 seconds leaves room beyond the longest expected close of 5; a negative result
  // means the limit passed with the book still open.
  const int frames = FramesUntilClosed(8);
  ASSERT_GE(frames, 0) << "it never closed";
  EXPECT_NEAR(frames * BoardControllerTest::kFrame, GetParam().closesAfter, 0.1f);
  EXPECT_FLOAT_EQ(Reveal(*book), 1) << "coloured in full";
  EXPECT_EQ(customRaised, custom ? 1 : 0);
  if (custom) {
    EXPECT_TRUE(custom->spriteRenderer()->enabled());
    EXPECT_NEAR(custom->spriteRenderer()->transform()->localScale().x, custom->targetScale, 1e-3f);
  }
  EXPECT_TRUE(Slot(0)->GetStickerPiece()->HasTransformedToFinalSprite());
  // The revealing flag also covers the trigger's change to its final sprite, so time has to pass
  // after the close before it may be expected to drop.
  StepSeconds(1.5f);
  EXPECT_FALSE(Controller()->IsNestedBookRevealing()) << "the trigger's transformation has ended";
}

INSTANTIATE_TEST_SUITE_P(Cases, Completion,
                         ::testing::Values(CompletionCase{"Plain", false, 3.0f},
                                           CompletionCase{"WithCustomFinale", true, 5.0f}),
                         [](const ::testing::TestParamInfo<CompletionCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(NestedBook, EachBookPlaysItsOwnFinale) {
  OpenWithTriggersPlaced({"room", "attic"});
  Sticker::Items::CustomNestedCompleteController* room = AddCustomFinale(*BookOf(0));
  Sticker::Items::CustomNestedCompleteController* attic = AddCustomFinale(*BookOf(1));

  OpenAndSettle(0);
  ASSERT_TRUE(DropOnSlot(2));
  // Four seconds lies between the 3 at which a plain book closes and the 5 of one with a custom
  // finale, so the finale is caught while it is playing.
  StepSeconds(4);
  EXPECT_TRUE(room->IsPlaying());
  EXPECT_FALSE(attic->IsPlaying()) << "the other book's finale stays for its own completion";
  ASSERT_GE(FramesUntilClosed(3), 0);
  // Lets the first trigger's transformation end before the second book is opened.
  StepSeconds(1.5f);

  OpenAndSettle(1);
  ASSERT_TRUE(DropOnSlot(3));
  StepSeconds(4);
  EXPECT_TRUE(attic->IsPlaying());
  EXPECT_TRUE(attic->spriteRenderer()->enabled());
}

TEST_F(NestedBook, ResumedLevelShowsACompletedBookColoured) {
  // The trigger, 0, and the nested book's only sticker, 1, are saved as placed, so the book is
  // complete while the main picture still lacks sticker 2.
  SaveState("main", 1, {0, 1});
  Open(WithNestedBooks({"room"}));
  Sticker::Items::Book* book = BookOf(0);
  EXPECT_TRUE(book->IsCompleted());
  EXPECT_FLOAT_EQ(Reveal(*book), 1);
  EXPECT_EQ(Controller()->PlacedStickersCount(), 2);
  OpenAndSettle(0);
  EXPECT_EQ(Controller()->CurrentNestedBook(), book) << "a completed book opens again";
  // Longer than the 3 seconds after which a plain finale would have closed the book, so a finale
  // wrongly started again would show here.
  StepSeconds(4);
  EXPECT_EQ(Controller()->CurrentNestedBook(), book) << "and has no finale left to play";
}

TEST_F(NestedBook, StateLineNamesTheOpenBooksTrigger) {
  OpenWithTriggersPlaced({"room", "attic"});
  EXPECT_TRUE(Engine::StateReport::Get().Build().Get("nested").IsNull());
  OpenAndSettle(1);
  // The default of -1 is no sticker's index, so a missing entry cannot pass for the open book's
  // trigger.
  EXPECT_EQ(Engine::StateReport::Get().Build().Get("nested").AsInt(-1), 1);
  Controller()->CloseNestedBook();
  EXPECT_TRUE(Engine::StateReport::Get().Build().Get("nested").IsNull());
}

TEST_F(NestedBook, LevelIsWonOnlyWithBothPicturesComplete) {
  OpenWithTriggersPlaced({"room"});
  // Completes the main picture first. The level must still wait for the nested sticker, and it is
  // won as soon as that one lands, without waiting for the book's finale.
  ASSERT_TRUE(DropOnSlot(2));
  EXPECT_FALSE(Controller()->HasSimulationCompleted()) << "the nested sticker is still to place";
  StepSeconds(0.5f);
  OpenAndSettle(0);
  ASSERT_TRUE(DropOnSlot(1));
  EXPECT_TRUE(Controller()->HasSimulationCompleted());
}

}  // namespace
}  // namespace NestedTest
