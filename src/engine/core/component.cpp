/*
 * Switches a component on and off, pairing OnEnable with OnDisable through live_.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace Engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

bool Component::isActiveAndEnabled() const { return enabled_ && live_; }

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // On an inactive object just the flag changes; GameObject reads it when the object turns active.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || IsDestroyRequested()) return;
  if (enabled && !live_) {
    // Set before the hook, so a nested SetEnabled(false) inside OnEnable still runs OnDisable.
    live_ = true;
    OnEnable();
    if (!started_) World::Get().QueueStart(this);
  } else if (!enabled && live_) {
    live_ = false;
    OnDisable();
  }
}

}  // namespace Engine
