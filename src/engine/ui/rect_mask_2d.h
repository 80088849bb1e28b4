#pragma once
#include "engine/core/component.h"

namespace Engine {

// Clips everything below this object to its rectangle, for drawing and for pointer hits.
class RectMask2D : public Component {};

}  // namespace Engine
