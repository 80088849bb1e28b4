#pragma once
#include <optional>

#include "engine/core/math.h"

namespace Sticker {

// Where scripted runs put the finger. A visible tile shows a sticker that can be picked up;
// tiles are counted left to right from 0. Nothing when there is no level or no such tile.

// The centre of the tile, in screen pixels.
std::optional<Engine::Vector2> ScriptTileScreenPosition(int visibleTileIndex);
// Where to let go of that tile's sticker so that it lands on its slot: the slot's centre,
// lowered by the height the sticker is held above the finger. Screen pixels.
std::optional<Engine::Vector2> ScriptSlotScreenPosition(int visibleTileIndex);
// The centre of sticker I's slot (its index in the main book's list), in screen pixels: where
// a tap on its placed sticker lands. Nothing when there is no level or no such sticker.
std::optional<Engine::Vector2> ScriptStickerScreenPosition(int stickerIndex);
// A point of the sticker's piece on the picture that a tap reaches: its centre, or, for a
// piece that can be tapped but is hollow there, the point of its outline nearest the centre.
std::optional<Engine::Vector2> ScriptPieceScreenPosition(int stickerIndex);

}  // namespace Sticker
