/*
 * Acts on the HUD's hint and compass buttons, together or by type, and plays the flight of reward
 * icons into them. SpawnReward sorts a reward into single power-ups, SpawnRewardPowerUp finds the
 * target and drives a temporary counter on the button, and CallNextFrame finishes the cases where
 * nothing is waited for. Either button may be missing, so each is checked for null before use.
 */
#include "playscreen/hud/hud_powerup_buttons.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/sequence.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "playscreen/hud/fly_in_reward.h"
#include "playscreen/hud/in_game_ui_controller.h"
#include "playscreen/hud/reward_fly_in.h"
#include "playscreen/powerups/powerup_sprites.h"
#include "playscreen/powerups/powerup_ui.h"
#include "progression/model/user_data.h"
#include "services/prefs/secure_prefs.h"

namespace Sticker {

using Engine::Vector2;

namespace {

constexpr int kFlyInIconPixels = 96;

// The first match wins: a button that is both an ad offer and empty reports "ad", and "locked"
// appears only when neither of those holds.
const char* StateOf(const UI::PowerupUI& button) {
  if (button.IsAdOffer()) return "ad";
  if (button.IsEmpty()) return "empty";
  if (button.IsForcedDisable()) return "locked";
  return "ready";
}

// Takes fn by value so that the coroutine keeps its own copy while it is suspended.
Engine::Routine NextFrameThen(std::function<void()> fn) {
  co_await Engine::NextFrame{};
  fn();
}

}  // namespace

UI::PowerupUI* HudPowerupButtons::PowerupOf(PowerupType type) const {
  switch (type) {
    case PowerupType::Hint:
      return hud_.PowerUpHint();
    case PowerupType::Compass:
      return hud_.PowerUpCompass();
    case PowerupType::None:
      break;
  }
  return nullptr;
}

void HudPowerupButtons::Hide() {
  for (UI::PowerupUI* button : {hud_.PowerUpHint(), hud_.PowerUpCompass()})
    if (button) button->gameObject()->SetActive(false);
}

void HudPowerupButtons::ForceDisable(PowerupType type) {
  if (UI::PowerupUI* button = PowerupOf(type)) button->ForceDisable();
}

void HudPowerupButtons::RevokeForceDisable(PowerupType type) {
  if (UI::PowerupUI* button = PowerupOf(type)) button->RevokeForceDisable();
}

void HudPowerupButtons::PauseUpdateUI() {
  for (UI::PowerupUI* button : {hud_.PowerUpHint(), hud_.PowerUpCompass()})
    if (button) button->PauseUpdateUI();
}

void HudPowerupButtons::ResumeUpdateUI() {
  for (UI::PowerupUI* button : {hud_.PowerUpHint(), hud_.PowerUpCompass()})
    if (button) button->ResumeUpdateUI();
}

// A negative amount means the reward's own amount. For a bundle `amount` is ignored, each item
// uses its own, and nested bundles are skipped. onComplete waits for the icons only with a single
// power-up; for a bundle, a null reward or one without a power-up it runs on the next frame.
void HudPowerupButtons::SpawnReward(const IFlyInReward* reward, Vector2 startPosition, int amount,
                                    std::function<void()> onComplete) {
  if (reward && reward->IsBundle()) {
    for (const IFlyInReward* item : reward->BundleItems())
      if (item && !item->IsBundle() && item->FlyInPowerupType() != PowerupType::None)
        SpawnRewardPowerUp(item->FlyInPowerupType(), startPosition, item->FlyInAmount(), {});
  } else if (reward && reward->FlyInPowerupType() != PowerupType::None) {
    SpawnRewardPowerUp(reward->FlyInPowerupType(), startPosition, amount < 0 ? reward->FlyInAmount() : amount,
                       std::move(onComplete));
    return;
  }
  CallNextFrame(std::move(onComplete));
}

void HudPowerupButtons::SpawnRewardPowerUp(PowerupType type, Vector2 startPosition, int amount,
                                           std::function<void()> onComplete) {
  UI::PowerupUI* button = PowerupOf(type);
  // Types other than Hint take the compass panel here, but None gets no further than the check
  // below, as PowerupOf gives no button for it.
  Engine::RectTransform* panel = type == PowerupType::Hint ? hud_.PanelCurrencyHint() : hud_.PanelCurrencyCompass();
  if (!button || UI::RewardFlyIn::IconCount(amount) == 0) {
    CallNextFrame(std::move(onComplete));
    return;
  }
  // Brings the layout up to date first, so that the panel's rect read below isn't stale.
  Engine::Canvas::ForceUpdateCanvases();
  UI::RewardFlyIn* flyIn = hud_.FlyIn();
  auto* layer = flyIn->transform();
  const Engine::Rect local = panel->rect();
  const Vector2 target =
      layer->InverseTransformPoint(panel->TransformPoint({local.center().x, local.center().y, 0})).xy();

  // The fly-in display counts up from what the player had before this reward to what they
  // have now, one icon at a time.
  int shown = Tamber::SecurePrefs::IsInitialized() ? std::max(0, UserData::Powerup(type) - amount)
                                                   : button->DisplayedAmount();
  button->ShowCurrencyAmount();
  Engine::Weak<UI::PowerupUI> weakButton = button;
  auto show = [weakButton](int value) {
    if (weakButton && weakButton->TextFakeAmount()) weakButton->TextFakeAmount()->SetText(std::to_string(value));
  };
  // Shown before the first icon lands. With 5 held after a reward of 3, the counter starts at 2,
  // and shares adding up to 3 bring it back to 5.
  show(shown);
  std::shared_ptr<Engine::Sprite> icon = type == PowerupType::Hint ? UI::PowerupSprites::BulbIcon(kFlyInIconPixels)
                                                                   : UI::PowerupSprites::CompassIcon(kFlyInIconPixels);
  // The first callback keeps its own running total, so each share adds to the last value shown.
  // The second ends the temporary display if the button still exists, and calls onComplete either
  // way.
  flyIn->Fly(
      std::move(icon), amount, startPosition, target,
      [show, shown](int share) mutable { show(shown += share); },
      [weakButton, onComplete = std::move(onComplete)] {
        if (weakButton) weakButton->HideCurrencyAmount();
        if (onComplete) onComplete();
      });
}

// An empty fn starts nothing. The wait means that the caller never gets its callback from inside
// its own call.
void HudPowerupButtons::CallNextFrame(std::function<void()> fn) {
  if (fn) Engine::StartSequence(&hud_, NextFrameThen(std::move(fn)));
}

Engine::Json HudPowerupButtons::StateJson() const {
  Engine::Json powerups = Engine::Json::Object();
  UI::PowerupUI* hint = hud_.PowerUpHint();
  // A missing button leaves its key out of the result, while a button without a badge keeps the
  // key with an empty value.
  for (const UI::PowerupUI* button : {hint, hud_.PowerUpCompass()}) {
    if (!button) continue;
    const std::optional<std::string> badge = button->BadgeText();
    powerups.Set(button == hint ? "hint" : "compass",
                 Engine::Json::Object({{"amount", button->DisplayedAmount()},
                                       {"state", StateOf(*button)},
                                       {"badge", badge ? Engine::Json(*badge) : Engine::Json()},
                                       {"shown", button->gameObject()->activeInHierarchy()}}));
  }
  return powerups;
}

}  // namespace Sticker
