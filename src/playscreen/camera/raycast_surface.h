#pragma once
#include "engine/ui/graphic.h"

namespace Sticker {

// A graphic that draws nothing but takes pointer hits over its whole rectangle.
class RaycastSurface : public Engine::Graphic {
 public:
  void PopulateMesh(Engine::UIMesh& mesh, float alpha) override;
};

}  // namespace Sticker
