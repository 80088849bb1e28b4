/*
 * Turns the chosen level into a board ready for play, writing its results into the GameController
 * it refers to and keeping no state of its own. Loading has to come first, because the later steps
 * read the mode, stage and metadata it leaves there. Preparing the books then finds the main book,
 * whose sticker sets, strips and collider the mechanic's setup works from. In the normal mechanic
 * the stickers are restored before strips, gifts and backgrounds, which build on the filled slots
 * and their list.
 */
#include "board/level_setup.h"

#include <algorithm>
#include <map>
#include <vector>

#include "board/comic_strip_controller.h"
#include "board/game_controller.h"
#include "board/items/background.h"
#include "board/items/book.h"
#include "board/items/custom_sticker_ui.h"
#include "board/items/sticker_piece.h"
#include "board/items/sticker_set.h"
#include "board/items/sticker_slot.h"
#include "board/level_loader.h"
#include "board/level_options.h"
#include "board/model/board_state.h"
#include "board/model/tray_pages.h"
#include "board/ports/board_effects.h"
#include "board/ports/camera_rig.h"
#include "board/ports/content_source.h"
#include "board/ports/hud_view.h"
#include "board/ports/level_exit.h"
#include "board/ports/level_reporting.h"
#include "board/ports/tray_tile.h"
#include "board/stage/stage.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "progression/model/level_mode.h"
#include "progression/model/user_data.h"
#include "services/orvo_controller.h"

