#pragma once
#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"
#include "rewards/free_prize/prize_tier.h"

namespace Engine {
class Image;
class Json;
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

namespace Orvo::UI {
class ButtonEx;
}

namespace Sticker::UI::FreePrize {

// The free-prize button of the HUD and the menu: the next gift with a bar of the stickers
// placed towards it and three pips for the cycle's three gifts; "Claim!" with a badge while
// gifts wait; the countdown to the next cycle once all three are claimed. A press opens the
// free-prize popup.
class FreePrizeButton : public Engine::Component {
 public:
  static constexpr const char* ButtonName = "FreePrizeButton";
  static constexpr Engine::Vector2 Size{190, 230};
  static constexpr float BarMoveDuration = 0.25f;
  static constexpr float ScaleDuration = 0.25f;
  // An empty tier still shows this much of the bar.
  static constexpr float BarHeadStart = 5;

  // Builds the button under `parent`, its centre at `position` from `anchor`.
  static FreePrizeButton* Create(Engine::Transform* parent, Engine::Vector2 anchor, Engine::Vector2 position);

  // A short pulse of the gift, unless one is running.
  void Pulsate();
  void OnClick();

  // What the button shows, for tests and the state line.
  enum class Mode { Bar, Claim, Countdown };
  Mode CurrentMode() const { return mode_; }
  float BarValue() const { return barValue_; }
  float BarTarget() const { return barTarget_; }
  float BarMax() const { return barMax_; }
  bool IsBadgeShown() const { return badgeShown_; }
  PrizeTier CurrentTier() const { return currentTier_; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Build();
  // The bar's range and target for the claim tier, and the mode it calls for.
  void SetupBar();
  void UpdateBadge();
  void RequestBadgeUpdate() { badgeUpdateRequested_ = true; }
  void SetMode(Mode mode);
  void RefreshPips();
  void FillState(Engine::Json& state) const;

  Mode mode_ = Mode::Bar;
  bool badgeShown_ = false;
  bool badgeUpdateRequested_ = false;
  bool pulsing_ = false;
  PrizeTier currentTier_ = PrizeTier::TIER_1;
  float tierStartValue_ = 0;
  float barValue_ = 0;
  float barTarget_ = 0;
  float barMax_ = 1;
  double countdownTimer_ = 0;
  Engine::SequenceHandle claimAreaHide_;

  Engine::RectTransform* icon_ = nullptr;
  Engine::Image* giftBottom_ = nullptr;
  Engine::Image* giftTop_ = nullptr;
  Engine::RectTransform* barArea_ = nullptr;
  Engine::Image* barFill_ = nullptr;
  std::array<Engine::Image*, PrizeTierCount> pips_{};
  Engine::RectTransform* countdownArea_ = nullptr;
  Engine::Text* countdownLabel_ = nullptr;
  Engine::RectTransform* claimArea_ = nullptr;
  Engine::RectTransform* badge_ = nullptr;
  Engine::Text* badgeText_ = nullptr;
  Orvo::UI::ButtonEx* button_ = nullptr;
  int stateProvider_ = -1;
};

}  // namespace Sticker::UI::FreePrize
