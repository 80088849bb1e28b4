#pragma once
#include "engine/core/event.h"

namespace Sticker {

// Raised just before the game's progress is written (the app going to the background,
// quitting): whoever holds unsaved state stores it now.
struct SaveProgress {
  static inline Engine::Event<> onBeforeSaveProgress;
  // Asks the app to write the progress now (a win, leaving the game screen). Nothing is
  // written when the app has not connected its store.
  static inline Engine::Event<> Request;
};

}  // namespace Sticker
