/*
 * Carries a sticker from its tray tile to its slot: a press spawns a piece, moves keep it above
 * the finger, and the release judges the drop. A wrong drop destroys the piece and shows the tile
 * again. A right one fills the slot and sets off the follow-up: the peel, counters, hidden
 * stickers, gifts and the win check. The members for the current drag describe one drag at a time,
 * so a press is ignored while another piece is held. Depths pushed apart for a peel go back to
 * zero when that peel completes.
 */
#include <limits>

#include "board/game_controller.h"
#include "board/items/background.h"
#include "board/items/book.h"
#include "board/items/peel_effect.h"
#include "board/items/sticker_piece.h"
#include "board/items/sticker_set.h"
#include "board/items/sticker_slot.h"
#include "board/model/drop_judgement.h"
#include "board/ports/board_effects.h"
#include "board/ports/board_feedback.h"
#include "board/ports/hud_view.h"
#include "board/ports/tray_tile.h"
#include "engine/core/game_object.h"
#include "engine/physics2d/layer_mask.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/event_system.h"
#include "progression/model/user_data.h"

namespace Sticker {

using Engine::Vector2;
using Engine::Vector3;

namespace {

// Carries v from the range a..b over to c..d and clamps at the ends; d may be smaller than c. The
// difference b - a is the divisor, so a and b must not be equal.
float Map(float v, float a, float b, float c, float d) { return c + (d - c) * Engine::Mathf::Clamp01((v - a) / (b - a)); }

void SetDepth(Engine::Transform* t, float z) {
  Vector3 p = t->localPosition();
  p.z = z;
  t->SetLocalPosition(p);
}

// Height of the piece's sprite as drawn.
float PieceHeight(const Items::StickerPiece& piece) {
  return piece.GetSize().y * piece.transform()->lossyScale().y;
}

}  // namespace

// Without a camera the screen coordinates come back unchanged, with z = 0.
Vector3 GameController::GetInputPosition(Vector2 screenPosition) const {
  Engine::Camera* camera = MainCamera();
  if (!camera) return {screenPosition.x, screenPosition.y, 0};
  // The picture lies in the plane z = 0.
  float distance = -camera->transform()->position().z;
  // A camera at z = -10 gives a distance of 10, which puts the converted point on the picture's
  // plane.
  Vector3 world = camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, distance});
  return {world.x, world.y, 0};
}

// How far above the finger the piece is held. For a slot on a nested book this is half the
// outline's height at the book's scale. An index out of range or a missing outline gives no
// offset.
Vector2 GameController::PickupOffset(int stickerIndex) const {
  const std::vector<Items::StickerSet>& sets = StickerSets();
  if (stickerIndex < 0 || stickerIndex >= static_cast<int>(sets.size()) || !sets[stickerIndex].outline) return {};
  float h = sets[stickerIndex].outline->size().y;
  float p = 0.5f;
  Items::Book* book = GetBookParent(stickerIndex);
  if (book && book != mainBook_.get()) {
    h *= book->transform()->localScale().y;
  } else {
    Engine::Camera* camera = MainCamera();
    // An orthographic size of 20 makes this factor 1. With no camera the height, and with it the
    // offset, becomes 0.
    h *= (camera ? camera->orthographicSize() : 0) * 0.05f;
    // Small stickers are lifted by a larger share of their height than big ones: a height of 1
    // gives 1.25, 3 gives 0.775, and 5 or more gives 0.3. A height of 3 is thus lifted by 2.325.
    p = Map(h, 1, 5, 1.25f, 0.3f);
  }
  return {0, h * p};
}

// Indexes both lists unchecked, so callers must pass a valid index. The piece starts at its slot's
// local scale; for an open nested book, ResizeForNestedBook corrects that afterwards.
Items::StickerPiece* GameController::SpawnStickerPiece(int stickerIndex, bool withSound) {
  Items::StickerPiece* piece = Items::StickerPiece::Create(transform());
  piece->Initialize(StickerSets()[stickerIndex].outline, stickerIndex);
  piece->transform()->SetLocalScale(stickerSlotsList_[stickerIndex]->transform()->localScale());
  if (withSound) Feedback().PlayPickupSFX();
  return piece;
}

