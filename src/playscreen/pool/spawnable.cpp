/*
 * An id that was set wins, even an empty one; otherwise the object's name serves, or an empty
 * string without an object.
 */
#include "playscreen/pool/spawnable.h"

#include "engine/core/game_object.h"

namespace Tamber {

std::string Spawnable::poolId() const {
  if (poolId_) return *poolId_;
  return gameObject() ? gameObject()->name() : std::string();
}

}  // namespace Tamber
