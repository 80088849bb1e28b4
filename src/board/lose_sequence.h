#pragma once
#include <functional>
#include <string>

#include "board/input_hold.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace Sticker {

class GameController;

// The level's loss, once its last heart is gone: the board stops, the revive is offered once
// per level for a rewarded ad, then only the retry. An ad that is not watched to its end
// offers the same dialog again, whose decline still leads to the menu.
class LoseSequence : public Engine::Component {
 public:
  static constexpr const char* RevivePlacement = "daily_revive";
  static constexpr const char* RetryPlacement = "daily_retry";
  static constexpr float StartDelay = 0.5f;
  static constexpr float FinishedCameraDuration = 2;
  static constexpr float CameraWait = 0.8f;
  static constexpr float AfterCamera = 0.5f;
  static constexpr float HudBackDuration = 0.5f;

  // The controller's own, made at the first loss.
  static LoseSequence& For(GameController& controller);

  // Ends the level as lost unless it has already ended.
  void Begin();
  void Revive();
  void DeclineRevive();
  void Retry();
  bool IsAllowedToRevive() const { return isAllowedToRevive_; }
  bool IsLosing() const { return isLosing_; }

 private:
  Engine::Routine Run();
  Engine::Routine AwaitAd(std::string placement, std::function<void()> onWatched, std::function<void()> onMissed);
  void ShowRewardedAd(const std::string& placement, std::function<void()> onWatched, std::function<void()> onMissed);
  void OfferRevive();
  void OfferRetry();
  void ReportMissionFailed();
  bool IsAdBreakShowing() const;

  GameController* controller_ = nullptr;
  bool isAllowedToRevive_ = true;
  bool isLosing_ = false;
  InputHold input_;
  bool adWatched_ = false;
  bool isWaitingForAd_ = false;
};

}  // namespace Sticker
