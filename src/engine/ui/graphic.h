#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_mesh.h"

namespace Engine {

class Canvas;
class Material;
class RectTransform;

// Anything a canvas draws and raycasts against: an image, a text.
class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  // Multiplied over color by whoever drives this graphic's look (a button's tint), so that
  // game code setting the colour and the button's state never overwrite each other.
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  // False lets pointers pass through to whatever lies beneath.
  bool raycastTarget = true;
  // Null draws the graphic as it is; otherwise the canvas draws it through the material's
  // effects (material.h), as sprite renderers do. Shared: changing it changes every user.
  const std::shared_ptr<Material>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

  RectTransform* rectTransform() const;
  // The nearest canvas above (or on) this object.
  Canvas* canvas() const;

  // Fills `mesh` in local space; `alpha` is the canvas-group fade to fold into the colours.
  virtual void PopulateMesh(UIMesh& mesh, float alpha) = 0;
  // Whether a local point counts as a hit; the whole rectangle unless a widget says otherwise.
  virtual bool IsRaycastHit(Vector2 localPoint) const;

 protected:
  Color vertexColor(float alpha) const;

 private:
  Color color_ = Color::white();
  Color tint_ = Color::white();
  std::shared_ptr<Material> material_;
};

}  // namespace Engine
