#pragma once
#include "engine/core/event.h"

namespace Sticker {

// Raised just before the game's progress is written (the app going to the background,
// quitting): whoever holds unsaved state stores it now.
struct SaveProgress {
  static inline Engine::Event<> onBeforeSaveProgress;
};

}  // namespace Sticker
