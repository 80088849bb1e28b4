#pragma once
#include <cstdint>
#include <string>

#include "engine/core/math.h"

namespace Engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

namespace Orvo::UI {
class ButtonEx;
}

namespace Sticker::UI {

// The drawn parts of a shelf tile: a rounded card with a soft shadow, the thumbnail, the
// title under it, and the lock, progress and completion marks laid over it.
struct BookTileView {
  static constexpr Engine::Vector2 kSize{300, 380};

  Engine::RectTransform* root = nullptr;
  Orvo::UI::ButtonEx* button = nullptr;
  Engine::Image* thumbnail = nullptr;
  Engine::Text* title = nullptr;
  Engine::GameObject* lockOverlay = nullptr;
  Engine::GameObject* lockIcon = nullptr;
  Engine::GameObject* progressPanel = nullptr;
  Engine::Text* progressText = nullptr;
  Engine::Image* progressFill = nullptr;
  Engine::GameObject* completeLabel = nullptr;
  // A line of text at the bottom of the lock overlay: a price, a requirement, ads to watch.
  Engine::Text* lockCaption = nullptr;

  static BookTileView Build(const std::string& name, Engine::Transform* parent);
};

// Small helpers the menu's pages share with the tiles.
struct MenuWidgets {
  static Engine::Text* Label(Engine::RectTransform* rt, const std::string& text, float size, bool bold,
                             Engine::Color color);
  static Engine::Image* Panel(Engine::RectTransform* rt, Engine::Color color, int radius);
  static Engine::Image* Shadow(Engine::Transform* parent, Engine::Vector2 position, Engine::Vector2 size,
                               Engine::Vector2 anchor = {0.5f, 0.5f});
  // A button with its shadow, both placed at `position` from `anchor` of the parent.
  static Orvo::UI::ButtonEx* Button(const std::string& name, Engine::Transform* parent, Engine::Vector2 position,
                                    Engine::Vector2 size, Engine::Color color, const std::string& label,
                                    float fontSize, Engine::Vector2 anchor = {0.5f, 0.5f});
  // `behind` fills the shackle's hole so the lock reads on any background.
  static Engine::GameObject* Padlock(Engine::Transform* parent, Engine::Vector2 position, float size,
                                     Engine::Color behind);
  // A small red dot with a "!" in the top-right corner of `parent`, hidden until needed.
  static Engine::GameObject* Badge(const std::string& name, Engine::Transform* parent);
  // A price in keys: the number followed by the key icon (`iconScale` of the font size,
  // a space's width apart), the two centred together where the label's text was.
  static void ShowKeyPrice(Engine::Text* label, int64_t price, float iconScale = 1);
  // Plain text again in a label that may have shown a price.
  static void ShowText(Engine::Text* label, const std::string& text);
};

}  // namespace Sticker::UI