// Needs currentDraggedStickerPiece_ and offsetPos_ to be set first. The offset is fixed at pickup,
// so the piece keeps the same distance from the finger through the whole drag.
void GameController::PlacePieceAtFinger(Vector2 screenPosition) {
  Items::StickerPiece* piece = currentDraggedStickerPiece_.get();
  if (!piece) return;
  Vector3 at = GetInputPosition(screenPosition) + Vector3(offsetPos_);
  piece->transform()->SetPosition({at.x, at.y, DraggedDepth});
}

// Tests a world point, not the finger, against the UI on the sticker board layer. An unknown layer
// has a negative number, which must not reach the shift below.
bool GameController::IsPointOverTray(Vector3 worldPoint) const {
  Engine::Camera* camera = MainCamera();
  int layer = Engine::LayerMask::NameToLayer(SortingLayerStickerBoard);
  if (!camera || layer < 0) return false;
  Vector3 screen = camera->WorldToScreenPoint(worldPoint);
  return Engine::EventSystem::Get().IsPointerOverUI({screen.x, screen.y}, 1 << layer);
}

// True when even the slot's top edge is no higher than the tray's top. Without a HUD, or for a bad
// index, the answer is false.
bool GameController::IsStickerSlotOverBoardUI(int stickerIndex) const {
  if (!ports.hud || stickerIndex < 0 || stickerIndex >= StickerCount()) return false;
  return stickerSlotsList_[stickerIndex]->GetTopYPosition() <= ports.hud->TrayTopY();
}

// Starts a drag. All refusals come before the first change of state, so a press on a filled slot
// or a tile that cannot be used leaves nothing to undo.
void GameController::OnStickerClicked(int stickerIndex, int stickerUIIndex, Vector2 position, bool isOverUIObject) {
  (void)isOverUIObject;
  if (!isStickerUIInputEnabled_ || isStickerStillDragged_ || !hasSimulationStarted_) return;
  if (stickerIndex < 0 || stickerIndex >= StickerCount() || IsSlotFilled(stickerIndex)) return;
  TrayTile* tile = TileAt(stickerUIIndex);
  if (!tile || !tile->IsInteractable()) return;

  isStickerStillDragged_ = true;
  Items::StickerSlot* slot = stickerSlotsList_[stickerIndex];
  const Items::StickerSet& set = StickerSets()[stickerIndex];
  // A snap left over from an earlier drag must not count for this one.
  slot->ResetSnap();
  // Switched on after the reset above, so a snap reported from here on belongs to this drag.
  // OnStickerReleased switches the collider off again.
  if (snapMode == SnapMode::Collision && set.collider) set.collider->SetEnabled(true);

  Items::StickerPiece* piece = SpawnStickerPiece(stickerIndex, true);
  ResizeForNestedBook(*piece, stickerIndex);
  // The offset and the current piece must both be in place before PlacePieceAtFinger reads them.
  offsetPos_ = PickupOffset(stickerIndex);
  currentDraggedStickerPiece_ = piece;
  currentStickerIndex_ = stickerIndex;
  currentStickerUIIndex_ = stickerUIIndex;
  PlacePieceAtFinger(position);
  piece->SetSortingOrder(ports.hud ? ports.hud->DragSortingOrder() : 0);
  // The tile is hidden, not removed: HandleIncorrectStickerPlacement shows it again after a wrong
  // drop.
  tile->Hide();
  onStickerUIClicked.Invoke();
}

void GameController::OnStickerDragged(int stickerIndex, Vector2 position, bool isOverUIObject) {
  (void)isOverUIObject;
  if (stickerIndex != currentStickerIndex_ || !currentDraggedStickerPiece_ || !isStickerUIInputEnabled_) return;
  PlacePieceAtFinger(position);
  // Repeated on each move because the slot's scale on screen changes while a nested book is still
  // growing open.
  ResizeForNestedBook(*currentDraggedStickerPiece_.get(), stickerIndex);
  preventNestedBookOpened_ = true;
}

