#pragma once
#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/layout_interfaces.h"

namespace Engine {

class Sprite;

// A sprite (or a flat colour when there is none) stretched over the rectangle, 9-sliced,
// or partly filled for progress bars and radial timers.
class Image : public Graphic, public ILayoutElement {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // fillOrigin per method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
  // Radial360 0 bottom, 1 right, 2 top, 3 left.
  enum class OriginHorizontal { Left, Right };
  enum class OriginVertical { Bottom, Top };
  enum class Origin360 { Bottom, Right, Top, Left };

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  // Sliced: whether the middle of the nine is drawn.
  bool fillCenter = true;
  // Simple and Filled: fit the sprite inside the rectangle without stretching it.
  bool preserveAspect = false;
  // Sliced: scales the border strips (2 makes them half as wide).
  float pixelsPerUnitMultiplier = 1;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float v);

  // Sprite pixels per canvas unit.
  float pixelsPerUnit() const;
  // Sizes the rectangle to the sprite's pixels (keeping the anchor point).
  void SetNativeSize();

  void PopulateMesh(UIMesh& mesh, float alpha) override;

  float minWidth() const override { return 0; }
  float preferredWidth() const override;
  float minHeight() const override { return 0; }
  float preferredHeight() const override;

 private:
  Rect DrawRect() const;
  void AddSimple(UIMesh& mesh, Rect r, Color c) const;
  void AddSliced(UIMesh& mesh, Rect r, Color c) const;
  void AddFilled(UIMesh& mesh, Rect r, Color c) const;
  Vector2 UVAt(Vector2 normalized) const;

  std::shared_ptr<Sprite> sprite_;
  float fillAmount_ = 1;
};

}  // namespace Engine
