/*
 * Folds and flattens a sticker's corner by moving the vertices of the first mesh renderer found on
 * this object or its children. AnimatePut and AnimateTakeOut both go through Animate, whose tween
 * calls SetCurlAmount at each step, and that calls Deform. Deform starts from a saved flat copy
 * each time, not from the last folded shape, so steps do not add up.
 */
#include "board/items/peel_effect.h"

#include "engine/core/game_object.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tweens.h"

namespace Sticker {

namespace {
// The back of the sticker paper, seen on the folded corner.
constexpr Engine::Color kBackShade{0.82f, 0.82f, 0.82f, 1.0f};
}  // namespace

Engine::MeshRenderer* PeelEffect::Surface() const {
  return gameObject()->GetComponentInChildren<Engine::MeshRenderer>(true);
}

void PeelEffect::AnimatePut(std::function<void()> onComplete, std::function<void()> onAlmostComplete) {
  // The early callback is due after 0.8 * 0.35 = 0.28 seconds.
  Animate(1, 0, kDuration, Engine::Ease::OutQuart, kAlmostCompleteAt * kDuration, std::move(onAlmostComplete),
          std::move(onComplete));
}

void PeelEffect::AnimateTakeOut(std::function<void()> onComplete, std::function<void()> onAlreadyStarted) {
  Animate(0, 1, kTakeOutDuration, Engine::Ease::InQuart, kTakeOutStartedAt * kTakeOutDuration,
          std::move(onAlreadyStarted), std::move(onComplete));
}

void PeelEffect::Animate(float from, float to, float duration, Engine::Ease ease, float passedAt,
                         std::function<void()> onPassed, std::function<void()> onComplete) {
  // The old tween has to stop before the curl is reset, or both would go on writing curl_.
  tween_.Kill();
  SetCurlAmount(from);
  // The update and completion handlers each hold a copy of firePassed; sharing one function object
  // lets either see that the other has already used it.
  auto passed = std::make_shared<std::function<void()>>(std::move(onPassed));
  auto firePassed = [passed] {
    if (!*passed) return;
    // Taken out and cleared before the call, so that a callback leading back here cannot run
    // twice.
    auto fn = std::move(*passed);
    *passed = nullptr;
    fn();
  };
  tween_ = Engine::Tweens::To([this] { return curl_; }, [this](float v) { SetCurlAmount(v); }, to, duration)
               .SetEase(ease)
               .SetUpdate(true)
               .SetLink(LifeToken())
               .OnUpdate([this, firePassed, passedAt] {
                 if (tween_.Elapsed() >= passedAt) firePassed();
               })
               .OnComplete([firePassed, onComplete = std::move(onComplete)] {
                 // A long frame can end the tween before an update sees passedAt; firing here
                 // still runs the early callback, and before onComplete.
                 firePassed();
                 if (onComplete) onComplete();
               });
}

void PeelEffect::SetCurlAmount(float amount) {
  curl_ = Engine::Mathf::Clamp01(amount);
  Engine::MeshRenderer* surface = Surface();
  if (surface && surface->mesh()) Deform(*surface->mesh());
}

void PeelEffect::Deform(Engine::Mesh& mesh) {
  // The piece builds a new flat mesh whenever its picture changes; that is the rest shape.
  if (flatOf_.lock().get() != &mesh || flat_.size() != mesh.vertices.size()) {
    // Held weakly, so a new mesh at a freed mesh's address is not mistaken for the old one.
    // Vertices edited in place with an unchanged count do not refresh the copy.
    flatOf_ = Surface()->mesh();
    flat_ = mesh.vertices;
  }
  if (flat_.empty()) return;
  Engine::Bounds box(flat_.front(), {});
  for (const Engine::Vector3& v : flat_) box.Encapsulate(v);
  const Engine::Vector2 diagonal = (box.max() - box.min()).xy();
  const float length = diagonal.Length();
  const Engine::Vector2 n = diagonal.Normalized();
  // Everything past the fold line, measured along the diagonal from the bottom-left, is
  // mirrored back over the sticker.
  const float fold = length * (1 - kMaxFold * curl_);
  mesh.colors.resize(flat_.size());
  for (size_t i = 0; i < flat_.size(); ++i) {
    const Engine::Vector3 p = flat_[i];
    const float along = Engine::Vector2::Dot((p - box.min()).xy(), n);
    // At curl 0 the fold line lies on the far corner itself; the first test keeps rounding from
    // shading that corner as folded.
    const bool folded = curl_ > 0 && along > fold;
    // Mirroring moves a point back by twice its distance past the fold. With a diagonal of 10 and
    // curl 0.5, the fold is at 10 * (1 - 0.275) = 7.25, and the corner at 10 lands at 10 - 2 *
    // 2.75 = 4.5.
    const Engine::Vector2 moved = folded ? p.xy() - n * (2 * (along - fold)) : p.xy();
    mesh.vertices[i] = {moved.x, moved.y, p.z};
    mesh.colors[i] = folded ? kBackShade : Engine::Color::white();
  }
}

// The tween's handlers use this component, so it must not outlive it.
void PeelEffect::OnDestroy() { tween_.Kill(); }

}  // namespace Sticker
