#include "engine/motion.h"

#include "engine/core/sequence.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/tween/tween_manager.h"

namespace Engine {

void Motion::Keep() { keptFrame_ = Time::frameCount(); }

bool Motion::Any() {
  World& world = World::Get();
  // Kept during the last frame stepped (or this one, when asked from inside a frame).
  if (keptFrame_ >= Time::frameCount() - 1) return true;
  return TweenManager::Instance().PlayingCount() > 0 || world.sequencer().AnyWaitingOnTime() ||
         world.scenes().HasPendingOperations() || Input::touchCount() > 0 || Input::Pending() || Keyboard::Busy();
}

}  // namespace Engine
