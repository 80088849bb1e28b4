/*
 * Lays a tier's box and lid over each other as two images of equal size, which keeps the two
 * drawings aligned; SetTier repaints both together.
 */
#include "playscreen/rewards/free_prize_result_gift_ui.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "playscreen/rewards/free_prize_sprites.h"
#include "progression/ui/popup_widgets.h"

namespace Sticker::UI {

using namespace PopupWidgets;

namespace {

constexpr int kPixels = 384;

}  // namespace

FreePrizeResultGiftUI* FreePrizeResultGiftUI::Create(Engine::Transform* parent, float size) {
  Engine::RectTransform* root = Rect("GiftResult", parent, {size, size}, {0, 40});
  auto* ui = root->gameObject()->AddComponent<FreePrizeResultGiftUI>();
  ui->bottom_ = Picture(Rect("GiftBottom", root, {size, size}, {}), nullptr, Engine::Color::white(), false);
  ui->top_ = Picture(Rect("GiftTop", root, {size, size}, {}), nullptr, Engine::Color::white(), false);
  // Both images must exist by now, since SetTier writes to them unchecked; this gives them their
  // first sprites in place of null.
  ui->SetTier(PrizeTier::TIER_1);
  return ui;
}

void FreePrizeResultGiftUI::SetTier(PrizeTier tier) {
  tier_ = tier;
  bottom_->SetSprite(FreePrizeSprites::GiftBottom(tier, kPixels));
  top_->SetSprite(FreePrizeSprites::GiftTop(tier, kPixels));
}

}  // namespace Sticker::UI