// Ends the drag in a fixed order: place the piece a last time, gather the facts, judge, clear the
// drag, then act on the verdict. Unlike a move, a release is accepted while tile input is
// disabled, so a drag under way can still finish.
void GameController::OnStickerReleased(int stickerIndex, int stickerUIIndex, Vector2 position, bool isOverUIObject) {
  (void)isOverUIObject;
  Items::StickerPiece* piece = currentDraggedStickerPiece_.get();
  if (stickerIndex != currentStickerIndex_ || !piece) return;
  onStickerUIReleased.Invoke();
  PlacePieceAtFinger(position);
  ResizeForNestedBook(*piece, stickerIndex);

  Items::StickerSlot* slot = stickerSlotsList_[stickerIndex];
  const Items::StickerSet& set = StickerSets()[stickerIndex];
  Items::Book* open = currentNestedBook_.get();
  Items::Book* slotBook = GetBookParent(*slot);
  const Vector3 at = piece->transform()->position();

  DropJudgement drop;
  drop.snapMode = snapMode;
  // Measured in x and y, since the piece floats at DraggedDepth and its z would distort the
  // distance.
  drop.distance = Vector2::Distance(at.xy(), slot->transform()->position().xy());
  drop.minimumSnapDistance = minimumSnapDistance;
  // Has to be read before ResetSnap below wipes it.
  drop.isSnapped = slot->IsSnapped();
  // At most one of these two flags can be true: the first needs an open nested book, the second
  // needs none.
  drop.slotOnOtherBookThanOpen = open && slotBook != open;
  drop.slotOnClosedNestedBook = !open && slotBook != mainBook_.get();
  drop.slotTopY = slot->GetTopYPosition();
  // Minus infinity without a HUD, so that no slot top counts as lying below the tray.
  drop.trayTopY = ports.hud ? ports.hud->TrayTopY() : -std::numeric_limits<float>::infinity();
  // The probe sits above the piece's position by 0.3 of its height: a piece of height 2 at y = 1
  // is tested at y = 1.6.
  drop.probeOverTray = IsPointOverTray(at + Vector3{0, 0.3f * PieceHeight(*piece), 0});
  const bool correct = drop.IsCorrect();

  // Whatever the outcome, the slot stops listening for this drag.
  if (set.collider) set.collider->SetEnabled(false);
  slot->ResetSnap();
  // The drag is cleared before the outcome is handled; the local pointer carries the piece on from
  // here.
  EndDrag();

  if (correct)
    HandleCorrectStickerPlacement(piece, stickerIndex, stickerUIIndex);
  else
    HandleIncorrectStickerPlacement(piece, stickerUIIndex);
}

void GameController::EndDrag() {
  currentDraggedStickerPiece_.reset();
  isStickerStillDragged_ = false;
}

// Position and height are read before Destroy, as the tray test and the mark still need them
// afterwards.
void GameController::HandleIncorrectStickerPlacement(Items::StickerPiece* piece, int stickerUIIndex) {
  if (TrayTile* tile = TileAt(stickerUIIndex)) tile->Show();
  const Vector3 at = piece->transform()->position();
  const float h = PieceHeight(*piece);
  Engine::Destroy(piece->gameObject());
  // Put back on the tray: no reproach.
  if (IsPointOverTray(at - Vector3{0, 0.5f * h, 0})) return;
  Effects().SpawnIncorrectMark({at.x, at.y, 0});
  Feedback().Vibrate();
  Feedback().PlayWrongSFX();
}

void GameController::HandleCorrectStickerPlacement(Items::StickerPiece* piece, int stickerIndex, int stickerUIIndex) {
  piece->transform()->SetPosition(stickerSlotsList_[stickerIndex]->transform()->position());
  if (TrayTile* tile = TileAt(stickerUIIndex)) tile->SetIsFilled();
  SetStickerSlotToFilled(piece, stickerIndex, true);
  onStickerUIPlaced.Invoke();
  ResetIdle();
}

