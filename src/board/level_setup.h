#pragma once
#include <optional>
#include <string>

#include "board/model/level_info.h"

namespace Sticker {

class GameController;

// Sets the level in play up: loads its stage and descriptor, prepares the books, the frame
// and the tray, and puts the stickers of a saved level back where they were. A level that
// fails to load says so and leads back to the menu.
class LevelSetup {
 public:
  explicit LevelSetup(GameController& board) : board_(board) {}

  // Loads the chosen level's stage and descriptor; false when it cannot be played.
  bool Load();
  // The books, the camera's start, the frame and the nested books' orders.
  void PrepareBooks();
  // The tray and the stickers, in the normal mechanic.
  void SetupNormalMechanic();
  // A finished picture is shown without the tray and the powerups, in full colour.
  void ShowFinishedPicture();
  void TrackLevelStart();
  // The tray's tiles for the mechanic in play (set before): in the reverse mechanic they are
  // only looked at, so no press on a tile starts a drag.
  void SetupTrayTiles();
  // Once the stickers are set up, in either mechanic: the camera's boundary and saved view,
  // whether the picture is finished, and where the tray starts.
  void RestoreStartView(const std::optional<LevelInfo>& saved);

 private:
  void FailLoad(const std::string& reason);
  void SubscribeTiles();
  void SetupStickers();
  void SetupSecretGifts();
  void SetupBookComicStrips();
  void InitializeBackgrounds();

  GameController& board_;
};

}  // namespace Sticker
