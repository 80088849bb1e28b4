#pragma once
#include <cstdint>

namespace Engine {

// Whether the next frame can look different from the last without anyone touching the
// game: a tween plays, a routine waits on time or frames, a scene is on its way, a pointer
// or key is down or waiting, or something animating on its own said so this frame. The
// window slows down to a low rate while nothing moves; frames keep their real length, so
// a miss here only makes a motion coarse for a moment, never wrong.
class Motion {
 public:
  // Called by anything that animates in its own Update (a scroll gliding, particles in
  // flight): the frame after this one is wanted at full rate.
  static void Keep();
  static bool Any();
  static void Reset() { keptFrame_ = -1; }

 private:
  static inline int64_t keptFrame_ = -1;
};

}  // namespace Engine
