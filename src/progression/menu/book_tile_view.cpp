/*
 * Builds the menu's shared pieces in code (labels, panels, shadowed buttons, padlocks, badges) and
 * assembles a shelf tile from them. The helpers either add a component to the rect they are given
 * or create new children under a parent, then hand back a pointer for the caller to adjust.
 * BookTileView::Build only creates and records the parts: its texts start empty and its lock,
 * progress and completion marks start visible, so BookUI has to fill and switch them. ShowKeyPrice
 * and ShowText work as a pair on one label, since a price moves the label sideways and either call
 * undoes that move before writing.
 */
#include "progression/menu/book_tile_view.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "playscreen/hud/hud_sprites.h"
#include "progression/ui/palette.h"
#include "progression/ui/tray_sprites.h"
#include "services/ui/button_ex.h"

namespace Sticker::UI {

using namespace Engine;

namespace {

// The icon is looked up again by this name under its label, so creation and lookup must use the
// same one.
constexpr const char* kKeyIconName = "KeyIcon";
constexpr int kKeyIconPixels = 96;
// The key is drawn across the middle of its square: the square is this much bigger than
// the key is to look, and its empty left edge is part of the space after the number.
constexpr float kKeyIconArt = 1.6f;
// The space between the number and the icon's square, against the font size.
constexpr float kKeyIconGap = 0.1f;

// The label back where it stood before a price moved it, its icon hidden.
Image* ResetPrice(Text* label) {
  // The cast is unchecked: the label must sit on a RectTransform.
  auto* rt = static_cast<RectTransform*>(label->transform());
  Transform* found = rt->Find(kKeyIconName);
  Image* icon = found ? found->gameObject()->GetComponent<Image>() : nullptr;
  // An active icon doubles as the record that the label is shifted. Hiding it below means a second
  // reset moves nothing.
  if (icon && icon->gameObject()->activeSelf()) {
    // Uses the icon's present width rather than a fresh calculation, so a price shown with another
    // iconScale is still undone exactly. The label's font size must not change while a price is
    // showing.
    const float shift = (label->style().fontSize * kKeyIconGap + icon->rectTransform()->rect().width) / 2;
    rt->SetAnchoredPosition(rt->anchoredPosition() + Vector2{shift, 0});
    icon->gameObject()->SetActive(false);
  }
  // Null until the label shows its first price; ShowKeyPrice then creates the icon, and later
  // calls reuse it.
  return icon;
}

}  // namespace

// Adds the text to rt's own object and creates no child. Long text may shrink to 60% of the asked
// size, so a 30 point title can go down to 18. Taps pass through to whatever lies below.
Text* MenuWidgets::Label(RectTransform* rt, const std::string& text, float size, bool bold, Color color) {
  auto* t = rt->gameObject()->AddComponent<Text>();
  TextStyle style;
  style.fontSize = size;
  style.bold = bold;
  style.color = color;
  style.autoSize = true;
  style.minSize = size * 0.6f;
  t->SetStyle(style);
  t->SetText(text);
  t->raycastTarget = false;
  return t;
}

// The sliced sprite keeps its corner radius when the rect is stretched. The image still takes
// taps, which Button relies on; callers that want only decoration turn raycastTarget off on the
// result.
Image* MenuWidgets::Panel(RectTransform* rt, Color color, int radius) {
  auto* img = rt->gameObject()->AddComponent<Image>();
  img->SetSprite(TraySprites::RoundedRect(radius));
  img->type = Image::Type::Sliced;
  img->SetColor(color);
  return img;
}

// Takes the position and size of the thing casting the shadow, then moves 6 right and 10 down and
// grows by 36 each way so the soft edge shows around it.
Image* MenuWidgets::Shadow(Transform* parent, Vector2 position, Vector2 size, Vector2 anchor) {
  RectTransform* rt =
      RectLayout::Anchored("Shadow", parent, anchor, position + Vector2{6, -10}, size + Vector2{36, 36});
  auto* img = rt->gameObject()->AddComponent<Image>();
  img->SetSprite(TraySprites::SoftShadow(28, 18));
  img->type = Image::Type::Sliced;
  img->SetColor(Color(0, 0, 0, 0.28f));
  img->raycastTarget = false;
  return img;
}

// The shadow is made first, so it lies behind the button. It is a sibling and not a child: hiding
// or moving the returned button leaves the shadow where it was.
Orvo::UI::ButtonEx* MenuWidgets::Button(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                                        Color color, const std::string& label, float fontSize, Vector2 anchor) {
  Shadow(parent, position, size, anchor);
  RectTransform* rt = RectLayout::Anchored(name, parent, anchor, position, size);
  Image* img = Panel(rt, color, 40);
  auto* button = rt->gameObject()->AddComponent<Orvo::UI::ButtonEx>();
  button->SetTargetGraphic(img);
  Label(RectLayout::Anchored("Label", rt, {0.5f, 0.5f}, {0, 0}, size), label, fontSize, true, Color::white());
  return button;
}

void MenuWidgets::ShowKeyPrice(Text* label, int64_t price, float iconScale) {
  if (!label) return;
  // Must come before the text and icon size change, because the old shift is worked out from the
  // old icon width. Without it, repeated prices would push the label further left each time.
  Image* icon = ResetPrice(label);
  if (!icon) {
    RectTransform* rt = RectLayout::Anchored(kKeyIconName, label->transform(), {0.5f, 0.5f}, {0, 0}, {0, 0});
    icon = rt->gameObject()->AddComponent<Image>();
    icon->SetSprite(HudSprites::KeyIcon(kKeyIconPixels));
    icon->raycastTarget = false;
  }
  label->SetText(std::to_string(price));
  const float fontSize = label->style().fontSize;
  // At font size 28 and scale 1 the icon is 44.8 wide and the gap 2.8. Beside a number 40 wide the
  // icon's centre lands at 20 + 2.8 + 22.4 = 45.2 from the label's middle, and its right edge at
  // 67.6.
  const float size = fontSize * iconScale * kKeyIconArt;
  const float gap = fontSize * kKeyIconGap;
  const float width = label->preferredWidth();
  RectTransform* iconRect = icon->rectTransform();
  iconRect->SetSizeDelta({size, size});
  iconRect->SetAnchoredPosition({width / 2 + gap + size / 2, 0});
  icon->gameObject()->SetActive(true);
  auto* rt = static_cast<RectTransform*>(label->transform());
  // Half of what was added to the right moves the pair back to the centre: 23.8 in the example
  // above. The icon is a child of the label, so it moves along.
  rt->SetAnchoredPosition(rt->anchoredPosition() - Vector2{(gap + size) / 2, 0});
}

// Use this instead of SetText on a label that may hold a price; a bare SetText would leave the key
// showing and the label off centre.
void MenuWidgets::ShowText(Text* label, const std::string& text) {
  if (!label) return;
  ResetPrice(label);
  label->SetText(text);
}

// A grey shackle ring over a golden body.
GameObject* MenuWidgets::Padlock(Transform* parent, Vector2 position, float size, Color behind) {
  // All parts scale with `size`. The body's top edge lies at 0.12 of it and the shackle's bottom
  // at -0.13, so the two overlap and only the upper arc stands free.
  RectTransform* lock = RectLayout::Anchored("LockIcon", parent, {0.5f, 0.5f}, position, {size, size});
  RectTransform* shackle =
      RectLayout::Anchored("Shackle", lock, {0.5f, 0.5f}, {0, size * 0.18f}, {size * 0.62f, size * 0.62f});
  auto* ring = shackle->gameObject()->AddComponent<Image>();
  ring->SetSprite(TraySprites::Disc(128));
  ring->SetColor(Color::FromRGBA8(0x8a, 0x80, 0x78));
  ring->raycastTarget = false;
  // The hole is a smaller disc painted in `behind`, not a real gap, which leaves a band 0.12 of
  // `size` thick. A wrong `behind` colour would show as a spot.
  RectTransform* hole = RectLayout::Anchored("Hole", shackle, {0.5f, 0.5f}, {0, 0}, {size * 0.38f, size * 0.38f});
  auto* holeImg = hole->gameObject()->AddComponent<Image>();
  holeImg->SetSprite(TraySprites::Disc(128));
  holeImg->SetColor(behind);
  holeImg->raycastTarget = false;
  RectTransform* body =
      RectLayout::Anchored("Body", lock, {0.5f, 0.5f}, {0, -size * 0.16f}, {size * 0.8f, size * 0.56f});
  Panel(body, Color::FromRGBA8(0xf2, 0xb5, 0x3a), 14)->raycastTarget = false;
  RectTransform* keyhole = RectLayout::Anchored("Keyhole", body, {0.5f, 0.5f}, {0, 0}, {size * 0.14f, size * 0.14f});
  auto* dot = keyhole->gameObject()->AddComponent<Image>();
  dot->SetSprite(TraySprites::Disc(64));
  dot->SetColor(Palette::kInk);
  dot->raycastTarget = false;
  return lock->gameObject();
}

GameObject* MenuWidgets::Badge(const std::string& name, Transform* parent) {
  RectTransform* rt = RectLayout::Anchored(name, parent, {1, 1}, {-22, -22}, {56, 56});
  auto* dot = rt->gameObject()->AddComponent<Image>();
  dot->SetSprite(TraySprites::Disc(128));
  dot->SetColor(Color::FromRGBA8(0xe5, 0x3e, 0x3e));
  // The dot only marks its tab; taps go to the tab under it.
  dot->raycastTarget = false;
  Label(RectLayout::Stretched("Mark", rt), "!", 40, true, Color::white());
  rt->gameObject()->SetActive(false);
  return rt->gameObject();
}

// Creation order is the layering: shadow, card, card contents, then the lock overlay on top of
// them all.
BookTileView BookTileView::Build(const std::string& name, Transform* parent) {
  BookTileView v;
  v.root = RectLayout::Child(name, parent);
  v.root->SetSizeDelta(kSize);
  MenuWidgets::Shadow(v.root, {0, 0}, kSize - Vector2{20, 20});
  RectTransform* card = RectLayout::Anchored("Card", v.root, {0.5f, 0.5f}, {0, 0}, kSize - Vector2{20, 20});
  MenuWidgets::Panel(card, Color::white(), 34)->raycastTarget = false;
  // The tile's own rectangle takes the taps, so a tap anywhere on it reaches the button.
  auto* hit = v.root->gameObject()->AddComponent<Image>();
  // Transparent, so the card shows through, yet still a tap target. The other images and labels of
  // the tile give up their taps, so nothing on it can block the button.
  hit->SetColor(Color(1, 1, 1, 0));
  v.button = v.root->gameObject()->AddComponent<Orvo::UI::ButtonEx>();
  v.button->SetTargetGraphic(hit);

  RectTransform* frame = RectLayout::Anchored("ThumbFrame", card, {0.5f, 1}, {0, -124}, {240, 228});
  MenuWidgets::Panel(frame, Color::FromRGBA8(0xf4, 0xee, 0xe6), 22)->raycastTarget = false;
  RectTransform* thumb = RectLayout::Anchored("Thumbnail", frame, {0.5f, 0.5f}, {0, 0}, {224, 212});
  v.thumbnail = thumb->gameObject()->AddComponent<Image>();
  v.thumbnail->preserveAspect = true;
  v.thumbnail->raycastTarget = false;

  v.title = MenuWidgets::Label(RectLayout::Anchored("Title", card, {0.5f, 0}, {0, 86}, {250, 44}), "", 30, true,
                               Palette::kInk);

  v.progressPanel = RectLayout::Anchored("Progress", card, {0.5f, 0}, {0, 36}, {250, 44})->gameObject();
  auto* progressRt = static_cast<RectTransform*>(v.progressPanel->transform());
  // The ring is three discs: a grey track, a teal radial fill over it and a white centre. With 38
  // outside and 22 inside, a band 8 wide remains visible.
  RectTransform* ring = RectLayout::Anchored("Ring", progressRt, {0.5f, 0.5f}, {-58, 0}, {38, 38});
  auto* track = ring->gameObject()->AddComponent<Image>();
  track->SetSprite(TraySprites::Disc(128));
  track->SetColor(Color::FromRGBA8(0xe3, 0xdc, 0xd4));
  track->raycastTarget = false;
  RectTransform* fill = RectLayout::Stretched("Fill", ring);
  v.progressFill = fill->gameObject()->AddComponent<Image>();
  v.progressFill->SetSprite(TraySprites::Disc(128));
  v.progressFill->type = Image::Type::Filled;
  v.progressFill->fillMethod = Image::FillMethod::Radial360;
  v.progressFill->SetColor(Palette::kTeal);
  v.progressFill->raycastTarget = false;
  RectTransform* hole = RectLayout::Anchored("Hole", ring, {0.5f, 0.5f}, {0, 0}, {22, 22});
  auto* holeImg = hole->gameObject()->AddComponent<Image>();
  holeImg->SetSprite(TraySprites::Disc(128));
  holeImg->SetColor(Color::white());
  holeImg->raycastTarget = false;
  v.progressText = MenuWidgets::Label(RectLayout::Anchored("Count", progressRt, {0.5f, 0.5f}, {24, 0}, {110, 40}), "",
                                      28, true, Color::FromRGBA8(0x7a, 0x6e, 0x66));

  v.completeLabel = RectLayout::Anchored("Complete", card, {1, 1}, {-26, -26}, {60, 60})->gameObject();
  auto* badge = v.completeLabel->AddComponent<Image>();
  badge->SetSprite(TraySprites::Disc(128));
  badge->SetColor(Color::FromRGBA8(0x5c, 0xb8, 0x5c));
  badge->raycastTarget = false;
  MenuWidgets::Label(RectLayout::Stretched("Check", v.completeLabel->transform()), "\xE2\x9C\x93", 40, true,
                     Color::white());

  const Color veil(1, 1, 1, 0.72f);
  // Stretched over the whole card as a see-through veil, so a locked book's picture and title stay
  // faintly readable.
  RectTransform* overlay = RectLayout::Stretched("LockOverlay", card);
  MenuWidgets::Panel(overlay, veil, 34)->raycastTarget = false;
  v.lockOverlay = overlay->gameObject();
  v.lockIcon = MenuWidgets::Padlock(overlay, {0, 40}, 96, Color::FromRGBA8(0xe6, 0xe1, 0xdc));
  v.lockCaption = MenuWidgets::Label(RectLayout::Anchored("Caption", overlay, {0.5f, 0}, {0, 36}, {250, 44}), "", 28,
                                     true, Palette::kInk);
  return v;
}

}  // namespace Sticker::UI
