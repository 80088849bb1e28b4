#pragma once
#include <functional>
#include <memory>

#include "engine/core/math.h"

namespace Engine {
class Sprite;
}

namespace Sticker {

// Small copies of a sticker that fly along a curve to the slots it reveals. Until the
// flight exists the copy arrives at once.
class SpawnFollowCurveController {
 public:
  static void SpawnAndMove(std::shared_ptr<Engine::Sprite> sprite, Engine::Vector3 originPosition,
                           Engine::Vector3 targetPosition, int order, std::function<void()> onComplete) {
    (void)sprite;
    (void)originPosition;
    (void)targetPosition;
    (void)order;
    if (onComplete) onComplete();
  }
};

}  // namespace Sticker
