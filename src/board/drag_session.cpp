/*
 * Carries one sticker from a press on its tray tile to its slot and sets off what a placement
 * changes on the board. A press spawns the piece and records it with its indices; moves and the
 * release act only while that piece lives and the index matches. The release judges the drop, ends
 * the session, then runs the correct or the incorrect branch. A correct drop is applied to the
 * board state before the peel, the reveals and the gifts, which read that state. Slots and sticker
 * sets live on the controller and share one sticker index.
 */
#include "board/drag_session.h"

#include <limits>

#include "board/game_controller.h"
#include "board/items/book.h"
#include "board/items/peel_effect.h"
#include "board/items/sticker_piece.h"
#include "board/items/sticker_set.h"
#include "board/items/sticker_slot.h"
#include "board/model/board_state.h"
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

// Carries v linearly from the range a..b to c..d and clamps at both ends; a and b must differ,
// while d may lie below c. Map(3, 1, 5, 1.25, 0.3) is halfway, so 1.25 - 0.95 * 0.5 = 0.775.
float Map(float v, float a, float b, float c, float d) { return c + (d - c) * Engine::Mathf::Clamp01((v - a) / (b - a)); }

// Height of the piece's sprite as drawn.
float PieceHeight(const Items::StickerPiece& piece) {
  // The lossy scale includes the parents' scales, so the height can be added to world positions.
  return piece.GetSize().y * piece.transform()->lossyScale().y;
}

}  // namespace

// Without a camera the pixel coordinates come back unchanged as the point, so callers get a value
// in either case.
Vector3 DragSession::GetInputPosition(Vector2 screenPosition) const {
  Engine::Camera* camera = board_.MainCamera();
  if (!camera) return {screenPosition.x, screenPosition.y, 0};
  // The picture lies in the plane z = 0.
  float distance = -camera->transform()->position().z;
  // The z given here is the distance from the camera to the plane: a camera at z = -10 asks for
  // the point 10 units ahead.
  Vector3 world = camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, distance});
  return {world.x, world.y, 0};
}

// An index out of range or a set without an outline gives no lift.
Vector2 DragSession::PickupOffset(int stickerIndex) const {
  const std::vector<Items::StickerSet>& sets = board_.StickerSets();
  if (stickerIndex < 0 || stickerIndex >= static_cast<int>(sets.size()) || !sets[stickerIndex].outline) return {};
  float h = sets[stickerIndex].outline->size().y;
  float p = 0.5f;
  Items::Book* book = board_.GetBookParent(stickerIndex);
  if (book && book != board_.MainBook()) {
    // A sticker of a nested book is measured at that book's scale and lifted by half its height,
    // whatever the camera zoom.
    h *= book->transform()->localScale().y;
  } else {
    Engine::Camera* camera = board_.MainCamera();
    // On the main book the lift follows the zoom: an orthographic size of 20 gives a factor of 1,
    // a size of 10 halves it. With no camera the height, and so the lift, is 0.
    h *= (camera ? camera->orthographicSize() : 0) * 0.05f;
    // Small stickers are lifted by more than their own height, large ones by less: h = 1 gives
    // 1.25, h = 3 gives 3 * 0.775 = 2.325 and h = 5 gives 5 * 0.3 = 1.5.
    p = Map(h, 1, 5, 1.25f, 0.3f);
  }
  return {0, h * p};
}

// The index must be valid for both the sets and the slots. The piece hangs under the board and
// takes only the slot's local scale, so a press follows up with ResizeForNestedBook.
Items::StickerPiece* DragSession::SpawnPiece(int stickerIndex, bool withSound) {
  Items::StickerPiece* piece = Items::StickerPiece::Create(board_.transform());
  piece->Initialize(board_.StickerSets()[stickerIndex].outline, stickerIndex);
  piece->transform()->SetLocalScale(board_.stickerSlotsList_[stickerIndex]->transform()->localScale());
  if (withSound) board_.Feedback().PlayPickupSFX();
  return piece;
}

