/*
 * Checks polygon, box and circle colliders against points and each other, mainly with a concave U
 * whose notch separates true shape tests from bounding box tests. Points on an outline count as
 * inside, and touching shapes count as overlapping. Later tests turn, scale, mirror, move and
 * reshape the colliders, so the outline in world space has to follow each change. Comments beside
 * many checks give the local point that a world point stands for.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

// A U: two arms on a base, with a notch between the arms open at the top.
//   (0,6)-(2,6)   (4,6)-(6,6)
//     |     |notch|     |
//     |   (2,2)-(4,2)   |
//   (0,0)-----------(6,0)
std::vector<Vector2> UShape() { return {{0, 0}, {6, 0}, {6, 6}, {4, 6}, {4, 2}, {2, 2}, {2, 6}, {0, 6}}; }

class PolygonGeometryTest : public PhysicsTest {
 protected:
  PolygonCollider2D* MakeU(GameObject* go) {
    auto* poly = go->AddComponent<PolygonCollider2D>();
    poly->SetPath(0, UShape());
    return poly;
  }
};

struct PointCase {
  const char* what;
  Vector2 point;
  bool inside;
};

TEST_F(PolygonGeometryTest, ConcavePolygonPointTable) {
  auto* poly = MakeU(Make("u", {0, 0}));
  // Several rows lie level with corners, at y = 2 and y = 6, or on an edge. There a test that
  // counts edge crossings can easily count a shared corner twice or not at all.
  const PointCase cases[] = {
      {"left arm", {1, 4}, true},
      {"right arm", {5, 5}, true},
      {"base", {3, 1}, true},
      {"middle of the notch", {3, 4}, false},
      {"notch just above its floor", {3, 2.01f}, false},
      {"notch mouth, level with the arm tops", {3, 6}, false},
      {"outer left edge", {0, 3}, true},
      {"notch wall", {2, 4}, true},
      {"notch floor", {3, 2}, true},
      {"arm-top vertex", {4, 6}, true},
      {"level with the notch corners, in the arm", {1, 2}, true},
      {"level with the notch corners, right of the shape", {7, 2}, false},
      {"level with the top, left of the shape", {-1, 6}, false},
      {"below the base", {3, -0.01f}, false},
      {"far away", {100, -100}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(poly->OverlapPoint(c.point), c.inside) << c.what;
    // The U is the only collider in the world, so the global query must return either it or null.
    // This covers the world's lookup as well as the shape test itself.
    EXPECT_EQ(Physics2D::OverlapPoint(c.point) == poly, c.inside) << c.what;
  }
}

TEST_F(PolygonGeometryTest, RotationScaleAndMirroringMoveTheOutline) {
  // Rotated 90 degrees and stretched 2x along local x: local (x, y) lands on (5 - y, 5 + 2x).
  auto* turned = Make("turned", {5, 5});
  turned->transform()->SetLocalEulerAngles({0, 0, 90});
  turned->transform()->SetLocalScale({2, 1, 1});
  auto* poly = MakeU(turned);
  EXPECT_TRUE(poly->OverlapPoint({1, 7}));    // local (1, 4), left arm
  EXPECT_FALSE(poly->OverlapPoint({1, 11}));  // local (3, 4), the notch
  EXPECT_TRUE(poly->OverlapPoint({0, 15}));   // local (5, 5), right arm
  // This point would be in the left arm of a U left at the origin, but the turned one begins at y
  // = 5.
  EXPECT_FALSE(poly->OverlapPoint({1, 4})) << "the untransformed outline must not answer";
  Bounds b = poly->bounds();
  // Local y from 0 to 6 becomes x from 5 down to -1, and local x from 0 to 6 becomes y from 5 up
  // to 17.
  EXPECT_NEAR(b.min().x, -1, 1e-4);
  EXPECT_NEAR(b.max().x, 5, 1e-4);
  EXPECT_NEAR(b.min().y, 5, 1e-4);
  EXPECT_NEAR(b.max().y, 17, 1e-4);

  auto* mirrored = Make("mirrored", {0, -50});
  // A negative scale reverses the direction in which the corners run, so the inside test must not
  // depend on it.
  mirrored->transform()->SetLocalScale({-1, 1, 1});
  auto* flipped = MakeU(mirrored);
  EXPECT_TRUE(flipped->OverlapPoint({-1, -46}));   // local (1, 4)
  EXPECT_FALSE(flipped->OverlapPoint({1, -46}));   // where the arm was before mirroring
  EXPECT_FALSE(flipped->OverlapPoint({-3, -46}));  // local notch
  EXPECT_TRUE(flipped->OverlapPoint({-2, -46}));   // local notch wall
}

TEST_F(PolygonGeometryTest, ParentTransformAppliesAndLaterChangesAreSeen) {
  auto* parent = Make("board", {100, 0});
  parent->transform()->SetLocalScale({2, 2, 1});
  auto* child = GameObject::Create("u", parent->transform());
  auto* poly = MakeU(child);
  EXPECT_TRUE(poly->OverlapPoint({102, 8}));   // local (1, 4)
  EXPECT_FALSE(poly->OverlapPoint({106, 8}));  // local (3, 4)

  // Each of these must rebuild the cached outline.
  MoveTo(parent, {0, 0});
  // Moving the parent alone has to reach the child's outline: local (1, 4) doubled is now (2, 8).
  EXPECT_TRUE(poly->OverlapPoint({2, 8}));
  EXPECT_FALSE(poly->OverlapPoint({102, 8}));
  poly->SetOffset({10, 0});
  // The offset is in local units and is scaled too: (1 + 10) * 2 = 22.
  EXPECT_TRUE(poly->OverlapPoint({22, 8}));
  poly->SetPath(0, {{0, 0}, {1, 0}, {0, 1}});
  EXPECT_FALSE(poly->OverlapPoint({22, 8}));
  // Local (0.1, 0.1) of the small triangle, from 2 * (10 + 0.1) and 2 * 0.1.
  EXPECT_TRUE(poly->OverlapPoint({20.2f, 0.2f}));
}

TEST_F(PolygonGeometryTest, InnerPathCutsAHole) {
  auto* poly = Make("frame", {0, 0})->AddComponent<PolygonCollider2D>();
  poly->SetPath(0, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  // The inner path runs the same way round as the outer one, so a hole comes from nesting alone
  // and not from the direction of its corners.
  poly->SetPath(1, {{3, 3}, {7, 3}, {7, 7}, {3, 7}});
  EXPECT_EQ(poly->pathCount(), 2);
  EXPECT_TRUE(poly->OverlapPoint({1, 1}));
  EXPECT_FALSE(poly->OverlapPoint({5, 5}));
  EXPECT_TRUE(poly->OverlapPoint({3, 5})) << "the hole's rim belongs to the frame";

  auto* inHole = Box(Make("in hole", {5, 5}), {2, 2});
  // The box spans 4 to 6 and the hole 3 to 7, so no part of it reaches the frame. Moved to x = 7,
  // it spans 6 to 8 and crosses the rim.
  EXPECT_FALSE(poly->Overlaps(*inHole));
  MoveTo(inHole->gameObject(), {7, 5});
  EXPECT_TRUE(poly->Overlaps(*inHole));
}

TEST_F(PolygonGeometryTest, DegeneratePathsTakeNoPart) {
  auto* poly = Make("line", {0, 0})->AddComponent<PolygonCollider2D>();
  poly->SetPath(0, {{0, 0}, {5, 5}});
  // Two points enclose no area, so the path is ignored entirely; not even its own end point is
  // hit.
  EXPECT_FALSE(poly->OverlapPoint({0, 0}));
  EXPECT_FALSE(poly->OverlapPoint({2.5f, 2.5f}));
  poly->SetPath(2, UShape());
  // Setting path 2 when only path 0 exists grows the list to three and leaves path 1 empty. The
  // empty path and the two-point path do not disturb the U.
  EXPECT_EQ(poly->pathCount(), 3);
  EXPECT_TRUE(poly->GetPath(1).empty());
  EXPECT_TRUE(poly->OverlapPoint({1, 4}));
  poly->SetPathCount(1);
  // Cutting the count to 1 drops the U and leaves only the two-point path, which matches nothing.
  EXPECT_FALSE(poly->OverlapPoint({1, 4}));
}

struct ShapeCase {
  const char* what;
  Vector2 at;
  Vector2 size;
  bool overlaps;
};

TEST_F(PolygonGeometryTest, BoxAgainstConcavePolygonTable) {
  auto* poly = MakeU(Make("u", {0, 0}));
  auto* box = Box(Make("box", {0, 0}), {1, 1});
  // Positions are box centres. The box on the notch floor has its lower edge at 2.5 - 0.5 = 2,
  // exactly touching; the one over the mouth starts at 7 - 0.95 = 6.05, just clear of the arm
  // tops. Where one shape holds the other no edges cross, so containment needs a check of its own.
  const ShapeCase cases[] = {
      {"inside the notch, boxes overlap but shapes do not", {3, 4}, {1, 1}, false},
      {"wholly inside the base, no edges cross", {3, 1}, {1, 1}, true},
      {"across the notch wall", {2, 4}, {1, 1}, true},
      {"resting on the notch floor", {3, 2.5f}, {1, 1}, true},
      {"swallowing the whole U", {3, 3}, {20, 20}, true},
      {"beside the U", {8, 3}, {1, 1}, false},
      {"filling the notch mouth above the arms", {3, 7}, {6, 1.9f}, false},
  };
  for (const auto& c : cases) {
    MoveTo(box->gameObject(), c.at);
    box->SetSize(c.size);
    EXPECT_EQ(poly->Overlaps(*box), c.overlaps) << c.what;
    // Overlap must not depend on which shape is asked, so each row is tested both ways.
    EXPECT_EQ(box->Overlaps(*poly), c.overlaps) << c.what;
  }
}

TEST_F(PolygonGeometryTest, CircleAgainstNotch) {
  auto* poly = MakeU(Make("u", {0, 0}));
  auto* circle = Make("ball", {3, 4})->AddComponent<CircleCollider2D>();
  // The notch walls are 1 unit away from the circle's centre on either side, so 0.9 fits between
  // them and 1.1 does not.
  circle->SetRadius(0.9f);
  EXPECT_FALSE(poly->Overlaps(*circle));
  circle->SetRadius(1.1f);
  EXPECT_TRUE(poly->Overlaps(*circle));
  MoveTo(circle->gameObject(), {3, 1});
  // From (3, 1) the nearest edges, the notch floor and the bottom, are 1 unit away, far outside a
  // radius of 0.1.
  circle->SetRadius(0.1f);
  EXPECT_TRUE(poly->Overlaps(*circle)) << "a circle wholly inside touches no edge";
}

TEST_F(PolygonGeometryTest, BoxAndCircleFollowOffsetRotationAndScale) {
  auto* turned = Make("button", {0, 0});
  turned->transform()->SetLocalEulerAngles({0, 0, 90});
  auto* box = Box(turned, {2, 1});
  box->SetOffset({3, 0});
  // Offset and size turn with the object: centre (0, 3), 1 wide and 2 tall.
  EXPECT_TRUE(box->OverlapPoint({0, 3.9f}));
  EXPECT_TRUE(box->OverlapPoint({0.45f, 2.1f}));
  // Would be a hit if the size did not turn with the object, as the box would then reach from x -1
  // to 1. The next check does the same for the offset, at its unturned place.
  EXPECT_FALSE(box->OverlapPoint({0.9f, 3}));
  EXPECT_FALSE(box->OverlapPoint({3, 0}));

  auto* stretched = Make("coin", {0, -20});
  stretched->transform()->SetLocalScale({2, 3, 1});
  auto* circle = stretched->AddComponent<CircleCollider2D>();
  circle->SetOffset({1, 0});
  // Centre moves to (2, -20); the radius takes the larger scale: 0.5 * 3.
  EXPECT_TRUE(circle->OverlapPoint({3.4f, -20}));
  // The radius is 1.5, so from the centre at x = 2 the edge is at 3.5. The check at 3.4 would fail
  // with the x scale alone, which gives a radius of 1.
  EXPECT_FALSE(circle->OverlapPoint({3.6f, -20}));
  EXPECT_TRUE(circle->OverlapPoint({2, -18.6f}));
}

TEST_F(PolygonGeometryTest, PointsFarFromTheOriginKeepTheirPrecision) {
  // Pixel-sized boards put colliders thousands of units out; the edge tolerance must grow
  // with the coordinates, but not swallow a visible gap.
  auto* poly = MakeU(Make("u", {5000, 5000}));
  // On the notch wall, where rounding is most likely to matter: near 5000 neighbouring float
  // values are about 0.0005 apart.
  EXPECT_TRUE(poly->OverlapPoint({5002, 5004}));
  EXPECT_FALSE(poly->OverlapPoint({5003, 5004}));
  // Half a unit into the notch must still be a miss, which sets a limit on how far the tolerance
  // may grow.
  EXPECT_FALSE(poly->OverlapPoint({5002.5f, 5004}));
  EXPECT_TRUE(poly->OverlapPoint({5001.5f, 5004}));
}

}  // namespace
}  // namespace physics_test
