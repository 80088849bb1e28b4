/*
 * Answers overlap queries by visiting the world's colliders from newest to oldest and testing
 * their outlines. Participation, layer and trigger filters run before the shape test, and a visit
 * returns false once the caller's span is full, so a short span holds the newest hits. Layer pair
 * settings are passed on to the world and are not consulted by the queries here.
 */
#include "engine/physics2d/physics2d.h"

#include <string>

#include "engine/core/log.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/layer_mask.h"
#include "engine/physics2d/physics_world2d.h"

namespace Engine {

namespace {
bool Queryable(const Collider2D* c, int layerMask) {
  return c->inSimulation() && LayerMask::Contains(layerMask, c->layer()) &&
         (Physics2D::queriesHitTriggers || !c->isTrigger());
}

bool ValidLayer(int layer) { return layer >= 0 && layer < LayerMask::kLayerCount; }
}  // namespace

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  Collider2D* hit = nullptr;
  // A single slot ends the search at the first hit, so the newest collider under the point wins;
  // with no hit the pointer stays null.
  OverlapPointAll(point, std::span<Collider2D*>(&hit, 1), layerMask);
  return hit;
}

int Physics2D::OverlapPointAll(Vector2 point, std::span<Collider2D*> results, int layerMask) {
  int count = 0;
  if (results.empty()) return 0;
  PhysicsWorld2D::Get().ForEachNewestFirst([&](Collider2D* c) {
    if (Queryable(c, layerMask) && c->worldShape().ContainsPoint(point)) results[count++] = c;
    // With two slots and three matches the result is 2, so a full span may mean there were more.
    return static_cast<size_t>(count) < results.size();
  });
  return count;
}

int Physics2D::OverlapCollider(const Collider2D* collider, std::span<Collider2D*> results, int layerMask) {
  int count = 0;
  if (!collider || results.empty() || !collider->inSimulation()) return 0;
  const Shape2D& shape = collider->worldShape();
  Rigidbody2D* body = collider->attachedRigidbody();
  PhysicsWorld2D::Get().ForEachNewestFirst([&](Collider2D* c) {
    // Returning true skips this collider and carries on. The body is checked for null first, or
    // two colliders without bodies would count as sharing one.
    if (c == collider || !Queryable(c, layerMask) || (body && c->attachedRigidbody() == body)) return true;
    if (Shape2D::Overlap(shape, c->worldShape())) results[count++] = c;
    return static_cast<size_t>(count) < results.size();
  });
  return count;
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    Log::Error("Physics2D: layer pair " + std::to_string(a) + ", " + std::to_string(b) + " is out of range");
    return;
  }
  PhysicsWorld2D::Get().SetIgnoreLayers(a, b, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld2D::Get().IgnoresLayers(a, b); }

void Physics2D::Reset() {
  PhysicsWorld2D::Get().Reset();
  // The game must name its layers again before GetMask can find them.
  LayerMask::ResetNames();
  queriesHitTriggers = true;
}

}  // namespace Engine
