/*
 * Reads a finale picture's settings from a template, keeps its sprite renderer disabled until the
 * finale is played, then enables it and tweens its scale. Configure only stores the renderer's
 * path and Link looks it up under the root, so Link has to follow Configure. Start and Play can
 * come in either order: Play sets isPlaying_, and a later Start then leaves the picture visible.
 */
#include "board/items/custom_nested_complete_controller.h"

#include "engine/core/game_object.h"
#include "engine/json/json.h"
#include "engine/json/json_reader.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"

namespace Sticker::Items {

bool CustomNestedCompleteController::Configure(const Engine::Json& data, std::string* error) {
  const Engine::JsonReader r(data);
  r.KnownKeys({"type", "spriteRenderer", "initialScale", "targetScale", "scaleDuration"});
  const Engine::Json& path = data.Get("spriteRenderer");
  // Null passes and leaves the path empty; Link then succeeds without a renderer, and Play does
  // nothing unless SetSpriteRenderer has supplied one.
  if (!path.IsNull() && !path.IsString()) {
    if (error) *error = "spriteRenderer is not an object path";
    return false;
  }
  spriteRendererPath_ = path.IsString() ? path.AsString() : std::string();
  initialScale = r["initialScale"].AsFloat(kDefaultInitialScale);
  targetScale = r["targetScale"].AsFloat(kDefaultTargetScale);
  scaleDuration = r["scaleDuration"].AsFloat(kDefaultScaleDuration);
  return true;
}

bool CustomNestedCompleteController::Link(Engine::GameObject* root, std::string* error) {
  if (spriteRendererPath_.empty() || !root) return true;
  Engine::Transform* t = root->transform()->Find(spriteRendererPath_);
  auto* renderer = t ? t->gameObject()->GetComponent<Engine::SpriteRenderer>() : nullptr;
  if (!renderer) {
    if (error) *error = "spriteRenderer '" + spriteRendererPath_ + "' names no object with a sprite renderer";
    return false;
  }
  spriteRenderer_ = renderer;
  return true;
}

void CustomNestedCompleteController::Start() {
  if (Engine::SpriteRenderer* r = spriteRenderer_.get(); r && !isPlaying_) r->SetEnabled(false);
}

void CustomNestedCompleteController::Play() {
  Engine::SpriteRenderer* r = spriteRenderer_.get();
  if (!r) return;
  isPlaying_ = true;
  Engine::Transform* t = r->transform();
  // Ends tweens still running on this transform, so that playing again does not leave two of them
  // writing the scale.
  Engine::TweenManager::Instance().KillTarget(t);
  t->SetLocalScale({initialScale, initialScale, initialScale});
  r->SetEnabled(true);
  Engine::DOScale(t, targetScale, scaleDuration).SetUpdate(true);
}

}  // namespace Sticker::Items
