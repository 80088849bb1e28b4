#pragma once
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/sequence.h"

#include "playscreen/result/result_reward_popup_controller.h"

namespace Sticker {

class ResultUIController;
class RewardSO;

// The result screen's two rewarded-ad offers. The bonus: a level with a reward of its own
// has it doubled, any other level draws a hint or a compass on each press and claims it in
// the reward popup, whose own offer may double it again; it is granted at most once. The
// download: once the gallery allows it, the ad pays for saving the finished picture there,
// and the screen says whether it was saved.
class ResultAdOffers {
 public:
  explicit ResultAdOffers(ResultUIController& result) : result_(result) {}

  void SetReward(std::shared_ptr<const RewardSO> reward) { reward_ = std::move(reward); }
  const std::shared_ptr<const RewardSO>& Reward() const { return reward_; }
  bool IsBonusClaimed() const { return bonusClaimed_; }
  // Whether the bonus has something to grant: the level's own reward, or else a hint or a
  // compass reward that loaded.
  bool CanOfferBonus() const;
  const ResultRewardPopupController& DoubleClaim() const { return doubleClaim_; }

  void OnBonusClicked();
  void OnDownloadClicked();

 private:
  void OnBonusWatched(const std::string& placement);
  void ShowDownloadAd();
  void OnDownloadWatched();
  Engine::Routine ShowDownloadMessage(bool success);
  void SetButtonsPressable(bool pressable);

  ResultUIController& result_;
  std::shared_ptr<const RewardSO> reward_;
  bool bonusClaimed_ = false;
  bool isAskingPermission_ = false;
  Engine::Subscription captureDone_;
  Engine::SequenceHandle messageLater_;
  ResultRewardPopupController doubleClaim_;
};

}  // namespace Sticker