// Needs piece_ and offset_ set beforehand. The piece is held weakly, so one destroyed in the
// middle of a drag is simply skipped.
void DragSession::PlaceAtFinger(Vector2 screenPosition) {
  Items::StickerPiece* piece = piece_.get();
  if (!piece) return;
  Vector3 at = GetInputPosition(screenPosition) + Vector3(offset_);
  piece->transform()->SetPosition({at.x, at.y, GameController::DraggedDepth});
}

bool DragSession::IsPointOverTray(Vector3 worldPoint) const {
  Engine::Camera* camera = board_.MainCamera();
  int layer = Engine::LayerMask::NameToLayer(GameController::SortingLayerStickerBoard);
  // An unknown layer name gives a negative number, which must not reach the shift below.
  if (!camera || layer < 0) return false;
  Vector3 screen = camera->WorldToScreenPoint(worldPoint);
  return Engine::EventSystem::Get().IsPointerOverUI({screen.x, screen.y}, 1 << layer);
}

bool DragSession::IsSlotOverBoardUI(int stickerIndex) const {
  HudView* hud = board_.ports.hud;
  if (!hud || stickerIndex < 0 || stickerIndex >= board_.StickerCount()) return false;
  // Equal heights count as covered: a slot top at 2 with the tray top at 2 is behind the tray.
  return board_.stickerSlotsList_[stickerIndex]->GetTopYPosition() <= hud->TrayTopY();
}

void DragSession::OnClicked(int stickerIndex, int stickerUIIndex, Vector2 position) {
  // A second press is ignored while one sticker is held, since the session has room for a single
  // piece.
  if (!board_.isStickerUIInputEnabled_ || isStillDragged_ || !board_.hasSimulationStarted_) return;
  // A reversed picture's stickers are found on the picture, never dragged from the tray.
  if (board_.currentGameMechanicMode_ != GameMechanicMode::Normal) return;
  if (stickerIndex < 0 || stickerIndex >= board_.StickerCount() || board_.IsSlotFilled(stickerIndex)) return;
  TrayTile* tile = board_.tray_.TileAt(stickerUIIndex);
  if (!tile || !tile->IsInteractable()) return;

  // Set only after every check has passed, so a refused press leaves the session as it was.
  isStillDragged_ = true;
  Items::StickerSlot* slot = board_.stickerSlotsList_[stickerIndex];
  const Items::StickerSet& set = board_.StickerSets()[stickerIndex];
  // A snap left over from an earlier drag must not count for this one.
  slot->ResetSnap();
  // The set's collider is switched on for this drag alone; OnReleased switches it off again.
  if (board_.snapMode == SnapMode::Collision && set.collider) set.collider->SetEnabled(true);

  Items::StickerPiece* piece = SpawnPiece(stickerIndex, true);
  board_.ResizeForNestedBook(*piece, stickerIndex);
  // Computed once per press and kept, so a zoom during the drag does not change the lift, and
  // ReleaseWhereLeft can subtract the very same value.
  offset_ = PickupOffset(stickerIndex);
  piece_ = piece;
  stickerIndex_ = stickerIndex;
  stickerUIIndex_ = stickerUIIndex;
  PlaceAtFinger(position);
  piece->SetSortingOrder(board_.ports.hud ? board_.ports.hud->DragSortingOrder() : 0);
  tile->Hide();
  board_.onStickerUIClicked.Invoke();
}

void DragSession::OnDragged(int stickerIndex, Vector2 position) {
  if (stickerIndex != stickerIndex_ || !piece_ || !board_.isStickerUIInputEnabled_) return;
  PlaceAtFinger(position);
  // Repeated on each move, so the piece is sized for the nested book that is open at that moment.
  board_.ResizeForNestedBook(*piece_.get(), stickerIndex);
  board_.taps_.PreventNestedBookOpen();
}

