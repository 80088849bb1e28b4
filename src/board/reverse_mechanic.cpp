/*
 * Plays a level backwards: the picture starts with its pieces on their slots, and a tap on an
 * offered one sends it back to the tray. Setup fills the tray, the board state and the pieces;
 * OnRelease then sorts a tap into a peel, a wrong peel or nothing. A peel is recorded twice: the
 * board state takes it at the tap, while peels_ counts it only once the sequence has run. That
 * later count drives the HUD, the refill, the page turn and the win. DebugPeel uses the same path
 * without the flight.
 */
#include "board/reverse_mechanic.h"

#include <algorithm>
#include <optional>

#include "board/board_taps.h"
#include "board/game_controller.h"
#include "board/items/background.h"
#include "board/items/book.h"
#include "board/items/custom_sticker_ui.h"
#include "board/items/peel_effect.h"
#include "board/items/sticker_piece.h"
#include "board/items/sticker_set.h"
#include "board/items/sticker_slot.h"
#include "board/level_options.h"
#include "board/level_setup.h"
#include "board/model/board_state.h"
#include "board/model/level_info.h"
#include "board/model/tray_pages.h"
#include "board/ports/board_effects.h"
#include "board/ports/board_feedback.h"
#include "board/ports/camera_rig.h"
#include "board/ports/hud_view.h"
#include "board/ports/lives_view.h"
#include "board/ports/tray_tile.h"
#include "engine/core/game_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "progression/model/level_mode.h"
#include "progression/model/user_data.h"

