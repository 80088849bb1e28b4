/*
 * Builds one tray tile and drives what its icon shows: the picture, a silhouette or nothing.
 * Create lays out the child objects and Bind finds them by name; one of the two Initialize methods
 * then sets the sprites, the resting scale and the units per pixel on which the later show, hide
 * and reveal calls depend. popTween_ and revealSequence_ both animate the icon's scale, so giving
 * the tile a new sticker first finishes the one and kills the other. Pointer events go out through
 * OnClicked, OnDragged and OnReleased unless isFilled_ is set.
 */
#include "playscreen/tray/sticker_ui.h"

#include <string>

#include "board/items/custom_sticker_ui.h"
#include "board/model/picture_fit.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "playscreen/hud/in_game_ui_controller.h"
#include "playscreen/tray/ui_flash.h"
#include "progression/ui/palette.h"
#include "progression/ui/tray_sprites.h"

namespace Sticker::UI {

using Engine::Color;
using Engine::Ease;
using Engine::GameObject;
using Engine::Image;
using Engine::RectLayout;
using Engine::RectTransform;
using Engine::Sprite;
using Engine::Text;
using Engine::Transform;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// The radius is shared by the card and its shadow so that their corners match, and the blur also
// sets how far the shadow reaches past the card.
constexpr int kCardRadius = 40;
constexpr int kShadowBlur = 18;
constexpr float kShadowDrop = 8;
constexpr float kBadgeSize = 76;

// The From values are fractions of the icon's resting scale, so 0.9 starts it at nine tenths of
// its size. The overshoots feed Ease::OutBack.
constexpr float kSpawnFrom = 0.9f, kSpawnDuration = 0.2f, kSpawnOvershoot = 5;
constexpr float kOutbackFrom = 0.2f, kOutbackDuration = 0.5f, kOutbackOvershoot = 2;
// About 0.15 board units at the picture's usual framing.
constexpr float kRevealShakeStrength = 16;

// Leaves z alone, since the icon is flat and only its width and height should grow.
Vector3 Times(Vector3 v, float k) { return {v.x * k, v.y * k, v.z}; }

}  // namespace

// The children are made from back to front: shadow, card, icon, badge. The names "IconSticker",
// "IconNumber" and "TextNumber" must stay the same as those Bind looks up. The card is the one
// image whose raycastTarget is not switched off, so it is what receives the pointer for the tile.
StickerUI* StickerUI::Create(Transform* parent, const std::string& name, Vector2 size) {
  RectTransform* tile = RectLayout::Child(name, parent);
  tile->SetSizeDelta(size);

  float spread = static_cast<float>(kShadowBlur);
  // Taking the drop from both corners moves the shadow down without resizing it: the offsets are
  // (-18, -26) and (18, 10), so it shows 26 below the card but only 10 above.
  RectTransform* shadow =
      RectLayout::Stretched("Shadow", tile, {-spread, -spread - kShadowDrop}, {spread, spread - kShadowDrop});
  auto* shadowImage = shadow->gameObject()->AddComponent<Image>();
  shadowImage->SetSprite(TraySprites::SoftShadow(kCardRadius, kShadowBlur));
  shadowImage->type = Image::Type::Sliced;
  shadowImage->SetColor(Palette::kCardShadow);
  shadowImage->raycastTarget = false;

  RectTransform* card = RectLayout::Stretched("Card", tile);
  auto* cardImage = card->gameObject()->AddComponent<Image>();
  cardImage->SetSprite(TraySprites::RoundedRect(kCardRadius));
  cardImage->type = Image::Type::Sliced;
  cardImage->SetColor(Palette::kCard);

  RectTransform* icon = RectLayout::Child("IconSticker", tile);
  auto* iconImage = icon->gameObject()->AddComponent<Image>();
  iconImage->raycastTarget = false;
  iconImage->pixelsPerUnitMultiplier = IconPixelsPerUnitMultiplier;

  // Anchored to the tile's top right corner and moved inward by 22.8 (76 × 0.3) on both axes.
  RectTransform* badge = RectLayout::Anchored("IconNumber", tile, {1, 1}, {-kBadgeSize * 0.3f, -kBadgeSize * 0.3f},
                                              {kBadgeSize, kBadgeSize});
  auto* badgeImage = badge->gameObject()->AddComponent<Image>();
  badgeImage->SetSprite(TraySprites::Disc(96));
  badgeImage->SetColor(Palette::kBadge);
  badgeImage->raycastTarget = false;
  RectTransform* number = RectLayout::Stretched("TextNumber", badge);
  auto* text = number->gameObject()->AddComponent<Text>();
  Engine::TextStyle style = text->style();
  style.fontSize = 40;
  style.bold = true;
  style.wrap = false;
  style.color = Palette::kBadgeText;
  text->SetStyle(style);
  text->raycastTarget = false;
  // Stays off until InitializeWithCustomStickerUI finds a badge to copy.
  badge->gameObject()->SetActive(false);

  auto* sticker = tile->gameObject()->AddComponent<StickerUI>();
  sticker->Bind();  // the row may be inactive, which holds Awake back
  return sticker;
}

