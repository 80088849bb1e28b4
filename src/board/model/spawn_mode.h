#pragma once

namespace Sticker {

// How the tray is fed: a fixed page of consecutive stickers (Normal), or each placed
// sticker's tile refilled with the next unplaced one at once (Immediate).
enum class SpawnMode { Normal = 0, Immediate = 1 };

}  // namespace Sticker
