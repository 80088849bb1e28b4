#pragma once
#include <string>
#include <utility>

#include "engine/core/math.h"

namespace Sticker {
class ComicStripController;
}

namespace Sticker::Items {

// One panel of a picture divided into comic strips; slots name their panel by `section`.
struct ComicStrip {
  ComicStrip() = default;
  ComicStrip(std::string section_, ComicStripController* controller)
      : section(std::move(section_)), comicStripController(controller) {}

  std::string section;
  int unlockAt = 0;  // placed stickers needed before the panel opens
  // The page's part the panel covers, around the picture's centre; a zero size: no panel art.
  Engine::Vector2 panelCenter, panelSize;
  ComicStripController* comicStripController = nullptr;
};

}  // namespace Sticker::Items
