/*
 * Builds popup parts by adding components to rectangles anchored at their parent's centre. Rect
 * makes the object, and Picture and Label each put one graphic on it. Shadow and PillButton
 * combine these, with PillButton stacking its layers as children of one root that carries the
 * button itself.
 */
#include "progression/ui/popup_widgets.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progression/ui/palette.h"
#include "progression/ui/tray_sprites.h"
#include "progression/ui/ui_touch_blocker.h"
#include "services/ui/button_ex.h"

namespace Sticker::UI::PopupWidgets {

using Engine::Color;
using Engine::Image;
using Engine::RectTransform;
using Engine::Text;
using Engine::Vector2;

RectTransform* Rect(const std::string& name, Engine::Transform* parent, Vector2 size, Vector2 position) {
  return Engine::RectLayout::Anchored(name, parent, {0.5f, 0.5f}, position, size);
}

Image* Picture(RectTransform* rt, std::shared_ptr<Engine::Sprite> sprite, Color color, bool sliced, bool raycast) {
  auto* image = rt->gameObject()->AddComponent<Image>();
  image->SetSprite(std::move(sprite));
  image->SetColor(color);
  if (sliced) image->type = Image::Type::Sliced;
  // Slicing stretches the middle to fill the rectangle, so the aspect ratio is kept only for
  // unsliced pictures.
  image->preserveAspect = !sliced;
  image->raycastTarget = raycast;
  return image;
}

Text* Label(RectTransform* rt, const std::string& text, float size, Color color, bool bold, Color outline) {
  auto* label = rt->gameObject()->AddComponent<Text>();
  Engine::TextStyle style;
  style.fontSize = size;
  style.bold = bold;
  style.color = color;
  style.autoSize = true;
  style.minSize = size * 0.5f;
  // A fully transparent outline colour, the default, means no outline.
  if (outline.a > 0) {
    style.outlineColor = outline;
    style.outlineWidth = 4;
  }
  label->SetStyle(style);
  label->SetText(text);
  label->raycastTarget = false;
  return label;
}

void Shadow(RectTransform* rt, int radius, float blur, float drop) {
  // The rectangle grows by the blur on every side: a 600 by 150 button with blur 18 gets a 636 by
  // 186 shadow.
  auto* shadow = Rect("Shadow", rt, rt->sizeDelta() + Vector2{2 * blur, 2 * blur}, {0, -drop});
  Picture(shadow, TraySprites::SoftShadow(radius, static_cast<int>(blur)), Palette::kPopupShadow);
}

Orvo::UI::ButtonEx* PillButton(const std::string& name, Engine::Transform* parent, Vector2 position,
                               const std::string& caption, Color face, Color lip, const PillStyle& style,
                               Text** captionOut) {
  RectTransform* rt = Rect(name, parent, style.size, position);
  if (style.group) rt->gameObject()->AddComponent<Engine::CanvasGroup>();
  if (style.shadow) Shadow(rt, style.radius, 18, 16);
  // Layers are created from back to front: shadow, lip, face, shine, caption. The lip has the
  // face's size and sits 12 units lower, so only that strip shows beneath it.
  Picture(Rect("Lip", rt, style.size, {0, -12}), TraySprites::RoundedRect(style.radius), lip);
  // The face is the one layer that takes touches, and it is also the button's target graphic
  // below.
  Image* faceImage = Picture(Rect("Face", rt, style.size, {0, 0}), TraySprites::RoundedRect(style.radius), face, true,
                             true);
  // The stripe's height and offset are fixed while its width follows the style. On the default
  // 150-high button it spans 20 to 64 above the centre, 11 short of the top edge.
  if (style.shine)
    Picture(Rect("Shine", rt, {style.size.x - 60, 44}, {0, 42}), TraySprites::RoundedRect(22), Color{1, 1, 1, 0.22f});
  // The margins leave the default caption 540 by 130, where its text can shrink from 64 to 32.
  Text* text = Label(Rect("Caption", rt, style.size - Vector2{60, 20}, {0, 0}), caption, style.fontSize, Color::white(),
                     true, lip);
  if (captionOut) *captionOut = text;
  auto* button = rt->gameObject()->AddComponent<Orvo::UI::ButtonEx>();
  button->SetTargetGraphic(faceImage);
  rt->gameObject()->AddComponent<UITouchBlocker>();
  return button;
}

}  // namespace Sticker::UI::PopupWidgets
