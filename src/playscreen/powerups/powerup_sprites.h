#pragma once
#include <memory>

namespace Engine {
class Sprite;
}

namespace Sticker::UI {

// The powerup buttons' and the compass's art, drawn in code at 100 pixels per unit.
class PowerupSprites {
 public:
  // A yellow light bulb on a grey screw base.
  static std::shared_ptr<Engine::Sprite> BulbIcon(int size);
  // A compass face with a red and white needle.
  static std::shared_ptr<Engine::Sprite> CompassIcon(int size);
  // A green pill with a white play triangle: one more for watching an ad.
  static std::shared_ptr<Engine::Sprite> AdMarker(int size);
  // A grey disc with a white plus: nothing left.
  static std::shared_ptr<Engine::Sprite> EmptyMarker(int size);

  // The board compass: a round body, the turning needle, the pulsing pointer that sits
  // on the body's rim (the time ring around it is a CompassRing).
  static std::shared_ptr<Engine::Sprite> CompassBody(int size);
  static std::shared_ptr<Engine::Sprite> CompassNeedle(int size);
  static std::shared_ptr<Engine::Sprite> CompassPointer(int size);
};

}  // namespace Sticker::UI
