/*
 * Turns a sprite and a rectangle into quads or a triangle fan. PopulateMesh fixes the colour and
 * the rectangle, then hands both to the builder for the current type; a sliced image without
 * borders ends up in the simple builder. Positions inside the image are fractions from 0 to 1 with
 * y up, and UVAt turns them into texture coordinates. Native size, preferred size and border
 * widths all go through pixelsPerUnit, so they scale together.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

namespace {

// Where a ray from the centre of the unit square at `degrees` leaves it.
Vector2 SquareEdge(float degrees) {
  float a = degrees * Mathf::Deg2Rad;
  Vector2 d{std::cos(a), std::sin(a)};
  // Stretches the direction until its larger component is 0.5: 0 degrees gives (1, 0.5) and 45
  // degrees the corner (1, 1). Sine and cosine are never both zero, so the division holds.
  float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
  return Vector2{0.5f, 0.5f} + d * t;
}

}  // namespace

// AddFilled relies on this range: the sweep stays within one full turn.
void Image::SetFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }

// A sprite at 200 under a reference of 100 gives 2, so 64 sprite pixels cover 32 units. A
// reference or multiplier that is not positive falls back to its default.
float Image::pixelsPerUnit() const {
  float spritePpu = sprite_ ? sprite_->pixelsPerUnit() : 100.0f;
  Canvas* c = canvas();
  float reference = c && c->referencePixelsPerUnit > 0 ? c->referencePixelsPerUnit : 100.0f;
  float multiplier = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1.0f;
  return spritePpu / reference * multiplier;
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!sprite_ || !rt) return;
  float ppu = pixelsPerUnit();
  // With the anchors together sizeDelta is the whole size; otherwise the span between them would
  // be added to it.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({sprite_->rect().width / ppu, sprite_->rect().height / ppu});
}

float Image::preferredWidth() const {
  if (!sprite_) return 0;
  // Only the borders count, as the middle can stretch to any width: borders of 8 and 8 at 2 pixels
  // per unit ask for 8.
  if (type == Type::Sliced) return (sprite_->border().left + sprite_->border().right) / pixelsPerUnit();
  return sprite_->rect().width / pixelsPerUnit();
}

float Image::preferredHeight() const {
  if (!sprite_) return 0;
  if (type == Type::Sliced) return (sprite_->border().bottom + sprite_->border().top) / pixelsPerUnit();
  return sprite_->rect().height / pixelsPerUnit();
}

Vector2 Image::UVAt(Vector2 n) const {
  // Without a sprite the whole texture square is used, with y turned over.
  if (!sprite_) return {n.x, 1 - n.y};
  return sprite_->UV(n.x * sprite_->rect().width, n.y * sprite_->rect().height);
}

Rect Image::DrawRect() const {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  // The height tests also guard the two ratios below against division by zero.
  if (!preserveAspect || !sprite_ || type == Type::Sliced || sprite_->rect().height <= 0 || r.height <= 0) return r;
  float spriteRatio = sprite_->rect().width / sprite_->rect().height;
  Vector2 pivot = rt->pivot();
  // Shrink one side and keep the pivot where it was, as the rectangle itself would.
  if (r.width / r.height > spriteRatio) {
    // A 200 by 100 rectangle with a square sprite and pivot 0.5 becomes 100 wide and moves right
    // by 50.
    float old = r.width;
    r.width = r.height * spriteRatio;
    r.x += (old - r.width) * pivot.x;
  } else {
    float old = r.height;
    r.height = r.width / spriteRatio;
    r.y += (old - r.height) * pivot.y;
  }
  return r;
}

void Image::PopulateMesh(UIMesh& mesh, float alpha) {
  mesh.texture = sprite_ ? sprite_->texture().get() : nullptr;
  Color c = vertexColor(alpha);
  Rect r = DrawRect();
  if (r.width <= 0 || r.height <= 0) return;
  switch (type) {
    case Type::Simple:
      AddSimple(mesh, r, c);
      break;
    case Type::Sliced:
      AddSliced(mesh, r, c);
      break;
    case Type::Filled:
      AddFilled(mesh, r, c);
      break;
  }
}

void Image::AddSimple(UIMesh& mesh, Rect r, Color c) const {
  // `lo` is the sprite's top-left and `hi` its bottom-right; the other quad builders pass their
  // corners in the same order.
  Vector2 lo = UVAt({0, 1}), hi = UVAt({1, 0});
  mesh.AddQuad(r, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, c);
}

void Image::AddSliced(UIMesh& mesh, Rect r, Color c) const {
  SpriteBorder b = sprite_ ? sprite_->border() : SpriteBorder{};
  // With no borders there is no separate middle, so fillCenter has no effect here.
  if (!b.any()) {
    AddSimple(mesh, r, c);
    return;
  }
  float ppu = pixelsPerUnit();
  float left = b.left / ppu, right = b.right / ppu, bottom = b.bottom / ppu, top = b.top / ppu;
  // A rectangle smaller than its borders shrinks them evenly rather than overlapping them.
  if (left + right > r.width && left + right > 0) {
    // Borders of 30 and 10 in a width of 20 give k = 0.5, hence 15 and 5.
    float k = r.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > r.height && bottom + top > 0) {
    float k = r.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  float sw = sprite_->rect().width, sh = sprite_->rect().height;
  // Four cut lines per axis bound the nine cells. Positions use the border in canvas units, while
  // texture cuts are fractions of the sprite: a border of 16 on a 64 pixel sprite cuts at 0.25.
  // Shrunken borders keep their texture cuts, so the full border art is squeezed in.
  float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
  float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
  float us[4] = {0, b.left / sw, 1 - b.right / sw, 1};
  float vs[4] = {0, b.bottom / sh, 1 - b.top / sh, 1};
  for (int yi = 0; yi < 3; ++yi)
    for (int xi = 0; xi < 3; ++xi) {
      if (xi == 1 && yi == 1 && !fillCenter) continue;
      // A missing border, or borders that use up the whole rectangle, leave cells with no area.
      if (xs[xi + 1] <= xs[xi] || ys[yi + 1] <= ys[yi]) continue;
      Vector2 lo = UVAt({us[xi], vs[yi + 1]}), hi = UVAt({us[xi + 1], vs[yi]});
      mesh.AddQuad({xs[xi], ys[yi], xs[xi + 1] - xs[xi], ys[yi + 1] - ys[yi]}, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, c);
    }
}

void Image::AddFilled(UIMesh& mesh, Rect r, Color c) const {
  float fill = fillAmount_;
  if (fill <= 0) return;
  auto at = [&](Vector2 n) { return Vector2{r.x + n.x * r.width, r.y + n.y * r.height}; };
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    Vector2 lo{0, 0}, hi{1, 1};
    bool fromEnd = fillOrigin == 1;
    // `a` is the one edge that moves. A fill of 0.25 puts the right edge at 0.25 from the left, or
    // the left edge at 0.75 from the right. The texture is cut at the same corners, so the sprite
    // is uncovered rather than squashed.
    float& a = fillMethod == FillMethod::Horizontal ? (fromEnd ? lo.x : hi.x) : (fromEnd ? lo.y : hi.y);
    a = fromEnd ? 1 - fill : fill;
    Vector2 p0 = at(lo), p1 = at(hi);
    Vector2 uvLo = UVAt({lo.x, hi.y}), uvHi = UVAt({hi.x, lo.y});
    mesh.AddQuad({p0.x, p0.y, p1.x - p0.x, p1.y - p0.y}, {uvLo.x, uvLo.y, uvHi.x - uvLo.x, uvHi.y - uvLo.y}, c);
    return;
  }
  // Radial: a fan from the centre over the swept part of the rectangle, in its normalised
  // square so the sweep covers each side at the same rate whatever the aspect.
  static constexpr float kStart[4] = {-90, 0, 90, 180};
  // Clamped because fillOrigin is a plain public int used as an index.
  float a0 = kStart[std::clamp(fillOrigin, 0, 3)];
  // Angles grow counter-clockwise, so a clockwise sweep is negative.
  float sweep = fill * 360 * (fillClockwise ? -1.0f : 1.0f);
  float a1 = a0 + sweep;
  std::vector<Vector2> rim{SquareEdge(a0)};
  // Stops a sweep that ends on a corner from adding that corner twice, once in the loop and once
  // as the end point.
  constexpr float eps = 1e-4f;
  if (fillClockwise) {
    // Corners lie at 45 degrees plus multiples of 90, and each one passed needs a rim point or the
    // fan would cut it off. From -90 the first is -135; a fill of 0.5 ends at -270, so the rim is
    // -90, -135, -225, -270.
    for (float k = 45 + 90 * (std::ceil((a0 - 45) / 90) - 1); k > a1 + eps; k -= 90) rim.push_back(SquareEdge(k));
  } else {
    for (float k = 45 + 90 * (std::floor((a0 - 45) / 90) + 1); k < a1 - eps; k += 90) rim.push_back(SquareEdge(k));
  }
  rim.push_back(SquareEdge(a1));
  Vector2 centre{0.5f, 0.5f};
  int hub = mesh.AddVertex(at(centre), c, UVAt(centre));
  int prev = -1;
  for (Vector2 n : rim) {
    int v = mesh.AddVertex(at(n), c, UVAt(n));
    // The first rim point has no predecessor, so n points make n - 1 triangles.
    if (prev >= 0) mesh.AddTriangle(hub, prev, v);
    prev = v;
  }
}

}  // namespace Engine
