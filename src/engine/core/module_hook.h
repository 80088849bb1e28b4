#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/world.h"

namespace Engine {

// The frame hook of a process-wide module (input, UI events, tweens) that outlives
// World::Reset(): Ensure() hooks it into whichever world is current, once per world.
class ModuleHook {
 public:
  // True when a new hook was made (the world is new to this module).
  bool Ensure(FramePhase phase, std::function<void()> fn) {
    if (attached()) return false;
    hook_.reset();  // a hook of a reset world: its id can never match a newer world's hook
    hook_ = World::Get().Hook(phase, std::move(fn));
    generation_ = World::generation();
    return true;
  }
  void Drop() { hook_.reset(); }
  bool attached() const { return hook_ && generation_ == World::generation(); }

 private:
  std::optional<FrameHook> hook_;
  uint64_t generation_ = 0;
};

}  // namespace Engine
