#pragma once
#include <memory>
#include <string>

#include "engine/assets/prefab.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Engine {
class Material;
class Sprite;
class SpriteRenderer;
}  // namespace Engine

namespace Sticker {

// One picture layer of a book: drawn uncoloured, it fades to its coloured picture as the
// player completes the book.
class Background : public Engine::Component, public Engine::ITemplateConfigurable {
 public:
  // Main-book layers sit deeper so a nested book's layers always draw in front of them.
  static constexpr float kMainBookDepth = 10;

  bool Configure(const Engine::Json& data, std::string* error) override;

  void Initialize(bool isMain);
  // 0 shows the uncoloured picture, 1 the coloured one.
  void UpdateMaterial(float revealValue);
  int GetSortingOrder();
  void SetSortingOrder(int index);
  void SetBackgroundSprites(std::shared_ptr<Engine::Sprite> spriteNone, std::shared_ptr<Engine::Sprite> spriteFullColored);

  Engine::SpriteRenderer* Renderer();
  const std::shared_ptr<Engine::Sprite>& SpriteNone() const { return spriteNone_; }
  const std::shared_ptr<Engine::Sprite>& SpriteFullColored() const { return spriteFullColored_; }
  // Null before Initialize.
  Engine::Material* UsedMaterial() const { return usedMaterial_.get(); }

 private:
  std::shared_ptr<Engine::Material> usedMaterial_;
  Engine::Weak<Engine::SpriteRenderer> spriteRenderer_;
  std::shared_ptr<Engine::Sprite> spriteNone_;
  std::shared_ptr<Engine::Sprite> spriteFullColored_;
};

}  // namespace Sticker
