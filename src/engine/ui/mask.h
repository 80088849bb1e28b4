#pragma once
#include "engine/core/component.h"

namespace Engine {

// Clips everything below to this object's rectangle, like RectMask2D, and decides whether
// the object's own graphic is drawn as well (hits on it count either way).
class Mask : public Component {
 public:
  bool showMaskGraphic = true;
};

}  // namespace Engine
