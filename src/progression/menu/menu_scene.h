#pragma once

namespace Sticker {

// Registers the scene "Menu". Until the book shelves exist it is a plain page: the title,
// the main book the player is on, a play button ("PlayButton") that opens it, and
// "DeleteAccountButton", which asks for confirmation and then wipes the player's data.
void RegisterMenuScene();

}  // namespace Sticker
