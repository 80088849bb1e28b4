#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace Engine {
class Image;
class RectTransform;
class Sprite;
}  // namespace Engine

namespace Sticker::UI {

// The player's lives as a row of hearts; a lost life shows as a faded heart.
class HealthPointUI : public Engine::Component {
 public:
  static constexpr int MaxHealthPoint = 3;

  // Builds a full row of hearts filling `parent`.
  static HealthPointUI* Create(Engine::RectTransform* parent);

  int HealthPoint() const { return healthPoint_; }
  // Clamped to 0..MaxHealthPoint.
  void SetHealthPoint(int value);
  const std::vector<Engine::Image*>& Hearts() const { return hearts_; }

 private:
  std::vector<Engine::Image*> hearts_;
  int healthPoint_ = MaxHealthPoint;
};

}  // namespace Sticker::UI
