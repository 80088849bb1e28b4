#pragma once

namespace Sticker {

// How a drop is matched to its slot: near enough to the slot's centre (Distance), or
// overlapping the slot's outline (Collision).
enum class SnapMode { Distance = 0, Collision = 1 };

}  // namespace Sticker