namespace Sticker {

using Engine::Vector3;

// Looks on the controller's own object first, so repeated calls give the same component.
// controller_ is set only on creation, and the other methods use it unchecked.
ReverseMechanic& ReverseMechanic::For(GameController& controller) {
  ReverseMechanic* reverse = controller.gameObject()->GetComponent<ReverseMechanic>();
  if (!reverse) {
    reverse = controller.gameObject()->AddComponent<ReverseMechanic>();
    reverse->controller_ = &controller;
  }
  return *reverse;
}

ReverseMechanic* ReverseMechanic::Of(const GameController& controller) {
  if (controller.CurrentGameMechanicMode() != GameMechanicMode::Reverse) return nullptr;
  return controller.gameObject()->GetComponent<ReverseMechanic>();
}

// The daily mode decides before the main book is looked at. A missing book or a book without
// options counts as not reverse.
bool ReverseMechanic::IsReverseLevel(const GameController& controller) {
  if (controller.CurrentLevelMode() && *controller.CurrentLevelMode() == LevelMode::Daily) return true;
  Items::Book* main = controller.MainBook();
  const LevelOptions* options = main ? main->GetComponent<LevelOptions>() : nullptr;
  return options && options->reverse;
}

void ReverseMechanic::Setup() {
  GameController& c = *controller_;
  // Set ahead of the other steps, because Of returns null in any other mode.
  c.currentGameMechanicMode_ = GameMechanicMode::Reverse;
  // The player finds the tiles' stickers on the picture.
  LevelSetup(c).SetupTrayTiles();
  SetupStickers();
  InitializeBackgrounds();
}

void ReverseMechanic::SetupStickers() {
  GameController& c = *controller_;
  std::optional<LevelInfo> saved;
  if (UserData::HasLevelInfo(*c.currentLevelMode_, c.currentLevel_))
    saved = UserData::GetLevelInfo(*c.currentLevelMode_, c.currentLevel_);
  const std::vector<Items::StickerSet>& sets = c.mainBook_->stickerSets;
  const int count = static_cast<int>(sets.size());
  // With 12 sets, 12 saved entries make the picture done, while the entries 0 to 4 leave seven
  // pieces to spawn.
  const bool done = saved && static_cast<int>(saved->placedStickers.size()) >= count;
  // Every sticker is peeled, build stickers too: the picture starts whole.
  c.state_ = BoardState(std::vector<bool>(sets.size(), false));
  // One empty handle per sticker index. An entry stays empty when its sticker was peeled before,
  // so OnOffered and DebugPeel must check it.
  pieces_.assign(sets.size(), {});

  for (int i = 0; i < count; ++i) {
    const Items::StickerSet& set = sets[i];
    Items::StickerSlot* slot = set.stickerSlot;
    if (set.customStickerUI) set.customStickerUI->gameObject()->SetActive(false);
    if (set.collider) set.collider->SetEnabled(false);
    slot->SetStickerIndex(i);
    slot->SetSprites(set.outline, set.color);
    // Pushed for every set, peeled or not, so that the list keeps the order of the sticker
    // indices.
    c.stickerSlotsList_.push_back(slot);
    const bool peeledBefore =
        saved && std::find(saved->placedStickers.begin(), saved->placedStickers.end(), i) != saved->placedStickers.end();
    if (done || peeledBefore) {
      // A won picture opened again shows every sticker in colour on its slot; a peeled one
      // leaves the coloured background showing.
      if (Engine::SpriteRenderer* r = slot->SpriteRenderer()) {
        if (done) r->SetSprite(set.color);
        r->SetEnabled(done);
      }
      slot->FillStickerSlot();
      c.state_.Apply(BoardMove::Place(i));
      continue;
    }
    Items::StickerPiece* piece = c.drag_.SpawnPiece(i, false);
    piece->transform()->SetPosition(slot->transform()->position());
    c.SetStickerSlotToFilledDirectly(piece, i);
    pieces_[i] = piece;
  }
  peels_ = ReversePeels(count, c.currentSpawnMode_);
  // Read after the loop, once the state holds each restored peel: with 5 of 12 peeled before,
  // counting starts from 5.
  peels_.SetCounted(c.state_.PlacedCount());

  LevelSetup(c).RestoreStartView(saved);
}

void ReverseMechanic::InitializeBackgrounds() {
  for (Items::Book* book : controller_->bookList_)
    for (Background* bg : book->backgrounds) {
      if (!bg) continue;
      bg->Initialize(book->bookData.isMainBook);
      bg->UpdateMaterial(1);
    }
}

// An index outside the list or a piece that is already gone is ignored.
void ReverseMechanic::OnOffered(int stickerIndex) {
  if (stickerIndex < 0 || stickerIndex >= static_cast<int>(pieces_.size())) return;
  if (Items::StickerPiece* piece = pieces_[stickerIndex].get()) piece->SetColliderEnabled(true);
}

// A level without a lives view never runs out of lives.
bool ReverseMechanic::HasLivesLeft() const {
  const LivesView* lives = controller_->ports.lives;
  return !lives || lives->Count() > 0;
}

void ReverseMechanic::OnRelease(Vector3 worldPoint) {
  if (!isAllowedToPeelSticker_) return;
  // One press allows one release. The flag is cleared before the hit test, so a release without a
  // new press does nothing, whatever the first one touched.
  isAllowedToPeelSticker_ = false;
  GameController& c = *controller_;
  bool bookHit = false;
  Items::StickerPiece* best = BoardTaps::TouchedSticker(worldPoint, &bookHit);
  if (best) {
    const int i = best->StickerIndex();
    if (i < 0 || i >= c.StickerCount()) return;
    if (c.stickerSlotsList_[i]->NestedBook()) {
      c.Feedback().PlayClickSFX();
      c.OpenNestedBook(i, {});
      c.OnPowerupNextStep(i);
    }
    // A touched sticker ends the tap here even when no tile offers it or no heart is left. A wrong
    // peel needs a hit on the book with no sticker found.
    if (HasLivesLeft()) CheckIfPeeledStickerIsOnBoardUI(best, i);
    return;
  }
  // Wrong peels end once every sticker has left the picture, even while the last ones are
  // still on their way to the tray.
  if (bookHit && c.state_.PlacedCount() < c.StickerCount() && HasLivesLeft()) HandleIncorrectPeelSticker(worldPoint);
}

void ReverseMechanic::CheckIfPeeledStickerIsOnBoardUI(Items::StickerPiece* piece, int stickerIndex) {
  for (TrayTile* tile : controller_->stickerUIList_) {
    if (tile->StickerIndex() != stickerIndex || tile->IsFilled() || !tile->ShownInBoardUI()) continue;
    // Marked before the peel starts, so that a later search for an offered tile passes this one by
    // during the flight.
    tile->SetIsFilled();
    PeelStickerBackToBoardUI(piece, stickerIndex, true);
    return;
  }
}

// Everything before the `animate` branch happens at once, so the board state can run ahead of
// peels_. With 12 stickers and the last two still in flight, the state already holds 12 while 10
// are counted.
void ReverseMechanic::PeelStickerBackToBoardUI(Items::StickerPiece* piece, int stickerIndex, bool animate) {
  GameController& c = *controller_;
  piece->SetColliderEnabled(false);
  // Only the weak handle is dropped; the piece itself lives until the take-out callback or the
  // instant path destroys it.
  pieces_[stickerIndex].reset();
  c.state_.Apply(BoardMove::Place(stickerIndex));
  c.stickerSlotsList_[stickerIndex]->FillStickerSlot();
  c.OnPowerupNextStep(stickerIndex);
  if (!UserData::HasPlayedReverseMechanic()) UserData::SetHasPlayedReverseMechanic(true);
  if (animate) {
    c.UpdateStickersZPosition(stickerIndex);
    peels_.BeginFlight();
    Engine::StartSequence(this, HandleReversePlaceSequence(piece, stickerIndex));
    return;
  }
  // The mark needs the piece's position, so it is spawned before the piece is destroyed.
  HandleCorrectPeelSticker(piece->transform()->position());
  Engine::Destroy(piece->gameObject());
  HideSlotRenderer(stickerIndex);
  peels_.ClearFlights();
  HandleReverseNextSticker(stickerIndex);
}

// Holds the piece weakly, since it can be destroyed during a wait, and checks it again before each
// use. The take-out starts at 0.3 s and the tile is looked up 0.75 s later, at 1.05 s. With a tile
// the peel counts after another 0.95 s, at about 2 s; without one it counts right away.
Engine::Routine ReverseMechanic::HandleReversePlaceSequence(Engine::Weak<Items::StickerPiece> piece, int stickerIndex) {
  if (Items::StickerPiece* p = piece.get()) {
    // Off its slot, so the slot can hide under it while it folds away.
    Engine::Transform* t = p->transform();
    t->SetParent(controller_->transform(), true);
    // Read after the change of parent, because a local scale depends on the parent. A piece
    // resting at 2 jumps to 2.2 and eases back to 2.
    const Vector3 rest = t->localScale();
    t->SetLocalScale(rest * LiftScale);
    Engine::DOScale(t, rest, LiftDuration).SetEase(Engine::Ease::InBack, LiftOvershoot).SetLink(p->LifeToken());
  }
  co_await Engine::WaitSeconds(TakeOutAt);
  if (Items::StickerPiece* p = piece.get()) AnimateStickerTakeOutEffect(p, stickerIndex);
  co_await Engine::WaitSeconds(RevealAt - TakeOutAt);
  // The peel counts whatever became of its tile (a page turned under it); only the tile's
  // answer needs the tile.
  if (TrayTile* tile = TileShowing(stickerIndex)) {
    tile->RevealSprite({});
    co_await Engine::WaitSeconds(RevealDuration);
    // The tile may have been given another sticker during the wait, and then it must not be shown
    // on behalf of this one.
    if (tile->StickerIndex() == stickerIndex) tile->Show();
  }
  HandleReverseNextSticker(stickerIndex);
}

// Swaps the flat sprite for the mesh that folds. The callbacks hold weak handles because the
// mechanic or the piece may be gone when they run.
void ReverseMechanic::AnimateStickerTakeOutEffect(Items::StickerPiece* piece, int stickerIndex) {
  piece->SetSpriteEnabled(false);
  piece->SetMeshEnabled(true);
  Engine::Weak<ReverseMechanic> self(this);
  Engine::Weak<Items::StickerPiece> weakPiece(piece);
  piece->PeelEffect()->AnimateTakeOut(
      [self, weakPiece] {
        ReverseMechanic* r = self.get();
        Items::StickerPiece* p = weakPiece.get();
        if (!r || !p) return;
        r->HandleCorrectPeelSticker(p->transform()->position());
        r->controller_->layout_.ResetStickersZPosition();
        Engine::Destroy(p->gameObject());
      },
      [self, stickerIndex] {
        if (ReverseMechanic* r = self.get()) r->HideSlotRenderer(stickerIndex);
      });
}

void ReverseMechanic::HideSlotRenderer(int stickerIndex) {
  if (Engine::SpriteRenderer* r = controller_->stickerSlotsList_[stickerIndex]->SpriteRenderer()) r->SetEnabled(false);
}

TrayTile* ReverseMechanic::TileShowing(int stickerIndex) const {
  for (TrayTile* tile : controller_->stickerUIList_)
    if (tile->ShownInBoardUI() && tile->StickerIndex() == stickerIndex) return tile;
  return nullptr;
}

void ReverseMechanic::HandleReverseNextSticker(int stickerIndex) {
  GameController& c = *controller_;
  // Counted before anyone is told, so listeners and the HUD see the new total. The result is kept
  // because the refill, win and page turn below all follow from this one count.
  const ReversePeels::Counted counted = peels_.Count();
  c.onPlacedStickersCountChanged.Invoke(stickerIndex);
  if (HudView* hud = c.ports.hud) hud->SetCurrentPlacedSticker(peels_.CountedCount());
  if (counted.refill) c.tray_.SpawnImmediate(false);
  // A refill can go with either outcome, but a win rules out the page turn.
  if (counted.win)
    c.OnWin();
  else if (counted.turnPage)
    c.tray_.HandlePagePlaced();
}

void ReverseMechanic::HandleCorrectPeelSticker(Vector3 position) {
  GameController& c = *controller_;
  // The saved sticker count grows in the mark's callback, not here.
  c.Effects().SpawnCorrectMark(position, [] { UserData::AddStickerCount(1); });
  c.Feedback().PlayCorrectSFX();
  c.Feedback().Haptic();
}

void ReverseMechanic::HandleIncorrectPeelSticker(Vector3 position) {
  GameController& c = *controller_;
  // The mark is put at z 0, whatever the depth of the tapped point.
  c.Effects().SpawnIncorrectMark({position.x, position.y, 0});
  c.Feedback().Vibrate();
  c.Feedback().PlayWrongSFX();
  c.onIncorrectPeel.Invoke();
  c.LoseLife();
}

// Does nothing before the level has started. The tray is searched afresh for each peel, since the
// one before may have refilled it or turned the page. The loop ends early on a win, or when no
// tile is offered or its piece is gone.
void ReverseMechanic::DebugPeel(int count) {
  GameController& c = *controller_;
  if (!c.hasSimulationStarted_) return;
  for (int peeled = 0; peeled < count && !c.hasSimulationCompleted_; ++peeled) {
    TrayTile* offered = nullptr;
    for (TrayTile* tile : c.stickerUIList_)
      if (!tile->IsFilled() && tile->ShownInBoardUI()) {
        offered = tile;
        break;
      }
    if (!offered) return;
    const int i = offered->StickerIndex();
    Items::StickerPiece* piece = i >= 0 && i < static_cast<int>(pieces_.size()) ? pieces_[i].get() : nullptr;
    if (!piece) return;
    offered->SetIsFilled();
    PeelStickerBackToBoardUI(piece, i, false);
  }
}

}  // namespace Sticker