// Null when the object has no RectTransform; the callers here use the result untested, so the
// component belongs on a UI object.
RectTransform* StickerUI::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Vector2 StickerUI::RowPosition() const { return rectTransform()->anchoredPosition(); }

void StickerUI::SetRowPosition(Vector2 anchoredPosition) { rectTransform()->SetAnchoredPosition(anchoredPosition); }

void StickerUI::SetRowOrder(int siblingIndex) { transform()->SetSiblingIndex(siblingIndex); }

Transform* StickerUI::iconTransform() const { return iconSticker_ ? iconSticker_->transform() : nullptr; }

void StickerUI::Awake() { Bind(); }

// Runs from both Create and Awake. Once the icon is found the first line makes later calls do
// nothing, so a late Awake cannot hide an icon that Initialize has already shown. A child that is
// not found leaves its pointer null, which the other methods test for.
void StickerUI::Bind() {
  if (iconSticker_) return;
  Transform* t = transform();
  if (Transform* icon = t->Find("IconSticker")) iconSticker_ = icon->gameObject()->GetComponent<Image>();
  if (Transform* badge = t->Find("IconNumber")) {
    iconNumber_ = badge->gameObject()->GetComponent<Image>();
    if (Transform* number = badge->Find("TextNumber")) textNumber_ = number->gameObject()->GetComponent<Text>();
  }
  stickerUIIndex_ = t->GetSiblingIndex();
  silhouetteColor_ = Palette::kSilhouette;
  // There is no picture yet; Initialize switches the icon on once it has one.
  if (iconSticker_) iconSticker_->SetEnabled(false);
}

// Replaces the palette colour from Bind when a HUD exists. UpdateSilhouetteColor chooses again
// each time a silhouette is applied.
void StickerUI::Start() {
  if (InGameUIController* hud = InGameUIController::Instance()) silhouetteColor_ = hud->SilhouetteColor;
}

// The tweens' callbacks capture `this`, so they are killed here to keep them from running on a
// destroyed tile.
void StickerUI::OnDestroy() {
  OnClicked.Clear();
  OnDragged.Clear();
  OnReleased.Clear();
  popTween_.Kill();
  revealSequence_.Kill();
}

// Converts sprite pixels to UI units: 200 pixels at 2 pixels per unit give 100. Needs iconSticker_
// to be bound.
Vector2 StickerUI::NativeSize(const Sprite& sprite) const {
  float ppu = iconSticker_->pixelsPerUnit();
  return {sprite.rect().width / ppu, sprite.rect().height / ppu};
}

// Needs outlineSprite_ to be set and must run before SetPicture, which multiplies by
// pictureUnitsPerPixel_. Despite its name, finalStickerSize_ holds a scale: the one at which pops
// and reveals bring the icon to rest.
void StickerUI::SetStickerSize() {
  RectTransform* icon = iconSticker_->rectTransform();
  Vector2 tile = rectTransform()->rect().size();
  PictureFit fit = PictureFit::ForTile(NativeSize(*outlineSprite_), tile, defaultScaledSize, scaledSize);
  icon->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  icon->SetPivot({0.5f, 0.5f});
  icon->SetAnchoredPosition({});
  // An outline 400 pixels wide fitted to 100 units gives 0.25 units per pixel. A zero width falls
  // back to 1 rather than dividing by zero.
  pictureUnitsPerPixel_ = outlineSprite_->rect().width > 0 ? fit.size.x / outlineSprite_->rect().width : 1;
  icon->SetLocalScale(fit.scale);
  finalStickerSize_ = fit.scale;
}

// The silhouette is made anew only when the sprite changes or none was obtained before. A null
// sprite clears both.
void StickerUI::SetColoredSprite(std::shared_ptr<Sprite> coloredSprite) {
  if (coloredSprite == coloredSprite_ && (silhouetteSprite_ || !coloredSprite)) return;
  coloredSprite_ = std::move(coloredSprite);
  silhouetteSprite_ = coloredSprite_ ? TraySprites::Silhouette(*coloredSprite_) : nullptr;
}

