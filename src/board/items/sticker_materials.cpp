/*
 * Writes each sticker effect's parameter into a material and derives _FlashOpacity from it. The
 * three effects share that one flash value, so on a single material the last one written wins.
 */
#include "board/items/sticker_materials.h"

#include <cmath>

#include "engine/render/material.h"

namespace Sticker::Items {

namespace {
constexpr float kHighlightFlash = 0.6f;
constexpr float kShineFlash = 0.45f;
}  // namespace

void StickerMaterials::SetRemap(Engine::Material& material, float value) {
  material.SetFloat("_Remap", value);
  material.SetFloat("_FlashOpacity", kHighlightFlash * Engine::Mathf::Clamp01(value));
}

void StickerMaterials::SetShineLocation(Engine::Material& material, float location) {
  material.SetFloat("_ShineLocation", location);
  // The sine gives no flash at 0 and 1 and the full 0.45 at 0.5.
  material.SetFloat("_FlashOpacity", kShineFlash * std::sin(Engine::Mathf::PI * Engine::Mathf::Clamp01(location)));
}

void StickerMaterials::SetOverlayColor(Engine::Material& material, Engine::Color color) {
  material.SetColor("_OverlayColor", color);
  material.SetFloat("_FlashOpacity", Engine::Mathf::Clamp01((color.r + color.g + color.b) / 3));
}

Engine::Color StickerMaterials::GetOverlayColor(const Engine::Material& material) {
  // A material without the property reads as black, which means no overlay.
  return material.HasProperty("_OverlayColor") ? material.GetColor("_OverlayColor") : Engine::Color::black();
}

}  // namespace Sticker::Items
