#pragma once
#include <span>

#include "engine/core/math.h"

namespace Engine {

class Collider2D;

// Queries and settings for the one physics world of the process. Queries see colliders
// that take part (enabled, on active objects, not being destroyed, body simulated) and
// answer newest first: a collider created later is reported before an older one, which is
// how a tile spawned on top of the tray wins the tap.
//
// Triggers: once per frame, at the physics phase, every overlapping pair with a trigger on
// at least one side and a Dynamic or Kinematic body on at least one side is found by where
// the colliders are now (no sweeping). New pairs send OnTriggerEnter2D and ended pairs
// OnTriggerExit2D to every live component of both colliders' objects (and of the object
// carrying the body, when that is a parent). A collider that is disabled, deactivated or
// destroyed ends its pairs at the next step; one freed before that step sends its exits as
// it is freed, so `other` always points at a collider that can still be read. Components
// being destroyed are never called.
class Physics2D {
 public:
  static constexpr int AllLayers = -1;

  // When false, queries skip trigger colliders.
  static inline bool queriesHitTriggers = true;

  // The newest collider under the point, or null.
  static Collider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers);
  // Fills results, newest first, and stops when it is full; returns how many were written.
  static int OverlapPointAll(Vector2 point, std::span<Collider2D*> results, int layerMask = AllLayers);
  // Colliders overlapping this one now (outlines touching counts), newest first, leaving out
  // the collider itself and the other parts of its body. Nothing when it takes no part.
  static int OverlapCollider(const Collider2D* collider, std::span<Collider2D*> results,
                             int layerMask = AllLayers);

  // Colliders on layers a and b then never trigger each other; queries are not affected.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);

  // For tests: forgets trigger pairs (sending nothing), queued moves, the layer matrix and
  // layer names, and restores the settings. Live colliders stay in the world.
  static void Reset();
};

}  // namespace Engine
