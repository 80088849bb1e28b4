#include "engine/engine_reset.h"

#include "engine/assets/prefab.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/debug/state_report.h"
#include "engine/motion.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/input/screen.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/sorting_layers.h"
#include "engine/text/text_renderer.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/back_stack.h"
#include "engine/ui/event_system.h"

namespace Engine {

void ResetAll() {
  // The world goes first (and takes time with it): its objects' OnDestroy still stop their
  // sounds, kill their tweens, remove their state fields and leave the physics and the
  // renderers, so all of those must still be there.
  World::Reset();
  TweenManager::Instance().Reset();
  Audio::Reset();
  Physics2D::Reset();
  RenderPipeline::Reset();
  SortingLayers::Reset();
  // These two hook themselves into the new world.
  EventSystem::Reset();
  Input::Reset();
  Keyboard::Reset();
  Motion::Reset();
  BackStack::Get().Reset();
  Screen::Reset();
  Resources::SetRoot({});
  TextRenderer::Get().Reset();
  StateReport::Get().Clear();
  ComponentRegistry::Get().Clear();
  Prefab::ResetTypes();
  Log::SetVerbose(true);
}

}  // namespace Engine
