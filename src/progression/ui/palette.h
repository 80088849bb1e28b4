#pragma once
#include "engine/core/math.h"

// The game's look in one place: every screen draws with these names, so a colour changes
// everywhere at once. A colour that belongs to one drawing alone stays with that drawing.
namespace Sticker::UI::Palette {

// The warm dark brown the books and the icons are outlined with; the menu and the dialogs
// write in it too.
inline constexpr Engine::Color kInk = Engine::Color::FromRGBA8(0x3a, 0x2e, 0x2a);
// The play screen's text: the counters, the compass timer, the popups' titles.
inline constexpr Engine::Color kPlayInk = Engine::Color::FromRGBA8(0x3b, 0x35, 0x52);
// The menu's background.
inline constexpr Engine::Color kPaper = Engine::Color::FromRGBA8(0xfd, 0xf3, 0xe7);
// Frames and tiles on the popups.
inline constexpr Engine::Color kCream = Engine::Color::FromRGBA8(0xfa, 0xf3, 0xe6);
// The menu's accent: the play button, the progress rings, the dialogs' buttons.
inline constexpr Engine::Color kTeal = Engine::Color::FromRGBA8(0x4d, 0xb6, 0xac);
// The counter's star, the house's door, the lit part of the compass ring.
inline constexpr Engine::Color kGold = Engine::Color::FromRGBA8(0xff, 0xc1, 0x3d);
// Darkens what lies behind: the picture under an open nested book, the screen under a dialog.
inline constexpr Engine::Color kDim{0, 0, 0, 0.55f};

// The play screen's white cards (tray tiles, HUD buttons) on their lilac panel.
inline constexpr Engine::Color kCard = Engine::Color::white();
inline constexpr Engine::Color kCardShadow = Engine::Color::FromRGBA8(0x3a, 0x2e, 0x6a, 46);
inline constexpr Engine::Color kPanel = Engine::Color::FromRGBA8(0xf5, 0xf0, 0xfa);
inline constexpr Engine::Color kPanelShadow = Engine::Color::FromRGBA8(0x2a, 0x22, 0x48, 40);
inline constexpr Engine::Color kPopupShadow = Engine::Color::FromRGBA8(0x1e, 0x14, 0x3c, 70);
// The round count badges on tray tiles and powerup buttons.
inline constexpr Engine::Color kBadge = Engine::Color::FromRGBA8(0xff, 0x6b, 0x6b);
inline constexpr Engine::Color kBadgeText = Engine::Color::white();
// A sticker not shown yet: a dark slate, mostly opaque, so it still reads as a shape under
// it; black in a reversed book. The HUD's tints start from these, and a tile with no HUD
// around falls back on them.
inline constexpr Engine::Color kSilhouette = Engine::Color::FromRGBA8(0x3d, 0x4a, 0x5c, 217);
inline constexpr Engine::Color kReverseBlack = Engine::Color::FromRGBA8(0x1b, 0x1e, 0x25);

// Pill buttons: a bright face over a darker lip.
inline constexpr Engine::Color kBlueButton = Engine::Color::FromRGBA8(0x3f, 0x8c, 0xff);
inline constexpr Engine::Color kBlueButtonLip = Engine::Color::FromRGBA8(0x2a, 0x64, 0xc7);
inline constexpr Engine::Color kGreenButton = Engine::Color::FromRGBA8(0x3d, 0xc2, 0x6b);
inline constexpr Engine::Color kGreenButtonLip = Engine::Color::FromRGBA8(0x27, 0x94, 0x4e);
inline constexpr Engine::Color kOrangeButton = Engine::Color::FromRGBA8(0xff, 0xa9, 0x2e);
inline constexpr Engine::Color kOrangeButtonLip = Engine::Color::FromRGBA8(0xd0, 0x7e, 0x12);
inline constexpr Engine::Color kRoseButton = Engine::Color::FromRGBA8(0xe0, 0x4a, 0x6a);
inline constexpr Engine::Color kRoseButtonLip = Engine::Color::FromRGBA8(0xaa, 0x2c, 0x48);

// The menu's flat buttons besides the teal ones.
inline constexpr Engine::Color kPurpleButton = Engine::Color::FromRGBA8(0x9a, 0x6f, 0xc9);
inline constexpr Engine::Color kBrickButton = Engine::Color::FromRGBA8(0xc6, 0x6b, 0x5d);
inline constexpr Engine::Color kAmberButton = Engine::Color::FromRGBA8(0xf2, 0xa5, 0x3a);

}  // namespace Sticker::UI::Palette
