#pragma once

namespace Sticker {

// How a level is played: stickers are put onto the picture, or peeled back off it.
enum class GameMechanicMode { Normal = 0, Reverse = 1 };

}  // namespace Sticker
