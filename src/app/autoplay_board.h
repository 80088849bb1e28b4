#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Engine {
class Texture;
}

namespace App {

// The level in play as the automatic player reads it: what a player sees on the screen (the
// stickers the tray offers, the placed doors of nested books still to finish, the result
// screen), read from the game's objects rather than from the pixels.
class AutoplayBoard {
 public:
  // The game screen shows this level, set up and past its start, and no page covers it.
  static bool IsPlaying(const std::string& mode, int64_t level);
  // The loading page covers the screen or turns over it.
  static bool IsChangingScreen();
  // The game screen shows this level, but it did not load: the alert saying so is up.
  static bool LoadFailed(const std::string& mode, int64_t level);
  // The stickers are peeled off the picture rather than put on it.
  static bool IsReverse();
  static int Placed();
  static int Total();
  static bool IsWon();
  static bool IsResultShowing();
  static bool IsLevelSaved(const std::string& mode, int64_t level);
  // The board answers a drag or a tap: no animation, finale or drag under way.
  static bool TakesMoves();
  // The sticker of each visible tray tile (0 = leftmost), -1 for a tile that cannot be picked
  // up now; empty while the board takes no drag at all (an animation, a finale, a drag).
  static std::vector<int> PickableTiles();
  // On a reversed picture: the stickers whose silhouettes the tray offers, to be tapped off the
  // picture; empty while the board takes no tap.
  static std::vector<int> OfferedSilhouettes();
  // A tile shows the sticker's silhouette, waiting for it to be found.
  static bool IsOffered(int sticker);
  // A widget of the screens over the picture (the HUD's buttons, the tray) takes a tap at this
  // screen point.
  static bool IsUnderWidget(Engine::Vector2 screenPx);
  // A point of the screen where a tap reaches the sticker's piece on the picture: inside the
  // piece, on the screen and clear of every widget, the nearest such point to the piece's
  // centre; nothing when the piece shows nowhere clear.
  static std::optional<Engine::Vector2> PieceTapPoint(int sticker, Engine::Vector2 screen);
  // The sticker's slot lies behind the tray, where no drop reaches it.
  static bool IsBehindTray(int sticker);
  // Whether the sticker's slot is on the picture in front now: the open nested book's, or
  // the main picture's while none is open.
  static bool IsInShownBook(int sticker);
  // The placed door (the sticker that opens it) of the closed nested book holding the
  // sticker's slot; nothing for the main picture's stickers or while a nested book is open.
  static std::optional<int> DoorOf(int sticker);
  // A placed door of a nested book not yet finished, when none is open.
  static std::optional<int> NestedBookToOpen();
  static std::string Title();
  // The picture as the board's camera shows it, without the screens over it, cut to the
  // picture's own edges; null without a level.
  static std::shared_ptr<Engine::Texture> Picture();
};

}  // namespace App
