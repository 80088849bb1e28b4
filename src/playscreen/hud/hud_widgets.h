#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/text/text_style.h"

namespace Engine {
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace Engine

namespace Orvo::UI {
class ButtonEx;
}

namespace Sticker::UI {

// The pieces the HUD's panels are built from, in the HUD's look: images, white cards with a
// soft shadow, the bold ink texts, anchored boxes and buttons that keep their touches from
// the board.
class HudWidgets {
 public:
  static Engine::Image* AddImage(Engine::RectTransform* rt, std::shared_ptr<Engine::Sprite> sprite,
                                 Engine::Color color, bool sliced, bool raycastTarget);
  // A white card with rounded corners and a soft shadow under it, filling `rt`.
  static void AddCard(Engine::RectTransform* rt, float radius, bool raycastTarget);
  static Engine::Text* AddText(Engine::RectTransform* rt, const std::string& text, Engine::TextAlignH align,
                               float fontSize = 54);
  static Engine::RectTransform* MakeAnchored(const std::string& name, Engine::Transform* parent, Engine::Vector2 anchor,
                                             Engine::Vector2 pivot, Engine::Vector2 size, Engine::Vector2 position);
  static Orvo::UI::ButtonEx* AddButton(Engine::RectTransform* rt);
};

}  // namespace Sticker::UI
