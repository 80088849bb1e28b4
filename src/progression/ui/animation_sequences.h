#pragma once
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_sequence.h"

namespace Engine {
class Transform;
}

namespace Sticker::UI {

// Helpers for a sequence a screen keeps in a member and rebuilds each time it replays.
class AnimationSequences {
 public:
  // Kills the sequence (without finishing it) and forgets it.
  static void Clear(Engine::TweenSequence& sequence);
  // Replaces it with a new empty sequence on real time.
  static void Initialize(Engine::TweenSequence& sequence);
  // Replaces it with a new empty real-time sequence that repeats until cleared; what the
  // caller places in it sets the length of one round.
  static void Loop(Engine::TweenSequence& sequence);

  // Springs from `from` (uniform scale) to 1 with a small elastic settle, on real time; the
  // element turns on when it starts. Stops the element's running animations first,
  // finishing them when completeTween is set.
  static Engine::TweenHandle ElasticIn(Engine::Transform* transform, float duration, float from = 0,
                                       bool completeTween = false);
};

}  // namespace Sticker::UI
