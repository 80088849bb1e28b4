#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Engine {
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace Engine

namespace Sticker::UI {

// A tray tile drawn by a level's author instead of the plain outline: its own picture and
// a number badge placed and sized by hand. The tray tile copies what it needs from it and
// switches it off (see StickerUI::InitializeWithCustomStickerUI).
class CustomStickerUI : public Engine::Component {
 public:
  // Builds an empty authored tile of `size` canvas units: the picture and the badge with its
  // number, found by the names "IconSticker", "IconNumber" and "IconNumber/TextNumber".
  static CustomStickerUI* Create(Engine::Transform* parent, Engine::Vector2 size);

  Engine::Vector3 scaledSize{0.7f, 0.7f, 1};

  // Sets the picture and the number. From the level-building tool the picture is fitted
  // into the tile with its aspect kept; otherwise it follows the tray's fit-or-centre rule.
  void Initialize(std::shared_ptr<Engine::Sprite> outlineSprite, int number, bool isFromCompiler);

  Engine::RectTransform* RectCustomButton() const;
  Engine::Image* GetIconSticker() const { return iconSticker_; }
  Engine::Image* GetIconNumber() const { return iconNumber_; }
  Engine::Text* GetTextNumber() const { return textNumber_; }

 protected:
  void Awake() override;

 private:
  // Finds the parts by name; also run by Create, as Awake waits while the tile is inactive.
  void Bind();

  Engine::Image* iconSticker_ = nullptr;
  Engine::Image* iconNumber_ = nullptr;
  Engine::Text* textNumber_ = nullptr;
};

}  // namespace Sticker::UI
