/*
 * Splits a reward amount over at most 25 icons that burst around one point and then fly to
 * another, each delivering its share on arrival. The icons of one Fly call share a Flight that
 * counts arrivals down, so several calls can overlap without mixing their callbacks. The tween
 * handles are kept so that icons in the air can be counted, and stopped when the component is
 * destroyed.
 */
#include "playscreen/hud/reward_fly_in.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "engine/tween/transform_tweens.h"

namespace Sticker::UI {

using Engine::Vector2;

namespace {

// Spreads the burst evenly around the start without a random source.
constexpr float kGoldenAngleDeg = 137.508f;
constexpr float kArrivalScale = 0.7f;

struct Flight {
  int left = 0;
  std::function<void(int)> onArrive;
  std::function<void()> onComplete;
};

}  // namespace

// The count never exceeds the amount, so each icon carries at least 1. It is not monotonic: 10
// gives 10 icons, 11 gives 5.
int RewardFlyIn::IconCount(int amount) {
  if (amount <= 0) return 0;
  if (amount <= 10) return amount;
  if (amount <= 50) return 5;
  if (amount <= 90) return 9;
  if (amount <= 150) return 15;
  if (amount <= 200) return 20;
  return 25;
}

void RewardFlyIn::Fly(std::shared_ptr<Engine::Sprite> icon, int amount, Vector2 from, Vector2 to,
                      std::function<void(int share)> onArrive, std::function<void()> onComplete) {
  const int count = IconCount(amount);
  if (count == 0) return;
  // Finished handles are dropped here and not on arrival, which is why FlyingIcons has to test
  // each one.
  std::erase_if(tweens_, [](const Engine::TweenHandle& t) { return !t.IsActive(); });
  auto flight = std::make_shared<Flight>();
  flight->left = count;
  flight->onArrive = std::move(onArrive);
  flight->onComplete = std::move(onComplete);
  // For 57 there are 9 icons with a share of 6 and a remainder of 3, so the last icon carries 9.
  const int share = amount / count, remainder = amount - share * count;
  auto* layer = static_cast<Engine::RectTransform*>(transform());
  for (int i = 0; i < count; ++i) {
    Engine::RectTransform* rt =
        Engine::RectLayout::Anchored("FlyInIcon", layer, {0.5f, 0.5f}, from, {IconSize, IconSize});
    Engine::GameObject* go = rt->gameObject();
    auto* image = go->AddComponent<Engine::Image>();
    image->SetSprite(icon);
    image->preserveAspect = true;
    image->raycastTarget = false;

    const float angle = i * kGoldenAngleDeg * Engine::Mathf::Deg2Rad;
    // The modulo term runs from 1 to count, which keeps the radius between 0.45 and 1 times
    // BurstRadius. With 5 icons the first three get about 20, 28 and 36.
    const float radius = BurstRadius * (0.45f + 0.55f * static_cast<float>((i * 7) % count + 1) / count);
    const Vector2 burst = from + Vector2{std::cos(angle), std::sin(angle)} * radius;
    const int carried = share + (i == count - 1 ? remainder : 0);
    Engine::TweenSequence seq = Engine::Tweens::Sequence();
    // Each icon bursts 0.02 s longer than the one before, so they arrive in order: the first after
    // 0.7 s, the last of 25 after 1.18 s.
    seq.Append(Engine::DOAnchorPos(rt, burst, BurstDuration + BurstStagger * i).SetEase(Engine::Ease::OutQuad))
        .Append(Engine::DOAnchorPos(rt, to, FlightDuration).SetEase(Engine::Ease::InQuad))
        .Join(Engine::DOScale(rt, kArrivalScale, FlightDuration).SetEase(Engine::Ease::InQuad))
        .AppendCallback([flight, go, carried] {
          // The share is reported before the countdown, so onComplete finds the whole amount
          // delivered.
          Engine::Destroy(go);
          if (flight->onArrive) flight->onArrive(carried);
          if (--flight->left == 0 && flight->onComplete) flight->onComplete();
        })
        .SetUpdate(true);
    tweens_.push_back(seq);
  }
}

int RewardFlyIn::FlyingIcons() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                        [](const Engine::TweenHandle& t) { return t.IsActive(); }));
}

void RewardFlyIn::OnDestroy() {
  for (const Engine::TweenHandle& t : tweens_) t.Kill();
  tweens_.clear();
}

}  // namespace Sticker::UI
