#include "engine/render/page_curl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"

namespace Engine {

namespace {

constexpr float kHalfTurn = Mathf::PI;
constexpr float kQuarterTurn = Mathf::PI / 2;
// The roll darkens towards its edge, where the paper stands on end.
constexpr float kRollShade = 0.35f;
// The back of the paper, and how much darker it is where it stands on end.
constexpr Color kBackTint{0.98f, 0.97f, 0.94f, 1};
constexpr float kBackEdgeShade = 0.25f;
// Where the shadow is darkest, as a share of the radius short of the fold line: under the
// roll, so its edge is soft where the roll meets what it uncovers.
constexpr float kShadowCore = 0.5f;
// The paper lying back over the page casts a faint shadow a little below it, as if lit from
// above the page's top edge (in radii of the roll).
constexpr Vector2 kCastShadowOffset{0.08f, -0.22f};
constexpr float kCastShadowAlpha = 0.15f;

Color Shaded(Color c, float brightness) { return {c.r * brightness, c.g * brightness, c.b * brightness, c.a}; }

float NonZero(float v) { return std::fabs(v) > 1e-6f ? v : 1.0f; }

struct ShadowPoint {
  Vector2 position;  // page units, at the object's scale
  float along;
};

// Keeps the part of a convex polygon on one side of a line across the direction: along >=
// limit when `keepAbove`, else along <= limit.
std::vector<ShadowPoint> ClipAlong(const std::vector<ShadowPoint>& polygon, float limit, bool keepAbove) {
  std::vector<ShadowPoint> out;
  auto inside = [&](const ShadowPoint& p) { return keepAbove ? p.along >= limit : p.along <= limit; };
  for (size_t i = 0; i < polygon.size(); ++i) {
    const ShadowPoint& a = polygon[i];
    const ShadowPoint& b = polygon[(i + 1) % polygon.size()];
    if (inside(a)) out.push_back(a);
    if (inside(a) != inside(b)) {
      float t = (limit - a.along) / (b.along - a.along);
      out.push_back({a.position + (b.position - a.position) * t, limit});
    }
  }
  return out;
}

// The shadow the roll casts on what the page uncovers: a strip across the direction just
// short of the fold line, clipped to the page, fading out away from the roll.
void AddUncoveredShadow(const Bounds& page, Vector2 scale, Vector2 d, float fold, float radius, float width, Vector2 uv,
                        float z, Mesh& out) {
  const Vector3 lo = page.min(), hi = page.max();
  std::vector<ShadowPoint> strip;
  for (Vector2 corner : std::array<Vector2, 4>{{{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}}}) {
    Vector2 p = Vector2::Scale(corner, scale);
    strip.push_back({p, Vector2::Dot(p, d)});
  }
  const float end = fold - radius - width, core = fold - kShadowCore * radius;
  strip = ClipAlong(ClipAlong(strip, end, true), core, false);
  float area = 0;
  for (size_t i = 0; i < strip.size(); ++i)
    area += Vector2::Cross(strip[i].position, strip[(i + 1) % strip.size()].position);
  // A strip that only touches the page's corner would be slivers of nothing.
  if (std::fabs(area) <= 1e-4f * radius * radius) return;
  const int base = static_cast<int>(out.vertices.size());
  for (const ShadowPoint& p : strip) {
    out.vertices.push_back({p.position.x / scale.x, p.position.y / scale.y, z});
    out.uv.push_back(uv);
    out.colors.push_back({0, 0, 0, PageCurl::kShadowAlpha * Mathf::InverseLerp(end, core, p.along)});
  }
  for (int i = 1; i + 1 < static_cast<int>(strip.size()); ++i)
    out.triangles.insert(out.triangles.end(), {base, base + i, base + i + 1});
}

}  // namespace

void PageCurl::Curl(const Mesh& flat, float amount, const PageCurlSettings& settings, Mesh& out) {
  const size_t n = flat.vertices.size();
  if (!(amount > 0) || n == 0) {
    out = flat;
    return;
  }
  amount = std::min(amount, 1.0f);
  Vector2 d = settings.direction.Normalized();
  if (d == Vector2{}) d = PageCurlSettings{}.direction.Normalized();
  const Vector2 scale{NonZero(settings.scale.x), NonZero(settings.scale.y)};
  auto toPage = [&](const Vector3& v) { return Vector2{v.x * scale.x, v.y * scale.y}; };
  auto toLocal = [&](Vector2 p, float z) { return Vector3{p.x / scale.x, p.y / scale.y, z}; };

  std::vector<float> along(n);
  float first = Vector2::Dot(toPage(flat.vertices[0]), d), last = first;
  for (size_t i = 0; i < n; ++i) {
    along[i] = Vector2::Dot(toPage(flat.vertices[i]), d);
    first = std::min(first, along[i]);
    last = std::max(last, along[i]);
  }
  const float length = last - first;
  if (!(length > 0)) {
    out = flat;
    return;
  }
  const float radius = kRadiusShare * length;
  const float shadowWidth = kShadowShare * radius;
  // At 1 the roll and its shadow have passed the far corner.
  const float fold = first + amount * (length + radius + shadowWidth);

  Vector2 uvMin = flat.uv.empty() ? Vector2{} : flat.uv[0], uvMax = uvMin;
  for (size_t i = 0; i < std::min(n, flat.uv.size()); ++i) {
    uvMin = {std::min(uvMin.x, flat.uv[i].x), std::min(uvMin.y, flat.uv[i].y)};
    uvMax = {std::max(uvMax.x, flat.uv[i].x), std::max(uvMax.y, flat.uv[i].y)};
  }
  const Vector2 plainUV = settings.backTexCoord.value_or((uvMin + uvMax) * 0.5f);
  const Vector2 castOffset = kCastShadowOffset * radius;

  // Three copies of every vertex: the front of the paper, its back, and the shadow the
  // paper lying back over the page casts on it.
  out.vertices.assign(3 * n, {});
  out.uv.assign(3 * n, plainUV);
  out.colors.assign(3 * n, Color{0, 0, 0, kCastShadowAlpha});
  std::vector<float> height(n), angle(n);
  for (size_t i = 0; i < n; ++i) {
    const Vector3 rest = flat.vertices[i];
    const float behind = fold - along[i];  // paper between this point and the fold
    float moved = along[i];
    if (behind > 0) {
      angle[i] = behind / radius;
      if (angle[i] <= kHalfTurn) {
        moved = fold - radius * std::sin(angle[i]);
        height[i] = radius * (1 - std::cos(angle[i]));
      } else {
        moved = fold + (behind - kHalfTurn * radius);
        height[i] = 2 * radius;
      }
    }
    const Vector2 p = toPage(rest) + d * (moved - along[i]);
    out.vertices[i] = out.vertices[n + i] = toLocal(p, rest.z);
    out.vertices[2 * n + i] = toLocal(p + castOffset, rest.z);

    const Vector2 uv = i < flat.uv.size() ? flat.uv[i] : Vector2{};
    const Color c = i < flat.colors.size() ? flat.colors[i] : Color::white();
    const float a = std::min(angle[i], kHalfTurn);
    out.uv[i] = uv;
    out.colors[i] = Shaded(c, 1 - kRollShade * std::sin(std::min(a, kQuarterTurn)));
    if (!settings.backTexCoord) out.uv[n + i] = uv;
    const float onEnd = a < kHalfTurn ? std::max(0.0f, std::cos(a - kQuarterTurn)) : 0.0f;
    out.colors[n + i] = Shaded(c * kBackTint, 1 - kBackEdgeShade * onEnd);
  }

  // Painted lowest first: flat paper, the cast shadow, then the roll and what lies back over
  // the page by height.
  struct Triangle {
    float height;
    int a, b, c;
  };
  std::vector<Triangle> lying, cast, raised;
  const int count = static_cast<int>(n);
  for (size_t t = 0; t + 2 < flat.triangles.size(); t += 3) {
    int a = flat.triangles[t], b = flat.triangles[t + 1], c = flat.triangles[t + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
    const float h = (height[a] + height[b] + height[c]) / 3;
    if (h == 0) {
      lying.push_back({h, a, b, c});
      continue;
    }
    // Past a quarter turn the paper shows its back to the viewer.
    if ((angle[a] + angle[b] + angle[c]) / 3 > kQuarterTurn) {
      raised.push_back({h, a + count, b + count, c + count});
      cast.push_back({h, a + 2 * count, b + 2 * count, c + 2 * count});
    } else {
      raised.push_back({h, a, b, c});
    }
  }
  std::stable_sort(raised.begin(), raised.end(),
                   [](const Triangle& x, const Triangle& y) { return x.height < y.height; });

  out.triangles.clear();
  AddUncoveredShadow(flat.bounds(), scale, d, fold, radius, shadowWidth, plainUV, flat.vertices[0].z, out);
  for (const auto* list : {&lying, &cast, &raised})
    for (const Triangle& t : *list) out.triangles.insert(out.triangles.end(), {t.a, t.b, t.c});
}

void PageCurl::SetPage(Mesh flat) {
  flat_ = std::move(flat);
  Refresh();
}

float PageCurl::amount() const { return maxTurn_ > 0 ? Mathf::Clamp01(turn_ / maxTurn_) : (turn_ > 0 ? 1.0f : 0.0f); }

void PageCurl::SetTurn(float turn) {
  turn_ = std::isnan(turn) ? 0.0f : turn;
  Refresh();
}

void PageCurl::SetMaxTurn(float maxTurn) {
  maxTurn_ = std::isnan(maxTurn) ? kDefaultMaxTurn : maxTurn;
  Refresh();
}

void PageCurl::SetDirection(Vector2 direction) {
  if (direction.Normalized() == Vector2{}) return;
  direction_ = direction;
  Refresh();
}

void PageCurl::SetBackTexCoord(std::optional<Vector2> uv) {
  backTexCoord_ = uv;
  Refresh();
}

Vector2 PageCurl::ObjectScale() const {
  Vector3 s = transform()->lossyScale();
  return {s.x, s.y};
}

void PageCurl::Attach() const {
  if (auto* renderer = gameObject()->GetComponent<MeshRenderer>(); renderer && renderer->mesh() != mesh_)
    renderer->SetMesh(mesh_);
}

void PageCurl::Refresh() {
  Attach();
  curledAtScale_ = ObjectScale();
  Curl(flat_, amount(), {direction_, curledAtScale_, backTexCoord_}, *mesh_);
}

void PageCurl::LateUpdate() {
  if (ObjectScale() != curledAtScale_) Refresh();
}

}  // namespace Engine
