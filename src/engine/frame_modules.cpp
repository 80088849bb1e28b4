#include "engine/frame_modules.h"

#include <optional>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"

namespace Engine {

void EnsureFrameModules() {
  static uint64_t hookedGeneration = ~0ull;
  static std::optional<FrameHook> tweens;
  if (hookedGeneration == World::generation() && tweens) return;
  // The hook of a reset world went with it; its id can never match a newer world's hook.
  if (tweens) tweens->Reset();
  tweens = World::Get().Hook(FramePhase::Tweens,
                             [] { TweenManager::Instance().Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
  hookedGeneration = World::generation();
}

}  // namespace Engine
