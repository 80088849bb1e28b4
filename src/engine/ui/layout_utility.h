#pragma once
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/layout_interfaces.h"

namespace Engine {

class RectTransform;

// What the layout elements on an object say about its size, resolved the way layout
// groups and size fitters read it. Axis 0 is horizontal, 1 vertical.
class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform* rect, int axis);
  // Never below the minimum.
  static float GetPreferredSize(const RectTransform* rect, int axis);
  static float GetFlexibleSize(const RectTransform* rect, int axis);
  static bool IgnoresLayout(const RectTransform* rect);

  // The live components on an object that play this part in layout, in component order.
  template <class T>
  static std::vector<T*> LiveOn(const GameObject* go) {
    std::vector<T*> out;
    for (const auto& c : go->components()) {
      if (c->IsDestroyRequested() || !c->isActiveAndEnabled()) continue;
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
    return out;
  }
};

}  // namespace Engine