// Shared by real drops and DebugPlaceStickers. The piece's sprite stays off until OnPeelComplete,
// which comes from the peel's callback when animated and directly from here when not. Build
// stickers skip AfterPlacement, so they neither raise the count nor trigger the win check.
void GameController::SetStickerSlotToFilled(Items::StickerPiece* piece, int stickerIndex, bool animate) {
  Items::StickerSlot* slot = stickerSlotsList_[stickerIndex];
  const Items::StickerSet& set = StickerSets()[stickerIndex];
  placedStickersIndex_.push_back(stickerIndex);
  piece->SetSpriteEnabled(false);
  piece->transform()->SetParent(slot->transform());
  piece->SetSortingOrder(slot->GetSortingOrder());
  piece->SetStickerPieceOnFilled(slot->ColoredSprite());
  slot->FillStickerSlot(piece);
  if (!currentNestedBook_ && set.nestedBook && firstPlacedStickerInteractable_)
    onFirstPlacedStickerInteractable.Invoke();

  if (animate) {
    // Must precede the peel; OnPeelComplete undoes it when called with animate set.
    UpdateStickersZPosition(stickerIndex);
    // The callbacks run later and hold weak references, so they do nothing if the slot or the
    // controller is gone by then.
    Engine::Weak<Items::StickerSlot> weakSlot(slot);
    Engine::Weak<GameController> self(this);
    piece->PeelEffect()->AnimatePut(
        [self, stickerIndex] {
          if (GameController* c = self.get()) c->OnPeelComplete(stickerIndex, true);
        },
        [weakSlot] {
          if (Items::StickerSlot* s = weakSlot.get())
            if (Engine::SpriteRenderer* r = s->SpriteRenderer()) r->SetEnabled(false);
        });
  } else {
    OnPeelComplete(stickerIndex, false);
  }
  if (!set.isBuildSticker) AfterPlacement(stickerIndex);
}

// The count goes up first because the listeners, the HUD and the win check rely on it. With a
// maximum of 10, the tenth sticker makes it 10 and calls OnWin instead of refilling the tray in
// Normal mode.
void GameController::AfterPlacement(int stickerIndex) {
  ++placedStickersCount_;
  onPlacedStickersCountChanged.Invoke(stickerIndex);
  CheckNestedBookComplete();
  OnPowerupNextStep(stickerIndex);
  if (ports.hud) ports.hud->SetCurrentPlacedSticker(placedStickersCount_);
  if (currentSpawnMode_ == SpawnMode::Immediate) SpawnStickersUIImmediate(false);
  if (placedStickersCount_ >= maxPlacedStickersCount_)
    OnWin();
  else if (currentSpawnMode_ == SpawnMode::Normal)
    HandleSpawnStickersUI();
}

// Swaps the peeling mesh for the flat sprite and hides the slot's own picture. The collider stays
// on just for a piece whose set has a nested book; other slots play their animation instead.
void GameController::OnPeelComplete(int stickerIndex, bool animate) {
  Items::StickerSlot* slot = stickerSlotsList_[stickerIndex];
  const Items::StickerSet& set = StickerSets()[stickerIndex];
  if (Engine::SpriteRenderer* r = slot->SpriteRenderer()) r->SetEnabled(false);
  if (Items::StickerPiece* piece = slot->GetStickerPiece()) {
    piece->SetSpriteEnabled(true);
    piece->SetMeshEnabled(false);
    piece->SetColliderEnabled(set.nestedBook != nullptr);
    // The user's sticker total grows in the mark's callback, so a slot without a piece adds
    // nothing.
    Effects().SpawnCorrectMark(piece->transform()->position(), [] { UserData::AddStickerCount(1); });
  }
  Feedback().PlayCorrectSFX();
  Feedback().Haptic();
  if (!set.nestedBook) slot->PlayAnimation();
  if (animate) ResetStickersZPosition();
  RevealStickers(stickerIndex, animate);
  HandleSecretGift(stickerIndex);
}