void DragSession::OnReleased(int stickerIndex, int stickerUIIndex, Vector2 position) {
  Items::StickerPiece* piece = piece_.get();
  // A release for another sticker, or one arriving after the session has ended, finds no match
  // here and is dropped.
  if (stickerIndex != stickerIndex_ || !piece) return;
  board_.onStickerUIReleased.Invoke();
  PlaceAtFinger(position);
  board_.ResizeForNestedBook(*piece, stickerIndex);

  Items::StickerSlot* slot = board_.stickerSlotsList_[stickerIndex];
  const Items::StickerSet& set = board_.StickerSets()[stickerIndex];
  Items::Book* open = board_.CurrentNestedBook();
  Items::Book* slotBook = board_.GetBookParent(*slot);
  const Vector3 at = piece->transform()->position();

  DropJudgement drop;
  drop.snapMode = board_.snapMode;
  // Measured in x and y only, because the dragged piece sits at its own depth.
  drop.distance = Vector2::Distance(at.xy(), slot->transform()->position().xy());
  drop.minimumSnapDistance = board_.minimumSnapDistance;
  drop.isSnapped = slot->IsSnapped();
  // With a nested book open only that book's slots can match; with none open, only the main
  // book's. The two flags cover these cases and are never both true.
  drop.slotOnOtherBookThanOpen = open && slotBook != open;
  drop.slotOnClosedNestedBook = !open && slotBook != board_.MainBook();
  drop.slotTopY = slot->GetTopYPosition();
  // Without a HUD the tray top is minus infinity, so no finite slot height can fall below it.
  drop.trayTopY = board_.ports.hud ? board_.ports.hud->TrayTopY() : -std::numeric_limits<float>::infinity();
  // The probe lies 0.3 of the height above the piece's position: 0.6 units up for a piece 2 units
  // tall.
  drop.probeOverTray = IsPointOverTray(at + Vector3{0, 0.3f * PieceHeight(*piece), 0});
  // Judged before the cleanup below, which clears the snap and the session.
  const bool correct = drop.IsCorrect();

  // Whatever the outcome, the slot stops listening for this drag.
  if (set.collider) set.collider->SetEnabled(false);
  slot->ResetSnap();
  // Ends the session before the outcome is handled, so whatever the handlers trigger sees no drag
  // running; the local pointer carries the piece on.
  End();

  if (correct)
    HandleCorrectPlacement(piece, stickerIndex, stickerUIIndex);
  else
    HandleIncorrectPlacement(piece, stickerUIIndex);
}

void DragSession::ReleaseWhereLeft() {
  if (!isStillDragged_ || board_.currentGameMechanicMode_ != GameMechanicMode::Normal) return;
  Items::StickerPiece* piece = piece_.get();
  Engine::Camera* camera = board_.MainCamera();
  if (!piece || !camera) return;
  // OnReleased adds the lift again, so it is taken off first: a piece at y = 5 with a lift of 1.5
  // reports the finger at 3.5 and lands back at 5.
  Vector3 finger = piece->transform()->position() - Vector3(offset_);
  Vector3 screen = camera->WorldToScreenPoint(finger);
  board_.OnStickerReleased(stickerIndex_, stickerUIIndex_, {screen.x, screen.y}, false);
}

Items::StickerPiece* DragSession::Piece() const { return piece_.get(); }

void DragSession::End() {
  piece_.reset();
  isStillDragged_ = false;
}

void DragSession::HandleIncorrectPlacement(Items::StickerPiece* piece, int stickerUIIndex) {
  if (TrayTile* tile = board_.tray_.TileAt(stickerUIIndex)) tile->Show();
  // Position and height are read before the piece is destroyed, as the tray test and the mark need
  // them.
  const Vector3 at = piece->transform()->position();
  const float h = PieceHeight(*piece);
  Engine::Destroy(piece->gameObject());
  // Put back on the tray: no reproach.
  if (IsPointOverTray(at - Vector3{0, 0.5f * h, 0})) return;
  board_.Effects().SpawnIncorrectMark({at.x, at.y, 0});
  board_.Feedback().Vibrate();
  board_.Feedback().PlayWrongSFX();
  board_.LoseLife();
}

void DragSession::HandleCorrectPlacement(Items::StickerPiece* piece, int stickerIndex, int stickerUIIndex) {
  // Moves the piece from where it was dropped onto the slot before it is parented and the peel
  // starts.
  piece->transform()->SetPosition(board_.stickerSlotsList_[stickerIndex]->transform()->position());
  if (TrayTile* tile = board_.tray_.TileAt(stickerUIIndex)) tile->SetIsFilled();
  board_.SetStickerSlotToFilled(piece, stickerIndex, true);
  board_.onStickerUIPlaced.Invoke();
  board_.ResetIdle();
}

