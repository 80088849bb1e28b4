#pragma once
#include "engine/core/math.h"

namespace Sticker::UI {

// The tray's colours. The HUD starts its configurable tints from these, and a tile with no
// HUD around (a tile built on its own) falls back on them.
struct TrayPalette {
  // A dark slate, mostly opaque: the sticker still reads as a shape under it.
  static constexpr Engine::Color kSilhouette = Engine::Color::FromRGBA8(0x3d, 0x4a, 0x5c, 217);
  static constexpr Engine::Color kReverseBlack = Engine::Color::FromRGBA8(0x1b, 0x1e, 0x25);
  static constexpr Engine::Color kPanel = Engine::Color::FromRGBA8(0xf5, 0xf0, 0xfa);
  static constexpr Engine::Color kPanelShadow = Engine::Color::FromRGBA8(0x2a, 0x22, 0x48, 40);
  static constexpr Engine::Color kCard = Engine::Color::white();
  static constexpr Engine::Color kCardShadow = Engine::Color::FromRGBA8(0x3a, 0x2e, 0x6a, 46);
  static constexpr Engine::Color kBadge = Engine::Color::FromRGBA8(0xff, 0x6b, 0x6b);
  static constexpr Engine::Color kBadgeText = Engine::Color::white();
  static constexpr Engine::Color kCounterText = Engine::Color::FromRGBA8(0x3b, 0x35, 0x52);
  static constexpr Engine::Color kCounterIcon = Engine::Color::FromRGBA8(0xff, 0xc1, 0x3d);
  static constexpr Engine::Color kCounterIconOutline = Engine::Color::FromRGBA8(0x3a, 0x2e, 0x2a);
};

}  // namespace Sticker::UI
