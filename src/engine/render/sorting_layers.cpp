/*
 * Holds the layer names in one static list, where a name's position is its sort index. Add, lookup
 * and Reset all work on that list, so Reset also changes what an earlier Names() reference shows.
 */
#include "engine/render/sorting_layers.h"

#include <algorithm>

namespace Engine {

namespace {
std::vector<std::string> DefaultLayers() { return {"Default", "NestedBook", "UI"}; }

std::vector<std::string>& Layers() {
  static std::vector<std::string> layers = DefaultLayers();
  return layers;
}
}  // namespace

const std::vector<std::string>& SortingLayers::Names() { return Layers(); }

int SortingLayers::Add(std::string name) {
  int existing = IndexOf(name);
  if (existing >= 0) return existing;
  Layers().push_back(std::move(name));
  return static_cast<int>(Layers().size()) - 1;
}

int SortingLayers::IndexOf(std::string_view name) {
  const auto& layers = Layers();
  auto it = std::find(layers.begin(), layers.end(), name);
  return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
}

int SortingLayers::SortIndexOf(std::string_view name) {
  int index = IndexOf(name);
  // If "Default" itself were absent, IndexOf would give -1, and max turns that into 0.
  return index >= 0 ? index : std::max(IndexOf("Default"), 0);
}

void SortingLayers::Reset() { Layers() = DefaultLayers(); }

}  // namespace Engine
