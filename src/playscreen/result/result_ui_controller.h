#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/scene_singleton.h"
#include "engine/core/sequence.h"
#include "engine/json/json.h"
#include "playscreen/result/result_ad_offers.h"
#include "playscreen/result/result_reward_popup_controller.h"
#include "progression/model/result_rules.h"
#include "progression/ui/overlay_use.h"

namespace Engine {
class Canvas;
class CanvasGroup;
class Image;
class ParticleEmitter;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace Engine

namespace Orvo::UI {
class ButtonEx;
}

namespace Sticker {

class RewardGroupUI;
class RewardSO;

// The screen that celebrates a won level over the dimmed board: confetti, the finished
// book's coloured thumbnail and title, whether a new level opened, the bonus offer by
// rewarded ad, the gallery save, and exactly one way on (next level, menu or the hard-mode
// shelf). Everything comes in on a timeline of real time, so a paused game does not hold it.
// It owns the bonus and download offers (ResultAdOffers) and forwards to them.
class ResultUIController : public Engine::SceneSingleton<ResultUIController> {
 public:
  // Object names, found by scripted clicks.
  static constexpr const char* NextButtonName = "ResultNextButton";
  static constexpr const char* MenuButtonName = "ResultMenuButton";
  static constexpr const char* HardModeButtonName = "ResultHardButton";
  static constexpr const char* BonusButtonName = "ResultBonusButton";
  static constexpr const char* DownloadButtonName = "ResultDownloadButton";
  // Over the popup overlay, which the screen moves right under itself while it shows.
  static constexpr int CanvasSortingOrder = 20010;
  static constexpr float PopDuration = 0.75f;
  static constexpr float PopAmplitude = 0.25f;
  static constexpr float ButtonScaleDuration = 0.25f;
  static constexpr float BoardLead = 0.25f;
  static constexpr float ConfettiScaleDuration = 0.5f;
  static constexpr float ConfettiLinger = 2;
  static constexpr float ThumbFrameAt = 0.375f;
  static constexpr float CompleteBadgeAt = 0.75f;
  static constexpr float DownloadAt = 1.125f;
  static constexpr float ButtonsAt = 1.5f;
  static constexpr float EndPadding = 0.25f;
  static constexpr const char* DownloadPlacement = "download_image_rv";
  static constexpr const char* DoubleRewardsCaption = "Double Rewards";
  static constexpr const char* BonusRewardCaption = "Bonus Reward";
  static constexpr const char* SavedText = "Saved to Gallery";
  static constexpr const char* SaveFailedText = "Save Failed";
  // The saved or failed message follows the end of a capture after this long.
  static constexpr float DownloadMessageDelay = 0.5f;

  // Builds the screen, hidden, under `parent` (null for a root object). The context is
  // taken before the win is recorded, so it knows whether this was a replay.
  static ResultUIController* Create(Engine::Transform* parent, const ResultContext& context);

  Engine::Event<> onButtonNextClicked, onConfettiShown;

  // The level's own reward (hard and daily levels), granted by the caller; the bonus
  // offer then doubles it.
  // Lists it on the card at the next Show.
  void SetReward(std::shared_ptr<const RewardSO> reward);
  // The bonus offers of a level without a reward of its own.
  std::shared_ptr<const RewardSO> rewardHint, rewardCompass;
  void SetBookTitle(const std::string& newTitle);
  void SetBookThumbnail(std::shared_ptr<Engine::Sprite> newThumbnail);
  void ChangeTextCompletedToDaily();
  // Runs the timeline once; onComplete follows its last step.
  void Show(std::function<void()> onComplete = {});

  void ButtonNext_OnClick();
  void ButtonMenu_OnClick();
  void ButtonHardMode_OnClick();
  void ButtonBonusReward_OnClick() { offers_.OnBonusClicked(); }
  void ButtonDownload_OnClick() { offers_.OnDownloadClicked(); }

