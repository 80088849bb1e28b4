#pragma once
#include "engine/core/component.h"
#include "engine/ui/layout_interfaces.h"

namespace Engine {

// Sizes its own rectangle to what its layout elements ask for: a text box as tall as its
// lines, a list as long as its items.
class ContentSizeFitter : public Component, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }

 private:
  void Fit(int axis);
};

}  // namespace Engine
