/*
 * Runs a level from loading through play to its win or loss and joins the parts that do the work.
 * Start launches a sequence that loads the level, sets up its mechanic, waits a frame and starts
 * the simulation; until then Update does nothing. Drags, tray, powerups, nested books and the win
 * are forwarded to their own objects, which call back here for shared slots, state and events.
 * Ports may be null, so they are tested before use or replaced by silent versions. One completed
 * flag closes play for both outcomes.
 */
#include "board/game_controller.h"

#include <algorithm>
#include <utility>

#include "board/items/book.h"
#include "board/items/sticker_piece.h"
#include "board/items/sticker_slot.h"
#include "board/level_end.h"
#include "board/lose_sequence.h"
#include "board/reverse_mechanic.h"
#include "board/ports/board_effects.h"
#include "board/ports/board_feedback.h"
#include "board/ports/camera_rig.h"
#include "board/ports/hud_view.h"
#include "board/ports/in_game_windows.h"
#include "board/ports/lives_view.h"
#include "board/ports/tray_tile.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/debug/state_report.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "progression/model/level.h"
#include "progression/model/level_mode.h"
#include "progression/model/user_data.h"

namespace Sticker {

using Engine::Vector2;
using Engine::Vector3;

namespace {

// Lets StickerSets return a reference even when there is no main book.
const std::vector<Items::StickerSet> kNoStickerSets;

// Returned by Feedback() when no port is set, so callers need no null test before playing a sound.
class SilentFeedback final : public BoardFeedback {
 public:
  void PlayPickupSFX() override {}
  void PlayCorrectSFX() override {}
  void PlayWrongSFX() override {}
  void PlayClickSFX() override {}
  void PlayLevelCompleteSFX() override {}
  void PlayNestedBookCompleteSFX() override {}
  void PlayComplete2xSFX() override {}
  void Haptic() override {}
  void Vibrate() override {}
};

// Draws nothing but still runs the completion callbacks, because game logic hangs on them.
class NoEffects final : public BoardEffects {
 public:
  void SpawnCorrectMark(Vector3, std::function<void()> onComplete) override {
    // The drag session adds to the user's sticker total in this callback; dropping it would lose
    // the count.
    if (onComplete) onComplete();
  }
  void SpawnIncorrectMark(Vector3) override {}
  void SetMarkSortingOrder(int) override {}
  void UpdateMarkSortingLayer(const std::string&) override {}
  void SpawnAndMove(std::shared_ptr<Engine::Sprite>, Vector3, Vector3, int, std::function<void()> onComplete) override {
    // The callback reveals the hidden slot at the end of the flight, so without a flight it has to
    // run at once.
    if (onComplete) onComplete();
  }
  void ShowSecretGift(Vector3, Vector2, int) override {}
  void CheckSecretGift(int) override {}
};

}  // namespace

// --- Lifecycle -------------------------------------------------------------------------

void GameController::Start() {
  nextLevelNumber_ = -1;
  // The provider captures this object, so OnDestroy has to remove it by the id kept here.
  stateProviderId_ = Engine::StateReport::Get().AddProvider([this](Engine::Json& state) { FillState(state); });
  Engine::StartSequence(this, StartSequence());
}

Engine::Routine GameController::StartSequence() {
  // The HUD's home button leaves for the menu, except while the win plays.
  if (ports.hud)
    ports.hud->OnHomeClicked(this, [this] {
      if (!win_.IsBlockingInput()) GoToMenu();
    });
  SetupPowerups();
  // A failed load ends the sequence here: the level never counts as loaded, nothing is saved and
  // Update stays idle.
  if (!setup_.Load()) co_return;
  setup_.PrepareBooks();
  // The mode is dereferenced from here on, so a successful Load must have set it.
  if (*currentLevelMode_ == LevelMode::Daily) {
    // Turns SaveLevel into a no-op for the daily level.
    isAllowedToSave_ = false;
    UserData::SetHasOpenDailyChallenge(currentLevel_, true);
  }
  if (ReverseMechanic::IsReverseLevel(*this))
    ReverseMechanic::For(*this).Setup();
  else
    setup_.SetupNormalMechanic();
  // Set only after the saved stickers are back on the board; a save before this point would
  // overwrite the progress with a partial list.
  isLevelLoaded_ = true;
  // A won reversed picture opened again is only looked at: no hearts.
  const bool reversedPreview = currentGameMechanicMode_ == GameMechanicMode::Reverse && isFinished_;
  if (LivesView* lives = ports.lives) lives->Reset(HasLives() && !reversedPreview);
  if (HudView* hud = ports.hud) {
    hud->SetIconTextBoard(currentGameMechanicMode_);
    // Sent after the setup, so a resumed level shows its restored count at once and not zero.
    hud->SetCurrentPlacedSticker(state_.PlacedCount());
    hud->SetTargetPlacedSticker(state_.PlayableCount());
  }
  setup_.TrackLevelStart();
  // The simulation starts a frame after the setup.
  co_await Engine::NextFrame{};
  StartSimulation();
  // A level that opens already complete shows its finished picture without passing through OnWin.
  if (state_.IsComplete()) setup_.ShowFinishedPicture();
  isFirstTimePlayLevel_ = Orvo::Level::GetScore(currentLevelMode_->id, currentLevel_) <= 0;
  // Known only at the end of the sequence; until then the field keeps the -1 given by Start.
  nextLevelNumber_ = LevelEnd::GetNextLevelNumber(*currentLevelMode_, currentLevel_);
}

void GameController::OnDestroy() {
  Engine::StateReport::Get().RemoveProvider(stateProviderId_);
  // Tells the win part to give up before the board it works on goes away.
  win_.Abandon();
  if (CameraRig* cam = ports.camera) cam->KillZoomOutTween();
  UnsubscribeTiles();
  // Two loops are needed because the events differ in type: these carry no argument, those in the
  // second loop pass a sticker index.
  for (auto* ev : {&onSimulationStarted, &onStickerUIClicked, &onStickerUIReleased, &onStickerUIPlaced,
                   &onFirstPlacedStickerInteractable, &onFirstStickerInteractableClicked, &onCustomNestedBookComplete,
                   &onIncorrectPeel, &onRevived})
    ev->Clear();
  for (auto* ev : {&onPlacedStickersCountChanged, &onNestedBookOpened, &onNestedBookClosed}) ev->Clear();
}

void GameController::UnsubscribeTiles() { tileSubscriptions_.clear(); }

void GameController::OnApplicationPause(bool paused) {
  // Acts on the return to the foreground only; going to the background leaves the drag as it is.
  if (!paused) drag_.ReleaseWhereLeft();
}

void GameController::Update() {
  if (!hasSimulationStarted_) return;
  // Only taps wait for the counter, which is in seconds. At 0.1 s a frame, 0.25 skips three frames
  // and ends at -0.05, and taps are read from the fourth.
  if (handleTouchDisableCounter_ > 0)
    handleTouchDisableCounter_ -= Engine::Time::deltaTime();
  else
    taps_.Update();
  UpdateCompass();
  UpdateIdle();
  nestedBooks_.UpdatePlacement();
}

// --- Play ------------------------------------------------------------------------------

void GameController::StartSimulation() {
  // Makes a second call harmless: without it the tray would be filled again and the start event
  // repeated.
  if (hasSimulationStarted_) return;
  // The time scale is global, so a value left over from earlier play would otherwise carry into
  // this level.
  Engine::Time::SetTimeScale(1);
  if (currentSpawnMode_ == SpawnMode::Immediate)
    tray_.SpawnImmediate(true);
  else
    tray_.SpawnPage();
  if (CameraRig* cam = ports.camera) cam->SetInputEnabled(true);
  // Set after the tray is filled and before the event, so listeners find tiles in place and the
  // level accepting input.
  hasSimulationStarted_ = true;
  onSimulationStarted.Invoke();
  idleTimer_ = idleDuration;
  handGestureIdleTimer_ = handGestureIdleDuration;
}

void GameController::SaveLevel() {
  // Daily levels and retries clear the first flag; the second holds back saves until the setup has
  // finished.
  if (!isAllowedToSave_ || !isLevelLoaded_) return;
  LevelInfo info;
  // Saves the stickers in the order they were placed, not just which ones.
  info.placedStickers.assign(state_.PlacedOrder().begin(), state_.PlacedOrder().end());
  // Without a camera the view fields keep their default values.
  if (Engine::Camera* camera = MainCamera()) {
    info.camPosition = camera->transform()->position();
    info.orthoSize = camera->orthographicSize();
  }
  UserData::SaveLevel(*currentLevelMode_, currentLevel_, info);
}

void GameController::PauseGame() {
  powerups_.OnPaused(true);
  isPauseHandGestureAndPowerUpRedirect_ = true;
  // During a tutorial a pause stops only the powerups and the idle timers; camera and sticker
  // input stay as the tutorial has them.
  if (isTutorialRunning_) return;
  // The pause holds camera input off on its own, so a camera move ending meanwhile, or the
  // level's own switch, cannot give the player the camera back under a popup.
  if (CameraRig* cam = ports.camera) cam->LockInput(this);
  DisableStickerUIInput();
  DisableTouchStickerInput();
}

void GameController::UnpauseGame() {
  powerups_.OnPaused(false);
  isPauseHandGestureAndPowerUpRedirect_ = false;
  // Let go even while a tutorial runs: the tutorial holds the camera through its own switch.
  if (CameraRig* cam = ports.camera) cam->UnlockInput(this);
  // Sticker input is not switched back on under a running tutorial.
  if (isTutorialRunning_) return;
  EnableStickerUIInput();
  EnableTouchStickerInput();
}

void GameController::ResetIdle() {
  idleTimer_ = idleDuration;
  handGestureIdleTimer_ = handGestureIdleDuration;
  // Also ends a prompt already playing, so a placement silences it at once.
  powerups_.StopIdlePrompt();
}

void GameController::UpdateIdle() {
  if (isPauseHandGestureAndPowerUpRedirect_) return;
  CameraRig* cam = ports.camera;
  // A held finger freezes both timers, unless it is dragging the camera: panning around still
  // counts as idle.
  if (Engine::Input::GetMouseButton(0) && !(cam && cam->IsDragging())) return;
  const float dt = Engine::Time::deltaTime();
  idleTimer_ -= dt;
  if (idleTimer_ <= 0) {
    // Restarted in full each time, so the prompt repeats: with a duration of 10 s it plays after
    // about 10, 20 and 30 s of idling.
    idleTimer_ = idleDuration;
    powerups_.PlayIdlePrompt();
  }
  handGestureIdleTimer_ -= dt;
  if (handGestureIdleTimer_ <= 0) handGestureIdleTimer_ = handGestureIdleDuration;
}

// --- Queries ---------------------------------------------------------------------------

Items::Book* GameController::Book() const { return book_.get(); }

Items::Book* GameController::MainBook() const { return mainBook_.get(); }

Items::Book* GameController::CurrentNestedBook() const { return nestedBooks_.Current().get(); }

Items::StickerPiece* GameController::CurrentDraggedStickerPiece() const { return drag_.Piece(); }

// The reference points into the main book, so it must not be kept beyond that book's life.
const std::vector<Items::StickerSet>& GameController::StickerSets() const {
  Items::Book* main = mainBook_.get();
  return main ? main->stickerSets : kNoStickerSets;
}

// Prefers the rig's camera and falls back to the engine's main one; the result can still be null,
// and callers test it.
Engine::Camera* GameController::MainCamera() const {
  if (ports.camera)
    if (Engine::Camera* c = ports.camera->GetCamera()) return c;
  return Engine::Camera::main();
}

Items::StickerSlot* GameController::GetRelatedStickerSlot(const TrayTile& stickerUI) const {
  int i = stickerUI.StickerIndex();
  return i >= 0 && i < StickerCount() ? stickerSlotsList_[i] : nullptr;
}

// Looks at the direct parent only. A slot whose parent is no book belongs to the main book.
Items::Book* GameController::GetBookParent(const Items::StickerSlot& stickerSlot) const {
  if (Engine::Transform* parent = stickerSlot.transform()->parent())
    if (auto* b = parent->gameObject()->GetComponent<Items::Book>()) return b;
  return mainBook_.get();
}

// Finds the book through the sets it lists, not through the transforms. The main book is skipped
// and serves as the fallback, so a sticker listed in both counts as the nested book's.
Items::Book* GameController::GetBookParent(int stickerIndex) const {
  for (Items::Book* b : bookList_) {
    if (b->bookData.isMainBook) continue;
    for (const Items::StickerSet& set : b->stickerSets)
      if (set.stickerSlot && set.stickerSlot->StickerIndex() == stickerIndex) return b;
  }
  return mainBook_.get();
}

Vector3 GameController::GetStickerPosition(int stickerIndex) const {
  // An invalid index gives the origin, which a caller cannot tell from a slot that really lies
  // there.
  if (stickerIndex < 0 || stickerIndex >= StickerCount()) return {};
  return stickerSlotsList_[stickerIndex]->transform()->position();
}

Vector2 GameController::GetStickerSize(int stickerIndex) const {
  if (stickerIndex < 0 || stickerIndex >= StickerCount()) return {};
  Engine::SpriteRenderer* r = stickerSlotsList_[stickerIndex]->SpriteRenderer();
  // The sprite's own size, without the slot's scale; zero when there is no renderer or sprite.
  return r && r->sprite() ? r->sprite()->size() : Vector2{};
}

Items::StickerSlot* GameController::GetPlacedSticker() const {
  const int i = CurrentStickerIndex();
  // An index outside the slots, such as -1, gives null.
  return i >= 0 && i < StickerCount() ? stickerSlotsList_[i] : nullptr;
}

Vector3 GameController::GetPlacedStickerPosition() const { return GetStickerPosition(CurrentStickerIndex()); }

Vector2 GameController::GetPlacedStickerSize() const { return GetStickerSize(CurrentStickerIndex()); }

int GameController::GetHighSortingOrder() const {
  Items::Book* main = mainBook_.get();
  return main ? main->content.highSortingOrder : 0;
}

std::shared_ptr<Engine::Material> GameController::GetHighlightedMaterial() const {
  // Hard levels share the daily highlighter. Before a mode is set the normal one is returned.
  const bool dailyLook =
      currentLevelMode_ && (*currentLevelMode_ == LevelMode::Daily || *currentLevelMode_ == LevelMode::Hard);
  return dailyLook ? highlighterDailyMaterial : highlighterMaterial;
}

bool GameController::IsFieldEmpty() const {
  // A board without slots counts as empty too.
  return std::none_of(stickerSlotsList_.begin(), stickerSlotsList_.end(),
                      [](const Items::StickerSlot* s) { return s->IsFilled(); });
}

void GameController::SetStickerSlotsToColored(bool value) {
  const std::vector<Items::StickerSet>& sets = StickerSets();
  // Bounded by both lists, as either can be the shorter one.
  for (size_t i = 0; i < sets.size() && i < stickerSlotsList_.size(); ++i) {
    Engine::SpriteRenderer* r = stickerSlotsList_[i]->SpriteRenderer();
    if (!r) continue;
    // True shows the coloured sprite; false puts the white one in and hides the slot's renderer.
    r->SetSprite(value ? sets[i].color : sets[i].white);
    r->SetEnabled(value);
  }
}

// What the tray feed reads of the level in play.
TrayFeed::Level GameController::TrayLevel() {
  // Filled with callbacks and not with values, so the feed reads the state of the moment at each
  // call. They capture this object, so the feed must not call them after it is gone.
  TrayFeed::Level level;
  level.stickerSets = [this]() -> const std::vector<Items::StickerSet>& { return StickerSets(); };
  level.isPlaced = [this](int stickerIndex) { return IsSlotFilled(stickerIndex); };
  level.pageSize = [this] { return maxSpawnCount; };
  level.isFinished = [this] { return isFinished_; };
  level.isReverse = [this] { return currentGameMechanicMode_ == GameMechanicMode::Reverse; };
  level.offered = [this](int stickerIndex) {
    // Only a reversed picture reacts when a sticker is offered; otherwise the call does nothing.
    if (ReverseMechanic* reverse = ReverseMechanic::Of(*this)) reverse->OnOffered(stickerIndex);
  };
  return level;
}

// --- Tray tile input and drops, carried by the drag session --------------------------------

void GameController::OnStickerClicked(int stickerIndex, int stickerUIIndex, Vector2 position, bool) {
  // The last argument of the tile events is ignored, here and in the drag and release handlers.
  drag_.OnClicked(stickerIndex, stickerUIIndex, position);
}

void GameController::OnStickerDragged(int stickerIndex, Vector2 position, bool) {
  drag_.OnDragged(stickerIndex, position);
}

void GameController::OnStickerReleased(int stickerIndex, int stickerUIIndex, Vector2 position, bool) {
  drag_.OnReleased(stickerIndex, stickerUIIndex, position);
}

void GameController::HandleCorrectStickerPlacement(Items::StickerPiece* piece, int stickerIndex, int stickerUIIndex) {
  drag_.HandleCorrectPlacement(piece, stickerIndex, stickerUIIndex);
}

void GameController::HandleIncorrectStickerPlacement(Items::StickerPiece* piece, int stickerUIIndex) {
  drag_.HandleIncorrectPlacement(piece, stickerUIIndex);
}

bool GameController::IsStickerSlotOverBoardUI(int stickerIndex) const { return drag_.IsSlotOverBoardUI(stickerIndex); }

// DragSession sends its own placements through this method too, both dropped stickers and those of
// DebugPlace.
void GameController::SetStickerSlotToFilled(Items::StickerPiece* piece, int stickerIndex, bool animate) {
  drag_.SetSlotToFilled(piece, stickerIndex, animate);
}

void GameController::SetStickerSlotToFilledDirectly(Items::StickerPiece* piece, int stickerIndex) {
  drag_.SetSlotToFilledDirectly(piece, stickerIndex);
}

void GameController::UpdateStickersZPosition(int stickerIndex) { layout_.UpdateStickersZPosition(stickerIndex); }

void GameController::DebugPlaceStickers(int count) {
  // Of gives null when no reverse mechanic is present, and the drag session then places the
  // stickers.
  if (ReverseMechanic* reverse = ReverseMechanic::Of(*this))
    reverse->DebugPeel(count);
  else
    drag_.DebugPlace(count);
}

int GameController::PlacedStickersCount() const {
  const ReverseMechanic* reverse = ReverseMechanic::Of(*this);
  // A reversed picture keeps its own count, since SetSlotToFilledDirectly applies nothing to the
  // board state in that mode.
  return reverse ? reverse->PlacedStickersCount() : state_.PlacedCount();
}

Vector3 GameController::GetInputPosition(Vector2 screenPosition) const {
  return drag_.GetInputPosition(screenPosition);
}

Vector2 GameController::PickupOffset(int stickerIndex) const { return drag_.PickupOffset(stickerIndex); }

bool GameController::IsSlotFilled(int stickerIndex) const {
  // An invalid index reads as not filled, so false does not prove that the slot exists; OnClicked
  // checks the range on its own.
  return stickerIndex >= 0 && stickerIndex < StickerCount() && stickerSlotsList_[stickerIndex]->IsFilled();
}

BoardFeedback& GameController::Feedback() const {
  // One shared instance is enough, as it holds no state, and the returned reference stays valid
  // for the whole run.
  static SilentFeedback silent;
  return ports.feedback ? *ports.feedback : silent;
}

BoardEffects& GameController::Effects() const {
  static NoEffects none;
  return ports.effects ? *ports.effects : none;
}

void GameController::LockTouchStickerInput(const void* owner) {
  // An owner is listed once however often it locks, so a single unlock releases it. The pointer is
  // only compared, never followed.
  if (std::find(touchStickerInputOwners_.begin(), touchStickerInputOwners_.end(), owner) ==
      touchStickerInputOwners_.end())
    touchStickerInputOwners_.push_back(owner);
}

bool GameController::Hold(const void* owner) {
  // Once play is over no lock is taken; false tells the caller that there is nothing to release.
  if (hasSimulationCompleted_) return false;
  LockTouchStickerInput(owner);
  return true;
}

// An owner that holds no lock is ignored, and locks held by others stay in force.
void GameController::UnlockTouchStickerInput(const void* owner) { std::erase(touchStickerInputOwners_, owner); }

std::vector<ComicStripController*> GameController::ComicStrips() const {
  std::vector<ComicStripController*> out;
  // Destroyed panels are left out, so positions in the result need not match those in
  // comicStrips_.
  for (const Engine::Weak<ComicStripController>& strip : comicStrips_)
    if (ComicStripController* s = strip.get()) out.push_back(s);
  return out;
}

void GameController::FillState(Engine::Json& state) const {
  if (currentLevelMode_) state.Set("mode", currentLevelMode_->id);
  state.Set("level", currentLevel_);
  state.Set("placed", PlacedStickersCount());
  state.Set("total", state_.PlayableCount());
  Engine::Json tray = Engine::Json::Array();
  // One entry per tile, with -1 where nothing is on offer, so positions stay stable: a tile
  // showing sticker 4, a filled one and a hidden one give [4, -1, -1].
  for (const TrayTile* tile : stickerUIList_)
    tray.Push(tile->ShownInBoardUI() && !tile->IsFilled() ? tile->StickerIndex() : -1);
  state.Set("tray", tray);
  state.Set("finished", isFinished_);
  const LoseSequence* lose = gameObject()->GetComponent<LoseSequence>();
  const bool lost = lose && lose->IsLosing();
  // The completed flag alone does not tell a win from a loss, so a level being lost is excluded.
  state.Set("won", hasSimulationCompleted_ && !lost);
  // Written only when true; the hearts and comic keys are likewise absent when they do not apply.
  if (lost) state.Set("lost", true);
  if (HasLives() && ports.lives) state.Set("hearts", ports.lives->Count());
  // With no nested book open the key is still written, holding an empty value.
  state.Set("nested", nestedBooks_.Current() ? Engine::Json(nestedBooks_.CurrentStickerIndex()) : Engine::Json());
  // Each panel of a comic strip: its lock's count as the card shows it and whether it holds.
  if (!comicStrips_.empty()) {
    Engine::Json comic = Engine::Json::Array();
    for (ComicStripController* strip : ComicStrips()) {
      const std::optional<ComicStripProgress>& p = strip->Progress();
      if (!p) continue;
      // The count comes from the board state: with 5 stickers placed, a panel that opens at 12
      // reads "5/12".
      comic.Push(Engine::Json::Object({{"section", strip->ComicStrip().section},
                                       {"progress", p->ProgressText(state_.PlacedCount())},
                                       {"locked", !p->IsUnlocked()},
                                       {"complete", p->IsComplete()}}));
    }
    state.Set("comic", comic);
  }
}

// --- Win, powerups and nested books: run by their own parts ------------------------------

void GameController::OnWin() {
  // Begins the win once: a second call, or one after play has already ended, stops here.
  if (!MarkSimulationCompleted()) return;
  win_.Begin();
}

// True for the first caller only, which then owns the ending. The same flag stops LoseLife and
// refuses new holds.
bool GameController::MarkSimulationCompleted() {
  if (hasSimulationCompleted_) return false;
  hasSimulationCompleted_ = true;
  return true;
}

// For is used where the lose sequence must act; the queries use GetComponent and accept that there
// may be none.
void GameController::OnLose() { LoseSequence::For(*this).Begin(); }
void GameController::Revive() { LoseSequence::For(*this).Revive(); }
void GameController::DeclineRevive() { LoseSequence::For(*this).DeclineRevive(); }

bool GameController::IsAllowedToRevive() const {
  const LoseSequence* lose = gameObject()->GetComponent<LoseSequence>();
  // With no lose sequence on the object, reviving is allowed.
  return !lose || lose->IsAllowedToRevive();
}

bool GameController::HasLives() const {
  // Reversed pictures have hearts in any mode, other pictures only in hard mode.
  return (currentLevelMode_ && *currentLevelMode_ == LevelMode::Hard) ||
         currentGameMechanicMode_ == GameMechanicMode::Reverse;
}

void GameController::LoseLife() {
  // Wrong drops call this on every level, so levels without hearts are filtered out here and not
  // by the caller.
  if (hasSimulationCompleted_ || !HasLives()) return;
  if (LivesView* lives = ports.lives) lives->LoseLife();
}

void GameController::GoToNextLevel() { win_.GoToNextLevel(); }

void GameController::GoToMenu() { win_.GoToMenu(); }

void GameController::Retry() {
  // The level is played again from its beginning: nothing of the lost try is kept.
  isAllowedToSave_ = false;
  // Follows the switch above, so a save made while leaving cannot write the old placements back
  // over the cleared level.
  UserData::ResetLevel(*currentLevelMode_, currentLevel_);
  win_.Retry();
}

void GameController::SetupPowerups() { powerups_.Setup(); }

void GameController::PowerupHint() { powerups_.Hint(); }

void GameController::PowerupCompass() { powerups_.Compass(); }

// Called for each placed sticker, including the ones restored directly, so a running powerup can
// move on.
void GameController::OnPowerupNextStep(int stickerIndex) { powerups_.OnNextStep(stickerIndex); }

void GameController::UpdateCompass() { powerups_.UpdateCompass(); }

void GameController::EndPowerups() { powerups_.End(); }

Items::StickerSlot* GameController::ChoosePowerupTarget() const { return powerups_.ChooseTarget(); }

bool GameController::IsAnyPowerupActive() const { return powerups_.IsAnyActive(); }

// Without a windows port nothing counts as showing.
bool GameController::IsShowingInGameUI() const { return ports.windows && ports.windows->IsShowingInGameUI(); }

Items::StickerSlot* GameController::TargetPowerupHint() const { return powerups_.HintTarget(); }

Items::StickerSlot* GameController::TargetPowerupCompass() const { return powerups_.CompassTarget(); }

Items::StickerSlot* GameController::TargetPowerupCompassReference() const {
  return powerups_.CompassTargetReference();
}

void GameController::OpenNestedBook(int stickerIndex, std::function<void()> onComplete) {
  nestedBooks_.Open(stickerIndex, std::move(onComplete));
}

void GameController::CloseNestedBook() { nestedBooks_.Close(); }

Vector3 GameController::NestedBookScale(const Items::Book& nested) const { return nestedBooks_.Scale(nested); }

Vector3 GameController::NestedBookAnchor() const { return nestedBooks_.Anchor(); }

// The drag session calls this on the press, on every move and on the release.
void GameController::ResizeForNestedBook(Items::StickerPiece& piece, int stickerIndex) const {
  nestedBooks_.ResizeForOpenBook(piece, stickerIndex);
}

// Runs after each placement, before the win test.
void GameController::CheckNestedBookComplete() { nestedBooks_.CheckComplete(); }

}  // namespace Sticker
