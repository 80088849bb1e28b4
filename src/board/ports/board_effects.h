#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace Engine {
class Sprite;
}

namespace Sticker {

// What the board shows around a drop: the marks, the small copies that fly to the slots a
// sticker reveals, and the gift boxes hidden under some slots.
class BoardEffects {
 public:
  // The tick pops at the point; onComplete runs when it has finished (at once without marks).
  virtual void SpawnCorrectMark(Engine::Vector3 worldPosition, std::function<void()> onComplete) = 0;
  virtual void SpawnIncorrectMark(Engine::Vector3 worldPosition) = 0;
  virtual void SetMarkSortingOrder(int order) = 0;
  virtual void UpdateMarkSortingLayer(const std::string& sortingLayerName) = 0;
  // A copy of `sprite` flies from origin to target; onComplete runs when it arrives.
  virtual void SpawnAndMove(std::shared_ptr<Engine::Sprite> sprite, Engine::Vector3 originPosition,
                            Engine::Vector3 targetPosition, int order, std::function<void()> onComplete) = 0;
  virtual void ShowSecretGift(Engine::Vector3 stickerPosition, Engine::Vector2 stickerSize,
                              int placedStickersCount) = 0;
  virtual void CheckSecretGift(int placedStickersCount) = 0;

 protected:
  ~BoardEffects() = default;
};

}  // namespace Sticker
