/*
 * Builds and fills a tray tile made of a picture and a numbered badge. Create adds the children
 * before the component, because Bind finds them by name; a tile made elsewhere is bound by Awake.
 * Initialize needs the parts bound and the tile already sized, since it fits the picture to the
 * parent's rect at that moment.
 */
#include "board/items/custom_sticker_ui.h"

#include <string>

#include "board/model/picture_fit.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progression/ui/palette.h"
#include "progression/ui/tray_sprites.h"

namespace Sticker::UI {

using Engine::Image;
using Engine::RectLayout;
using Engine::RectTransform;
using Engine::Text;
using Engine::Transform;
using Engine::Vector2;

namespace {

constexpr Vector2 kFittedScale{0.9f, 0.9f};

}  // namespace

CustomStickerUI* CustomStickerUI::Create(Transform* parent, Vector2 size) {
  RectTransform* tile = RectLayout::Child("CustomStickerUI", parent);
  tile->SetSizeDelta(size);
  RectLayout::Child("IconSticker", tile)->gameObject()->AddComponent<Image>()->raycastTarget = false;
  RectTransform* badge = RectLayout::Anchored("IconNumber", tile, {0, 0}, {40, 40}, {64, 64});
  auto* badgeImage = badge->gameObject()->AddComponent<Image>();
  badgeImage->SetSprite(TraySprites::Disc(96));
  badgeImage->SetColor(Palette::kBadge);
  badgeImage->raycastTarget = false;
  RectTransform* number = RectLayout::Stretched("TextNumber", badge);
  auto* text = number->gameObject()->AddComponent<Text>();
  text->raycastTarget = false;
  auto* custom = tile->gameObject()->AddComponent<CustomStickerUI>();
  custom->Bind();
  return custom;
}

void CustomStickerUI::Awake() { Bind(); }

void CustomStickerUI::Bind() {
  // Create and Awake can both get here; once the picture is found, later calls return at once.
  // Parts that are not found stay null.
  if (iconSticker_) return;
  Transform* t = transform();
  if (Transform* icon = t->Find("IconSticker")) iconSticker_ = icon->gameObject()->GetComponent<Image>();
  if (Transform* badge = t->Find("IconNumber")) {
    iconNumber_ = badge->gameObject()->GetComponent<Image>();
    if (Transform* number = badge->Find("TextNumber")) textNumber_ = number->gameObject()->GetComponent<Text>();
  }
}

RectTransform* CustomStickerUI::RectCustomButton() const { return dynamic_cast<RectTransform*>(transform()); }

void CustomStickerUI::Initialize(std::shared_ptr<Engine::Sprite> outlineSprite, int number, bool isFromCompiler) {
  if (textNumber_) textNumber_->SetText(std::to_string(number));
  // The number is already written by now, so a null sprite changes the number and keeps the
  // previous picture.
  if (!iconSticker_ || !outlineSprite) return;
  iconSticker_->SetSprite(outlineSprite);
  RectTransform* icon = iconSticker_->rectTransform();
  const RectTransform* parent = icon->parentRect();
  Vector2 box = parent ? parent->rect().size() : Vector2{};
  float ppu = iconSticker_->pixelsPerUnit();
  // The sprite's own size in canvas units: 200 pixels at 2 pixels per unit give 100.
  Vector2 native{outlineSprite->rect().width / ppu, outlineSprite->rect().height / ppu};
  // With both anchors on one point, the size delta is the picture's real size instead of a
  // difference from the parent's size, so the fitted size holds whatever the anchors were before.
  icon->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  icon->SetPivot({0.5f, 0.5f});
  icon->SetAnchoredPosition({});
  if (isFromCompiler) {
    icon->SetSizeDelta(PictureFit::Inside(native, box));
    // Clears a scale left by an earlier call that took the other branch.
    icon->SetLocalScale({1, 1, 1});
    return;
  }
  PictureFit fit = PictureFit::ForTile(native, box, kFittedScale, scaledSize);
  icon->SetSizeDelta(fit.size);
  icon->SetLocalScale(fit.scale);
}

}  // namespace Sticker::UI
