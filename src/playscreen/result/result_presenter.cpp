#include "playscreen/result/result_presenter.h"

#include <algorithm>
#include <string>
#include <utility>

#include "board/level_end.h"
#include "board/model/level_metadata.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "playscreen/result/result_ui_controller.h"
#include "playscreen/rewards/level_reward_list.h"
#include "playscreen/rewards/reward_so.h"
#include "progression/model/level.h"
#include "progression/model/level_mode.h"
#include "progression/model/user_data.h"
#include "services/app_services.h"

namespace Sticker {

namespace {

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
      std::min<int64_t>(LevelEnd::LevelCount(LevelMode::Hard), int64_t{UserData::CurrentHardSpanIndex()} * 10);
  if (auto* app = Orvo::AppServices::Current()) {
    c.forceRedirectToMenu = app->ForceRedirectToMenu();
    c.hideBoard = app->Display().hideResultUIBoard;
  }
  return c;
}

}  // namespace

void ResultPresenter::Prepare(const LevelMode& mode, int64_t level, int nextLevelNumber,
                              std::function<void()> onNext) {
  if (ResultUIController::Instance()) return;
  auto* result = ResultUIController::Create(nullptr, ResultContextBeforeWin(mode, level, nextLevelNumber));
  result->rewardHint = RewardSO::Load("hint_1");
  result->rewardCompass = RewardSO::Load("compass_1");
  result->onButtonNextClicked.Subscribe(result, std::move(onNext));
  // A hard level pays its reward on its first win only, a daily level at every win; granted
  // here as the win is recorded, so a kill during the finale keeps both.
  const bool pays = mode == LevelMode::Daily || (mode == LevelMode::Hard && !result->Context().isReplay);
  if (!pays) return;
  if (auto name = LevelRewardList::Load().RewardOf(mode, level)) {
    if (auto reward = RewardSO::Load(*name)) {
      reward->Claim();
      Engine::Log::Info(mode.id + " level " + std::to_string(level) + " pays its reward: " + *name);
      result->SetReward(std::move(reward));
    }
  }
}

void ResultPresenter::Present(bool isNewLevelAvailable, const std::optional<LevelMetadata>& metadata, bool isDaily) {
  auto* result = ResultUIController::Instance();
  if (!result) return;
  result->SetIsNewLevelAvailable(isNewLevelAvailable);
  if (metadata) {
    if (auto texture = Engine::Resources::LoadTexture(metadata->thumbnailColored))
      result->SetBookThumbnail(Engine::Sprite::Create(texture));
    result->SetBookTitle(metadata->title);
    if (isDaily) result->ChangeTextCompletedToDaily();
  }
  Engine::Log::Info("Win sequence over: showing the result screen");
  result->Show();
}

}  // namespace Sticker
