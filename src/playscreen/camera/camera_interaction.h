#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Sticker {

// Tells when the renderer on its object comes into the view of any camera and when it
// leaves all of them. Nothing is told while the component is disabled.
class CameraInteraction : public Engine::Component {
 public:
  Engine::Event<> onBecameVisible, onBecameInvisible;
  bool IsVisible() const { return visible_; }

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  bool SeenByAnyCamera() const;
  bool visible_ = false;
};

}  // namespace Sticker
