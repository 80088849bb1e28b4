#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "board/model/lives.h"
#include "engine/core/component.h"

namespace Engine {
class Image;
class RectTransform;
class Sprite;
}  // namespace Engine

namespace Sticker::UI {

class UIFlash;

// The player's lives as a row of hearts. A lost heart flashes and shakes, its empty outline
// showing through; once the last one has shaken, onEmptied runs.
class HealthPointUI : public Engine::Component {
 public:
  static constexpr int MaxHealthPoint = Lives::Max;
  static constexpr float ShakeDuration = 0.6f;
  static constexpr float ShakeStrength = 5;
  static constexpr int ShakeVibrato = 10;
  static constexpr float ShakeRandomness = 90;

  // Builds a full row of hearts filling `parent`.
  static HealthPointUI* Create(Engine::RectTransform* parent);

  int HealthPoint() const { return lives_.Count(); }
  // Every heart full again, at once.
  void Reset();
  void DecreaseHealthPoint();
  void IncreaseHealthPoint();
  std::function<void()> onEmptied;

  struct Heart {
    Engine::RectTransform* rect = nullptr;
    Engine::Image* empty = nullptr;
    Engine::Image* full = nullptr;
    UIFlash* flash = nullptr;
  };
  const std::vector<Heart>& Hearts() const { return hearts_; }
  // A lost heart's shake is still playing.
  bool IsShaking() const { return shaking_ > 0; }

 private:
  void ShowFull(Heart& heart, bool full);

  std::vector<Heart> hearts_;
  Lives lives_;
  int shaking_ = 0;
};

}  // namespace Sticker::UI
