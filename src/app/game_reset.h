#pragma once

namespace App {

// Puts the whole game back as a fresh launch has it: the engine (Engine::ResetAll), then the
// statics of the game's layers: the secure store (closed, no keys), remote variables, the
// level selection and the chapters, the player data held in memory, the app-wide flags and
// paddings, the fallback random generator and every listener of the game's static events.
// Tests call it between cases and then set what the case needs (store keys, content folder).
void ResetGameState();

}  // namespace App