void DragSession::SetSlotToFilled(Items::StickerPiece* piece, int stickerIndex, bool animate) {
  Items::StickerSlot* slot = board_.stickerSlotsList_[stickerIndex];
  const Items::StickerSet& set = board_.StickerSets()[stickerIndex];
  // Applied first, because the HUD count, the win test and the secret gifts later read the placed
  // count from this state.
  board_.state_.Apply(BoardMove::Place(stickerIndex));
  // The sprite stays off until OnPeelComplete turns it on and the mesh off.
  piece->SetSpriteEnabled(false);
  piece->transform()->SetParent(slot->transform());
  piece->SetSortingOrder(slot->GetSortingOrder());
  piece->SetStickerPieceOnFilled(slot->ColoredSprite());
  slot->FillStickerSlot(piece);
  if (!board_.CurrentNestedBook() && set.nestedBook && board_.firstPlacedStickerInteractable_)
    board_.onFirstPlacedStickerInteractable.Invoke();

  if (animate) {
    board_.UpdateStickersZPosition(stickerIndex);
    // The callbacks hold weak references, so a slot or board destroyed while the peel runs turns
    // them into no-ops.
    Engine::Weak<Items::StickerSlot> weakSlot(slot);
    Engine::Weak<GameController> self(&board_);
    // Both callbacks end with the slot's own sprite disabled, so the result does not depend on
    // which comes first.
    piece->PeelEffect()->AnimatePut(
        [self, stickerIndex] {
          if (GameController* c = self.get()) c->drag_.OnPeelComplete(stickerIndex, true);
        },
        [weakSlot] {
          if (Items::StickerSlot* s = weakSlot.get())
            if (Engine::SpriteRenderer* r = s->SpriteRenderer()) r->SetEnabled(false);
        });
  } else {
    OnPeelComplete(stickerIndex, false);
  }
  // Called from here and not from the peel's callback, so count, win test and tray refill do not
  // depend on the animation. Build stickers skip them all.
  if (!set.isBuildSticker) AfterPlacement(stickerIndex);
}

void DragSession::AfterPlacement(int stickerIndex) {
  GameController& b = board_;
  b.onPlacedStickersCountChanged.Invoke(stickerIndex);
  // The nested book is checked before the win test, so a sticker that completes both has its book
  // handled first.
  b.CheckNestedBookComplete();
  b.OnPowerupNextStep(stickerIndex);
  if (b.ports.hud) b.ports.hud->SetCurrentPlacedSticker(b.state_.PlacedCount());
  if (b.currentSpawnMode_ == SpawnMode::Immediate) b.tray_.SpawnImmediate(false);
  // The last sticker leads to the win and no new page is asked for.
  if (b.state_.IsComplete())
    b.OnWin();
  else if (b.currentSpawnMode_ == SpawnMode::Normal)
    b.tray_.HandlePagePlaced();
}

void DragSession::OnPeelComplete(int stickerIndex, bool animate) {
  Items::StickerSlot* slot = board_.stickerSlotsList_[stickerIndex];
  const Items::StickerSet& set = board_.StickerSets()[stickerIndex];
  if (Engine::SpriteRenderer* r = slot->SpriteRenderer()) r->SetEnabled(false);
  if (Items::StickerPiece* piece = slot->GetStickerPiece()) {
    piece->SetSpriteEnabled(true);
    piece->SetMeshEnabled(false);
    // Only a sticker that carries a nested book keeps a collider once placed.
    piece->SetColliderEnabled(set.nestedBook != nullptr);
    // The user's sticker total grows in the mark's callback, so an implementation of the effects
    // has to call it.
    board_.Effects().SpawnCorrectMark(piece->transform()->position(), [] { UserData::AddStickerCount(1); });
  }
  board_.Feedback().PlayCorrectSFX();
  board_.Feedback().Haptic();
  if (!set.nestedBook) slot->PlayAnimation();
  // Undoes the depth change SetSlotToFilled made for the peel.
  if (animate) board_.layout_.ResetStickersZPosition();
  RevealStickers(stickerIndex, animate);
  HandleSecretGift(stickerIndex);
}

