#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Engine {

// Picks the canvas's scale factor from the screen size, so a layout made for one reference
// screen fits phones of other sizes.
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  // MatchWidthOrHeight blends the two ratios (0 follows the width, 1 the height); Expand
  // keeps the whole reference area visible; Shrink fills the screen with it.
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;  // for ConstantPixelSize
  Vector2 referenceResolution{1080, 1920};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;

  float ComputeScaleFactor(Vector2 screenSize) const;
};

}  // namespace Engine
