#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/board_layout.h"
#include "board/board_powerups.h"
#include "board/board_taps.h"
#include "board/comic_strip_controller.h"
#include "board/drag_session.h"
#include "board/items/nested_book_parts.h"
#include "board/level_setup.h"
#include "board/model/board_state.h"
#include "board/model/game_mechanic_mode.h"
#include "board/model/level_info.h"
#include "board/model/level_metadata.h"
#include "board/model/snap_mode.h"
#include "board/model/spawn_mode.h"
#include "board/nested_books.h"
#include "board/ports/board_ports.h"
#include "board/tray_feed.h"
#include "board/win_sequence.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene_singleton.h"
#include "engine/core/sequence.h"
#include "engine/json/json.h"
#include "engine/render/material.h"
#include "progression/ui/touch_lock.h"

namespace Engine {
class Camera;
class Sprite;
class SpriteRenderer;
}  // namespace Engine

namespace Larrow {
class Stage;
}

namespace Sticker {

class LevelMode;

namespace Items {
class Book;
class StickerPiece;
class StickerSlot;
struct StickerSet;
}  // namespace Items

class BoardEffects;
class BoardFeedback;
class TrayTile;

// Runs one level: loads it, sets up the books and the tray, turns the player's drags into
// placements, counts them and hands over to the win when the last sticker lands.
class GameController : public Engine::SceneSingleton<GameController>, public UI::TouchLock {
 public:
  GameController() { Install(); }
  ~GameController() override = default;

  static constexpr float powerupCompassDuration = 15;
  static constexpr float idleDuration = 7;
  static constexpr float handGestureIdleDuration = 5;
  static constexpr const char* StickerTag = "Sticker";
  static constexpr const char* StickerDraggedTag = "StickerDragged";
  static constexpr const char* SortingLayerStickerBoard = "StickerBoard";
  static constexpr const char* SortingLayerUI = "UI";
  static constexpr const char* SortingLayerNestedBook = "NestedBook";
  static constexpr const char* SortingLayerDefault = "Default";
  static constexpr const char* LoadFailedTitle = "Oops";
  static constexpr const char* LoadFailedMessage = "Failed to load level. The game will redownload the level soon.";
  static constexpr const char* LoadFailedButton = "Ok";
  // Depth of a sticker while it is dragged: in front of the whole picture.
  static constexpr float DraggedDepth = -1;
  // Depth offsets of the picture's parts around a sticker being peeled on.
  static constexpr float PeelDepthBehind = 7;
  static constexpr float PeelDepthFront = -7;
  static constexpr float PeelDepthNestedFront = -15;
  static constexpr int OverlapResultsSize = 5;

  // Configuration, set by the game screen before the level starts.
  BoardPorts ports;
  // The level to play; with no mode the level fails to load.
  struct LevelChoice {
    const LevelMode* mode = nullptr;
    int64_t level = 0;
    SpawnMode spawnMode = SpawnMode::Immediate;
  };
  LevelChoice levelToPlay;
  Items::NestedBookParts nestedBookParts;
  // The sorting order of a nested book's frame: the board's marks draw one above it.
  int nestedFrameSortingOrder = 0;
  std::shared_ptr<Engine::Material> highlighterMaterial, highlighterDailyMaterial;
  // 9-sliced sprites of the frame around the main picture and of its dark rim.
  std::shared_ptr<Engine::Sprite> spriteBorderWhite, spriteBorderBlack;
  SnapMode snapMode = SnapMode::Collision;
  float minimumSnapDistance = 1;
  Larrow::Stage* stage = nullptr;
  int maxSpawnCount = 3;
  float compassYOffset = 0.3f;
  float spriteBigSizeThreshold = 6.5f;

  Engine::Event<> onSimulationStarted, onStickerUIClicked, onStickerUIReleased, onStickerUIPlaced;
  Engine::Event<int> onPlacedStickersCountChanged;  // the placed sticker's index
  Engine::Event<> onFirstPlacedStickerInteractable, onFirstStickerInteractableClicked;
  Engine::Event<int> onNestedBookOpened, onNestedBookClosed;  // trigger sticker index
  Engine::Event<> onCustomNestedBookComplete, onIncorrectPeel, onRevived;

