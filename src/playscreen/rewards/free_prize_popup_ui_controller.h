#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/scene_singleton.h"
#include "engine/core/sequence.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_sequence.h"
#include "progression/model/powerup_type.h"
#include "progression/ui/overlay_use.h"
#include "rewards/free_prize/free_prize_progress.h"
#include "rewards/free_prize/prize_tier.h"

namespace Engine {
class Canvas;
class GameObject;
class Image;
class Json;
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

namespace Orvo::UI {
class ButtonEx;
}

namespace Sticker {
class FreePrizeController;
}

namespace Sticker::UI {

class FreePrizeProgressBarGiftUI;
class FreePrizeResultGiftUI;

// The free-prize popup: the cycle's countdown, the bar of placed stickers with its three
// gifts, and the claim button. A claim (after a rewarded ad unless "freePrizeMode" is 0)
// shows the tier's big gift; it pops in and shakes until the first touch opens it: the lid
// rises, confetti flies with the chest sound, and the hint or compass won appears with the
// offer to double it by another ad. One per scene, beside the free-prize buttons.
class FreePrizePopupUIController : public Engine::SceneSingleton<FreePrizePopupUIController> {
 public:
  static constexpr const char* PopupName = "FreePrizePopup";
  static constexpr const char* ClaimButtonName = "FreePrizeClaimButton";
  static constexpr const char* DoubleButtonName = "FreePrizeDoubleButton";
  static constexpr const char* NoThanksButtonName = "FreePrizeNoThanksButton";
  static constexpr const char* CloseButtonName = "FreePrizeCloseButton";
  static constexpr const char* GiftName = "FreePrizeGift";
  static constexpr const char* ClaimPlacement = "free_prize_rv";
  static constexpr const char* DoublePlacement = "free_prize_multiplier";
  static constexpr const char* RemoteVarsFreePrizeMode = "freePrizeMode";
  static constexpr int DefaultSortOrder = 20040;
  // While a gift shows the popup is drawn over the other popups.
  static constexpr int GiftSortOrder = 20070;
  static constexpr float OverlayOpacity = 0.8f;
  static constexpr float GiftOverlayOpacity = 0.97f;
  static constexpr float ScaleDuration = 0.25f;
  static constexpr float GiftPopInDuration = 0.75f;
  static constexpr float GiftShakeDelay = 0.75f;
  static constexpr float GiftShakeDuration = 1.25f;
  static constexpr float GiftShakePause = 1.2f;
  static constexpr float LidRise = 135;
  static constexpr float LidRiseDuration = 0.5f;
  static constexpr float PrizeDelay = 0.75f;
  static constexpr float DoubledCloseDelay = 1.5f;

  // Builds the scene's popup (a root object with its own canvas), hidden.
  static FreePrizePopupUIController* Create();

  // Opens the popup; nothing while it shows or while a nested book is open in the game.
  void ShowPopup();
  void ClosePopup();
  bool IsShowing() const { return isShowing_; }
  // A claim's gift or prize is on the screen.
  bool IsGiftShowing() const { return stage_ != Stage::None; }

  // The claim button's press: inert at once; the tier and cycle are taken now.
  void OnClaimClicked();
  // The first touch on a ready gift opens it; every other touch is ignored.
  void OnGiftTouched();
  void OnDoubleClicked();
  void OnNoThanksClicked();

  // Raised once every claim's prize is on show.
  Engine::Event<> onFinishOpeningGift;

  Orvo::UI::ButtonEx* ClaimButton() const { return claimButton_; }
  Orvo::UI::ButtonEx* DoubleButton() const { return doubleButton_; }
  Orvo::UI::ButtonEx* NoThanksButton() const { return noThanksButton_; }
  const std::string& ClaimLabel() const;
  bool IsAdIconShown() const;
  std::string QuantityText() const;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  enum class Stage { None, Appearing, Ready, Opening, Prize };

  void Build();
  void BuildPanel();
  void BuildResult();
  void Refresh();
  void RequestRefresh() { refreshRequested_ = true; }
  void RefreshCountdown();
  // After the claim's ad (or at once without one).
  void ShowGift(FreePrizeClaim claim);
  void StartShake();
  void RevealPrize();
  void HideResult();
  void SetClaimInert(bool inert);
  void PauseGameIfPlaying();
  void UnpauseGame();
  void FillState(Engine::Json& state) const;
  static int FreePrizeMode();

  bool isShowing_ = false;
  bool isGiftReadyToOpen_ = false;
  bool claimInFlight_ = false;
  bool refreshRequested_ = false;
  bool doubled_ = false;
  bool pausedGame_ = false;
  Stage stage_ = Stage::None;
  FreePrizeClaim pendingClaim_;
  PowerupType prize_ = PowerupType::None;
  // Counts claims, so a late step of an earlier one does nothing to the next.
  int claimSerial_ = 0;
  double countdownTimer_ = 0;
  Engine::Vector2 lidStart_;
  OverlayUse overlay_;
  Engine::Subscription back_;
  Engine::TweenSequence giftPopIn_, giftShake_, giftOpening_, prizePopIn_;
  Engine::SequenceHandle adWait_, shakeStart_, noThanksReveal_, closing_;

  Engine::Canvas* canvas_ = nullptr;
  Engine::RectTransform* panel_ = nullptr;
  Engine::Text* countdownLabel_ = nullptr;
  Engine::Text* counterLabel_ = nullptr;
  Engine::Image* fillBar_ = nullptr;
  std::array<Engine::Image*, PrizeTierCount> checkpoints_{};
  std::array<FreePrizeProgressBarGiftUI*, PrizeTierCount> gifts_{};
  Orvo::UI::ButtonEx* claimButton_ = nullptr;
  Engine::Image* claimFace_ = nullptr;
  Engine::Text* claimCaption_ = nullptr;
  Engine::GameObject* claimAdIcon_ = nullptr;
  Engine::RectTransform* claimShine_ = nullptr;
  Orvo::UI::ButtonEx* closeButton_ = nullptr;

  Engine::RectTransform* result_ = nullptr;
  Engine::GameObject* giftTarget_ = nullptr;
  FreePrizeResultGiftUI* giftView_ = nullptr;
  Engine::RectTransform* confetti_ = nullptr;
  std::vector<Engine::RectTransform*> confettiPieces_;
  Engine::RectTransform* prizeView_ = nullptr;
  Engine::Image* prizeImage_ = nullptr;
  Engine::Text* quantityLabel_ = nullptr;
  Engine::RectTransform* tapHint_ = nullptr;
  Orvo::UI::ButtonEx* doubleButton_ = nullptr;
  Engine::RectTransform* doubleShine_ = nullptr;
  Orvo::UI::ButtonEx* noThanksButton_ = nullptr;
  int stateProvider_ = -1;
};

}  // namespace Sticker::UI
