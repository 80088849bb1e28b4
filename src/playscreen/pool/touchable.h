#pragma once
#include "engine/ui/graphic.h"

namespace Tamber {

// An invisible touch area: draws nothing but still catches presses over its rectangle, for
// hit zones larger than the art they belong to.
class Touchable : public Engine::Graphic {
 public:
  void PopulateMesh(Engine::UIMesh& mesh, float alpha) override;
};

}  // namespace Tamber
