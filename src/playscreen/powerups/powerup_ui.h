#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "progression/model/powerup_type.h"

namespace Engine {
class GameObject;
class Image;
class Material;
class RectTransform;
class Text;
}  // namespace Engine

namespace Orvo::UI {
class ButtonEx;
}

namespace Sticker::UI {

// One powerup button of the play screen: the powerup's icon with the live count in a badge.
// When the count is used up the hint button offers one more hint for a rewarded ad and the
// compass button goes empty. Tutorials lock it (greyscale); the level controller pulses it
// to draw the idle player's eye.
class PowerupUI : public Engine::Component {
 public:
  // Object names of the two buttons, found by scripted clicks.
  static constexpr const char* HintButtonName = "HintButton";
  static constexpr const char* CompassButtonName = "CompassButton";
  // How many powerups one watched ad grants.
  static constexpr int32_t RewardAmount = 1;
  static constexpr float PulseInterval = 1.6f;

  // Builds the button under `parent` (a square of the parent's size is a good fit).
  static PowerupUI* Create(Engine::RectTransform* parent, PowerupType type);

  // Raised when a usable button is pressed; the level controller answers with the powerup.
  Engine::Event<> onPowerupClicked;

  void OnClick();
  void ForceDisable();
  void RevokeForceDisable();
  void PlayAnimation();
  void StopAnimation();
  // Swap the live count for the fly-in display (Show) and back (Hide).
  void ShowCurrencyAmount();
  void HideCurrencyAmount();
  void PauseUpdateUI();
  void ResumeUpdateUI();

  int DisplayedAmount() const { return amount_; }
  // The count the badge shows (the live count or the fly-in display); none while a marker
  // has taken the badge's place.
  std::optional<std::string> BadgeText() const;
  bool IsAdOffer() const { return shouldWatchAds_; }
  bool IsEmpty() const { return isEmpty_; }
  bool IsForcedDisable() const { return isForcedDisable_; }
  bool IsPlayingAnimation() const { return isPlayingAnimation_; }
  bool IsPauseUIUpdate() const { return isPauseUIUpdate_; }
  PowerupType Type() const { return powerupType_; }
  Orvo::UI::ButtonEx* Button() const { return button_; }
  Engine::RectTransform* Rect() const { return rect_; }
  // The count shown while a reward flies in (the live count stays hidden meanwhile).
  Engine::Text* TextFakeAmount() const { return textFakeAmount_; }
  // What the last reward brought in the end (doubled or not); 0 before any.
  int32_t LastRewardAmount() const { return lastRewardShown_; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Build(Engine::RectTransform* rect, PowerupType type);
  void RefreshUI();
  void UpdatePulse();
  // Pressable, normal colours, markers away, badge back.
  void EnableButton();
  void SetGreyscale(bool grey);
  void ShowMarker(Engine::GameObject* marker);
  void HideMarker(Engine::GameObject* marker);
  void WatchAdForPowerup();
  void AskDouble(int32_t granted);
  void FinishReward(int32_t granted);

  bool isPauseUIUpdate_ = false;
  float animationInterval_ = 0;
  int32_t amount_ = 0;
  bool isShowingAmount_ = true;
  bool isForcedDisable_ = false;
  bool isPlayingAnimation_ = false;
  bool shouldWatchAds_ = false;
  bool isEmpty_ = false;
  int32_t lastRewardShown_ = 0;
  PowerupType powerupType_ = PowerupType::None;
  Engine::RectTransform* rect_ = nullptr;
  Orvo::UI::ButtonEx* button_ = nullptr;
  Engine::Image* iconPowerup_ = nullptr;
  Engine::Image* iconBackgroundAmount_ = nullptr;
  Engine::Image* iconAds_ = nullptr;
  Engine::Image* iconEmpty_ = nullptr;
  Engine::Text* textAmount_ = nullptr;
  Engine::Text* textFakeAmount_ = nullptr;
  std::shared_ptr<Engine::Material> materialGreyscale_;
};

}  // namespace Sticker::UI
