/*
 * Builds the basic pieces of a screen: an overlay canvas, and rounded-rectangle and disc sprites
 * painted pixel by pixel. Both sprites measure how far each pixel's centre lies from the shape's
 * edge and turn that distance into coverage, which gives smooth edges without an image file.
 */
#include "app/ui_builder.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "progression/ui/palette.h"

namespace App {

using namespace Engine;

GameObject* MakeOverlayCanvas(const std::string& name, int sortingOrder) {
  auto* go = GameObject::CreateWith<RectTransform>(name);
  auto* canvas = go->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceOverlay;
  canvas->sortingOrder = sortingOrder;
  auto* scaler = go->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1080, 1920};
  scaler->matchWidthOrHeight = 0;
  return go;
}

namespace {

// Coverage of a pixel by a shape given its signed distance (negative inside).
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

}  // namespace

std::shared_ptr<Sprite> RoundedRectSprite(int radius) {
  // The two extra pixels are the middle that stretches: radius 8 gives 18 pixels, two borders of 8
  // and 2 between them.
  int size = radius * 2 + 2;
  auto tex = std::make_shared<Texture>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Moves the pixel's centre to the nearest point of the inner square, so one distance formula
      // serves corners and straight sides. With radius 8, pixel (0, 0) is about 2.6 outside and
      // clear, while (9, 0) is 0.5 inside and full.
      float cx = std::clamp(x + 0.5f, static_cast<float>(radius), static_cast<float>(size - radius));
      float cy = std::clamp(y + 0.5f, static_cast<float>(radius), static_cast<float>(size - radius));
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - radius;
      tex->SetPixel(x, y, Color(1, 1, 1, Coverage(d)));
    }
  float b = static_cast<float>(radius);
  return Sprite::Create(tex, Rect(0, 0, static_cast<float>(size), static_cast<float>(size)), {0.5f, 0.5f}, 100,
                        SpriteBorder{b, b, b, b});
}

std::shared_ptr<Sprite> DiscSprite(int diameter, Color fill, float pixelsPerUnit) {
  auto tex = std::make_shared<Texture>(diameter, diameter);
  float r = diameter / 2.0f;
  for (int y = 0; y < diameter; ++y)
    for (int x = 0; x < diameter; ++x) {
      // The disc is one pixel smaller than the texture allows, leaving room for its smooth edge. A
      // diameter of 64 gives an outer radius of 31 and a fill radius of 26.
      float d = std::hypot(x + 0.5f - r, y + 0.5f - r) - (r - 1);
      float edge = Coverage(d);
      float inner = Coverage(d + 5);  // 5 px outline
      Color c = Color::Lerp(Sticker::UI::Palette::kInk, fill, inner);
      c.a = edge;
      tex->SetPixel(x, y, c);
    }
  return Sprite::Create(tex, pixelsPerUnit);
}

}  // namespace App
