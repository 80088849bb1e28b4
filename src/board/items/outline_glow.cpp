/*
 * Draws a light rim by keeping an enlarged copy of the owner's sprite one sorting order behind it.
 * SetGlowing creates the copy on first use and afterwards switches it on and off. While it glows,
 * LateUpdate has Follow copy the owner's picture, sorting and enabled state again.
 */
#include "board/items/outline_glow.h"

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"

namespace Sticker::Items {

namespace {
constexpr Engine::Color kRimColor{1.0f, 0.95f, 0.6f, 0.85f};
}

void OutlineGlow::SetGlowing(bool glowing) {
  glowing_ = glowing;
  if (glowing && !rim_) {
    Engine::GameObject* go = Engine::GameObject::Create("Glow", transform());
    go->transform()->SetLocalScale({kRimScale, kRimScale, 1});
    auto* rim = go->AddComponent<Engine::SpriteRenderer>();
    rim->SetColor(kRimColor);
    rim->material()->SetFloat("_FlashOpacity", 1);
    rim_ = rim;
  }
  if (Engine::SpriteRenderer* rim = rim_.get()) {
    rim->gameObject()->SetActive(glowing);
    Follow();
  }
}

void OutlineGlow::LateUpdate() {
  if (glowing_) Follow();
}

void OutlineGlow::Follow() {
  Engine::SpriteRenderer* rim = rim_.get();
  auto* owner = GetComponent<Engine::SpriteRenderer>();
  if (!rim || !owner) return;
  rim->SetSprite(owner->sprite());
  rim->SetSortingLayerName(owner->sortingLayerName());
  rim->SetSortingOrder(owner->sortingOrder() - 1);
  rim->SetEnabled(owner->enabled());
}

void OutlineGlow::OnDestroy() {
  // The rim is an object of its own, so removing this component alone would otherwise leave it
  // behind.
  if (Engine::SpriteRenderer* rim = rim_.get()) Engine::Destroy(rim->gameObject());
}

}  // namespace Sticker::Items
