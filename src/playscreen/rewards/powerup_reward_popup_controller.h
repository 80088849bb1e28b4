#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/scene_singleton.h"
#include "playscreen/rewards/i_reward_popup_double_claim.h"
#include "playscreen/rewards/reward_so.h"

namespace Sticker::UI {

// The powerup buttons' double offer: shows a powerup reward already granted and pays for its
// doubling with a rewarded ad on the showing's placement + "_multiplier".
class PowerupRewardPopupController : public Engine::SceneSingleton<PowerupRewardPopupController>,
                                     public IRewardPopupDoubleClaim {
 public:
  // The scene's handler, made on first use beside the scene's reward popup.
  static PowerupRewardPopupController* GetOrCreate();

  // `reward` has been granted once already; onHideComplete tells whether it was doubled.
  // False when the reward popup is busy with another showing.
  bool Show(std::string placement, std::shared_ptr<const RewardSO> reward, std::function<void(bool)> onHideComplete);

  void ButtonDouble_OnClick() override;

 protected:
  void OnDestroy() override;
};

}  // namespace Sticker::UI
