/*
 * Covers the questions game code asks of 2D physics: which colliders are at a point, which overlap
 * a given collider, and which body a collider belongs to. The tests place colliders and query at
 * once, without stepping the world, so changes to layers, active state or parents must show in the
 * very next query. Where several colliders match, results come newest first, and many expectations
 * rest on that order.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/core/log.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using PhysicsQueryTest = PhysicsTest;

TEST_F(PhysicsQueryTest, OverlapPointAllStopsAtTheResultSizeNewestFirst) {
  std::vector<Collider2D*> made;
  for (int i = 0; i < 5; ++i) made.push_back(Box(Make("tile", {0, 0}), {1, 1}));

  std::array<Collider2D*, 4> results{};
  // The span covers three of the four entries, so the last one, still null, shows whether the
  // query writes past its end.
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}, std::span<Collider2D*>(results.data(), 3)), 3);
  EXPECT_EQ(results[0], made[4]);
  EXPECT_EQ(results[1], made[3]);
  EXPECT_EQ(results[2], made[2]);
  EXPECT_EQ(results[3], nullptr) << "wrote past the span it was given";

  std::array<Collider2D*, 8> roomy{};
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}, roomy), 5);
  // An empty span leaves no room for a result, so the count is 0 although five colliders are
  // there.
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}, std::span<Collider2D*>()), 0);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), made[4]);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);
}

TEST_F(PhysicsQueryTest, LayerMasksByName) {
  LayerMask::SetLayerName(8, "Slots");
  LayerMask::SetLayerName(9, "Tray");
  auto* slot = Box(Make("slot", {0, 0}), {1, 1});
  slot->gameObject()->SetLayer(8);
  auto* tile = Box(Make("tile", {0, 0}), {1, 1});
  tile->gameObject()->SetLayer(9);
  auto* plain = Box(Make("plain", {0, 0}), {1, 1});

  EXPECT_EQ(LayerMask::NameToLayer("Tray"), 9);
  EXPECT_EQ(LayerMask::LayerToName(8), "Slots");
  // Each layer is one bit: 8 gives 256 and 9 gives 512, so the combined mask is 768.
  EXPECT_EQ(LayerMask::GetMask({"Slots", "Tray"}), (1 << 8) | (1 << 9));

  std::array<Collider2D*, 4> hits{};
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}, hits, LayerMask::GetMask({"Slots"})), 1);
  EXPECT_EQ(hits[0], slot);
  // Both slot and tile match this mask; the tile wins because it was made later.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, LayerMask::GetMask({"Slots", "Tray"})), tile);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, LayerMask::GetMask({"Default"})), plain);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, 0), nullptr);

  // The object's layer is read at query time.
  tile->gameObject()->SetLayer(8);
  // The tile now shares layer 8 with the slot and is still the newer of the two.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, LayerMask::GetMask({"Slots"})), tile);
  tile->gameObject()->SetLayer(40);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, Physics2D::AllLayers), plain) << "out-of-range layers match no mask";
}

TEST_F(PhysicsQueryTest, LayerNamesRefuseBadInputAndReset) {
  Engine::Log::Capture capture;
  // An unknown name adds no bit to the mask and leaves a message in the log, which the capture
  // above must already be listening for.
  EXPECT_EQ(LayerMask::GetMask({"Slots"}), 0);
  EXPECT_TRUE(capture.Contains("Slots"));
  // A mask has 32 bits, so valid layers run from 0 to 31 and 32 is the first to be refused.
  LayerMask::SetLayerName(32, "Nowhere");
  EXPECT_TRUE(capture.Contains("out of range"));
  EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1) << "unnamed layers must not match an empty name";

  LayerMask::SetLayerName(3, "Stickers");
  // Reset forgets names given by the test but keeps the built-in one for layer 0.
  Physics2D::Reset();
  EXPECT_EQ(LayerMask::NameToLayer("Stickers"), -1);
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
}

struct OffCase {
  const char* what;
  std::function<void(Collider2D*)> off;
  std::function<void(Collider2D*)> on;  // empty when there is no way back
};

TEST_F(PhysicsQueryTest, CollidersThatTakeNoPartAreNotHit) {
  const OffCase cases[] = {
      {"collider disabled", [](Collider2D* c) { c->SetEnabled(false); }, [](Collider2D* c) { c->SetEnabled(true); }},
      {"object inactive", [](Collider2D* c) { c->gameObject()->SetActive(false); },
       [](Collider2D* c) { c->gameObject()->SetActive(true); }},
      {"parent inactive", [](Collider2D* c) { c->transform()->parent()->gameObject()->SetActive(false); },
       [](Collider2D* c) { c->transform()->parent()->gameObject()->SetActive(true); }},
      {"body not simulated", [](Collider2D* c) { c->attachedRigidbody()->SetSimulated(false); },
       [](Collider2D* c) { c->attachedRigidbody()->SetSimulated(true); }},
      {"object destroyed, not yet freed", [](Collider2D* c) { Destroy(c->gameObject()); }, {}},
      {"collider destroyed, not yet freed", [](Collider2D* c) { Destroy(c); }, {}},
  };
  for (const auto& c : cases) {
    // The body sits on the parent and the collider on a child, so one setup serves the cases that
    // switch off the collider, its object, its parent or its body.
    auto* parent = Make("holder", {0, 0});
    parent->AddComponent<Rigidbody2D>();
    auto* child = GameObject::Create("tile", parent->transform());
    auto* box = Box(child, {1, 1});
    ASSERT_EQ(Physics2D::OverlapPoint({0, 0}), box) << c.what;
    c.off(box);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr) << c.what;
    // Asking the collider directly must agree with the world query. The pointer is still usable in
    // the destroy cases because the memory is released only by FlushDestroyed below.
    EXPECT_FALSE(box->OverlapPoint({0, 0})) << c.what;
    if (c.on) {
      c.on(box);
      EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box) << c.what;
    }
    Destroy(parent);
    // Frees this round's objects now, so that the next case starts with nothing left at the
    // origin.
    World::Get().FlushDestroyed();
  }
}

TEST_F(PhysicsQueryTest, TriggersCanBeLeftOutOfQueries) {
  auto* solid = Box(Make("tile", {0, 0}), {1, 1});
  auto* trigger = Box(Make("slot", {0, 0}), {1, 1}, true);
  // Both are at the same point and the trigger is newer, so it is found until the flag below
  // leaves triggers out.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), trigger);
  Physics2D::queriesHitTriggers = false;
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), solid);
  Physics2D::Reset();
  EXPECT_TRUE(Physics2D::queriesHitTriggers);
}

TEST_F(PhysicsQueryTest, OverlapColliderLeavesOutItselfAndItsBody) {
  // A dragged piece made of two parts on one body, over two slots and next to a third.
  auto* piece = Make("piece", {0, 0});
  piece->AddComponent<Rigidbody2D>();
  auto* partA = Box(GameObject::Create("a", piece->transform()), {2, 2});
  auto* partB = Box(GameObject::Create("b", piece->transform()), {2, 2});
  partB->transform()->SetLocalPosition({1, 0, 0});
  auto* slot1 = Box(Make("slot1", {-1, 0}), {1, 1}, true);
  auto* slot2 = Box(Make("slot2", {2.4f, 0}), {1, 1}, true);
  Box(Make("far slot", {9, 0}), {1, 1}, true);

  std::array<Collider2D*, 4> hits{};
  // Part a spans x -1 to 1 and overlaps slot1 (-1.5 to -0.5). It overlaps part b as well, but that
  // is on the same body and is left out.
  ASSERT_EQ(Physics2D::OverlapCollider(partA, hits), 1);
  EXPECT_EQ(hits[0], slot1);
  // Part b spans x 0 to 2, which reaches slot2 (1.9 to 2.9) but not slot1.
  ASSERT_EQ(Physics2D::OverlapCollider(partB, hits), 1);
  EXPECT_EQ(hits[0], slot2);

  auto* loose = Box(Make("loose", {1, 0}), {6, 1});
  // The loose box spans x -2 to 4 and has no body, so both parts of the piece count. Newest first,
  // the hits are slot2, slot1, part b and part a; the far slot begins at 8.5.
  ASSERT_EQ(Physics2D::OverlapCollider(loose, hits), 4);
  EXPECT_EQ(hits[0], slot2);
  EXPECT_EQ(hits[3], partA);
  EXPECT_EQ(Physics2D::OverlapCollider(loose, std::span<Collider2D*>(hits.data(), 2)), 2);
  EXPECT_EQ(Physics2D::OverlapCollider(loose, hits, 0), 0);

  loose->SetEnabled(false);
  // A disabled collider finds nothing itself, just as others do not find it.
  EXPECT_EQ(Physics2D::OverlapCollider(loose, hits), 0);
}

TEST_F(PhysicsQueryTest, BodyIsFoundAgainAfterItComesGoesOrTheObjectMoves) {
  auto* piece = Make("piece", {0, 0});
  auto* box = Box(GameObject::Create("part", piece->transform()), {1, 1});
  // Asked before any body exists, so an answer of none must not be remembered once the body is
  // added to the parent.
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  auto* body = piece->AddComponent<Rigidbody2D>();
  EXPECT_EQ(box->attachedRigidbody(), body);

  auto* other = Make("other", {0, 0});
  auto* otherBody = other->AddComponent<Rigidbody2D>();
  box->transform()->SetParent(other->transform());
  EXPECT_EQ(box->attachedRigidbody(), otherBody);

  Destroy(otherBody);
  EXPECT_EQ(box->attachedRigidbody(), nullptr) << "a body being destroyed is gone already";
  World::Get().FlushDestroyed();
  // Asked again after the memory is released: the collider must not hand back a pointer to the
  // freed body.
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
}

}  // namespace
}  // namespace physics_test
