#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
