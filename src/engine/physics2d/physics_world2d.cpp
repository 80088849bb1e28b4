/*
 * Keeps the list of colliders and, once per physics phase, turns their positions into trigger
 * messages. A step applies queued body moves, then copies each collider that takes part into two
 * parallel lists, entries and padded boxes. The broad phase proposes index pairs from the boxes,
 * cheap rules thin them out, and the exact shape test decides. The surviving pairs go to the
 * trigger tracker, which works out what changed since the step before.
 */
#include "engine/physics2d/physics_world2d.h"

#include <algorithm>

#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/layer_mask.h"
#include "engine/physics2d/rigidbody2d.h"

namespace Engine {

PhysicsWorld2D& PhysicsWorld2D::Get() {
  // Never freed: colliders may still unregister while the process winds down.
  static PhysicsWorld2D* world = new PhysicsWorld2D();
  return *world;
}

void PhysicsWorld2D::EnsureHooked() {
  // A World::Reset drops every hook, so a new world needs a new one. Hook ids are unique
  // across worlds, so replacing the old handle cannot unhook anything of the new world.
  if (hooked_ && hookGeneration_ == World::generation()) return;
  hook_ = World::Get().Hook(FramePhase::Physics, [] { PhysicsWorld2D::Get().Step(); });
  hookGeneration_ = World::generation();
  hooked_ = true;
}

void PhysicsWorld2D::Register(Collider2D* collider) {
  collider->serial_ = nextSerial_++;
  collider->registryIndex_ = colliders_.size();
  colliders_.push_back(collider);
  EnsureHooked();
}

void PhysicsWorld2D::Unregister(Collider2D* collider) {
  // Comes before the index check, so the pairs are dropped even when the collider is not found in
  // the list.
  triggers_.Forget(collider);
  size_t i = collider->registryIndex_;
  if (i >= colliders_.size() || colliders_[i] != collider) return;
  // The slot is nulled, not erased, so the indices stored in the other colliders stay right.
  colliders_[i] = nullptr;
  // Compacts once more than 64 slots are null and they fill over half the list: with 130 slots the
  // 65th free does nothing and the 66th compacts. Erasing keeps creation order, which newest-first
  // queries depend on.
  if (++freed_ > 64 && freed_ * 2 > colliders_.size()) {
    std::erase(colliders_, nullptr);
    for (size_t k = 0; k < colliders_.size(); ++k) colliders_[k]->registryIndex_ = k;
    freed_ = 0;
  }
}

void PhysicsWorld2D::QueueMove(Rigidbody2D* body) {
  moves_.emplace_back(body);
  EnsureHooked();
}

void PhysicsWorld2D::ApplyMoves() {
  // The queue is taken out first, so a move queued while these are applied waits for the next
  // step.
  auto moves = std::move(moves_);
  moves_.clear();
  for (auto& weak : moves)
    if (Rigidbody2D* body = weak.get()) body->ApplyMove();
}

void PhysicsWorld2D::SetIgnoreLayers(int a, int b, bool ignore) {
  auto set = [&](int row, int col) {
    if (ignore)
      ignore_[row] |= 1u << col;
    else
      ignore_[row] &= ~(1u << col);
  };
  set(a, b);
  set(b, a);
}

bool PhysicsWorld2D::IgnoresLayers(int a, int b) const {
  if (a < 0 || a >= LayerMask::kLayerCount || b < 0 || b >= LayerMask::kLayerCount) return false;
  return (ignore_[a] >> b) & 1u;
}

void PhysicsWorld2D::Step() {
  ApplyMoves();
  entries_.clear();
  boxes_.clear();
  for (Collider2D* c : colliders_) {
    if (!c || !c->inSimulation()) continue;
    const Shape2D& shape = c->worldShape();
    if (shape.empty()) continue;
    Rigidbody2D* body = c->attachedRigidbody();
    entries_.push_back({c, body, c->layer(), c->isTrigger(), body && body->bodyType() != RigidbodyType2D::Static});
    float t = shape.tolerance;
    // Entry i and box i describe the same collider. The two paddings together are at least the
    // larger tolerance, which is what the exact test allows.
    boxes_.push_back({{shape.min.x - t, shape.min.y - t}, {shape.max.x + t, shape.max.y + t}});
  }
  broadPhase_.FindPairs(boxes_, candidates_);
  overlapping_.clear();
  for (auto [i, j] : candidates_) {
    const Entry& a = entries_[i];
    const Entry& b = entries_[j];
    // Parts of one body never trigger each other.
    if (!(a.trigger || b.trigger) || !(a.moving || b.moving) || a.body == b.body) continue;
    if (IgnoresLayers(a.layer, b.layer)) continue;
    if (Shape2D::Overlap(a.collider->worldShape(), b.collider->worldShape()))
      overlapping_.emplace_back(a.collider, b.collider);
  }
  triggers_.Update(overlapping_);
}

void PhysicsWorld2D::Reset() {
  triggers_.Clear();
  // The flag has to go along with the list: a body left marked as queued would never queue itself
  // again.
  for (auto& weak : moves_)
    if (Rigidbody2D* body = weak.get()) body->DropMove();
  moves_.clear();
  std::fill(std::begin(ignore_), std::end(ignore_), 0u);
}

}  // namespace Engine
