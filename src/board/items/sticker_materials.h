#pragma once
#include "engine/core/math.h"

namespace Engine {
class Material;
}

namespace Sticker::Items {

// The sticker effects' material parameters. Each is written under the name the sticker
// shaders use and also as the render layer's white flash, which is how these effects show
// on screen here.
class StickerMaterials {
 public:
  // Slot highlight pulse, 0..1.
  static void SetRemap(Engine::Material& material, float value);
  // Shine sweep position, 0..1: brightest halfway across.
  static void SetShineLocation(Engine::Material& material, float location);
  // Final transformation overlay: black leaves the sticker as it is, white covers it.
  static void SetOverlayColor(Engine::Material& material, Engine::Color color);
  static Engine::Color GetOverlayColor(const Engine::Material& material);
};

}  // namespace Sticker::Items
