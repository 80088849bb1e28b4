#pragma once

namespace Engine {

class RectTransform;

// Runs the layout of a tree: sizes are gathered children first, then rectangles are set
// parents first, the whole horizontal axis before the vertical one (a text's height may
// depend on the width it was given).
class LayoutRebuilder {
 public:
  static void RebuildTree(RectTransform* root);
};

}  // namespace Engine
