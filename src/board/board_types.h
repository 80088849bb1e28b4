#pragma once

namespace Sticker {

// Makes the board's components known by their full type names, so item templates and stage
// entries can name them. Safe to call more than once.
void RegisterBoardTypes();

}  // namespace Sticker
