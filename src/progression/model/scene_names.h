#pragma once

namespace Sticker {

// The content scenes the app changes between.
inline constexpr const char* kGameScene = "Game";
inline constexpr const char* kMenuScene = "Menu";

}  // namespace Sticker
