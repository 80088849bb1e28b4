#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"

namespace Engine {
class Mesh;
class MeshRenderer;
}  // namespace Engine

namespace Sticker {

// Lays a sticker down: its peel mesh (the plane under the piece) starts with the top-right
// corner folded back and flattens out, in real time so it plays while the game is paused.
// Taking one off (the reverse mechanic) folds the corner back up.
class PeelEffect : public Engine::Component {
 public:
  static constexpr float kDuration = 0.35f;
  static constexpr float kAlmostCompleteAt = 0.8f;  // share of kDuration
  static constexpr float kMaxFold = 0.55f;          // share of the diagonal folded at curl 1

  static constexpr float kTakeOutDuration = 0.75f;
  static constexpr float kTakeOutStartedAt = 0.02f;  // share of kTakeOutDuration

  // Replaces a running animation. onAlmostComplete runs once before onComplete.
  void AnimatePut(std::function<void()> onComplete, std::function<void()> onAlmostComplete);
  // Replaces a running animation. onAlreadyStarted runs once, just after the fold begins.
  void AnimateTakeOut(std::function<void()> onComplete, std::function<void()> onAlreadyStarted);
  bool IsAnimating() const { return tween_.IsActive(); }

  // 0 is flat, 1 the corner folded furthest.
  float CurlAmount() const { return curl_; }
  void SetCurlAmount(float amount);

 protected:
  void OnDestroy() override;

 private:
  Engine::MeshRenderer* Surface() const;
  // Folds from `from` to `to`; `onPassed` runs once when `passedAt` seconds have gone.
  void Animate(float from, float to, float duration, Engine::Ease ease, float passedAt, std::function<void()> onPassed,
               std::function<void()> onComplete);
  void Deform(Engine::Mesh& mesh);

  float curl_ = 0;
  Engine::TweenHandle tween_;
  std::weak_ptr<const Engine::Mesh> flatOf_;
  std::vector<Engine::Vector3> flat_;
};

}  // namespace Sticker
