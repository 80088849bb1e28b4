/*
 * Ties the tween manager to the Tweens phase, passing it both scaled and real frame time.
 */
#include "engine/frame_modules.h"

#include "engine/core/module_hook.h"
#include "engine/core/time.h"
#include "engine/tween/tween_manager.h"

namespace Engine {

void EnsureFrameModules() {
  static ModuleHook tweens;
  tweens.Ensure(FramePhase::Tweens,
                [] { TweenManager::Instance().Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

}  // namespace Engine
