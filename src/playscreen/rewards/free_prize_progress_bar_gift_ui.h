#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "rewards/free_prize/prize_tier.h"

namespace Engine {
class Image;
class RectTransform;
class Transform;
}  // namespace Engine

namespace Sticker::UI {

// One gift over the free-prize popup's bar, at its tier's checkpoint: closed with its lid
// until claimed, then open; a badge and a pulsing shine while it waits to be claimed.
class FreePrizeProgressBarGiftUI : public Engine::Component {
 public:
  static constexpr float BadgeInDuration = 0.25f;
  static constexpr float BadgeOutDuration = 0.15f;

  static FreePrizeProgressBarGiftUI* Create(Engine::Transform* parent, PrizeTier tier, Engine::Vector2 position,
                                            float size);

  void SetClaimed(bool claimed);
  // Shown: scales in with the shine; hidden: scales out and turns off. Repeats do nothing.
  void SetBadge(bool shown);

  bool IsClaimedShown() const { return claimedShown_; }
  bool IsBadgeShown() const { return badgeShown_; }

 protected:
  void OnDestroy() override;

 private:
  PrizeTier tier_ = PrizeTier::TIER_1;
  float size_ = 0;
  Engine::Image* gift_ = nullptr;
  Engine::Image* lid_ = nullptr;
  Engine::Image* shine_ = nullptr;
  Engine::RectTransform* badge_ = nullptr;
  bool claimedShown_ = false;
  bool badgeShown_ = false;
};

}  // namespace Sticker::UI