  // Public state.
  // In the reverse mechanic, the peels counted so far.
  int PlacedStickersCount() const;
  int MaxPlacedStickersCount() const { return state_.PlayableCount(); }
  // Every sticker of the book's list, build stickers too.
  int StickerCount() const { return static_cast<int>(stickerSlotsList_.size()); }
  bool HasSimulationStarted() const { return hasSimulationStarted_; }
  bool HasSimulationCompleted() const { return hasSimulationCompleted_; }
  GameMechanicMode CurrentGameMechanicMode() const { return currentGameMechanicMode_; }
  int64_t CurrentLevel() const { return currentLevel_; }
  // Null before the level is chosen.
  const LevelMode* CurrentLevelMode() const { return currentLevelMode_; }
  const std::optional<LevelMetadata>& Metadata() const { return metadata_; }
  bool IsFinished() const { return isFinished_; }
  bool IsFirstTimePlayLevel() const { return isFirstTimePlayLevel_; }
  int NextLevelNumber() const { return nextLevelNumber_; }
  bool HasNestedTutorial() const { return hasNestedTutorial_; }
  bool IsTutorialNestedRunning() const { return isTutorialNestedRunning_; }
  void SetIsTutorialNestedRunning(bool value) { isTutorialNestedRunning_ = value; }
  bool IsTutorialRunning() const { return isTutorialRunning_; }
  void SetIsTutorialRunning(bool value) { isTutorialRunning_ = value; }
  bool IsPauseHandGestureAndPowerUpRedirect() const { return isPauseHandGestureAndPowerUpRedirect_; }
  bool IsNestedBookRevealing() const { return nestedBooks_.IsRevealing(); }
  void SetIsNestedBookRevealing(bool value) { nestedBooks_.SetRevealing(value); }
  // True once the level is set up and playable; false when loading failed.
  bool IsLevelLoaded() const { return isLevelLoaded_; }
  SpawnMode CurrentSpawnMode() const { return currentSpawnMode_; }

  // Null before set-up.
  Items::Book* Book() const;
  Items::Book* MainBook() const;
  // Null when none is open.
  Items::Book* CurrentNestedBook() const;
  const std::vector<Items::Book*>& BookList() const { return bookList_; }
  // The main book's sticker sets: every sticker of the level, by sticker index.
  const std::vector<Items::StickerSet>& StickerSets() const;
  const std::vector<Items::StickerSlot*>& StickerSlots() const { return stickerSlotsList_; }
  // The tray's tiles in row order.
  const std::vector<TrayTile*>& StickerUIs() const { return stickerUIList_; }
  const std::vector<Engine::SpriteRenderer*>& BorderList() const { return layout_.Borders(); }
  // The main picture's comic-strip panels in the book's order; empty for a plain picture.
  std::vector<ComicStripController*> ComicStrips() const;
  // The player's placements in the order made: what a save stores.
  const std::vector<int>& PlacedStickersIndex() const { return state_.PlacedOrder(); }
  const BoardState& State() const { return state_; }
  Engine::Camera* MainCamera() const;
  bool IsStickerStillDragged() const { return drag_.IsStillDragged(); }
  Items::StickerPiece* CurrentDraggedStickerPiece() const;
  int CurrentStickerIndex() const { return drag_.StickerIndex(); }
  // Where the dragged sticker sits relative to the finger.
  Engine::Vector2 OffsetPos() const { return drag_.Offset(); }
  bool IsAnyPowerupActive() const;
  // A window over the level (the ad break, ...) is showing.
  bool IsShowingInGameUI() const;
  float CompassYOffset() const { return compassYOffset; }
  float SpriteBigSizeThreshold() const { return spriteBigSizeThreshold; }
  float PowerupCompassDuration() const { return powerupCompassDuration; }
  int StartStickerIndex() const { return tray_.StartIndex(); }
  int CurrentStickerSpawnIndex() const { return tray_.SpawnIndex(); }
  int BuildStickersCount() const { return state_.BuildStickerCount(); }
  float IdleTimer() const { return idleTimer_; }
  float HandGestureIdleTimer() const { return handGestureIdleTimer_; }
  bool IsStickerUIInputEnabled() const { return isStickerUIInputEnabled_; }
  bool IsTouchStickerInputEnabled() const { return isTouchStickerInputEnabled_; }
  bool IsAllowedToSave() const { return isAllowedToSave_; }

  // Flow.
  void StartSimulation();
  void SaveLevel();
  void OnWin();
  // The last heart is gone: the level is lost unless it has already ended (LoseSequence).
  void OnLose();
  void Revive();
  void DeclineRevive();
  bool IsAllowedToRevive() const;
  // The first of the win and the loss marks the level ended; false when it already was.
  bool MarkSimulationCompleted();
  // A revive: the lost level plays on.
  void ResumeSimulation() { hasSimulationCompleted_ = false; }
  // Hard levels and the reverse mechanic are played with hearts.
  bool HasLives() const;
  // A wrong move in a level with hearts: one heart goes.
  void LoseLife();
  void GoToMenu();
  // Opens the level that follows this one, or the menu when its content is not on the device.
  void GoToNextLevel();
  // Opens the game screen again on the selected level.
  void Retry();
  bool IsReceiveRewardHardMode() const { return win_.IsReceiveRewardHardMode(); }
  bool IsNewLevelAvailable() const { return win_.IsNewLevelAvailable(); }
  int FillAnimationCount() const { return win_.FillAnimationCount(); }
  int CompletedFillAnimationCount() const { return win_.CompletedFillAnimationCount(); }

