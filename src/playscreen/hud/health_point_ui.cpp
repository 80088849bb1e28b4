#include "playscreen/hud/health_point_ui.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "playscreen/hud/hud_sprites.h"

namespace Sticker::UI {

namespace {

constexpr float kHeartSize = 84;
constexpr float kHeartGap = 14;
const Engine::Color kLostHeart{1, 1, 1, 0.3f};

}  // namespace

HealthPointUI* HealthPointUI::Create(Engine::RectTransform* parent) {
  auto* ui = parent->gameObject()->AddComponent<HealthPointUI>();
  std::shared_ptr<Engine::Sprite> heart = HudSprites::HeartIcon(static_cast<int>(kHeartSize));
  for (int i = 0; i < MaxHealthPoint; ++i) {
    Engine::RectTransform* rt = Engine::RectLayout::Anchored(
        "Heart_" + std::to_string(i), parent, {0.5f, 0.5f},
        {(i - (MaxHealthPoint - 1) / 2.0f) * (kHeartSize + kHeartGap), 0}, {kHeartSize, kHeartSize});
    auto* image = rt->gameObject()->AddComponent<Engine::Image>();
    image->SetSprite(heart);
    image->raycastTarget = false;
    ui->hearts_.push_back(image);
  }
  return ui;
}

void HealthPointUI::SetHealthPoint(int value) {
  healthPoint_ = std::clamp(value, 0, MaxHealthPoint);
  for (int i = 0; i < static_cast<int>(hearts_.size()); ++i)
    hearts_[i]->SetColor(i < healthPoint_ ? Engine::Color::white() : kLostHeart);
}

}  // namespace Sticker::UI
