/*
 * Assembles small pieces of UI on rectangles that the caller supplies or that are created here,
 * and hands back the component to be configured further. Siblings are drawn in the order they are
 * created, so a card has to be added before the content that lies on it.
 */
#include "playscreen/hud/hud_widgets.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progression/ui/palette.h"
#include "progression/ui/tray_sprites.h"
#include "progression/ui/ui_touch_blocker.h"
#include "services/ui/button_ex.h"

namespace Sticker::UI {

using Engine::Image;
using Engine::RectLayout;
using Engine::RectTransform;
using Engine::Text;
using Engine::Vector2;

namespace {

// Serves both as the sprite's blur and as the margin around the card, so the soft edge has room to
// fade out.
constexpr float kCardShadowBlur = 20;

}  // namespace

Image* HudWidgets::AddImage(RectTransform* rt, std::shared_ptr<Engine::Sprite> sprite, Engine::Color color,
                            bool sliced, bool raycastTarget) {
  auto* image = rt->gameObject()->AddComponent<Image>();
  image->SetSprite(std::move(sprite));
  image->SetColor(color);
  if (sliced) image->type = Image::Type::Sliced;
  image->raycastTarget = raycastTarget;
  return image;
}

void HudWidgets::AddCard(RectTransform* rt, float radius, bool raycastTarget) {
  // The shadow is created first to lie behind the background. Its margins of 26 below and 14 above
  // shift it 6 units down. It takes no touches, whatever the caller asks for the card.
  RectTransform* shadow = RectLayout::Stretched("Shadow", rt, {-kCardShadowBlur, -kCardShadowBlur - 6},
                                                {kCardShadowBlur, kCardShadowBlur - 6});
  AddImage(shadow, TraySprites::SoftShadow(static_cast<int>(radius), static_cast<int>(kCardShadowBlur)),
           Palette::kCardShadow, true, false);
  RectTransform* background = RectLayout::Stretched("Background", rt);
  AddImage(background, TraySprites::RoundedRect(static_cast<int>(radius)), Palette::kCard, true, raycastTarget);
}

Text* HudWidgets::AddText(RectTransform* rt, const std::string& text, Engine::TextAlignH align, float fontSize) {
  auto* label = rt->gameObject()->AddComponent<Text>();
  Engine::TextStyle style;
  style.fontSize = fontSize;
  style.bold = true;
  style.wrap = false;
  style.alignH = align;
  style.color = Palette::kPlayInk;
  label->SetStyle(style);
  label->SetText(text);
  // Touches pass through the label to whatever lies behind it, such as a button's card.
  label->raycastTarget = false;
  return label;
}

RectTransform* HudWidgets::MakeAnchored(const std::string& name, Engine::Transform* parent, Vector2 anchor,
                                        Vector2 pivot, Vector2 size, Vector2 position) {
  RectTransform* rt = RectLayout::Child(name, parent);
  // With both anchors on one point the size delta is the actual size. Anchor and pivot {1, 1} with
  // position {-36, -36} put the box's top right corner 36 units inside the parent's.
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(pivot);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

Orvo::UI::ButtonEx* HudWidgets::AddButton(RectTransform* rt) {
  auto* button = rt->gameObject()->AddComponent<Orvo::UI::ButtonEx>();
  rt->gameObject()->AddComponent<UITouchBlocker>();
  return button;
}

}  // namespace Sticker::UI
