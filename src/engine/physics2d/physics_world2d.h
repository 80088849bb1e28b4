#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics2d/broad_phase2d.h"
#include "engine/physics2d/layer_mask.h"
#include "engine/physics2d/trigger_tracker2d.h"

namespace Engine {

class Collider2D;
class Rigidbody2D;

// The process's one physics state behind the Physics2D facade: every collider in creation
// order, the layer-collision matrix, bodies waiting to move and the trigger pairs. Steps
// once per frame at the physics phase.
class PhysicsWorld2D {
 public:
  static PhysicsWorld2D& Get();

  void Register(Collider2D* collider);
  void Unregister(Collider2D* collider);
  void Departing(Collider2D* collider) { triggers_.Departing(collider); }
  void QueueMove(Rigidbody2D* body);
  // A body appeared or went away: colliders look for their body again.
  void BodiesChanged() { ++bodyEpoch_; }
  uint64_t bodyEpoch() const { return bodyEpoch_; }

  // Newest first; stops when fn returns false. fn must not create or free colliders.
  template <class Fn>
  void ForEachNewestFirst(Fn fn) const {
    for (size_t i = colliders_.size(); i-- > 0;)
      if (colliders_[i] && !fn(colliders_[i])) return;
  }

  void SetIgnoreLayers(int a, int b, bool ignore);
  bool IgnoresLayers(int a, int b) const;

  // Moves the queued bodies, then finds this frame's trigger pairs and sends the changes.
  void Step();
  // Forgets trigger pairs, queued moves and the layer matrix; colliders stay registered.
  void Reset();

 private:
  PhysicsWorld2D() = default;
  void EnsureHooked();
  void ApplyMoves();

  struct Entry {
    Collider2D* collider;
    Rigidbody2D* body;
    int layer;
    bool trigger;
    bool moving;  // on a Dynamic or Kinematic body
  };

  std::vector<Collider2D*> colliders_;  // creation order; null where freed
  size_t freed_ = 0;
  uint64_t nextSerial_ = 1;
  uint64_t bodyEpoch_ = 1;
  uint32_t ignore_[LayerMask::kLayerCount] = {};  // bit b of row a: layers a and b ignore each other
  std::vector<Weak<Rigidbody2D>> moves_;

  FrameHook hook_;
  uint64_t hookGeneration_ = 0;
  bool hooked_ = false;

  BroadPhase2D broadPhase_;
  TriggerTracker2D triggers_;
  std::vector<Entry> entries_;
  std::vector<BroadPhase2D::Box> boxes_;
  std::vector<std::pair<uint32_t, uint32_t>> candidates_;
  std::vector<std::pair<Collider2D*, Collider2D*>> overlapping_;
};

}  // namespace Engine
