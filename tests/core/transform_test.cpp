/*
 * Checks transform composition, reparenting, sibling order and matrix inversion against poses
 * worked out by hand. Objects are built into small hierarchies, moved through local or world
 * setters, and read back through the other space. No frame is stepped, so changes must show in the
 * very next read. The fixture resets the engine around each test.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/engine_reset.h"

using namespace Engine;

namespace {

// Compares each component on its own, because composed rotations leave small rounding errors.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::ResetAll(); }
  void TearDown() override { Engine::ResetAll(); }
};

TEST_F(TransformTest, ChildWorldPositionComposesParentRotationAndScale) {
  auto* parent = GameObject::Create("parent");
  parent->transform()->SetLocalPosition({10, 0, 0});
  parent->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
  parent->transform()->SetLocalScale({2, 2, 1});
  auto* child = GameObject::Create("child", parent->transform());
  child->transform()->SetLocalPosition({1, 0, 0});
  // Rotating +x by 90 degrees about z points it to +y; the parent's scale doubles it.
  ExpectNear(child->transform()->position(), {10, 2, 0});
  // The child's own world position is the origin of its local space. The next check goes through
  // the parent and gives back the local position set above.
  ExpectNear(child->transform()->InverseTransformPoint({10, 2, 0}), {0, 0, 0});
  ExpectNear(parent->transform()->InverseTransformPoint(child->transform()->position()), {1, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseByDefaultAndLocalOnRequest) {
  auto* a = GameObject::Create("a");
  a->transform()->SetLocalPosition({5, 5, 0});
  a->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 30));
  a->transform()->SetLocalScale({2, 2, 2});
  auto* b = GameObject::Create("b");
  b->transform()->SetLocalPosition({1, 2, 3});
  b->transform()->SetParent(a->transform());
  ExpectNear(b->transform()->position(), {1, 2, 3});
  // The parent's scale is 2, so keeping a world scale of 1 means the local scale had to be
  // adjusted as well.
  ExpectNear(b->transform()->lossyScale(), {1, 1, 1});
  EXPECT_NEAR(b->transform()->eulerAngles().z, 0, 1e-3);

  auto* c = GameObject::Create("c");
  c->transform()->SetLocalPosition({1, 0, 0});
  // With false the local values stay and the world pose changes: the unit offset is doubled,
  // turned by 30 degrees and moved by 5, giving about (6.73, 6, 0).
  c->transform()->SetParent(a->transform(), false);
  ExpectNear(c->transform()->localPosition(), {1, 0, 0});
  float r = 2.0f;  // scale
  ExpectNear(c->transform()->position(), {5 + r * std::cos(30 * Mathf::Deg2Rad), 5 + r * std::sin(30 * Mathf::Deg2Rad), 0});
}

TEST_F(TransformTest, WorldCacheFollowsAncestorChanges) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b", a->transform());
  auto* c = GameObject::Create("c", b->transform());
  c->transform()->SetLocalPosition({1, 1, 0});
  // Reading here fills the cached world pose, so the later reads fail if a change to an ancestor
  // does not invalidate it.
  ExpectNear(c->transform()->position(), {1, 1, 0});
  a->transform()->SetLocalPosition({3, 0, 0});
  ExpectNear(c->transform()->position(), {4, 1, 0});
  b->transform()->SetLocalScale({-1, 1, 1});
  // The mirror turns the local x of 1 into -1, and a's offset of 3 makes it 2.
  ExpectNear(c->transform()->position(), {2, 1, 0});
  c->transform()->SetPosition({0, 0, 0});
  // World x is now 3 - local x, so reaching 0 takes a local x of 3.
  ExpectNear(c->transform()->localPosition(), {3, 0, 0});
}

TEST_F(TransformTest, EulerRoundTrip) {
  struct Case {
    Vector3 euler;
  } cases[] = {{{0, 0, 45}}, {{0, 0, 270}}, {{30, 0, 0}}, {{0, 60, 0}}, {{10, 20, 30}}};
  for (const auto& c : cases) {
    Vector3 back = Quaternion::Euler(c.euler).eulerAngles();
    ExpectNear(back, c.euler, 1e-2f);
  }
}

TEST_F(TransformTest, SiblingOrderAndFind) {
  auto* root = GameObject::Create("root");
  auto* a = GameObject::Create("a", root->transform());
  auto* b = GameObject::Create("b", root->transform());
  auto* c = GameObject::Create("c", root->transform());
  GameObject::Create("deep", b->transform());
  EXPECT_EQ(c->transform()->GetSiblingIndex(), 2);
  // The order becomes c, a, b, which pushes a to index 1.
  c->transform()->SetAsFirstSibling();
  EXPECT_EQ(root->transform()->GetChild(0), c->transform());
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
  // An index past the end is clamped to the last place, giving c, b, a.
  a->transform()->SetSiblingIndex(99);
  EXPECT_EQ(root->transform()->GetChild(2), a->transform());
  // The slash steps down one level: first the child b, then its child deep.
  ASSERT_NE(root->transform()->Find("b/deep"), nullptr);
  EXPECT_EQ(root->transform()->Find("b/none"), nullptr);
}

TEST_F(TransformTest, ReparentingUnderOwnDescendantIsRefused) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b", a->transform());
  a->transform()->SetParent(b->transform());
  // The refused call must leave both links as they were, or the hierarchy would hold a loop.
  EXPECT_EQ(a->transform()->parent(), nullptr);
  EXPECT_EQ(b->transform()->parent(), a->transform());
}

TEST_F(TransformTest, MatrixInverseUndoesTrs) {
  // Unequal scales combined with a rotation about three axes make the inverse depend on undoing
  // the steps in the right order.
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
  Vector3 p{0.5f, -7, 2};
  ExpectNear(m.Inverse().MultiplyPoint(m.MultiplyPoint(p)), p);
}

}  // namespace
