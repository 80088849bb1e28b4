#pragma once
#include "engine/core/math.h"

namespace Engine {

// One live particle. Position and velocity are in the emitter's simulation space: relative
// to the emitter for local simulation, the world for world simulation.
struct Particle {
  Vector3 position;
  Vector3 velocity;
  float age = 0;
  float lifetime = 1;
  float startSize = 1;
  Color startColor;
  // Derived each step from age over lifetime.
  float size = 1;
  Color color;

  float normalizedAge() const { return lifetime > 0 ? Mathf::Clamp01(age / lifetime) : 1.0f; }
};

}  // namespace Engine
