#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/scene_singleton.h"
#include "engine/core/sequence.h"
#include "playscreen/rewards/i_reward_popup_double_claim.h"
#include "playscreen/rewards/reward_so.h"
#include "progression/ui/overlay_use.h"

namespace Engine {
class Canvas;
class Json;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

namespace Orvo::UI {
class ButtonEx;
}

namespace Sticker::UI {

// The scene's reward popup: the rewards' icons and amounts on the shared overlay, with either
// a plain claim button (Show) or the offer to double them by a rewarded ad and a "no thanks"
// that appears after the app's noThanksDelay (ShowWithAskDouble). One showing at a time.
//
// Whoever shows a reward has already granted it once; the popup only grants the doubling,
// and only after the doubling ad has been watched.
class RewardPopupController : public Engine::SceneSingleton<RewardPopupController> {
 public:
  static constexpr const char* ClaimButtonName = "RewardClaimButton";
  static constexpr const char* DoubleButtonName = "RewardDoubleButton";
  static constexpr const char* NoThanksButtonName = "RewardNoThanksButton";
  static constexpr const char* PopupName = "RewardPopup";
  static constexpr int DefaultSortOrder = 20050;
  static constexpr float OverlayOpacity = 0.97f;
  static constexpr float ScaleDuration = 0.25f;
  // How long the doubled rewards stay on show before the popup closes.
  static constexpr float DoubledCloseDelay = 1.5f;
  // Added to a showing's placement for its doubling ad.
  static constexpr const char* MultiplierSuffix = "_multiplier";

  // The scene's popup, built on first use (a root object of the active scene).
  static RewardPopupController* GetOrCreate();

  // Shows `rewards` with the double offer. `handler` must stay alive until the popup has
  // closed or call Forget(handler) when it goes. onBeforeShow runs just before the popup
  // appears; onHideComplete runs once the popup has closed, with whether it was doubled.
  // False (and nothing runs) while another showing is open or without rewards or handler.
  bool ShowWithAskDouble(std::string placement, IRewardPopupDoubleClaim* handler, std::function<void()> onBeforeShow,
                         std::function<void(bool)> onHideComplete,
                         std::vector<std::shared_ptr<const RewardSO>> prizeItems);
  bool ShowWithAskDouble(std::shared_ptr<const RewardSO> reward, IRewardPopupDoubleClaim* handler,
                         std::function<void(bool)> onHideComplete, std::string placement = {});
  // Shows a reward with a claim button only; onClose runs once the popup has closed.
  bool Show(std::shared_ptr<const RewardSO> reward, std::function<void()> onClose = {});

  // The doubling ad has been watched: grants every reward on show once more, shows the
  // doubled amounts and closes DoubledCloseDelay later. Ignored unless the offer is open.
  void OnCompleteShowRewardedAd();
  // Closes the popup: its buttons stop at once, it scales out, then the overlay is released
  // and the closing callbacks run. Does nothing when the popup is not open or already closing.
  void Hide();
  // The handler is going away: it is called no more.
  void Forget(const IRewardPopupDoubleClaim* handler);

  // Open from the Show call until the close has begun.
  bool IsOpen() const { return state_ == State::Open; }
  // True from a Show call until the close has finished.
  bool IsShowing() const { return state_ != State::Closed; }
  bool IsClaimDouble() const { return isClaimDouble_; }
  const std::string& Placement() const { return placement_; }
  const std::vector<std::shared_ptr<const RewardSO>>& Rewards() const { return rewards_; }
  bool IsAskingDouble() const { return handler_ != nullptr; }

  void SetCanvasSortOrder(int order);
  void ResetCanvasSettings();

  Orvo::UI::ButtonEx* ClaimButton() const { return claimButton_; }
  Orvo::UI::ButtonEx* DoubleButton() const { return doubleButton_; }
  Orvo::UI::ButtonEx* NoThanksButton() const { return noThanksButton_; }
  // The amount labels of the prize tiles, in order ("x1", ...).
  std::vector<std::string> TileTexts() const;

 protected:
  void OnDestroy() override;

 private:
  enum class State { Closed, Open, Closing };

  void Build();
  void Open(std::vector<std::shared_ptr<const RewardSO>> rewards, const std::function<void()>& onBeforeShow);
  void ClearTiles();
  void AddTile(const RewardSO& reward);
  void SetButtonsUsable(bool usable);
  void OnDoubleClicked();
  void FinishHide();
  void FillState(Engine::Json& state) const;

  State state_ = State::Closed;
  bool isClaimDouble_ = false;
  std::string placement_;
  IRewardPopupDoubleClaim* handler_ = nullptr;
  std::function<void(bool)> onHideComplete_;
  std::vector<std::shared_ptr<const RewardSO>> rewards_;
  OverlayUse overlay_;
  // Held while open: the back key is this popup's.
  Engine::Subscription back_;
  bool pausedGame_ = false;
  // Counts showings, so a late step of an earlier one does nothing to the next.
  int showing_ = 0;
  Engine::SequenceHandle noThanksReveal_;
  Engine::SequenceHandle closing_;
  int initialCanvasSortingOrder_ = DefaultSortOrder;

  Engine::Canvas* canvas_ = nullptr;
  Engine::RectTransform* content_ = nullptr;
  Engine::RectTransform* rewardListParent_ = nullptr;
  std::vector<Engine::Text*> tileTexts_;
  Orvo::UI::ButtonEx* claimButton_ = nullptr;
  Orvo::UI::ButtonEx* doubleButton_ = nullptr;
  Orvo::UI::ButtonEx* noThanksButton_ = nullptr;
  int stateProvider_ = -1;
};

}  // namespace Sticker::UI
