#pragma once
#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace Engine {

// How a page curls; see PageCurl::Curl.
struct PageCurlSettings {
  // Where the fold line travels across the page, in the page's plane: the page lifts first
  // at the corner or edge this points away from. Need not be normalised.
  Vector2 direction{-0.9f, 0.45f};
  // The object's scale. The curl is worked out in those proportions, so a page stretched
  // over a screen still rolls round instead of in an ellipse.
  Vector2 scale{1, 1};
  // A texture coordinate where the picture is plain paper: the back of the page and the
  // shadow are drawn from that one spot. Without it the back shows the picture through the
  // paper, mirrored.
  std::optional<Vector2> backTexCoord;
};

// Turns a flat page away like a sheet of paper. A fold line sweeps across the page; the
// paper behind it rolls up around a cylinder lying on that line and comes back over the
// page upside down, so its back shows, lit brighter than the shaded roll. What the page
// uncovers is left empty for whatever lies beneath, with a soft shadow along the roll.
//
// Sits on an object with a MeshRenderer and gives that renderer a mesh of its own, deformed
// on the CPU from the flat page set here whenever the turn, the settings or the object's
// scale change.
class PageCurl : public Component {
 public:
  static constexpr float kDefaultMaxTurn = 45;
  // Radius of the roll as a share of the page's length along the direction.
  static constexpr float kRadiusShare = 0.08f;
  // Width of the shadow beyond the roll as a share of the radius.
  static constexpr float kShadowShare = 0.9f;
  static constexpr float kShadowAlpha = 0.3f;

  // Writes `flat` curled by `amount` (0 lying flat, 1 rolled clean off the page's rectangle)
  // into `out`. At 0, `out` is `flat` exactly. Otherwise every flat vertex appears three
  // times (its front, its back, and the faint shadow the turned-back paper casts), followed
  // by the vertices of the shadow on what the page uncovers. Triangles come lowest first:
  // that shadow, the flat paper, the cast shadow, then the roll and the paper lying back
  // over the page by height, so drawing them in order paints the right side on top.
  // Shadows are black with an alpha below 1 and draw from the plain-paper spot.
  static void Curl(const Mesh& flat, float amount, const PageCurlSettings& settings, Mesh& out);

  // The page at rest, in the object's local units.
  void SetPage(Mesh flat);
  const Mesh& page() const { return flat_; }
  // What the renderer draws: the page as curled now.
  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }

  // 0 is flat; maxTurn and beyond is fully away.
  float turn() const { return turn_; }
  void SetTurn(float turn);
  float maxTurn() const { return maxTurn_; }
  void SetMaxTurn(float maxTurn);
  // turn over maxTurn, 0..1.
  float amount() const;

  Vector2 direction() const { return direction_; }
  void SetDirection(Vector2 direction);
  std::optional<Vector2> backTexCoord() const { return backTexCoord_; }
  void SetBackTexCoord(std::optional<Vector2> uv);

  // Curls again now, at the object's current scale.
  void Refresh();

 protected:
  // Follows changes of the object's scale.
  void LateUpdate() override;

 private:
  Vector2 ObjectScale() const;
  // Hands the curled mesh to the renderer on this object.
  void Attach() const;

  Mesh flat_;
  std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
  float turn_ = 0;
  float maxTurn_ = kDefaultMaxTurn;
  Vector2 direction_ = PageCurlSettings{}.direction;
  std::optional<Vector2> backTexCoord_;
  Vector2 curledAtScale_{1, 1};
};

}  // namespace Engine
