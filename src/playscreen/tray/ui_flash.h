#pragma once
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween_sequence.h"

namespace Engine {
class Graphic;
class Material;
}  // namespace Engine

namespace Sticker::UI {

// Brightens a UI graphic towards white and back, through "_FlashOpacity" on a private copy
// of its material, so other graphics sharing that material never flash with it. Used by the
// tray's reveal and the hard-mode hearts.
class UIFlash : public Engine::Component {
 public:
  static constexpr const char* kPropertyId = "_FlashOpacity";

  void Flash(std::function<void()> onComplete = {});
  void Flash(float intensity, std::function<void()> onComplete);
  void Flash(float insertAt, float intensity, std::function<void()> onComplete);
  // Rises to `intensity` over half of `duration` starting at `insertAt`, holds for
  // `waitDuration`, and falls back over the other half. Asked again while a flash runs, the
  // running flash starts over (its delay included) and the new arguments are ignored.
  void Flash(float insertAt, float duration, float waitDuration, float intensity, std::function<void()> onComplete);

  bool IsFlashing() const { return sequence_.IsActive(); }
  // The private copy while a flash runs, else null.
  Engine::Material* material() const { return material_.get(); }
  // The graphic's own material, given back when a flash ends.
  const std::shared_ptr<Engine::Material>& sharedMaterial() const { return sharedMaterial_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Takes the graphic and its material: at Awake, or at the first flash if that comes first.
  void Bind();
  void Finish();

  bool bound_ = false;
  Engine::Weak<Engine::Graphic> image_;
  std::shared_ptr<Engine::Material> sharedMaterial_;
  std::shared_ptr<Engine::Material> material_;
  Engine::TweenSequence sequence_;
};

}  // namespace Sticker::UI
