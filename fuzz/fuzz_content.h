#pragma once
// Shared by the fuzz targets that read game content: they read it against the built content
// folder named by STICKER_FUZZ_CONTENT (fuzz/run points it at the build's content), so
// templates, sprites and descriptors resolve as in the game.
#include <cstdlib>
#include <filesystem>

#include "board/board_types.h"
#include "engine/assets/resources.h"

namespace Fuzz {

inline void Check(bool holds) {
  if (!holds) std::abort();
}

// Once per process: the game's item types and the content folder.
inline void UseBuiltContent() {
  static const bool ready = [] {
    Sticker::RegisterBoardTypes();
    const char* folder = std::getenv("STICKER_FUZZ_CONTENT");
    const std::filesystem::path root = folder && *folder ? folder : "content";
    Engine::Resources::SetRoot(root);
    return true;
  }();
  (void)ready;
}

}  // namespace Fuzz
