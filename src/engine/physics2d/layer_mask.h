#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

// Names for the 32 object layers, so masks can be written as GetMask({"Slots", "Tray"}).
// Layer 0 is "Default"; the game names the rest at startup.
class LayerMask {
 public:
  static constexpr int kLayerCount = 32;

  // Bits of the named layers; an unknown name adds nothing and logs a warning.
  static int GetMask(std::initializer_list<std::string_view> names);
  // -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // An empty name clears it. Out-of-range layers are refused with an error.
  static void SetLayerName(int layer, std::string name);
  static bool Contains(int mask, int layer) {
    return layer >= 0 && layer < kLayerCount && ((static_cast<unsigned>(mask) >> layer) & 1u);
  }
  // Back to just "Default".
  static void ResetNames();
};

}  // namespace Engine