  // Input switches.
  void EnableTouchStickerInput() { isTouchStickerInputEnabled_ = true; }
  void DisableTouchStickerInput() { isTouchStickerInputEnabled_ = false; }
  void EnableStickerUIInput() { isStickerUIInputEnabled_ = true; }
  void DisableStickerUIInput() { isStickerUIInputEnabled_ = false; }
  void PauseGame();
  void UnpauseGame();
  void ResetIdle();
  // Board taps are ignored for this long.
  void DisableTouchFor(float seconds) { handleTouchDisableCounter_ = seconds; }

  // Nested books: shown over the main picture when their trigger sticker is tapped.
  void OpenNestedBook(int stickerIndex, std::function<void()> onComplete);
  void CloseNestedBook();
  void SetGameHasNestedTutorial() {
    hasNestedTutorial_ = true;
    isTutorialNestedRunning_ = true;
  }

  // --- Nested books: panel placement, completion (NestedBooks) ---
  static constexpr float NestedOpenDuration = 0.25f;
  static constexpr float NestedOpenOvershoot = 2;
  // Where the open panel's centre sits: half the screen's width, and this share of its
  // height measured up from the bottom edge.
  static constexpr float NestedScreenHeightShare = 0.6f;
  static constexpr float NestedCompleteDelay = 1;
  static constexpr float NestedRevealDuration = 1.5f;
  static constexpr float NestedAfterReveal = 0.5f;
  static constexpr float NestedCustomCompleteDuration = 2;
  // The trigger sticker index of the open nested book; 0 when none is open.
  int CurrentNestedBookStickerIndex() const { return nestedBooks_.CurrentStickerIndex(); }
  bool IsScalingNestedBook() const { return nestedBooks_.IsScaling(); }
  bool FirstPlacedStickerInteractable() const { return firstPlacedStickerInteractable_; }
  // The scale an open nested book has at the camera's current zoom.
  Engine::Vector3 NestedBookScale(const Items::Book& nested) const;
  // The world point the open nested book's centre keeps to.
  Engine::Vector3 NestedBookAnchor() const;

  // Queries.
  Items::StickerSlot* GetRelatedStickerSlot(const TrayTile& stickerUI) const;
  // The nested book the slot lies on, else the main book.
  Items::Book* GetBookParent(const Items::StickerSlot& stickerSlot) const;
  // The first nested book whose sticker sets hold this sticker, else the main book.
  Items::Book* GetBookParent(int stickerIndex) const;
  Engine::Vector3 GetStickerPosition(int stickerIndex) const;
  Engine::Vector2 GetStickerSize(int stickerIndex) const;
  Items::StickerSlot* GetPlacedSticker() const;
  Engine::Vector3 GetPlacedStickerPosition() const;
  Engine::Vector2 GetPlacedStickerSize() const;
  int GetHighSortingOrder() const;
  std::shared_ptr<Engine::Material> GetHighlightedMaterial() const;
  bool IsFieldEmpty() const;
  void SetStickerSlotsToColored(bool value);

  // Tray tile input (screen pixels).
  void OnStickerClicked(int stickerIndex, int stickerUIIndex, Engine::Vector2 position, bool isOverUIObject);
  void OnStickerDragged(int stickerIndex, Engine::Vector2 position, bool isOverUIObject);
  void OnStickerReleased(int stickerIndex, int stickerUIIndex, Engine::Vector2 position, bool isOverUIObject);

  // Drop handling.
  void HandleCorrectStickerPlacement(Items::StickerPiece* piece, int stickerIndex, int stickerUIIndex);
  void HandleIncorrectStickerPlacement(Items::StickerPiece* piece, int stickerUIIndex);
  // The slot lies behind the tray: its top edge is not above the tray's.
  bool IsStickerSlotOverBoardUI(int stickerIndex) const;
  void SetStickerSlotToFilled(Items::StickerPiece* piece, int stickerIndex, bool animate);
  void SetStickerSlotToFilledDirectly(Items::StickerPiece* piece, int stickerIndex);
  void UpdateStickersZPosition(int stickerIndex);

  // Places the next `count` stickers of the tray at once, without the peel (debug buttons).
  void DebugPlaceStickers(int count);

  // The world point under a screen pixel, on the picture's plane.
  Engine::Vector3 GetInputPosition(Engine::Vector2 screenPosition) const;
  // How far above the finger a sticker is held while dragged.
  Engine::Vector2 PickupOffset(int stickerIndex) const;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  Engine::Routine StartSequence();
  void UnsubscribeTiles();
  // Loading and set-up write the level's state and books as they find them.
  friend class LevelSetup;
  LevelSetup setup_{*this};
  BoardState state_;

