/*
 * Shows one gift as separate box, lid, badge and shine images and switches between its looks.
 * Create builds the whole tree, closed and with badge and shine off; SetClaimed and SetBadge use
 * those children unchecked, so they need a component made by Create. The two states are
 * independent: SetClaimed swaps sprites at once while SetBadge animates, so claiming a gift leaves
 * its badge up until SetBadge(false).
 */
#include "playscreen/rewards/free_prize_progress_bar_gift_ui.h"

#include "engine/core/game_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "playscreen/rewards/free_prize_sprites.h"
#include "progression/ui/palette.h"
#include "progression/ui/popup_widgets.h"
#include "progression/ui/tray_sprites.h"

namespace Sticker::UI {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;
using namespace PopupWidgets;

namespace {

// Pixel size of the painted sprites; the size passed to Create sets only how large they are laid
// out.
constexpr int kPixels = 160;
// The opened box sits a little lower than the closed one, where its base was.
constexpr float kOpenedDrop = 0.06f;

}  // namespace

FreePrizeProgressBarGiftUI* FreePrizeProgressBarGiftUI::Create(Engine::Transform* parent, PrizeTier tier,
                                                               Vector2 position, float size) {
  Engine::RectTransform* root = Rect("Gift" + std::to_string(static_cast<int>(tier) + 1), parent, {size, size},
                                     position);
  auto* ui = root->gameObject()->AddComponent<FreePrizeProgressBarGiftUI>();
  ui->tier_ = tier;
  ui->size_ = size;
  ui->shine_ = Picture(Rect("Shine", root, {size * 1.5f, size * 1.5f}, {}), TraySprites::Disc(128),
                       Color{1, 0.92f, 0.55f, 0.55f}, false);
  ui->shine_->gameObject()->SetActive(false);
  ui->gift_ = Picture(Rect("GiftImage", root, {size, size}, {}), FreePrizeSprites::GiftBottom(tier, kPixels),
                      Color::white(), false);
  ui->lid_ = Picture(Rect("LidImage", root, {size, size}, {}), FreePrizeSprites::GiftTop(tier, kPixels),
                     Color::white(), false);
  // Offsets run from the centre toward the upper right: with size 100 the badge is 42 wide,
  // centred at (38, 36).
  ui->badge_ = Rect("Badge", root, {size * 0.42f, size * 0.42f}, {size * 0.38f, size * 0.36f});
  Picture(ui->badge_, TraySprites::Disc(64), Palette::kBadge, false);
  Label(Rect("Text", ui->badge_, {size * 0.4f, size * 0.4f}, {}), "!", size * 0.3f, Palette::kBadgeText);
  ui->badge_->gameObject()->SetActive(false);
  return ui;
}

void FreePrizeProgressBarGiftUI::OnDestroy() {
  // The shine's pulse loops without end and the badge's scale-out holds a raw object pointer, so
  // both must stop with the component.
  for (Engine::Component* c : {static_cast<Engine::Component*>(badge_), static_cast<Engine::Component*>(shine_)})
    if (c) Engine::TweenManager::Instance().KillTarget(c->transform());
}

void FreePrizeProgressBarGiftUI::SetClaimed(bool claimed) {
  claimedShown_ = claimed;
  auto* rt = static_cast<Engine::RectTransform*>(gift_->transform());
  if (claimed) {
    gift_->SetSprite(FreePrizeSprites::GiftOpened(tier_, kPixels));
    rt->SetAnchoredPosition({0, -size_ * kOpenedDrop});
  } else {
    gift_->SetSprite(FreePrizeSprites::GiftBottom(tier_, kPixels));
    rt->SetAnchoredPosition({});
  }
  // The opened sprite has no lid of its own, and a separate one would cover its glow.
  lid_->gameObject()->SetActive(!claimed);
}

void FreePrizeProgressBarGiftUI::SetBadge(bool shown) {
  if (shown == badgeShown_) return;
  badgeShown_ = shown;
  auto& tweens = Engine::TweenManager::Instance();
  // Stops a scale-out still running, whose completion would otherwise switch off a badge shown
  // again meanwhile.
  tweens.KillTarget(badge_->transform());
  tweens.KillTarget(shine_->transform());
  if (shown) {
    badge_->gameObject()->SetActive(true);
    badge_->transform()->SetLocalScale(Vector3::zero());
    Engine::DOScale(badge_->transform(), 1.0f, BadgeInDuration).SetEase(Engine::Ease::OutBack).SetUpdate(true);
    shine_->gameObject()->SetActive(true);
    shine_->transform()->SetLocalScale(Vector3::one() * 0.85f);
    // Swings between 0.85 and 1.1, 0.8 seconds each way, until killed.
    Engine::DOScale(shine_->transform(), 1.1f, 0.8f)
        .SetEase(Engine::Ease::InOutSine)
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetUpdate(true);
    return;
  }
  shine_->gameObject()->SetActive(false);
  // The badge stays active until it has shrunk to zero, while the shine goes at once.
  Engine::GameObject* badge = badge_->gameObject();
  Engine::DOScale(badge_->transform(), 0.0f, BadgeOutDuration)
      .SetEase(Engine::Ease::InBack)
      .SetUpdate(true)
      .OnComplete([badge] { badge->SetActive(false); });
}

}  // namespace Sticker::UI
