#pragma once
#include <cstdint>

#include "engine/core/component.h"

namespace Tamber {

// Puts its element at a fixed place among its siblings when it first runs, so it draws
// above or below the others whatever order they were created in.
class UIOrder : public Engine::Component {
 public:
  int32_t index = 0;

 protected:
  void Start() override;
};

}  // namespace Tamber
