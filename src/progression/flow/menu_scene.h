#pragma once

namespace Sticker {

// Registers the scene "Menu": the book shelves of every mode (MainMenuUIController), the
// home page's "PlayButton" for the current main book and a small "DeleteAccountButton",
// which asks for confirmation and then wipes the player's data.
void RegisterMenuScene();

}  // namespace Sticker