// Fills a slot without peel, sound, mark, HUD update or win check. In modes other than Normal the
// slot is not marked as filled and nothing is counted; build stickers are not counted in Normal
// mode either.
void GameController::SetStickerSlotToFilledDirectly(Items::StickerPiece* piece, int stickerIndex) {
  Items::StickerSlot* slot = stickerSlotsList_[stickerIndex];
  const Items::StickerSet& set = StickerSets()[stickerIndex];
  const bool counted = !set.isBuildSticker && currentGameMechanicMode_ == GameMechanicMode::Normal;
  if (counted) placedStickersIndex_.push_back(stickerIndex);
  piece->SetSpriteEnabled(false);
  piece->transform()->SetParent(slot->transform());
  piece->transform()->SetLocalPosition({});
  piece->SetSortingOrder(slot->GetSortingOrder());
  piece->SetStickerPieceOnFilled(slot->ColoredSprite());
  if (currentGameMechanicMode_ == GameMechanicMode::Normal) slot->FillStickerSlot(piece);
  RevealStickers(stickerIndex, false);
  if (Engine::SpriteRenderer* r = slot->SpriteRenderer()) r->SetEnabled(false);
  piece->SetSpriteEnabled(true);
  piece->SetMeshEnabled(false);
  piece->SetColliderEnabled(set.nestedBook != nullptr);
  if (!set.nestedBook) slot->PlayAnimation();
  OnPowerupNextStep(stickerIndex);
  if (counted) ++placedStickersCount_;
}

// Without animation, or without a piece to fly from, hidden stickers appear at once. Otherwise
// each one appears when its flight calls back.
void GameController::RevealStickers(int stickerIndex, bool animate) {
  const Items::StickerSet& set = StickerSets()[stickerIndex];
  Items::StickerPiece* piece = stickerSlotsList_[stickerIndex]->GetStickerPiece();
  int order = 1;
  for (Items::StickerSlot* hidden : set.stickersToReveal) {
    if (!hidden) continue;
    if (!animate || !piece) {
      hidden->RevealSticker();
      continue;
    }
    Engine::SpriteRenderer* r = hidden->SpriteRenderer();
    Engine::Weak<Items::StickerSlot> target(hidden);
    // Empty entries use up no number: a list of A, null, B passes 1 for A and 2 for B.
    Effects().SpawnAndMove(r ? r->sprite() : nullptr, piece->transform()->position(), hidden->transform()->position(),
                           order++, [target] {
                             if (Items::StickerSlot* s = target.get()) s->RevealSticker();
                           });
  }
}

void GameController::HandleSecretGift(int stickerIndex) {
  Items::StickerSlot* slot = stickerSlotsList_[stickerIndex];
  if (slot->HasSecretGift())
    Effects().ShowSecretGift(slot->transform()->position(), GetStickerSize(stickerIndex), placedStickersCount_);
  Effects().CheckSecretGift(placedStickersCount_);
}

// Searches the tray afresh on each pass, since a placement may change its tiles. It stops early
// when no shown, unfilled tile is left or the level is complete.
void GameController::DebugPlaceStickers(int count) {
  if (!hasSimulationStarted_ || isStickerStillDragged_) return;
  for (int placed = 0; placed < count && !hasSimulationCompleted_;) {
    int next = -1;
    for (const TrayTile* tile : stickerUIList_)
      if (!tile->IsFilled() && tile->ShownInBoardUI() && !IsSlotFilled(tile->StickerIndex())) {
        next = tile->StickerIndex();
        break;
      }
    if (next < 0) return;
    // Several tiles may carry the same sticker, so all of them are marked, not just the one found.
    for (TrayTile* tile : stickerUIList_)
      if (tile->StickerIndex() == next) tile->SetIsFilled();
    Items::StickerPiece* piece = SpawnStickerPiece(next, false);
    piece->transform()->SetPosition(stickerSlotsList_[next]->transform()->position());
    SetStickerSlotToFilled(piece, next, false);
    ++placed;
  }
}

