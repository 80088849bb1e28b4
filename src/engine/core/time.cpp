/*
 * Advances the scaled and real clocks together and rewinds both for a new world.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace Engine {

void Time::Advance(float realDt) {
  realDt = std::max(realDt, 0.0f);
  unscaledDeltaTime_ = realDt;
  // The cap applies before scaling: a 2 s hitch at timeScale 2 adds 2/3 s.
  deltaTime_ = std::min(realDt, maximumDeltaTime) * timeScale_;
  time_ += deltaTime_;
  unscaledTime_ += realDt;
  ++frameCount_;
}

void Time::Reset() {
  deltaTime_ = unscaledDeltaTime_ = 0;
  time_ = unscaledTime_ = 0;
  timeScale_ = 1;
  frameCount_ = 0;
}

}  // namespace Engine
