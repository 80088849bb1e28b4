#pragma once
#include <string>

#include "engine/assets/prefab.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Engine {
class SpriteRenderer;
}

namespace Sticker::Items {

// A picture that a nested book shows as its own finale once completed: hidden until then,
// it grows in (or shrinks down) from `initialScale` to `targetScale`. It sits on the nested
// book; the level plays the finale of the book that was completed.
class CustomNestedCompleteController : public Engine::Component, public Engine::ITemplateConfigurable {
 public:
  static constexpr float kDefaultInitialScale = 2;
  static constexpr float kDefaultTargetScale = 1;
  static constexpr float kDefaultScaleDuration = 1;

  // Template fields: "spriteRenderer" (path of the object under the template's root that
  // carries the picture), "initialScale", "targetScale", "scaleDuration".
  bool Configure(const Engine::Json& data, std::string* error) override;
  bool Link(Engine::GameObject* root, std::string* error) override;

  // Shows the picture and scales it on unscaled time.
  void Play();

  Engine::SpriteRenderer* spriteRenderer() const { return spriteRenderer_.get(); }
  void SetSpriteRenderer(Engine::SpriteRenderer* renderer) { spriteRenderer_ = renderer; }
  bool IsPlaying() const { return isPlaying_; }

  float initialScale = kDefaultInitialScale;
  float targetScale = kDefaultTargetScale;
  float scaleDuration = kDefaultScaleDuration;

 protected:
  void Start() override;

 private:
  std::string spriteRendererPath_;
  Engine::Weak<Engine::SpriteRenderer> spriteRenderer_;
  bool isPlaying_ = false;
};

}  // namespace Sticker::Items
