#pragma once

namespace Engine {

// Puts every process-wide part of the engine back as a fresh process has it: the world with
// its objects and scenes, time, tweens, audio, physics (pairs, layer matrix, layer names),
// the render pipeline, sorting layers, UI events, input, the screen, the resources root and
// cache, the text renderer, the state report, the type registries and the log's verbosity.
// Tests call it between cases and then set what the case needs (a screen size, a content
// folder, the frame modules).
void ResetAll();

}  // namespace Engine