// Does not call AfterPlacement or HandleSecretGift, so it raises no count event, tests no win and
// gives no gift.
void DragSession::SetSlotToFilledDirectly(Items::StickerPiece* piece, int stickerIndex) {
  GameController& b = board_;
  Items::StickerSlot* slot = b.stickerSlotsList_[stickerIndex];
  const Items::StickerSet& set = b.StickerSets()[stickerIndex];
  const bool normal = b.currentGameMechanicMode_ == GameMechanicMode::Normal;
  // A resumed level's stickers are already on the board's state: nothing is counted twice.
  // A reversed picture's stickers start on their slots without being placed.
  if (normal) b.state_.Apply(BoardMove::Place(stickerIndex));
  piece->SetSpriteEnabled(false);
  piece->transform()->SetParent(slot->transform());
  piece->transform()->SetLocalPosition({});
  piece->SetSortingOrder(slot->GetSortingOrder());
  piece->SetStickerPieceOnFilled(slot->ColoredSprite());
  // In the other mechanic the slot stays unfilled although the piece is already parented to it.
  if (normal) slot->FillStickerSlot(piece);
  RevealStickers(stickerIndex, false);
  if (Engine::SpriteRenderer* r = slot->SpriteRenderer()) r->SetEnabled(false);
  piece->SetSpriteEnabled(true);
  piece->SetMeshEnabled(false);
  piece->SetColliderEnabled(set.nestedBook != nullptr);
  if (!set.nestedBook) slot->PlayAnimation();
  b.OnPowerupNextStep(stickerIndex);
}

void DragSession::RevealStickers(int stickerIndex, bool animate) {
  const Items::StickerSet& set = board_.StickerSets()[stickerIndex];
  Items::StickerPiece* piece = board_.stickerSlotsList_[stickerIndex]->GetStickerPiece();
  // Numbers only the stickers that fly, from 1 up; null entries and those revealed at once do not
  // use up a number.
  int order = 1;
  for (Items::StickerSlot* hidden : set.stickersToReveal) {
    if (!hidden) continue;
    if (!animate || !piece) {
      hidden->RevealSticker();
      continue;
    }
    Engine::SpriteRenderer* r = hidden->SpriteRenderer();
    Engine::Weak<Items::StickerSlot> target(hidden);
    board_.Effects().SpawnAndMove(r ? r->sprite() : nullptr, piece->transform()->position(),
                                  hidden->transform()->position(), order++, [target] {
                                    if (Items::StickerSlot* s = target.get()) s->RevealSticker();
                                  });
  }
}

void DragSession::HandleSecretGift(int stickerIndex) {
  Items::StickerSlot* slot = board_.stickerSlotsList_[stickerIndex];
  // Read when the peel ends, so it includes this sticker and others placed while the peel was
  // running.
  const int placed = board_.state_.PlacedCount();
  if (slot->HasSecretGift())
    board_.Effects().ShowSecretGift(slot->transform()->position(), board_.GetStickerSize(stickerIndex), placed);
  board_.Effects().CheckSecretGift(placed);
}

void DragSession::DebugPlace(int count) {
  if (!board_.hasSimulationStarted_ || isStillDragged_) return;
  // The completed flag is tested on every pass, since a placement can win the level before count
  // is reached.
  for (int placed = 0; placed < count && !board_.hasSimulationCompleted_;) {
    int next = -1;
    // Searched afresh each time, because the previous placement may have refilled the tray.
    for (const TrayTile* tile : board_.stickerUIList_)
      if (!tile->IsFilled() && tile->ShownInBoardUI() && !board_.IsSlotFilled(tile->StickerIndex())) {
        next = tile->StickerIndex();
        break;
      }
    if (next < 0) return;
    // Marks each tile showing this sticker, not just the one found.
    for (TrayTile* tile : board_.stickerUIList_)
      if (tile->StickerIndex() == next) tile->SetIsFilled();
    Items::StickerPiece* piece = SpawnPiece(next, false);
    piece->transform()->SetPosition(board_.stickerSlotsList_[next]->transform()->position());
    board_.SetStickerSlotToFilled(piece, next, false);
    ++placed;
  }
}

}  // namespace Sticker