// --- Depth push while a sticker is peeled on ----------------------------------------------

void GameController::UpdateStickersZPosition(int stickerIndex) {
  const int p = stickerSlotsList_[stickerIndex]->GetSortingOrder();
  auto behindOrFront = [p](int order, float equal) {
    return order < p ? PeelDepthBehind : order > p ? PeelDepthFront : equal;
  };

  Items::StickerSlot* placed = stickerSlotsList_[stickerIndex];
  if (Items::Book* nested = currentNestedBook_.get()) {
    auto nestedDepth = [p](int order) { return order == p ? PeelDepthFront : order < p ? 0 : PeelDepthNestedFront; };
    for (size_t k = 1; k < nested->backgrounds.size(); ++k)
      if (Background* bg = nested->backgrounds[k]) SetDepth(bg->transform(), nestedDepth(bg->GetSortingOrder()));
    for (Engine::SpriteRenderer* r : nested->nestedForeignStickers)
      if (r) SetDepth(r->transform(), nestedDepth(r->sortingOrder()));
    const bool onNested = GetBookParent(stickerIndex) == nested;
    for (Items::StickerSlot* s : stickerSlotsList_) {
      float z = 0;
      // Another slot that shares the placed one's order stays at 0; just the placed slot gets
      // PeelDepthFront. If the placed slot is not on the open book, all slots go to 0.
      if (onNested) z = s == placed ? PeelDepthFront : s->GetSortingOrder() <= p ? 0 : PeelDepthNestedFront;
      SetDepth(s->transform(), z);
    }
    return;
  }

  Items::Book* main = mainBook_.get();
  for (Items::StickerSlot* s : stickerSlotsList_) {
    if (GetBookParent(*s) != main) continue;
    const int order = s->GetSortingOrder();
    if (order < p) s->PauseShineEffect();
    // The placed slot is already filled by now, hence the explicit exception that keeps it at 0.
    SetDepth(s->transform(), behindOrFront(order, s->IsFilled() && s != placed ? PeelDepthFront : 0));
  }
  float previous = 0;
  for (size_t k = 1; k < main->backgrounds.size(); ++k) {
    Background* bg = main->backgrounds[k];
    if (!bg) continue;
    // A background with the same order as the sticker takes the depth of the one before it: for p
    // = 5, orders 2, 5, 7 become behind, behind, front.
    previous = behindOrFront(bg->GetSortingOrder(), previous);
    SetDepth(bg->transform(), previous);
  }
  for (Engine::SpriteRenderer* r : main->nestedForeignStickers)
    if (r) SetDepth(r->transform(), behindOrFront(r->sortingOrder(), 0));
}

// Resets the main book even while a nested one is open, because the open book may have changed
// since the depths were pushed. Shine effects resume once no nested book is open.
void GameController::ResetStickersZPosition() {
  Items::Book* nested = currentNestedBook_.get();
  for (Items::StickerSlot* s : stickerSlotsList_) {
    SetDepth(s->transform(), 0);
    if (!nested) s->ContinueShineEffect();
  }
  Items::Book* main = mainBook_.get();
  for (size_t k = 1; k < main->backgrounds.size(); ++k)
    if (Background* bg = main->backgrounds[k]) SetDepth(bg->transform(), 0);
  for (Engine::SpriteRenderer* r : main->nestedForeignStickers)
    if (r) SetDepth(r->transform(), 0);
  if (nested) {
    for (size_t k = 1; k < nested->backgrounds.size(); ++k)
      if (Background* bg = nested->backgrounds[k]) SetDepth(bg->transform(), 0);
    for (Engine::SpriteRenderer* r : nested->nestedForeignStickers)
      if (r) SetDepth(r->transform(), 0);
    isTutorialNestedRunning_ = false;
  }
}

}  // namespace Sticker
