#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The ordered sorting layer names: a renderer on a later layer draws over one on an earlier
// layer, whatever their orders.
class SortingLayers {
 public:
  static const std::vector<std::string>& Names();
  // Appends a layer (drawn over all existing ones) and returns its index; an existing name
  // keeps its place.
  static int Add(std::string name);
  // -1 when the name is unknown.
  static int IndexOf(std::string_view name);
  // The index renderers sort by: unknown names sort as "Default".
  static int SortIndexOf(std::string_view name);
  // Back to "Default", "NestedBook", "UI".
  static void Reset();
};

}  // namespace Engine