// At 0.25 units per pixel a 400 pixel outline is 100 wide and a 360 pixel coloured picture 90. A
// null sprite is assigned too, but the icon then keeps its last size.
void StickerUI::SetPicture(const std::shared_ptr<Sprite>& sprite) {
  iconSticker_->SetSprite(sprite);
  if (!sprite) return;
  // The coloured picture lacks the outline's white border: drawn at the same pixel scale it
  // sits exactly where the sticker sits inside its border.
  iconSticker_->rectTransform()->SetSizeDelta(
      {sprite->rect().width * pictureUnitsPerPixel_, sprite->rect().height * pictureUnitsPerPixel_});
}

// Makes the tile show a new sticker and unfilled again. Without an outline sprite it returns early
// and the tile keeps what it had.
void StickerUI::Initialize(std::shared_ptr<Sprite> outlineSprite, std::shared_ptr<Sprite> coloredSprite,
                           int stickerIndex) {
  if (!iconSticker_ || !outlineSprite) return;
  CompleteSpawnScaleAnimation();
  // A reveal still running belongs to the sticker the tile showed before.
  revealSequence_.Kill();
  outlineSprite_ = std::move(outlineSprite);
  SetColoredSprite(std::move(coloredSprite));
  SetStickerSize();
  SetPicture(outlineSprite_);
  iconSticker_->SetColor(Color::white());
  stickerIndex_ = stickerIndex;
  if (iconNumber_) iconNumber_->gameObject()->SetActive(false);
  isIconNumberActive_ = false;
  isFilled_ = false;
  iconSticker_->SetEnabled(true);
  SpawnPop();
}

// Takes over the look of a custom sticker, badge included, and then hides the original. Here the
// fit goes into the icon's size and the scale stays 1, whereas Initialize puts the fit's scale on
// the icon.
void StickerUI::InitializeWithCustomStickerUI(CustomStickerUI* customStickerUI, std::shared_ptr<Sprite> coloredSprite,
                                              int stickerIndex) {
  if (!iconSticker_ || !customStickerUI || !customStickerUI->GetIconSticker()) return;
  // Has to come before the badge is parented to the icon below: SpawnPop completes any pop still
  // active, and that pop's callback would move the badge straight back to the tile.
  CompleteSpawnScaleAnimation();
  revealSequence_.Kill();
  outlineSprite_ = customStickerUI->GetIconSticker()->sprite();
  SetColoredSprite(std::move(coloredSprite));
  if (!outlineSprite_) return;
  RectTransform* icon = iconSticker_->rectTransform();
  Vector2 fitted = PictureFit::Inside(NativeSize(*outlineSprite_), rectTransform()->rect().size());
  icon->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  icon->SetPivot({0.5f, 0.5f});
  icon->SetAnchoredPosition({});
  pictureUnitsPerPixel_ = outlineSprite_->rect().width > 0 ? fitted.x / outlineSprite_->rect().width : 1;
  SetPicture(outlineSprite_);
  iconSticker_->SetColor(Color::white());
  icon->SetLocalScale({1, 1, 1});
  finalStickerSize_ = {1, 1, 1};

  isIconNumberActive_ = false;
  if (iconNumber_) iconNumber_->gameObject()->SetActive(false);
  Image* customBadge = customStickerUI->GetIconNumber();
  // With hideBadges set, isIconNumberActive_ stays false as well, so a later Show does not bring
  // the badge up.
  if (!context_.hideBadges && iconNumber_ && customBadge) {
    RectTransform* badge = iconNumber_->rectTransform();
    const RectTransform* source = customBadge->rectTransform();
    // Anchors and pivot go first because size and position are measured relative to them.
    badge->SetAnchors(source->anchorMin(), source->anchorMax());
    badge->SetPivot(source->pivot());
    badge->SetSizeDelta(source->sizeDelta());
    badge->SetAnchoredPosition(source->anchoredPosition());
    if (Text* customText = customStickerUI->GetTextNumber(); customText && textNumber_) {
      textNumber_->SetText(customText->text());
      textNumber_->SetFontSize(customText->style().fontSize);
    }
    iconNumber_->gameObject()->SetActive(true);
    isIconNumberActive_ = true;
    // Under the icon the badge grows with the pop; it keeps its place on screen.
    badge->SetParent(icon, true);
  }
  // Switched off only after its sprite, badge layout and text have been copied.
  customStickerUI->gameObject()->SetActive(false);
  stickerIndex_ = stickerIndex;
  isFilled_ = false;
  iconSticker_->SetEnabled(true);
  SpawnPop();
}

