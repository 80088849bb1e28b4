/*
 * Keeps one table of layer names for the whole process, indexed by layer number. A mask is built
 * by looking up each name and setting its bit. Names must therefore be set before a mask is asked
 * for, and renaming a layer leaves existing masks as they were.
 */
#include "engine/physics2d/layer_mask.h"

#include <array>

#include "engine/core/log.h"

namespace Engine {

namespace {
std::array<std::string, LayerMask::kLayerCount>& Names() {
  static std::array<std::string, LayerMask::kLayerCount> names = {"Default"};
  return names;
}
}  // namespace

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  // Unsigned because layer 31 uses the top bit.
  unsigned mask = 0;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    if (layer < 0)
      Log::Warning("LayerMask: no layer is named \"" + std::string(name) + "\"");
    else
      mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would match the first of them.
  if (name.empty()) return -1;
  const auto& all = Names();
  // If two layers share a name, the lower number wins.
  for (int i = 0; i < kLayerCount; ++i)
    if (all[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[static_cast<size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    Log::Error("LayerMask: layer " + std::to_string(layer) + " is out of range");
    return;
  }
  Names()[static_cast<size_t>(layer)] = std::move(name);
}

void LayerMask::ResetNames() {
  Names() = {"Default"};
}

}  // namespace Engine
