/*
 * Loads and draws a picture layer that blends from an uncoloured to a coloured sprite. Configure
 * reads the sprites, Initialize sets the depth and gives the renderer a private material, and
 * UpdateMaterial writes both textures and the reveal value into it. Until Initialize has made that
 * material, UpdateMaterial does nothing.
 */
#include "board/items/background.h"

#include "engine/core/game_object.h"
#include "engine/json/json.h"
#include "engine/json/json_reader.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace Sticker {

namespace {

bool ReadSprite(const Engine::JsonReader& data, const char* key, std::shared_ptr<Engine::Sprite>& out,
                std::string* error) {
  const Engine::JsonReader ref = data[key];
  // A missing key is no error and leaves the sprite as it was; a key that is present but fails to
  // load is.
  if (ref.IsAbsent()) return true;
  std::string why;
  out = Engine::Prefab::LoadSprite(ref, &why);
  if (!out && error) *error = std::string(key) + ": " + why;
  return out != nullptr;
}

}  // namespace

bool Background::Configure(const Engine::Json& data, std::string* error) {
  const Engine::JsonReader r(data);
  r.KnownKeys({"type", "spriteNone", "spriteFullColored"});
  return ReadSprite(r, "spriteNone", spriteNone_, error) &&
         ReadSprite(r, "spriteFullColored", spriteFullColored_, error);
}

Engine::SpriteRenderer* Background::Renderer() {
  // Looked up on first use and again if the cached renderer is gone.
  if (!spriteRenderer_) spriteRenderer_ = GetComponent<Engine::SpriteRenderer>();
  return spriteRenderer_.get();
}

void Background::Initialize(bool isMain) {
  Engine::SpriteRenderer* renderer = Renderer();
  if (renderer && spriteNone_) renderer->SetSprite(spriteNone_);
  Engine::Vector3 p = transform()->localPosition();
  // Keeps x and y and replaces only the depth.
  transform()->SetLocalPosition({p.x, p.y, isMain ? kMainBookDepth : 0.0f});
  if (renderer) {
    // Our own copy, shared with the renderer, so nothing else that touches the renderer's
    // materials can pull it out from under us.
    const Engine::Material* current = renderer->activeMaterial();
    usedMaterial_ = current ? std::shared_ptr<Engine::Material>(current->Clone()) : std::make_shared<Engine::Material>();
  }
  UpdateMaterial(0);
}

void Background::UpdateMaterial(float revealValue) {
  if (!usedMaterial_) return;
  // The textures are written on every call, so sprites changed through SetBackgroundSprites appear
  // with the next update.
  std::shared_ptr<Engine::Texture> none = spriteNone_ ? spriteNone_->texture() : nullptr;
  std::shared_ptr<Engine::Texture> colored = spriteFullColored_ ? spriteFullColored_->texture() : nullptr;
  usedMaterial_->SetTexture("_MainTex", none);
  usedMaterial_->SetTexture("_ColorAlbedo", colored);
  usedMaterial_->SetTexture("_RevealTex", colored);
  usedMaterial_->SetFloat("_Reveal", revealValue);
  Engine::SpriteRenderer* renderer = Renderer();
  // Assigns the material again only if the renderer has switched to another or made an instance of
  // its own.
  if (renderer && (renderer->sharedMaterial() != usedMaterial_ || renderer->hasOwnMaterial()))
    renderer->SetSharedMaterial(usedMaterial_);
}

int Background::GetSortingOrder() {
  Engine::SpriteRenderer* renderer = Renderer();
  return renderer ? renderer->sortingOrder() : 0;
}

void Background::SetSortingOrder(int index) {
  if (Engine::SpriteRenderer* renderer = Renderer()) renderer->SetSortingOrder(index);
}

void Background::SetBackgroundSprites(std::shared_ptr<Engine::Sprite> spriteNone,
                                      std::shared_ptr<Engine::Sprite> spriteFullColored) {
  spriteNone_ = std::move(spriteNone);
  spriteFullColored_ = std::move(spriteFullColored);
}

}  // namespace Sticker
