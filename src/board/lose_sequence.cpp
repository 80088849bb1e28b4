/*
 * Takes a lost level from the stopped board to the player's choice of revive, retry or menu. Begin
 * claims the end of the level and starts Run, which shuts off input, waits for ad breaks and the
 * camera, and then opens one dialog. Revive and Retry both pass through ShowRewardedAd and
 * AwaitAd, which call back either the reward or the same dialog. The component stays on the
 * controller between losses, so isAllowedToRevive_ sends a second loss to the retry.
 */
#include "board/lose_sequence.h"

#include <optional>
#include <utility>

#include "board/game_controller.h"
#include "board/ports/camera_rig.h"
#include "board/ports/in_game_windows.h"
#include "board/ports/level_exit.h"
#include "board/ports/level_reporting.h"
#include "board/ports/lives_view.h"
#include "board/ports/lose_dialogs.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "progression/model/level_mode.h"
#include "progression/model/user_data.h"
#include "services/app_services.h"
#include "services/orvo_controller.h"

namespace Sticker {

LoseSequence& LoseSequence::For(GameController& controller) {
  LoseSequence* lose = controller.gameObject()->GetComponent<LoseSequence>();
  if (!lose) {
    lose = controller.gameObject()->AddComponent<LoseSequence>();
    // Set as soon as the component is added, because the other methods use controller_ without
    // checking it.
    lose->controller_ = &controller;
  }
  return *lose;
}

void LoseSequence::Begin() {
  GameController& c = *controller_;
  // The first of the win and the loss to end the level keeps it.
  if (!c.MarkSimulationCompleted()) return;
  Engine::Log::Info("Level lost: " + (c.CurrentLevelMode() ? c.CurrentLevelMode()->id : std::string()) + " " +
                    std::to_string(c.CurrentLevel()));
  // While a revive is still to be offered the failure is not reported yet; DeclineRevive does it,
  // so a revived level is not counted as failed.
  if (!isAllowedToRevive_) ReportMissionFailed();
  isLosing_ = true;
  Engine::StartSequence(this, Run());
}

Engine::Routine LoseSequence::Run() {
  GameController& c = *controller_;
  input_.Set(true);
  c.EndPowerups();
  c.DisableStickerUIInput();
  c.DisableTouchStickerInput();
  if (CameraRig* cam = c.ports.camera) cam->SetInputEnabled(false);

  if (IsAdBreakShowing()) co_await Engine::WaitWhile([this] { return IsAdBreakShowing(); });
  co_await Engine::WaitSeconds(StartDelay);
  // Asked again because an ad break may have begun during the delay.
  if (IsAdBreakShowing()) co_await Engine::WaitWhile([this] { return IsAdBreakShowing(); });

  const bool daily = c.CurrentLevelMode() && *c.CurrentLevelMode() == LevelMode::Daily;
  if (daily || c.CurrentGameMechanicMode() == GameMechanicMode::Reverse) {
    // The waits add 0.8 and 0.5, 1.3 seconds in all, while the camera is given 2. The dialog can
    // thus open during the move, which is why Revive stops that tween.
    if (CameraRig* cam = c.ports.camera) cam->SetFinishedCamera(FinishedCameraDuration);
    co_await Engine::WaitSeconds(CameraWait);
    co_await Engine::WaitSeconds(AfterCamera);
  }

  // The hold ends before the dialog is offered, which needs the player's press. The board's own
  // input stays off.
  input_.Set(false);
  if (isAllowedToRevive_) {
    // Used up by the offer itself, not by accepting it. A missed ad calls OfferRevive directly and
    // so still brings the dialog back.
    isAllowedToRevive_ = false;
    OfferRevive();
  } else {
    OfferRetry();
  }
}

void LoseSequence::OfferRevive() {
  LoseDialogs* dialogs = controller_->ports.loseDialogs;
  if (!dialogs) return;
  dialogs->ShowRevive([this] { Revive(); }, [this] { DeclineRevive(); });
}

void LoseSequence::OfferRetry() {
  LoseDialogs* dialogs = controller_->ports.loseDialogs;
  if (!dialogs) return;
  GameController* c = controller_;
  dialogs->ShowRetry([this] { Retry(); }, [c] { c->GoToMenu(); });
}

void LoseSequence::Revive() {
  GameController& c = *controller_;
  if (CameraRig* cam = c.ports.camera) cam->KillZoomOutTween();
  ShowRewardedAd(
      RevivePlacement,
      [this] {
        GameController& gc = *controller_;
        // Reached only after a watched ad. The simulation resumes first, then the HUD returns
        // under a new input hold, and done gives the controls back.
        isLosing_ = false;
        gc.ResumeSimulation();
        auto back = [this] {
          GameController& g = *controller_;
          g.onRevived.Invoke();
          if (LivesView* lives = g.ports.lives) lives->RestoreLife();
        };
        auto done = [this] {
          GameController& g = *controller_;
          input_.Set(false);
          g.EnableStickerUIInput();
          g.EnableTouchStickerInput();
          if (CameraRig* cam = g.ports.camera) cam->SetInputEnabled(true);
        };
        input_.Set(true);
        if (LoseDialogs* dialogs = gc.ports.loseDialogs)
          dialogs->BringHudBack(back, done);
        else {
          // Without dialogs there is nothing to wait for, so both steps run at once in the same
          // order: the life first, the input after.
          back();
          done();
        }
      },
      [this] { OfferRevive(); });
}

void LoseSequence::DeclineRevive() {
  ReportMissionFailed();
  controller_->GoToMenu();
}

void LoseSequence::Retry() {
  ShowRewardedAd(RetryPlacement, [this] { controller_->Retry(); }, [this] { OfferRetry(); });
}

void LoseSequence::ShowRewardedAd(const std::string& placement, std::function<void()> onWatched,
                                  std::function<void()> onMissed) {
  // A second press while an ad is pending is dropped, and neither of its callbacks runs.
  if (isWaitingForAd_) return;
  Engine::StartSequence(this, AwaitAd(placement, std::move(onWatched), std::move(onMissed)));
}

// The app says so itself when no ad can be shown; the player then gets the dialog back, as
// after an ad closed before its end, so the level never sits lost with no way on.
Engine::Routine LoseSequence::AwaitAd(std::string placement, std::function<void()> onWatched,
                                      std::function<void()> onMissed) {
  auto* app = Orvo::AppServices::Current();
  if (!app) co_return;
  isWaitingForAd_ = true;
  // Cleared for each ad, so that an earlier reward cannot pass for this one.
  adWatched_ = false;
  // The app may call back after this component is gone. The weak handle then skips the flag, and
  // the rewards are still returned.
  Engine::Weak<LoseSequence> self(this);
  app->ShowRewardedAd(placement, [self, placement]() -> std::optional<AnalyticsReward> {
    if (LoseSequence* lose = self.get()) lose->adWatched_ = true;
    return UserData::GetAccumulatedRewards(placement);
  });
  auto* orvo = Orvo::OrvoController::Instance();
  if (orvo && orvo->IsWatchingAd()) co_await Engine::WaitWhile([&orvo] { return orvo->IsWatchingAd(); });
  // The reward arrives on the frame the ad closes at the latest.
  co_await Engine::NextFrame{};
  // Reset before the callbacks, since the dialog they bring back may ask for another ad.
  isWaitingForAd_ = false;
  if (adWatched_) {
    Engine::Log::Info("Rewarded ad watched: " + placement);
    onWatched();
  } else {
    Engine::Log::Info("Rewarded ad not watched: " + placement + "; the dialog is offered again");
    onMissed();
  }
}

void LoseSequence::ReportMissionFailed() {
  GameController& c = *controller_;
  // The report needs the descriptor's title, so a level without one is not reported.
  if (!c.Metadata() || !c.CurrentLevelMode()) return;
  if (LevelReporting* reporting = c.ports.reporting)
    reporting->TrackMissionFailed(*c.CurrentLevelMode(), c.CurrentLevel(), c.Metadata()->title);
}

bool LoseSequence::IsAdBreakShowing() const {
  const InGameWindows* windows = controller_->ports.windows;
  return windows && windows->IsShowingAdBreak();
}

}  // namespace Sticker
