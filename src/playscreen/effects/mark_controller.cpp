/*
 * Draws the tick and the cross in code, pops them up on the board and fades them out. Both
 * spawners build their mark through SpawnMark, then hang a fade on it whose end destroys the mark.
 * The list of correct marks is separate from this: the spawners do not add to it, and it changes
 * only through AddCorrectMark and RemoveCorrectMark.
 */
#include "playscreen/effects/mark_controller.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/render_tweens.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/tween/transform_tweens.h"
#include "playscreen/pool/particle_controller.h"

namespace Sticker {

using namespace Engine;

namespace {

constexpr int kMarkPixels = 96;

// Clamping the projection to the segment measures points past an end from that end, which rounds
// the caps. The ends must differ, or the division is by zero.
float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a;
  float t = Mathf::Clamp01(Vector2::Dot(p - a, ab) / ab.SqrLength());
  return Vector2::Distance(p, a + ab * t);
}

// A mark drawn as thick round-capped strokes, with a soft edge one pixel wide.
std::shared_ptr<Sprite> StrokeSprite(const std::vector<std::pair<Vector2, Vector2>>& strokes, float halfWidth,
                                     Color color) {
  auto texture = std::make_shared<Texture>(kMarkPixels, kMarkPixels);
  for (int y = 0; y < kMarkPixels; ++y)
    for (int x = 0; x < kMarkPixels; ++x) {
      // Samples the pixel's centre in 0..1 with y turned over: row 0 gives about 0.995, so stroke
      // points count y upwards from the last row.
      Vector2 p{(x + 0.5f) / kMarkPixels, 1.0f - (y + 0.5f) / kMarkPixels};
      float d = 1e9f;
      for (const auto& [a, b] : strokes) d = std::min(d, DistanceToSegment(p, a, b));
      // The distance is a fraction of the picture, so kMarkPixels turns it into pixels: alpha is
      // 0.5 right on the stroke's edge, 1 half a pixel inside and 0 half a pixel outside.
      float alpha = Mathf::Clamp01((halfWidth - d) * kMarkPixels + 0.5f);
      texture->SetPixel(x, y, color.WithAlpha(alpha));
    }
  return Sprite::Create(texture, 100.0f);
}

const std::shared_ptr<Sprite>& CrossSprite() {
  // Drawn at the first wrong drop and shared by all later crosses.
  static const auto sprite =
      StrokeSprite({{{0.2f, 0.2f}, {0.8f, 0.8f}}, {{0.2f, 0.8f}, {0.8f, 0.2f}}}, 0.08f, Color(0.9f, 0.16f, 0.16f));
  return sprite;
}

const std::shared_ptr<Sprite>& TickSprite() {
  static const auto sprite = StrokeSprite({{{0.18f, 0.5f}, {0.42f, 0.26f}}, {{0.42f, 0.26f}, {0.82f, 0.76f}}},
                                          0.08f, Color(0.2f, 0.72f, 0.3f));
  return sprite;
}

}  // namespace

GameObject* MarkController::SpawnMark(const char* name, const std::shared_ptr<Sprite>& sprite, Vector3 worldPosition) {
  auto* mark = GameObject::Create(name, transform());
  mark->transform()->SetPosition(worldPosition);
  mark->transform()->SetLocalScale({0, 0, 1});
  auto* renderer = mark->AddComponent<SpriteRenderer>();
  renderer->SetSprite(sprite);
  // Layer and order are read at the spawn; a later change leaves marks already on the board as
  // they are.
  renderer->SetSortingLayerName(currentSortingLayerName_);
  renderer->SetSortingOrder(sortingOrder_);
  DOScale(mark->transform(), Vector3{1, 1, 1}, 0.25f).SetEase(Ease::OutBack);
  return mark;
}

void MarkController::Awake() {
  // A pooled correct mark that goes back to its pool leaves the list.
  Tamber::ParticleController::onCorrectMarkReturned.Subscribe(this, [this](GameObject* mark) { RemoveCorrectMark(mark); });
}

void MarkController::AddCorrectMark(GameObject* mark) {
  if (mark && std::find(correctMarkList_.begin(), correctMarkList_.end(), mark) == correctMarkList_.end())
    correctMarkList_.push_back(mark);
}

void MarkController::RemoveCorrectMark(GameObject* mark) {
  correctMarkList_.erase(std::remove(correctMarkList_.begin(), correctMarkList_.end(), mark), correctMarkList_.end());
}

void MarkController::SpawnIncorrect(Vector3 worldPosition) {
  auto* mark = SpawnMark("XMark", CrossSprite(), worldPosition);
  // The fade dies with the mark, so its callback never sees a destroyed object.
  DOFade(mark->GetComponent<SpriteRenderer>(), 0, 0.35f).SetDelay(0.6f).OnComplete([mark] { Destroy(mark); });
}

void MarkController::SpawnCorrect(Vector3 worldPosition, std::function<void()> onComplete) {
  auto* mark = SpawnMark("CorrectMark", TickSprite(), worldPosition);
  // The fade waits 0.4 - 0.15 = 0.25 s, just as long as the pop takes, and ends at
  // correctMarkDuration, which must therefore not go below 0.15.
  DOFade(mark->GetComponent<SpriteRenderer>(), 0, 0.15f)
      .SetDelay(correctMarkDuration - 0.15f)
      .OnComplete([mark, onComplete = std::move(onComplete)] {
        Destroy(mark);
        if (onComplete) onComplete();
      });
}

}  // namespace Sticker