  // Drag and drop.
  // The parts of the board, each over its own state. A drop counts the placement and turns
  // the tray, a tap sounds through the board's feedback: both reach the controller's own
  // state, hence friends.
  friend class DragSession;
  friend class BoardTaps;
  TrayFeed::Level TrayLevel();
  DragSession drag_{*this};
  BoardLayout layout_{*this};
  TrayFeed tray_{stickerUIList_, TrayLevel()};
  BoardTaps taps_{*this};

  void UpdateIdle();

  void FillState(Engine::Json& state) const;
  // The installed ports, or ones that do nothing (a mark's end still runs its callback).
  BoardFeedback& Feedback() const;
  BoardEffects& Effects() const;
  bool IsSlotFilled(int stickerIndex) const;

  Engine::Weak<Items::Book> mainBook_, book_;
  std::vector<Items::Book*> bookList_;
  std::vector<Items::StickerSlot*> stickerSlotsList_;
  std::vector<TrayTile*> stickerUIList_;
  std::vector<Engine::Weak<ComicStripController>> comicStrips_;
  std::vector<Engine::Subscription> tileSubscriptions_;
  SpawnMode currentSpawnMode_ = SpawnMode::Immediate;
  float idleTimer_ = 0;
  float handGestureIdleTimer_ = 0;
  float handleTouchDisableCounter_ = 0;
  bool isStickerUIInputEnabled_ = true;
  bool isTouchStickerInputEnabled_ = true;
  bool isAllowedToSave_ = true;
  bool firstPlacedStickerInteractable_ = true;

  bool hasSimulationStarted_ = false;
  bool hasSimulationCompleted_ = false;
  GameMechanicMode currentGameMechanicMode_ = GameMechanicMode::Normal;
  int64_t currentLevel_ = 0;
  const LevelMode* currentLevelMode_ = nullptr;
  std::optional<LevelMetadata> metadata_;
  bool isFinished_ = false;
  bool isFirstTimePlayLevel_ = false;
  int nextLevelNumber_ = -1;
  bool hasNestedTutorial_ = false;
  bool isTutorialNestedRunning_ = false;
  bool isTutorialRunning_ = false;
  bool isPauseHandGestureAndPowerUpRedirect_ = false;
  bool isLevelLoaded_ = false;
  int stateProviderId_ = 0;

  // Nested books (NestedBooks).
  // A dragged sticker of the open nested book matches the book's size on screen.
  void ResizeForNestedBook(Items::StickerPiece& piece, int stickerIndex) const;
  void CheckNestedBookComplete();

  // --- Board taps held off --------------------------------------------------------------
 public:
  // Board taps held off by an owner (a HUD widget under the finger, a feature's own step):
  // taps work again only when no owner holds them and the switch above is on.
  void LockTouchStickerInput(const void* owner);
  void UnlockTouchStickerInput(const void* owner);
  bool IsTouchStickerInputLocked() const { return !touchStickerInputOwners_.empty(); }
  // A HUD widget under the finger: held until the level is won.
  bool Hold(const void* owner) override;
  void Release(const void* owner) override { UnlockTouchStickerInput(owner); }

 private:
  std::vector<const void*> touchStickerInputOwners_;

  // --- Hint and compass powerups (BoardPowerups) -----------------------------------------
 public:
  void PowerupHint();
  void PowerupCompass();
  // After a placement, a direct placement or a tap on a nested book's trigger.
  void OnPowerupNextStep(int stickerIndex);
  void UpdateCompass();
  // The slot of the first unfilled tray tile, in row order; null when every tile is filled.
  Items::StickerSlot* ChoosePowerupTarget() const;
  float PowerupCompassTimer() const { return powerups_.CompassTimer(); }
  bool IsPowerupHintActive() const { return powerups_.IsHintActive(); }
  bool IsPowerupCompassActive() const { return powerups_.IsCompassActive(); }
  Items::StickerSlot* TargetPowerupHint() const;
  Items::StickerSlot* TargetPowerupCompass() const;
  Items::StickerSlot* TargetPowerupCompassReference() const;
  float HandleTouchDisableCounter() const { return handleTouchDisableCounter_; }
  // Answers the HUD's powerup buttons and makes the compass; run once at set-up.
  void SetupPowerups();
  // Win or loss: the compass goes and both buttons stay off.
  void EndPowerups();

 private:
  // --- The level's parts that run on their own ---------------------------------------------
  // Friends for what the controller keeps to itself: the win marks the level done and
  // saveable, the nested books spend the tutorial's first interactable sticker, and both play
  // through the ports' silent stand-ins.
  friend class WinSequence;
  friend class ComicStripController;
  friend class ReverseMechanic;
  friend class NestedBooks;
  WinSequence win_{*this};
  BoardPowerups powerups_{*this};
  NestedBooks nestedBooks_{*this};
};

}  // namespace Sticker
