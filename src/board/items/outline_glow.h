#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Engine {
class SpriteRenderer;
}

namespace Sticker::Items {

// A soft light rim around a sticker's sprite that can be switched on and off: a slightly
// larger white copy of the sprite drawn just behind it.
class OutlineGlow : public Engine::Component {
 public:
  static constexpr float kRimScale = 1.12f;

  void SetGlowing(bool glowing);
  bool IsGlowing() const { return glowing_; }

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Follow();
  bool glowing_ = false;
  Engine::Weak<Engine::SpriteRenderer> rim_;
};

}  // namespace Sticker::Items