  bool IsShowing() const { return isShowing_; }
  bool IsNewLevelAvailable() const { return context_.isNewLevelAvailable; }
  void SetIsNewLevelAvailable(bool value) { context_.isNewLevelAvailable = value; }
  const ResultContext& Context() const { return context_; }
  ResultNavigation Navigation() const { return ResultRules::ChooseNavigation(context_); }
  // The bonus ad was watched and its reward granted.
  bool IsBonusClaimed() const { return offers_.IsBonusClaimed(); }
  const std::shared_ptr<const RewardSO>& Reward() const { return offers_.Reward(); }
  const ResultRewardPopupController& DoubleClaim() const { return offers_.DoubleClaim(); }
  // The level's reward as listed on the card; null when it has none.
  RewardGroupUI* RewardGroup() const;

  // Parts of the screen, for the timeline's checks.
  Engine::RectTransform* BoardPanel() const;
  Engine::Transform* Confetti() const;
  Engine::RectTransform* ThumbFrame() const;
  Engine::RectTransform* CompleteBadge() const;
  Engine::RectTransform* NewBookInfo() const;
  Engine::RectTransform* ComingSoon() const;
  Engine::RectTransform* HardModeSuggestion() const;
  Engine::RectTransform* PremiumUnlocked() const;
  Engine::RectTransform* HardModeUnlocked() const;
  Engine::RectTransform* DownloadIconGroup() const;
  Engine::RectTransform* DownloadSuccessGroup() const;
  Engine::RectTransform* DownloadDoneIcon() const;
  Engine::Text* TextDownloadSuccess() const;
  Orvo::UI::ButtonEx* ButtonBonus() const;
  Orvo::UI::ButtonEx* ButtonNext() const;
  Orvo::UI::ButtonEx* ButtonMenu() const;
  Orvo::UI::ButtonEx* ButtonHardMode() const;
  Orvo::UI::ButtonEx* ButtonDownload() const;

 protected:
  void OnDestroy() override;

 private:
  void Build();
  void DeactivateAll();
  Engine::Routine ShowSequence(std::function<void()> onComplete);
  Engine::Routine WobbleSequence();
  Engine::Routine HideConfettiLater();
  void PopIn(Engine::Transform* element);
  void ShowButton(Orvo::UI::ButtonEx* button);
  void PlayConfetti();
  void FillState(Engine::Json& state) const;

  ResultContext context_;
  bool isShowing_ = false;
  // Set by SetReward: the next Show lists the reward.
  bool isShowRewards_ = false;
  ResultAdOffers offers_{*this};
  UI::OverlayUse overlay_;
  Engine::SequenceHandle sequenceShow_, sequenceButtonReward_, confettiHide_;
  // Held while shown: the back key takes the menu button once it shows.
  Engine::Subscription back_;
  int stateProviderId_ = 0;

  Engine::Weak<Engine::Canvas> canvas_;
  Engine::Weak<Engine::RectTransform> rectBoard_, iconThumb_, iconComplete_, rectComingSoon_, rectNewBookInfo_,
      iconRV_, goLabelHardModeSuggestion_, goLabelPremiumUnlocked_, goLabelHardModeUnlocked_, rectDownloadIconGroup_,
      rectDownloadSuccessGroup_, rectDownloadDoneIcon_;
  Engine::Weak<Engine::Text> textCompleted_, textBookTitle_, textNewBookInfo_, textBonusReward_, textDownloadSuccess_;
  Engine::Weak<Engine::Image> imageBookThumbnail_;
  Engine::Weak<Orvo::UI::ButtonEx> buttonBonusReward_, buttonNext_, buttonMenu_, buttonHardMode_, buttonDownload_;
  Engine::Weak<Engine::ParticleEmitter> particleConfetti_;
  Engine::Weak<RewardGroupUI> rewardGroup_;
};

}  // namespace Sticker
