/*
 * Tells listeners when the object's renderer comes into or leaves the cameras' view. LateUpdate
 * tests it against the cameras each frame and raises an event only when the answer differs from
 * visible_.
 */
#include "playscreen/camera/camera_interaction.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace Sticker {

namespace {

// The world box a camera sees at the depth of `depth`.
Engine::Bounds ViewOf(const Engine::Camera& camera, float depth) {
  // The view's size can depend on depth, so the corners are taken at the renderer's own distance.
  const float distance = camera.DistanceTo({0, 0, depth});
  Engine::Bounds view(camera.ViewportToWorldPoint({0, 0, distance}), {});
  for (Engine::Vector3 corner : {Engine::Vector3{1, 0, distance}, Engine::Vector3{0, 1, distance},
                                 Engine::Vector3{1, 1, distance}})
    view.Encapsulate(camera.ViewportToWorldPoint(corner));
  return view;
}

bool Overlaps(const Engine::Bounds& a, const Engine::Bounds& b) {
  // Depth is ignored, and boxes that merely touch count as overlapping.
  return a.min().x <= b.max().x && b.min().x <= a.max().x && a.min().y <= b.max().y && b.min().y <= a.max().y;
}

}  // namespace

bool CameraInteraction::SeenByAnyCamera() const {
  const auto* renderer = GetComponent<Engine::Renderer>();
  // A disabled or empty renderer counts as unseen, so switching it off raises onBecameInvisible if
  // it was visible.
  if (!renderer || !renderer->isActiveAndEnabled() || !renderer->HasContent()) return false;
  const Engine::Bounds box = renderer->bounds();
  const int layer = gameObject()->layer();
  const std::vector<Engine::Camera*> cameras = Engine::Camera::allCameras();
  return std::any_of(cameras.begin(), cameras.end(), [&](const Engine::Camera* camera) {
    return camera->Sees(layer) && Overlaps(ViewOf(*camera, box.center.z), box);
  });
}

void CameraInteraction::LateUpdate() {
  const bool visible = SeenByAnyCamera();
  if (visible == visible_) return;
  visible_ = visible;
  (visible ? onBecameVisible : onBecameInvisible).Invoke();
}

void CameraInteraction::OnDestroy() {
  onBecameVisible.Clear();
  onBecameInvisible.Clear();
}

}  // namespace Sticker
