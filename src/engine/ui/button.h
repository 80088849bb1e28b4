#pragma once
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace Engine {

// Raises onClick when a press is released over it without having turned into a drag.
class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;
  void OnPointerClick(PointerEventData& data) override;
};

}  // namespace Engine
