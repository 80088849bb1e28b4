#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"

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

// The building blocks the play screen's popups are drawn with: centred rectangles, tinted
// 9-sliced pictures, bold labels that shrink to fit, soft shadows and chunky pill buttons.
namespace Sticker::UI::PopupWidgets {

// A rectangle of `size` centred on its parent, moved by `position`.
Engine::RectTransform* Rect(const std::string& name, Engine::Transform* parent, Engine::Vector2 size,
                            Engine::Vector2 position);
// A 9-sliced picture (or, not sliced, one kept in shape); it takes touches only if asked.
Engine::Image* Picture(Engine::RectTransform* rt, std::shared_ptr<Engine::Sprite> sprite, Engine::Color color,
                       bool sliced = true, bool raycast = false);
// A label that shrinks down to half its size to fit, with an optional outline.
Engine::Text* Label(Engine::RectTransform* rt, const std::string& text, float size, Engine::Color color,
                    bool bold = true, Engine::Color outline = Engine::Color::clear());
// A soft shadow under a rounded shape of `rt`'s size, dropped by `drop`.
void Shadow(Engine::RectTransform* rt, int radius, float blur, float drop);

struct PillStyle {
  Engine::Vector2 size{600, 150};
  int radius = 80;
  float fontSize = 64;
  // A shadow under the button, a light stripe across its top, and a fadeable group.
  bool shadow = true;
  bool shine = true;
  bool group = true;
};

// A pill button: a darker lip under a bright face, its caption in white outlined by the
// lip colour. Presses give the framework's click feedback and never reach the board.
Orvo::UI::ButtonEx* PillButton(const std::string& name, Engine::Transform* parent, Engine::Vector2 position,
                               const std::string& caption, Engine::Color face, Engine::Color lip,
                               const PillStyle& style = {}, Engine::Text** captionOut = nullptr);

}  // namespace Sticker::UI::PopupWidgets