void StickerUI::SpawnPop() {
  Pop(kSpawnFrom, kSpawnDuration, kSpawnOvershoot, [this] { ReturnBadgeToTile(); });
  // In the reverse mechanic a page of tiles waits unseen until the level controller shows it.
  if (context_.isReverse && context_.isNormalSpawn) iconSticker_->SetEnabled(false);
}

// After a plain Initialize the badge usually sits on the tile already, and nothing is done.
// Otherwise it moves back so that later scaling of the icon leaves it alone.
void StickerUI::ReturnBadgeToTile() {
  if (iconNumber_ && iconNumber_->transform()->parent() != transform()) iconNumber_->transform()->SetParent(transform(), true);
}

// The start scale is set at once, so the icon is not drawn at full size before the tween's first
// step. A resting scale of 0.5 with fraction 0.9 starts at 0.45, overshoots 0.5 and settles there.
void StickerUI::Pop(float fraction, float duration, float overshoot, std::function<void()> onComplete) {
  CompleteSpawnScaleAnimation();
  Transform* icon = iconTransform();
  icon->SetLocalScale(Times(finalStickerSize_, fraction));
  popTween_ = Engine::DOScale(icon, finalStickerSize_, duration).SetEase(Ease::OutBack, overshoot);
  if (onComplete) popTween_.OnComplete(std::move(onComplete));
}

// Completes rather than kills, so the icon lands on its resting scale and the pop's callback still
// gets to return the badge.
void StickerUI::CompleteSpawnScaleAnimation() {
  if (popTween_.IsActive()) popTween_.Complete();
  popTween_ = {};
}

// Read afresh for each silhouette, so a change of mode or of the HUD's colours is picked up.
// Without a HUD the palette supplies both colours.
void StickerUI::UpdateSilhouetteColor() {
  if (InGameUIController* hud = InGameUIController::Instance())
    silhouetteColor_ = context_.isReverse ? hud->ReverseBlackColor : hud->SilhouetteColor;
  else
    silhouetteColor_ = context_.isReverse ? Palette::kReverseBlack : Palette::kSilhouette;
}

// Normal play shows the outlined picture, reverse the coloured one without its border. The badge
// is left to the caller.
void StickerUI::ApplyAvailableLook() {
  SetPicture(context_.isReverse ? coloredSprite_ : outlineSprite_);
  iconTransform()->SetLocalScale(finalStickerSize_);
  iconSticker_->SetColor(Color::white());
  iconSticker_->SetEnabled(true);
}

// The badge is hidden but isIconNumberActive_ is kept, which lets Show bring it back.
void StickerUI::ApplySilhouetteLook() {
  UpdateSilhouetteColor();
  SetPicture(silhouetteSprite_);
  iconSticker_->SetColor(silhouetteColor_);
  if (iconNumber_) iconNumber_->gameObject()->SetActive(false);
  // A reveal leaves the icon shrunk to nothing; a running pop keeps its own scale.
  if (!popTween_.IsActive()) iconTransform()->SetLocalScale(finalStickerSize_);
  iconSticker_->SetEnabled(true);
}

void StickerUI::Show() {
  if (!iconSticker_) return;
  // In reverse the spawn pop may have been running unseen, so it is finished and the icon appears
  // at rest. In normal play a running pop carries on.
  if (context_.isReverse) CompleteSpawnScaleAnimation();
  // Shown after its reveal: the reveal's last step must not hide it again.
  revealSequence_.Kill();
  ApplyAvailableLook();
  if (iconNumber_ && isIconNumberActive_) iconNumber_->gameObject()->SetActive(true);
}

void StickerUI::Hide() {
  if (!iconSticker_) return;
  // The other way round from Show: in reverse a running pop carries on under the silhouette, and
  // ApplySilhouetteLook leaves its scale alone.
  if (!context_.isReverse) CompleteSpawnScaleAnimation();
  ApplySilhouetteLook();
}

// Pop must come last, because ApplyAvailableLook puts the icon at full scale and would cancel the
// 0.2 start.
void StickerUI::ShowByScaleOutback() {
  if (!iconSticker_) return;
  CompleteSpawnScaleAnimation();
  ApplyAvailableLook();
  Pop(kOutbackFrom, kOutbackDuration, kOutbackOvershoot);
}

