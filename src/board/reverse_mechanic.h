#pragma once
#include <vector>

#include "board/model/reverse_peels.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace Sticker {

class GameController;
class TrayTile;

namespace Items {
class StickerPiece;
}

// The picture played backwards: it starts whole, every sticker on its slot over the coloured
// background, and the tray shows dark silhouettes of the stickers to find. A tap on an
// offered sticker peels it off and sends it back to its tile; a tap anywhere else on the
// picture is a wrong peel and costs a heart. The level is won once every sticker is counted.
class ReverseMechanic : public Engine::Component {
 public:
  // The peel's timeline: the piece lifts off, folds away, then its tile answers.
  static constexpr float LiftScale = 1.1f;
  static constexpr float LiftDuration = 0.3f;
  static constexpr float LiftOvershoot = 2;
  static constexpr float TakeOutAt = 0.3f;
  static constexpr float RevealAt = 1.05f;
  // How long a tile's reveal plays (its flash, wobble and shrink).
  static constexpr float RevealDuration = 0.95f;

  // The controller's own, made when the level is set up.
  static ReverseMechanic& For(GameController& controller);
  // Null for a level played the normal way.
  static ReverseMechanic* Of(const GameController& controller);
  // Daily levels are played in reverse, and any book that asks for it.
  static bool IsReverseLevel(const GameController& controller);

  // Sets the level up in reverse: the stickers on the picture, the tray's silhouettes, the
  // backgrounds in full colour.
  void Setup();

  // Board taps: where the press began (off every widget and the tray, or not), and the
  // release's point on the picture's plane.
  void OnPress(bool offWidgets) { isAllowedToPeelSticker_ = offWidgets; }
  void OnRelease(Engine::Vector3 worldPoint);

  // A tile now offers this sticker: its piece can be tapped.
  void OnOffered(int stickerIndex);
  // Peels the next `count` offered stickers at once, without their flight (debug buttons).
  void DebugPeel(int count);

  // Peels counted so far: the level's placed count in this mechanic.
  int PlacedStickersCount() const { return peels_.CountedCount(); }
  const ReversePeels& Peels() const { return peels_; }
  bool IsAllowedToPeelSticker() const { return isAllowedToPeelSticker_; }

 private:
  void SetupStickers();
  void InitializeBackgrounds();
  bool HasLivesLeft() const;
  // The tapped sticker is offered by a tile: that tile is done and the sticker peels.
  void CheckIfPeeledStickerIsOnBoardUI(Items::StickerPiece* piece, int stickerIndex);
  void PeelStickerBackToBoardUI(Items::StickerPiece* piece, int stickerIndex, bool animate);
  Engine::Routine HandleReversePlaceSequence(Engine::Weak<Items::StickerPiece> piece, int stickerIndex);
  void AnimateStickerTakeOutEffect(Items::StickerPiece* piece, int stickerIndex);
  void HandleReverseNextSticker(int stickerIndex);
  void HandleCorrectPeelSticker(Engine::Vector3 position);
  void HandleIncorrectPeelSticker(Engine::Vector3 position);
  void HideSlotRenderer(int stickerIndex);
  // The first tile that shows this sticker's picture, whether still offered or done.
  TrayTile* TileShowing(int stickerIndex) const;

  GameController* controller_ = nullptr;
  ReversePeels peels_;
  // The piece on each sticker's slot until it is peeled.
  std::vector<Engine::Weak<Items::StickerPiece>> pieces_;
  bool isAllowedToPeelSticker_ = false;
};

}  // namespace Sticker
