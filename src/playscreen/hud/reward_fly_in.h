#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/tween_handle.h"

namespace Engine {
class RectTransform;
class Sprite;
}  // namespace Engine

namespace Sticker::UI {

// Icons that burst out of a point of the HUD and fly into a panel, in real time, so they
// keep flying while the game is paused. Sits on a full-screen layer of the HUD canvas;
// points are that layer's local points.
class RewardFlyIn : public Engine::Component {
 public:
  static constexpr float IconSize = 96;
  static constexpr float BurstRadius = 36;
  static constexpr float BurstDuration = 0.3f;
  static constexpr float BurstStagger = 0.02f;
  static constexpr float FlightDuration = 0.4f;

  // How many icons carry an amount: the amount itself up to 10, then fewer than the amount.
  static int IconCount(int amount);

  // Flies IconCount(amount) icons from `from` to `to`. Each arrival reports its share of the
  // amount (the last one also the remainder), then onComplete runs once. Nothing flies for
  // an amount of 0 or less, and then no callback runs.
  void Fly(std::shared_ptr<Engine::Sprite> icon, int amount, Engine::Vector2 from, Engine::Vector2 to,
           std::function<void(int share)> onArrive, std::function<void()> onComplete);
  int FlyingIcons() const;

 protected:
  void OnDestroy() override;

 private:
  std::vector<Engine::TweenHandle> tweens_;
};

}  // namespace Sticker::UI
