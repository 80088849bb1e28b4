/*
 * Carries a won level from the last placement to the result screen and on to the next level. Begin
 * prepares the result screen, records and saves the win, then starts Run as a sequence on the
 * controller. Run blocks input, waits out ad breaks, plays one of three finales and presents the
 * result. In the fullest finale RevealCoroutine starts one AnimateFill per background, and they
 * report back through a shared counter. Leaving goes through the exit port, after a new level has
 * been selected if there is one.
 */
#include "board/win_sequence.h"

#include <algorithm>
#include <optional>
#include <string>

#include "board/game_controller.h"
#include "board/items/background.h"
#include "board/items/book.h"
#include "board/level_end.h"
#include "board/ports/board_feedback.h"
#include "board/ports/camera_rig.h"
#include "board/ports/in_game_windows.h"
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

void WinSequence::Begin() {
  GameController& c = controller_;
  const LevelMode& mode = *c.CurrentLevelMode();
  if (c.ports.result) {
    // The button may be pressed long after this call, so the callback holds the controller weakly
    // and does nothing once it is gone.
    Engine::Weak<GameController> self(&c);
    c.ports.result->Prepare(mode, c.CurrentLevel(), c.NextLevelNumber(), [self] {
      if (GameController* gc = self.get()) gc->GoToNextLevel();
    });
  }
  // Runs after Prepare, so the result screen is given the level numbers as they stood before the
  // win was recorded.
  isReceiveRewardHardMode_ = LevelEnd::RecordWin(mode, c.CurrentLevel(), c.Metadata().has_value());
  c.isAllowedToSave_ = true;
  // Begun before anything else happens and on disk long before the finale ends, so a kill
  // during the finale keeps the win.
  if (auto* services = Orvo::OrvoController::Instance()) services->SaveProgressInBackground();
  // Run keeps using this object across its waits, so the object has to outlive the sequence.
  Engine::StartSequence(&c, Run());
}

Engine::Routine WinSequence::Run() {
  GameController& c = controller_;
  c.hasSimulationCompleted_ = true;
  // Held until the end of Run; if Run does not get that far, Abandon() releases it.
  input_.Set(true);
  c.EndPowerups();
  c.DisableStickerUIInput();
  c.DisableTouchStickerInput();
  Items::Book* main = c.MainBook();
  completedFillAnimationCount_ = 0;
  // Taken from the book as it is now, and zero without one; the reveal later waits for this many
  // completions.
  fillAnimationCount_ = static_cast<int>(main ? main->backgrounds.size() : 0);
  if (CameraRig* cam = c.ports.camera) cam->SetInputEnabled(false);

  const LevelMode& mode = *c.CurrentLevelMode();
  const bool daily = mode == LevelMode::Daily;
  const float startDelay = daily ? kDailyStartDelay : kStartDelay;
  // The ad break's panel, up as the level ends, is waited for frame by frame.
  if (IsAdBreakShowing()) co_await Engine::WaitWhile([this] { return IsAdBreakShowing(); });
  co_await Engine::WaitSeconds(startDelay);
  // Checked again because an ad break may have come up during the start delay.
  if (IsAdBreakShowing()) co_await Engine::WaitWhile([this] { return IsAdBreakShowing(); });
  // Tops up the first wait: 1.0 s and then 0.8 s make the 1.8 s of kFinaleStart. Time spent behind
  // an ad break comes on top.
  if (!daily) co_await Engine::WaitSeconds(kFinaleStart - startDelay);

  // Fetched again because the book may have changed during the waits.
  main = c.MainBook();
  // A book with comic strips gets only a short pause here, in daily mode too: no camera move,
  // sound or reveal.
  if (main && !main->content.comicStrips.empty()) {
    co_await Engine::WaitSeconds(kComicStripFinish);
  } else if (daily) {
    if (CameraRig* cam = c.ports.camera) cam->SetFinishedCamera(kFinishedCameraDuration);
    co_await Engine::WaitSeconds(kDailyCameraWait);
    co_await Engine::WaitSeconds(kAfterFinale);
  } else {
    if (CameraRig* cam = c.ports.camera) cam->SetFinishedCamera(kFinishedCameraDuration);
    // Shorter than the 2 s given to the camera: the sound comes at 1.2 s and the reveal starts at
    // 1.6 s, both before that time is up.
    co_await Engine::WaitSeconds(kCameraWait);
    c.Feedback().PlayLevelCompleteSFX();
    co_await Engine::WaitSeconds(kSoundToReveal);
    co_await RevealCoroutine();
    co_await Engine::WaitSeconds(kAfterFinale);
  }

  isNewLevelAvailable_ = !LevelEnd::IsLastLevel(mode) && !LevelEnd::IsAllLevelComplete(mode);
  if (c.ports.result) c.ports.result->Present(isNewLevelAvailable_, c.Metadata(), daily);
  // Released only after the result has been presented, so no press reaches the board in between.
  input_.Set(false);
}

bool WinSequence::IsAdBreakShowing() const {
  const InGameWindows* windows = controller_.ports.windows;
  return windows && windows->IsShowingAdBreak();
}

void WinSequence::Abandon() { input_.Set(false); }

Engine::Routine WinSequence::RevealCoroutine() {
  Items::Book* main = controller_.MainBook();
  if (!main) co_return;
  // An empty slot was counted in fillAnimationCount_ as well, so it must count as completed or the
  // wait below would not end. With three slots, one of them empty, one completes at once and two
  // when their animations end.
  for (Background* background : main->backgrounds) {
    if (background)
      Engine::StartSequence(&controller_, AnimateFill(background, kRevealDuration));
    else
      ++completedFillAnimationCount_;
  }
  co_await Engine::WaitUntil([this] { return completedFillAnimationCount_ >= fillAnimationCount_; });
}

Engine::Routine WinSequence::AnimateFill(Background* background, float duration) {
  // The background can be destroyed between frames. The loop then runs on without drawing, and the
  // counter still goes up so that the reveal can finish.
  Engine::Weak<Background> target(background);
  float t = 0;
  while (t < duration) {
    co_await Engine::NextFrame{};
    t += Engine::Time::deltaTime();
    // The cap makes the last update exactly 1: at 2.6 s of 2.5 s the ratio would otherwise be
    // 1.04.
    const float r = duration > 0 ? std::min(t / duration, 1.0f) : 1.0f;
    if (Background* bg = target.get()) bg->UpdateMaterial(r);
  }
  ++completedFillAnimationCount_;
}

void WinSequence::GoToNextLevel() {
  const LevelMode& mode = *controller_.CurrentLevelMode();
  const int64_t level = controller_.CurrentLevel();
  std::optional<int64_t> next = LevelEnd::ChooseNextLevel(mode, level, controller_.NextLevelNumber());
  // With no level to go to, the player stays where they are and only a log line is written.
  if (!next) {
    Engine::Log::Info("No level after " + mode.id + " level " + std::to_string(level));
    return;
  }
  if (!LevelEnd::IsLevelContentAvailable(mode, *next)) {
    Engine::Log::Info("Level " + std::to_string(*next) + " is not on the device: going to the menu");
    GoToMenu();
    return;
  }
  // Retry() names no level when it asks for a reload, so the new one has to be selected first.
  LevelSelection::Select(mode, *next);
  Retry();
}

void WinSequence::GoToMenu() {
  if (controller_.ports.exit) controller_.ports.exit->GoToMenu();
}

void WinSequence::Retry() {
  if (controller_.ports.exit) controller_.ports.exit->ReloadGame();
}

}  // namespace Sticker
