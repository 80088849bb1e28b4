#pragma once
#include "board/ports/board_effects.h"

namespace Sticker {

// The board's effects on the game screen: the marks of the screen's mark controller (none
// when the screen has none). The flying copies and the gift display come later: a copy
// arrives at once and no gift is shown yet.
class BoardEffectsPlayer final : public BoardEffects {
 public:
  void SpawnCorrectMark(Engine::Vector3 worldPosition, std::function<void()> onComplete) override;
  void SpawnIncorrectMark(Engine::Vector3 worldPosition) override;
  void SetMarkSortingOrder(int order) override;
  void UpdateMarkSortingLayer(const std::string& sortingLayerName) override;
  void SpawnAndMove(std::shared_ptr<Engine::Sprite> sprite, Engine::Vector3 originPosition,
                    Engine::Vector3 targetPosition, int order, std::function<void()> onComplete) override;
  void ShowSecretGift(Engine::Vector3 stickerPosition, Engine::Vector2 stickerSize, int placedStickersCount) override;
  void CheckSecretGift(int placedStickersCount) override;
};

}  // namespace Sticker