void StickerUI::HideByScaleOutback() {
  if (!iconSticker_) return;
  CompleteSpawnScaleAnimation();
  // Read before ApplySilhouetteLook, which enables the icon. An icon already on view turns into
  // its silhouette in place; only a hidden one pops in.
  bool wasVisible = iconSticker_->enabled();
  ApplySilhouetteLook();
  if (!wasVisible) Pop(kOutbackFrom, kOutbackDuration, kOutbackOvershoot);
}

// Shrinks the icon to three quarters by 0.15 while it shakes and flashes, swaps in the outlined
// picture, springs back by 0.3, holds until 0.6 and shrinks to nothing by 0.75. onComplete is not
// called when there is no icon or when the sequence is killed on the way.
void StickerUI::RevealSprite(std::function<void()> onComplete) {
  if (!iconSticker_) return;
  GameObject* iconObject = iconSticker_->gameObject();
  UIFlash* flash = iconObject->GetComponent<UIFlash>();
  if (!flash) flash = iconObject->AddComponent<UIFlash>();
  flash->Flash(0, 0.15f, 0.15f, 1, nullptr);

  revealSequence_.Kill();
  Transform* icon = iconTransform();
  Vector3 rest = finalStickerSize_;
  revealSequence_ = Engine::Tweens::Sequence();
  revealSequence_.Insert(0, Engine::DOScale(icon, Times(rest, 0.75f), 0.15f));
  revealSequence_.Insert(0, Engine::DOShakePosition(icon, 0.3f, {kRevealShakeStrength, kRevealShakeStrength, 0}, 15,
                                                    90, false));
  revealSequence_.Insert(0.15f, Engine::DOScale(icon, rest, 0.15f).SetEase(Ease::OutBack, 3));
  // The swap falls at the moment the icon is smallest, between the shrink and the spring back.
  revealSequence_.InsertCallback(0.15f, [this] {
    SetPicture(outlineSprite_);
    iconSticker_->SetColor(Color::white());
  });
  revealSequence_.Insert(0.6f, Engine::DOScale(icon, Vector3{0, 0, rest.z}, 0.15f).SetEase(Ease::InBack));
  // Appended after the last shrink, so the sequence ends at 0.95 (0.6 + 0.15 + 0.2).
  revealSequence_.AppendInterval(0.2f);
  // The link ties the sequence to the tile's life, since the callback uses `this`. The icon is
  // disabled before onComplete runs, so a callback that shows the tile again is not undone.
  revealSequence_.SetTarget(this).SetLink(LifeToken()).OnComplete([this, onComplete = std::move(onComplete)] {
    iconSticker_->SetEnabled(false);
    if (onComplete) onComplete();
  });
}

// Hides the icon and badge but keeps the sprites and isIconNumberActive_, so Show can bring the
// tile back as it was.
void StickerUI::ResetUI() {
  revealSequence_.Kill();
  if (iconSticker_) iconSticker_->SetEnabled(false);
  if (iconNumber_) iconNumber_->gameObject()->SetActive(false);
}

// SetRowOrder does not refresh the stored index, so this must follow a change of order for clicks
// and releases to report the new place.
void StickerUI::UpdateUIIndex() { stickerUIIndex_ = transform()->GetSiblingIndex(); }

// True for a silhouette as well as for the picture, as both leave the icon enabled.
bool StickerUI::ShownInBoardUI() const { return iconSticker_ && iconSticker_->enabled(); }

// The pop is finished before listeners are told, so they find the icon at its resting scale.
void StickerUI::OnClickEventTrigger(Engine::PointerEventData& data) {
  if (isFilled_) return;
  CompleteSpawnScaleAnimation();
  OnClicked.Invoke(stickerIndex_, stickerUIIndex_, data.position, false);
}

// Lets a drag begin with the first movement instead of after a set distance.
void StickerUI::OnInitializePotentialDrag(Engine::PointerEventData& data) { data.useDragThreshold = false; }

void StickerUI::OnDragEventTrigger(Engine::PointerEventData& data) {
  if (isFilled_) return;
  OnDragged.Invoke(stickerIndex_, data.position, false);
}

// A tile filled in the middle of a drag sends no release, so a listener cannot count on one for
// each drag it saw.
void StickerUI::OnReleaseEventTrigger(Engine::PointerEventData& data) {
  if (isFilled_) return;
  OnReleased.Invoke(stickerIndex_, stickerUIIndex_, data.position, false);
}

}  // namespace Sticker::UI
