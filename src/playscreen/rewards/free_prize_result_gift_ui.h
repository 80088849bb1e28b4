#pragma once
#include "engine/core/component.h"
#include "rewards/free_prize/prize_tier.h"

namespace Engine {
class Image;
class Transform;
}  // namespace Engine

namespace Sticker::UI {

// The big gift of a claim: its tier's box and lid on two images, so the lid can rise away.
class FreePrizeResultGiftUI : public Engine::Component {
 public:
  static FreePrizeResultGiftUI* Create(Engine::Transform* parent, float size);

  void SetTier(PrizeTier tier);
  PrizeTier Tier() const { return tier_; }
  Engine::Image* Top() const { return top_; }
  Engine::Image* Bottom() const { return bottom_; }

 private:
  PrizeTier tier_ = PrizeTier::TIER_1;
  Engine::Image* top_ = nullptr;
  Engine::Image* bottom_ = nullptr;
};

}  // namespace Sticker::UI
