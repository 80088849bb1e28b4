#pragma once
#include "engine/core/component.h"

namespace Engine {

// Fades and gates a whole subtree: its alpha multiplies every graphic below, and turning
// off interactable or blocksRaycasts reaches every widget below unless a lower group
// ignores its parents.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

}  // namespace Engine
