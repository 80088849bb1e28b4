#pragma once
#include <memory>
#include <string>

#include "board/items/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Sticker::Items {

// Plays a placed sticker's authored animation. The books carry no animation clips yet, so
// this keeps the controller and announces each request for whatever draws the animation.
class StickerAnimator : public Engine::Component {
 public:
  std::shared_ptr<const AnimatorController> runtimeAnimatorController;

  void SetTrigger(const std::string& name);
  // Starts the current state again at `normalizedTime` on `layer`.
  void Play(int layer, float normalizedTime);

  Engine::Event<const std::string&> onTrigger;
  Engine::Event<int, float> onPlay;
};

}  // namespace Sticker::Items
