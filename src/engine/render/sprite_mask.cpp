/*
 * Decides which renderers a mask shapes and draws the mask's sprite as coverage. Masks register
 * themselves on construction and leave on destruction, so All() lists disabled ones too. Affects
 * tests the sorting group first and the custom range second, while DrawCoverage uses the same
 * local rect as bounds.
 */
#include "engine/render/sprite_mask.h"

#include <algorithm>
#include <utility>

#include "engine/core/transform.h"
#include "engine/render/draw_target.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_geometry.h"

namespace Engine {

namespace {
std::vector<SpriteMask*>& Registry() {
  // Never freed: components destroyed during exit still unregister here.
  static auto* all = new std::vector<SpriteMask*>();
  return *all;
}

// Places the pivot at the local origin: a 2 by 2 sprite with a centred pivot spans -1 to 1.
Rect LocalRect(const Sprite& s) {
  Vector2 size = s.size(), p = s.pivot();
  return {-p.x * size.x, -p.y * size.y, size.x, size.y};
}
}  // namespace

SpriteMask::SpriteMask() : creationOrder_(Renderer::NextCreationOrder()) { Registry().push_back(this); }

SpriteMask::~SpriteMask() {
  auto& all = Registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<SpriteMask*>& SpriteMask::All() { return Registry(); }

void SpriteMask::SetFrontSorting(std::string layerName, int order) {
  frontLayer_ = std::move(layerName);
  frontOrder_ = order;
}

void SpriteMask::SetBackSorting(std::string layerName, int order) {
  backLayer_ = std::move(layerName);
  backOrder_ = order;
}

Bounds SpriteMask::bounds() const {
  // Without a sprite the box shrinks to a point at the object's position.
  if (!sprite_) return Bounds(transform()->position(), {});
  Rect r = LocalRect(*sprite_);
  const Matrix4x4& m = transform()->localToWorldMatrix();
  // All four corners are needed because of rotation: a square turned 45 degrees has two opposite
  // corners at the same x, which alone would give a box with no width.
  Bounds b(m.MultiplyPoint({r.xMin(), r.yMin(), 0}), {});
  b.Encapsulate(m.MultiplyPoint({r.xMax(), r.yMin(), 0}));
  b.Encapsulate(m.MultiplyPoint({r.xMin(), r.yMax(), 0}));
  b.Encapsulate(m.MultiplyPoint({r.xMax(), r.yMax(), 0}));
  return b;
}

bool SpriteMask::Affects(const Renderer& renderer, const SortingGroup* rendererGroup) const {
  const SortingGroup* mine = SortingGroup::Enclosing(*this);
  // The nearest groups must be the same one, so a renderer in a group nested inside the mask's
  // group is not affected. A mask outside any group passes this test for every renderer.
  if (mine && mine != rendererGroup) return false;
  if (!customRange_) return true;
  std::pair<int, int> key{renderer.sortingLayerIndex(), renderer.sortingOrder()};
  std::pair<int, int> back{SortingLayers::SortIndexOf(backLayer_), backOrder_};
  std::pair<int, int> front{SortingLayers::SortIndexOf(frontLayer_), frontOrder_};
  // Pairs compare by layer, then order. With back (0, 0) and front (0, 5), order 0 is out while 1
  // to 5 are in; equal ends, as in the defaults, match nothing.
  return key > back && key <= front;
}

void SpriteMask::DrawCoverage(const RenderContext& context) const {
  if (!sprite_ || !sprite_->texture()) return;
  std::vector<Vertex2D> vertices;
  std::vector<int> indices;
  Matrix4x4 m = context.worldToScreen * transform()->localToWorldMatrix();
  SpriteGeometry::Simple(*sprite_, LocalRect(*sprite_), m, Color::white(), vertices, indices);
  context.target.DrawGeometry(sprite_->texture().get(), vertices, indices);
}

}  // namespace Engine