namespace Sticker {

using Engine::Vector2;

bool LevelSetup::Load() {
  GameController& b = board_;
  // The choice is copied before anything can fail, since FailLoad reads the mode and level from
  // these fields.
  b.currentSpawnMode_ = b.levelToPlay.spawnMode;
  b.currentLevelMode_ = b.levelToPlay.mode;
  b.currentLevel_ = b.levelToPlay.level;
  // With no mode there is no level to name or to drop from the cache, so this case is only logged
  // and does not go through FailLoad, which dereferences the mode.
  if (!b.currentLevelMode_) {
    Engine::Log::Error("The game screen was opened with no level to play");
    return false;
  }
  if (!b.stage) {
    FailLoad("the game screen has no stage");
    return false;
  }
  std::string why;
  if (!LevelLoader::Load(*b.stage, *b.currentLevelMode_, b.currentLevel_, &why, b.ports.content)) {
    FailLoad(why);
    return false;
  }
  // A missing descriptor does not stop the level: metadata_ stays empty and each later user checks
  // for that.
  b.metadata_ = b.currentLevelMode_->LoadMetadata(b.currentLevel_);
  if (!b.metadata_)
    Engine::Log::Warning("No descriptor for " + b.currentLevelMode_->id + " level " + std::to_string(b.currentLevel_) +
                         ": default camera, no secret gifts, no analytics");
  return true;
}

// Needs currentLevelMode_ to be set. It logs the reason, drops the cached level and leaves the way
// out to the dialog's button.
void LevelSetup::FailLoad(const std::string& reason) {
  GameController& b = board_;
  Engine::Log::Error("Level " + b.currentLevelMode_->id + " " + std::to_string(b.currentLevel_) +
                     " failed to load: " + reason);
  // The cached copy goes, so that a later attempt does not start from the content that has just
  // failed.
  if (b.ports.content) b.ports.content->DeleteCachedLevel(*b.currentLevelMode_, b.currentLevel_);
  if (auto* dialogs = Platform::Services::Get().dialogs)
    dialogs->Show(GameController::LoadFailedTitle, GameController::LoadFailedMessage,
                  {GameController::LoadFailedButton}, [exit = b.ports.exit](int, const std::string&) {
                    // The lambda holds a copy of the exit pointer instead of this object, so the
                    // answer does not depend on the LevelSetup still being there.
                    if (exit) exit->GoToMenu();
                  });
}

void LevelSetup::PrepareBooks() {
  GameController& b = board_;
  b.bookList_ = b.stage->gameObject()->GetComponentsInChildren<Items::Book>(true);
  for (Items::Book* book : b.bookList_) {
    // Main books are initialised in a pass of their own, wherever they stand in the list. The
    // first one becomes mainBook_ unless that is already set, and nested books follow once book_
    // points to it.
    if (!book->bookData.isMainBook) continue;
    book->Initialize(b.nestedBookParts);
    if (!b.mainBook_) b.mainBook_ = book;
  }
  b.book_ = b.mainBook_.get();
  for (Items::Book* book : b.bookList_) {
    if (book->bookData.isMainBook) continue;
    book->Initialize(b.nestedBookParts);
    // Nested books start hidden, and stay in bookList_ for the steps below.
    book->gameObject()->SetActive(false);
  }

  // A main book without options leaves the controller's snap mode as it is. Only snapMode is taken
  // over here, not reverse.
  if (auto* options = b.mainBook_->GetComponent<LevelOptions>()) b.snapMode = options->snapMode;

  if (CameraRig* cam = b.ports.camera)
    cam->SetInitialCameraPositionAndZoom(b.metadata_ ? *b.metadata_ : LevelMetadata{});
  b.layout_.SetupBorders();
  // Nested books sort above the main picture, whose highest order the borders settled.
  for (Items::Book* book : b.bookList_)
    if (!book->bookData.isMainBook) b.nestedBooks_.Setup(*book);
  // Every save the services controller makes stores the level in play first.
  if (auto* services = Orvo::OrvoController::Instance(); services && services->Save())
    services->onBeforeSaveProgress().Subscribe(&b, [&b] { b.SaveLevel(); });
  // Marks are drawn one order above the nested books' frame: with the frame at 40 they get 41.
  b.Effects().SetMarkSortingOrder(b.nestedFrameSortingOrder + 1);
  b.Effects().UpdateMarkSortingLayer(GameController::SortingLayerDefault);
}

void LevelSetup::SetupTrayTiles() {
  GameController& b = board_;
  if (HudView* hud = b.ports.hud) b.stickerUIList_ = hud->TrayTiles();
  TrayTileContext context;
  // Read from the controller, so a mechanic set after this call would leave the tiles with the old
  // answer.
  context.isReverse = b.currentGameMechanicMode_ == GameMechanicMode::Reverse;
  context.isNormalSpawn = b.currentSpawnMode_ == SpawnMode::Normal;
  context.hideBadges = *b.currentLevelMode_ == LevelMode::Hard || *b.currentLevelMode_ == LevelMode::Daily;
  for (TrayTile* tile : b.stickerUIList_) {
    tile->SetContext(context);
    b.tray_.AddRowPosition(tile->RowPosition());
  }
}

// The mechanic is set first because the tiles' context reads it. Stickers precede strips and
// gifts, which need the slots' indices and list, and the backgrounds come last because they ask
// each book whether it is complete.
void LevelSetup::SetupNormalMechanic() {
  GameController& b = board_;
  b.currentGameMechanicMode_ = GameMechanicMode::Normal;
  SetupTrayTiles();
  SubscribeTiles();
  SetupStickers();
  SetupBookComicStrips();
  SetupSecretGifts();
  InitializeBackgrounds();
}

void LevelSetup::SubscribeTiles() {
  GameController& b = board_;
  for (TrayTile* tile : b.stickerUIList_) {
    // The three subscriptions of each tile are kept on the controller, so 4 tiles add 12 entries.
    // The handlers refer to the controller and must not outlive it.
    b.tileSubscriptions_.push_back(tile->Clicked().Subscribe(
        [&b](int i, int ui, Vector2 pos, bool over) { b.OnStickerClicked(i, ui, pos, over); }));
    b.tileSubscriptions_.push_back(
        tile->Dragged().Subscribe([&b](int i, Vector2 pos, bool over) { b.OnStickerDragged(i, pos, over); }));
    b.tileSubscriptions_.push_back(tile->Released().Subscribe(
        [&b](int i, int ui, Vector2 pos, bool over) { b.OnStickerReleased(i, ui, pos, over); }));
  }
}

void LevelSetup::SetupStickers() {
  GameController& b = board_;
  std::optional<LevelInfo> saved;
  if (UserData::HasLevelInfo(*b.currentLevelMode_, b.currentLevel_))
    saved = UserData::GetLevelInfo(*b.currentLevelMode_, b.currentLevel_);
  const bool animations = !UserData::IsStickerAnimationDisabled();

  const std::vector<Items::StickerSet>& sets = b.mainBook_->stickerSets;
  std::vector<bool> isBuild;
  for (const Items::StickerSet& set : sets) isBuild.push_back(set.isBuildSticker);
  // The level resumes through the same moves as play: the state first, the picture after.
  b.state_ = BoardState::Resume(std::move(isBuild), saved ? &*saved : nullptr);

  for (int i = 0; i < static_cast<int>(sets.size()); ++i) {
    const Items::StickerSet& set = sets[i];
    Items::StickerSlot* slot = set.stickerSlot;
    if (set.customStickerUI) set.customStickerUI->gameObject()->SetActive(false);
    // A slot's outline only listens while its own sticker is dragged.
    if (set.collider) set.collider->SetEnabled(false);
    slot->SetStickerIndex(i);
    slot->SetSprites(set.outline, set.color);
    if (animations) {
      slot->SetAnimation(set.animatorController);
      slot->SetAnimationRig(set.customRig);
    }
    // These slots are hidden before this sticker may be restored below, so this step cannot undo
    // what the restore does to them.
    for (Items::StickerSlot* hidden : set.stickersToReveal)
      if (hidden) hidden->HideSticker();
    // One slot is added per set, in order, so that a sticker's index also finds its slot in this
    // list; the secret gifts rely on it.
    b.stickerSlotsList_.push_back(slot);
    // Build stickers get their piece here too, as the resumed state already counts them as placed.
    if (b.state_.IsPlaced(i)) {
      Items::StickerPiece* piece = b.drag_.SpawnPiece(i, false);
      piece->transform()->SetPosition(slot->transform()->position());
      b.SetStickerSlotToFilledDirectly(piece, i);
    }
  }

  // A second pass, because a nested book's own stickers may stand later in the list than the one
  // that triggers it. Its completion can be judged only when all of them are restored.
  for (const Items::StickerSet& set : sets) {
    if (!set.nestedBook) continue;
    set.nestedBook->SetTriggerSticker(set.stickerSlot);
    Items::StickerPiece* piece = set.stickerSlot->GetStickerPiece();
    // No piece means the trigger sticker is not on the picture yet, so its final look has to wait.
    if (!piece || !set.nestedBook->IsCompleted()) continue;
    if (set.final) {
      piece->SetStickerPieceOnFilled(set.final);
      piece->SetHasTransformedToFinalSprite(true);
    }
    set.stickerSlot->PlayAnimation();
  }

  RestoreStartView(saved);
}

void LevelSetup::RestoreStartView(const std::optional<LevelInfo>& saved) {
  GameController& b = board_;
  b.tray_.SetStartIndex(0);
  CameraRig* cam = b.ports.camera;
  if (cam) cam->SetBoundaryCollider(b.mainBook_->GetCollider());
  if (saved) {
    // At least one placement is required because a level of build stickers alone has 0 to place
    // and counts as complete with 0 placed; it is not taken for finished.
    if (b.state_.PlacedCount() >= 1 && b.state_.IsComplete()) {
      // The tray starts past the last sticker: with 5 placed it starts at 5.
      b.tray_.SetStartIndex(b.state_.PlacedCount());
      b.isFinished_ = true;
    }
    // A state saved without a camera keeps the level's starting one.
    if (cam && saved->orthoSize > 0) cam->LoadCameraSettings(saved->camPosition, saved->orthoSize);
  }
  // Runs after the saved view is loaded, so the first boundary update works with the camera the
  // player will see.
  if (cam) cam->UpdateBoundaryOnFirstTime();

  // An unfinished level starts from the gaps in the slots, since stickers may have been placed out
  // of order and a plain count would not show where.
  if (!b.isFinished_) {
    std::vector<bool> filled;
    for (Items::StickerSlot* s : b.stickerSlotsList_) filled.push_back(s->IsFilled());
    b.tray_.SetStartIndex(TrayPages::ResumeStart(filled, b.maxSpawnCount));
  }
}

void LevelSetup::SetupBookComicStrips() {
  GameController& b = board_;
  Items::Book* main = b.mainBook_.get();
  std::vector<Items::ComicStrip>& strips = main->content.comicStrips;
  if (strips.empty()) return;
  // A later panel naming the same section takes its place.
  std::map<std::string, ComicStripController*> bySection;
  std::vector<ComicStripController*> order;
  for (size_t k = 0; k < strips.size(); ++k) {
    auto* go = Engine::GameObject::Create("ComicStrip_" + strips[k].section, main->transform());
    auto* strip = go->AddComponent<ComicStripController>();
    strip->SetupComicStrip(strips[k], b);
    // The last panel is chosen by its place in the list, even when it takes over an earlier
    // panel's section.
    if (k + 1 == strips.size()) strip->SetThisAsLastComicStrip();
    // try_emplace keeps an existing entry, so a repeat gives the older panel in at. For sections
    // A, B, A the third panel takes the first one's place, leaving the order A, B.
    auto [at, added] = bySection.try_emplace(strips[k].section, strip);
    if (added) {
      order.push_back(strip);
    } else {
      // The old pointer is needed to find the place in order and to destroy its object, so the map
      // entry is overwritten last.
      std::replace(order.begin(), order.end(), at->second, strip);
      Engine::Destroy(at->second->gameObject());
      at->second = strip;
    }
  }
  for (const Items::StickerSet& set : main->stickerSets) {
    Items::StickerSlot* slot = set.stickerSlot;
    // Slots that belong to a nested book have no part in the main book's strips.
    if (!slot || b.GetBookParent(*slot) != main) continue;
    auto it = bySection.find(slot->Section());
    if (it != bySection.end())
      it->second->AddStickerSlot(slot);
    else
      Engine::Log::Warning("Sticker " + std::to_string(slot->StickerIndex() + 1) + " names no comic strip ('" +
                           slot->Section() + "')");
  }
  // Panels are brought up to date only after every slot has been handed out, so none is judged on
  // part of its slots.
  for (ComicStripController* strip : order) {
    strip->UpdateComicStripForFirstTime();
    strip->SetupComplete();
    b.comicStrips_.push_back(strip);
  }
}

void LevelSetup::SetupSecretGifts() {
  GameController& b = board_;
  if (!b.metadata_) return;
  // Gift numbers count from 1, so 1 means slot 0. A 0 or a number above the sticker count is
  // passed over.
  for (int32_t n : b.metadata_->secretGifts)
    if (n >= 1 && n <= b.StickerCount()) b.stickerSlotsList_[n - 1]->SetHasSecretGift();
}

void LevelSetup::InitializeBackgrounds() {
  for (Items::Book* book : board_.bookList_) {
    const bool complete = book->IsCompleted();
    for (Background* bg : book->backgrounds) {
      if (!bg) continue;
      bg->Initialize(book->bookData.isMainBook);
      // Applied after Initialize, so that the complete look is the one that remains.
      if (complete) bg->UpdateMaterial(1);
    }
  }
}

void LevelSetup::TrackLevelStart() {
  GameController& b = board_;
  // Depends on isFinished_, so it has to follow RestoreStartView; reopening a finished picture is
  // not reported as a start.
  if (!b.metadata_ || b.isFinished_) return;
  if (b.ports.reporting) b.ports.reporting->TrackLevelStart(*b.currentLevelMode_, b.currentLevel_, b.metadata_->title);
}

// Only the main book's first background is changed, and an empty list or a null entry is passed
// over.
void LevelSetup::ShowFinishedPicture() {
  GameController& b = board_;
  if (HudView* hud = b.ports.hud) hud->ShowFinishedPreview();
  if (Items::Book* main = b.mainBook_.get())
    if (!main->backgrounds.empty() && main->backgrounds[0]) main->backgrounds[0]->UpdateMaterial(1);
}

}  // namespace Sticker
