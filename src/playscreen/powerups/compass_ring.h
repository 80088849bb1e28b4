#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class Sprite;
class Texture;
}  // namespace Engine

namespace Sticker::UI {

// The compass's time ring, lit over some degrees clockwise from the top. Both looks of
// every pixel are painted once; relighting rewrites only the pixels between the old and
// the new angle in the same texture, so the ring costs nothing while it ticks down.
class CompassRing {
 public:
  // Lit all the way round.
  explicit CompassRing(int size);

  // Clamped to 0..360.
  void SetLitDegrees(int degrees);
  int LitDegrees() const { return lit_; }
  const std::shared_ptr<Engine::Sprite>& Sprite() const { return sprite_; }

 private:
  struct Pixel {
    float angle;  // clockwise from the top
    uint32_t index;
    uint32_t lit;
    uint32_t dim;
  };

  std::shared_ptr<Engine::Texture> texture_;
  std::shared_ptr<Engine::Sprite> sprite_;
  // The pixels whose two looks differ, by angle.
  std::vector<Pixel> byAngle_;
  int lit_ = 360;
};

}  // namespace Sticker::UI
