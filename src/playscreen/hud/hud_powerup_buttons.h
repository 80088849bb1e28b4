#pragma once
#include <functional>

#include "engine/core/math.h"
#include "engine/json/json.h"
#include "progression/model/powerup_type.h"

namespace Sticker::UI {
class PowerupUI;
}

namespace Sticker {

class IFlyInReward;
class InGameUIController;

// The HUD's two powerup buttons, the hint and the compass: switching them off and on,
// freezing their counts, the fly-in of powerup rewards into them and what they show on the
// state line. Either button may be missing; every call then leaves it out.
class HudPowerupButtons {
 public:
  explicit HudPowerupButtons(InGameUIController& hud) : hud_(hud) {}

  void Hide();
  void ForceDisable(PowerupType type);
  void RevokeForceDisable(PowerupType type);
  void PauseUpdateUI();
  void ResumeUpdateUI();
  // See InGameUIController::SpawnReward.
  void SpawnReward(const IFlyInReward* reward, Engine::Vector2 startPosition, int amount,
                   std::function<void()> onComplete);
  // Each button's amount and state ("ready", "ad", "empty", "locked"), the count its badge
  // shows (null while a marker takes its place) and whether it is on the screen, by name.
  Engine::Json StateJson() const;

 private:
  UI::PowerupUI* PowerupOf(PowerupType type) const;
  void SpawnRewardPowerUp(PowerupType type, Engine::Vector2 startPosition, int amount,
                          std::function<void()> onComplete);
  void CallNextFrame(std::function<void()> fn);

  InGameUIController& hud_;
};

}  // namespace Sticker
