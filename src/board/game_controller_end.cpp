/*
 * Runs the end of a level, from the last placement to the choice of what to load next. OnWin
 * prepares the result screen, records and saves the win, then starts a timed sequence that locks
 * input, plays the finale and presents the result. Background fills run side by side and report
 * through a shared counter, which the sequence waits on. The prepared callback leads to the next
 * level, or to the menu if that level's content is not available.
 */
#include <algorithm>
#include <optional>
#include <string>

#include "board/game_controller.h"
#include "board/items/background.h"
#include "board/items/book.h"
#include "board/level_end.h"
#include "board/ports/board_feedback.h"
#include "board/ports/camera_rig.h"
#include "board/ports/level_exit.h"
#include "board/ports/result_screen.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "progression/model/level_mode.h"
#include "progression/model/level_selection.h"
#include "services/orvo_controller.h"

namespace Sticker {

namespace {

constexpr float kDailyStartDelay = 0.5f;
constexpr float kStartDelay = 1.0f;
// Outside the daily mode the finale begins this long after the last placement.
constexpr float kFinaleStart = 1.8f;
constexpr float kComicStripFinish = 0.75f;
constexpr float kDailyCameraWait = 0.8f;
constexpr float kCameraWait = 1.2f;
constexpr float kSoundToReveal = 0.4f;
constexpr float kAfterFinale = 0.5f;
constexpr float kRevealDuration = 2.5f;
constexpr float kFinishedCameraDuration = 2;

}  // namespace

void GameController::OnWin() {
  if (ports.result) {
    Engine::Weak<GameController> self(this);
    ports.result->Prepare(*currentLevelMode_, currentLevel_, nextLevelNumber_, [self] {
      if (GameController* c = self.get()) c->GoToNextLevel();
    });
  }
  isReceiveRewardHardMode_ = LevelEnd::RecordWin(*currentLevelMode_, currentLevel_, metadata_.has_value());
  isAllowedToSave_ = true;
  // Written before anything else happens, so a kill during the finale keeps the win.
  if (auto* services = Orvo::OrvoController::Instance()) services->SaveProgress();
  Engine::StartSequence(this, WinSequence());
}

// A regular level reveals its backgrounds, a daily one just moves the camera and waits, and a book
// with comic strips skips both. A daily level without strips presents its result after 0.5 + 0.8 +
// 0.5 = 1.8 seconds.
Engine::Routine GameController::WinSequence() {
  hasSimulationCompleted_ = true;
  EndPowerups();
  DisableStickerUIInput();
  DisableTouchStickerInput();
  completedFillAnimationCount_ = 0;
  // Counts empty entries too, so RevealCoroutine has to tick them off as well. Both counters must
  // be set before any fill starts.
  fillAnimationCount_ = static_cast<int>(mainBook_ ? mainBook_->backgrounds.size() : 0);
  if (CameraRig* cam = ports.camera) cam->SetInputEnabled(false);

  const bool daily = *currentLevelMode_ == LevelMode::Daily;
  const float startDelay = daily ? kDailyStartDelay : kStartDelay;
  co_await Engine::WaitSeconds(startDelay);
  // Tops the wait up to the common start: 1.0 second has passed, so 0.8 remains.
  if (!daily) co_await Engine::WaitSeconds(kFinaleStart - startDelay);

  if (mainBook_ && !mainBook_->content.comicStrips.empty()) {
    co_await Engine::WaitSeconds(kComicStripFinish);
  } else if (daily) {
    if (CameraRig* cam = ports.camera) cam->SetFinishedCamera(kFinishedCameraDuration);
    co_await Engine::WaitSeconds(kDailyCameraWait);
    co_await Engine::WaitSeconds(kAfterFinale);
  } else {
    if (CameraRig* cam = ports.camera) cam->SetFinishedCamera(kFinishedCameraDuration);
    co_await Engine::WaitSeconds(kCameraWait);
    Feedback().PlayLevelCompleteSFX();
    co_await Engine::WaitSeconds(kSoundToReveal);
    co_await RevealCoroutine();
    co_await Engine::WaitSeconds(kAfterFinale);
  }

  isNewLevelAvailable_ = !LevelEnd::IsLastLevel(*currentLevelMode_) && !LevelEnd::IsAllLevelComplete(*currentLevelMode_);
  if (ports.result) ports.result->Present(isNewLevelAvailable_, metadata_, daily);
}

// With four backgrounds, one of them null, the null adds 1 at once and the three fills add the
// rest; without that the wait for 4 would never end.
Engine::Routine GameController::RevealCoroutine() {
  if (!mainBook_) co_return;
  for (Background* background : mainBook_->backgrounds) {
    if (background)
      Engine::StartSequence(this, AnimateFill(background, kRevealDuration));
    else
      ++completedFillAnimationCount_;
  }
  co_await Engine::WaitUntil([this] { return completedFillAnimationCount_ >= fillAnimationCount_; });
}

// The clamp makes the last step exactly 1 even when a frame overshoots the duration. The counter
// rises even if the background has been destroyed meanwhile, so the waiting sequence cannot hang
// on it.
Engine::Routine GameController::AnimateFill(Background* background, float duration) {
  Engine::Weak<Background> target(background);
  float t = 0;
  while (t < duration) {
    co_await Engine::NextFrame{};
    t += Engine::Time::deltaTime();
    const float r = duration > 0 ? std::min(t / duration, 1.0f) : 1.0f;
    if (Background* bg = target.get()) bg->UpdateMaterial(r);
  }
  ++completedFillAnimationCount_;
}

// With no next level it stays where it is. The selection is stored before Retry, which by itself
// just reloads the game.
void GameController::GoToNextLevel() {
  std::optional<int64_t> next = LevelEnd::ChooseNextLevel(*currentLevelMode_, currentLevel_, nextLevelNumber_);
  if (!next) {
    Engine::Log::Info("No level after " + currentLevelMode_->id + " level " + std::to_string(currentLevel_));
    return;
  }
  if (!LevelEnd::IsLevelContentAvailable(*currentLevelMode_, *next)) {
    Engine::Log::Info("Level " + std::to_string(*next) + " is not on the device: going to the menu");
    GoToMenu();
    return;
  }
  LevelSelection::Select(*currentLevelMode_, *next);
  Retry();
}

void GameController::GoToMenu() {
  if (ports.exit) ports.exit->GoToMenu();
}

void GameController::Retry() {
  if (ports.exit) ports.exit->ReloadGame();
}

}  // namespace Sticker
