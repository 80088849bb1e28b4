/*
 * Builds a row of hearts and keeps it in step with a life counter, so that one loss or gain
 * changes at most one heart. Create makes the hearts in order, and later calls find theirs by
 * using the life count as an index into that list. A loss updates the counter at once while the
 * flash and the shake run on; their callbacks check the counter again before acting, since lives
 * can return meanwhile.
 */
#include "playscreen/hud/health_point_ui.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "playscreen/hud/hud_sprites.h"
#include "playscreen/tray/ui_flash.h"

namespace Sticker::UI {

namespace {

constexpr float kHeartSize = 84;
constexpr float kHeartGap = 14;
// The outline left by a lost heart.
const Engine::Color kEmptyHeart{1, 1, 1, 0.3f};

Engine::Image* HeartImage(const char* name, Engine::RectTransform* parent, std::shared_ptr<Engine::Sprite> sprite,
                          Engine::Color color) {
  Engine::RectTransform* rt = Engine::RectLayout::Stretched(name, parent);
  auto* image = rt->gameObject()->AddComponent<Engine::Image>();
  image->SetSprite(std::move(sprite));
  image->SetColor(color);
  image->raycastTarget = false;
  return image;
}

}  // namespace

HealthPointUI* HealthPointUI::Create(Engine::RectTransform* parent) {
  auto* ui = parent->gameObject()->AddComponent<HealthPointUI>();
  std::shared_ptr<Engine::Sprite> sprite = HudSprites::HeartIcon(static_cast<int>(kHeartSize));
  for (int i = 0; i < MaxHealthPoint; ++i) {
    Heart heart;
    // Centres the row in steps of 84 + 14 = 98. With three hearts the offsets would be -98, 0 and
    // 98.
    heart.rect = Engine::RectLayout::Anchored(
        "Heart_" + std::to_string(i), parent, {0.5f, 0.5f},
        {(i - (MaxHealthPoint - 1) / 2.0f) * (kHeartSize + kHeartGap), 0}, {kHeartSize, kHeartSize});
    heart.empty = HeartImage("Empty", heart.rect, sprite, kEmptyHeart);
    heart.full = HeartImage("Full", heart.rect, sprite, Engine::Color::white());
    heart.flash = heart.full->gameObject()->AddComponent<UIFlash>();
    ui->ShowFull(heart, true);
    ui->hearts_.push_back(heart);
  }
  return ui;
}

void HealthPointUI::ShowFull(Heart& heart, bool full) {
  heart.full->gameObject()->SetActive(full);
  heart.empty->gameObject()->SetActive(!full);
}

void HealthPointUI::Reset() {
  lives_.Reset();
  for (Heart& heart : hearts_) ShowFull(heart, true);
}

void HealthPointUI::DecreaseHealthPoint() {
  if (!lives_.Lose()) return;
  // The count after the loss is the index of the heart just lost: going from 3 to 2 empties
  // hearts_[2], the last full one.
  const int index = lives_.Count();
  Heart& heart = hearts_[static_cast<size_t>(index)];
  Engine::Weak<HealthPointUI> self(this);
  heart.flash->Flash([self, index] {
    // A revive may have filled the heart again while it flashed.
    if (HealthPointUI* ui = self.get(); ui && ui->lives_.Count() <= index)
      ui->hearts_[static_cast<size_t>(index)].full->gameObject()->SetActive(false);
  });
  heart.empty->gameObject()->SetActive(true);
  ++shaking_;
  // Noted now, but the count is tested again when the shake ends, so a life restored in between
  // keeps onEmptied from running.
  const bool last = lives_.IsEmpty();
  Engine::DOShakePosition(heart.rect, ShakeDuration, {ShakeStrength, ShakeStrength, 0}, ShakeVibrato, ShakeRandomness,
                          true)
      .OnComplete([self, last] {
        HealthPointUI* ui = self.get();
        if (!ui) return;
        --ui->shaking_;
        if (last && ui->lives_.IsEmpty() && ui->onEmptied) ui->onEmptied();
      });
}

void HealthPointUI::IncreaseHealthPoint() {
  // Read before Restore, since the old count is the index of the first empty heart; afterwards it
  // would point one too far.
  const int index = lives_.Count();
  if (!lives_.Restore()) return;
  ShowFull(hearts_[static_cast<size_t>(index)], true);
}

}  // namespace Sticker::UI
