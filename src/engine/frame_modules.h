#pragma once

namespace Engine {

// Hooks the engine's frame-driven modules that do not hook themselves (the tween manager)
// into the current world. Cheap when already done; call it before stepping a new world.
void EnsureFrameModules();

}  // namespace Engine
