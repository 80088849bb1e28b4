#pragma once
#include <map>
#include <memory>
#include <optional>

#include "board/items/comic_strip.h"
#include "board/model/comic_strip_progress.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace Engine {
class Sprite;
class SpriteRenderer;
}  // namespace Engine

namespace Sticker {

class Background;
class GameController;

namespace Items {
class StickerSlot;
}

// One panel of a picture told as a comic strip. Locked, it hides its slots under a card with
// the level's progress towards its count ("n/unlockAt" and a bar); open, its slots take
// stickers; once every one of them is filled the game pauses while the camera frames the
// panel and its picture fills with colour. The last panel's completion is the picture's
// finale.
class ComicStripController : public Engine::Component {
 public:
  // A completed panel waits this long under the camera before its colour fills in, and the
  // fill takes as long.
  static constexpr float kCompleteWait = 1;
  static constexpr float kRevealDuration = 1;
  static constexpr float kFinishedCameraDuration = 2;
  static constexpr float kFocusDuration = 1;

  void SetupComicStrip(Items::ComicStrip& comicStrip, GameController& controller);
  void SetThisAsLastComicStrip() { isLastComicStrip_ = true; }
  void AddStickerSlot(Items::StickerSlot* stickerSlot);
  // Draws the panel and runs the lock's first test.
  void UpdateComicStripForFirstTime();
  // Counts the slots filled before play (a resumed or finished level).
  void SetupComplete();

  const Items::ComicStrip& ComicStrip() const { return comicStrip_; }
  const std::optional<ComicStripProgress>& Progress() const { return progress_; }
  bool IsLastComicStrip() const { return isLastComicStrip_; }
  bool IsUnlocked() const { return progress_ && progress_->IsUnlocked(); }
  bool IsComplete() const { return progress_ && progress_->IsComplete(); }
  // The completion's pause, camera move and colour fill are running.
  bool IsRevealing() const { return isRevealing_; }
  // Null when the panel has no art of its own.
  Background* CompleteBackground() const;
  Engine::SpriteRenderer* LockedCard() const;

 private:
  void OnPlacedStickersCountChanged(int stickerIndex);
  void HandleUnlockComicStrip();
  void ShowLocked(bool locked);
  void UpdateLockedCard(int placed);
  void InstantCompleteComicStrip();
  Engine::Routine CompleteComicStrip();
  void CreateArt();

  GameController* controller_ = nullptr;
  Items::ComicStrip comicStrip_;
  std::map<int, Items::StickerSlot*> stickerSlotsDict_;
  std::optional<ComicStripProgress> progress_;
  bool isFirstSetup_ = true;
  bool isLastComicStrip_ = false;
  bool isRevealing_ = false;
  Engine::Weak<Background> completeBackground_;
  Engine::Weak<Engine::SpriteRenderer> lockedCard_, textProgress_, progressBar_, progressBarFill_;
};

}  // namespace Sticker
