#include <algorithm>
#include <optional>
#include <string>

#include "board/game_controller.h"
#include "board/items/background.h"
#include "board/items/book.h"
#include "board/seams/level_end.h"
#include "board/seams/scene_flow.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/sprite.h"
#include "playscreen/camera/camera_controller.h"
#include "playscreen/result/result_ui_controller.h"
#include "playscreen/rewards/reward_so.h"
#include "progression/menu/book_lock_rules.h"
#include "progression/model/level.h"
#include "progression/model/level_mode.h"
#include "progression/model/level_selection.h"
#include "services/app_services.h"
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

// The result screen learns from the scores as they were before this win, so a replay and
// the first win of a level tell apart.
ResultContext ResultContextBeforeWin(const LevelMode& mode, int64_t level, int nextLevelNumber) {
  ResultContext c;
  c.mode = &mode;
  c.level = level;
  c.levelCount = LevelEnd::LevelCount(mode);
  c.isReplay = Orvo::Level::GetScore(mode.id, level) > 0;
  c.nextLevelNumber = nextLevelNumber;
  // The same spans the hard shelf opens.
  c.hardUnlockedCount =
      std::min<int64_t>(LevelEnd::LevelCount(LevelMode::Hard), int64_t{BookLockRules::CurrentHardSpanIndex()} * 10);
  if (auto* app = Orvo::AppServices::Current()) {
    c.forceRedirectToMenu = app->ForceRedirectToMenu();
    c.hideBoard = app->Display().hideResultUIBoard;
  }
  return c;
}

}  // namespace

void GameController::OnWin() {
  if (!ResultUIController::Instance()) {
    auto* result = ResultUIController::Create(nullptr, ResultContextBeforeWin(*currentLevelMode_, currentLevel_, nextLevelNumber_));
    result->rewardHint = RewardSO::Load("hint_1");
    result->rewardCompass = RewardSO::Load("compass_1");
    result->onButtonNextClicked.Subscribe(this, [this] { GoToNextLevel(); });
  }
  isReceiveRewardHardMode_ = LevelEnd::RecordWin(*currentLevelMode_, currentLevel_, metadata_.has_value());
  isAllowedToSave_ = true;
  // Written before anything else happens, so a kill during the finale keeps the win.
  if (auto* services = Orvo::OrvoController::Instance()) services->SaveProgress();
  Engine::StartSequence(this, WinSequence());
}

Engine::Routine GameController::WinSequence() {
  hasSimulationCompleted_ = true;
  EndPowerups();
  DisableStickerUIInput();
  DisableTouchStickerInput();
  completedFillAnimationCount_ = 0;
  fillAnimationCount_ = static_cast<int>(mainBook_ ? mainBook_->backgrounds.size() : 0);
  if (auto* cam = CameraController::Instance()) cam->SetInputEnabled(false);

  const bool daily = *currentLevelMode_ == LevelMode::Daily;
  const float startDelay = daily ? kDailyStartDelay : kStartDelay;
  co_await Engine::WaitSeconds(startDelay);
  if (!daily) co_await Engine::WaitSeconds(kFinaleStart - startDelay);

  if (mainBook_ && !mainBook_->content.comicStrips.empty()) {
    co_await Engine::WaitSeconds(kComicStripFinish);
  } else if (daily) {
    if (auto* cam = CameraController::Instance()) cam->SetFinishedCamera(kFinishedCameraDuration);
    co_await Engine::WaitSeconds(kDailyCameraWait);
    co_await Engine::WaitSeconds(kAfterFinale);
  } else {
    if (auto* cam = CameraController::Instance()) cam->SetFinishedCamera(kFinishedCameraDuration);
    co_await Engine::WaitSeconds(kCameraWait);
    Engine::Log::Info("Sound: level complete");
    co_await Engine::WaitSeconds(kSoundToReveal);
    co_await RevealCoroutine();
    co_await Engine::WaitSeconds(kAfterFinale);
  }

  isNewLevelAvailable_ = !LevelEnd::IsLastLevel(*currentLevelMode_) && !LevelEnd::IsAllLevelComplete(*currentLevelMode_);
  if (auto* result = ResultUIController::Instance()) {
    result->SetIsNewLevelAvailable(isNewLevelAvailable_);
    if (metadata_) {
      if (auto texture = Engine::Resources::LoadTexture(metadata_->thumbnailColored))
        result->SetBookThumbnail(Engine::Sprite::Create(texture));
      result->SetBookTitle(metadata_->title);
      if (daily) result->ChangeTextCompletedToDaily();
    }
    Engine::Log::Info("Win sequence over: showing the result screen");
    result->Show();
  }
}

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

void GameController::GoToMenu() { SceneFlow::GoToMenu(); }

void GameController::Retry() { SceneFlow::ReloadGame(); }

}  // namespace Sticker
