/*
 * Runs a flash as a tween sequence on a material swapped in for its duration. The shorter
 * overloads all end in the longest one, which binds, swaps the material and builds the sequence;
 * completion and destruction both go through Finish, which puts the shared material back.
 */
#include "playscreen/tray/ui_flash.h"

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/render_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"

namespace Sticker::UI {

namespace {
// By default 0.075 up, 0.025 held and 0.075 down, 0.175 in total.
constexpr float kDuration = 0.15f;
constexpr float kWait = 0.025f;
}  // namespace

void UIFlash::Awake() { Bind(); }

void UIFlash::Bind() {
  // Binding again during a flash would record the private copy as the shared material.
  if (bound_) return;
  bound_ = true;
  image_ = GetComponent<Engine::Graphic>();
  if (Engine::Graphic* g = image_.get()) sharedMaterial_ = g->material();
}

void UIFlash::Flash(std::function<void()> onComplete) { Flash(0, kDuration, kWait, 1, std::move(onComplete)); }

void UIFlash::Flash(float intensity, std::function<void()> onComplete) {
  Flash(0, kDuration, kWait, intensity, std::move(onComplete));
}

void UIFlash::Flash(float insertAt, float intensity, std::function<void()> onComplete) {
  Flash(insertAt, kDuration, kWait, intensity, std::move(onComplete));
}

void UIFlash::Flash(float insertAt, float duration, float waitDuration, float intensity,
                    std::function<void()> onComplete) {
  Bind();
  Engine::Graphic* image = image_.get();
  // Without a graphic nothing plays and onComplete is not called.
  if (!image) return;
  if (!material_) {
    material_ = sharedMaterial_ ? std::shared_ptr<Engine::Material>(sharedMaterial_->Clone())
                                : std::make_shared<Engine::Material>("UI");
    image->SetMaterial(material_);
  }
  if (sequence_.IsActive()) {
    sequence_.Restart(true);
    return;
  }
  Engine::Material* m = material_.get();
  sequence_ = Engine::Tweens::Sequence();
  sequence_.Insert(insertAt, Engine::DOFloat(m, kPropertyId, intensity, duration / 2));
  sequence_.AppendInterval(waitDuration);
  sequence_.Append(Engine::DOFloat(m, kPropertyId, 0, duration / 2));
  sequence_.SetTarget(this).SetLink(LifeToken()).OnComplete([this, onComplete = std::move(onComplete)] {
    // Finish comes first, so onComplete sees the original material and can start a new flash.
    Finish();
    if (onComplete) onComplete();
  });
}

void UIFlash::Finish() {
  sequence_ = {};
  material_.reset();
  if (Engine::Graphic* image = image_.get()) image->SetMaterial(sharedMaterial_);
}

void UIFlash::OnDestroy() {
  // The tweens hold a raw pointer to the material, so they stop before Finish releases it.
  sequence_.Kill();
  Finish();
}

}  // namespace Sticker::UI
