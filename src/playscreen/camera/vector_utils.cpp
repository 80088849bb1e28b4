/*
 * Small vector helpers: directions, component replacement and conversions through the main camera.
 * The camera is looked up on each call, so a change of main camera takes effect at once.
 */
#include "playscreen/camera/vector_utils.h"

#include "engine/render/camera.h"

namespace Sticker {

using Engine::Vector2;
using Engine::Vector3;

namespace {
constexpr float kSamePointDistance = 1e-5f;
}

Vector3 VectorUtils::DirectionTo(Vector3 from, Vector3 to) {
  const Vector3 d = to - from;
  const float length = d.Length();
  // The threshold avoids dividing by a zero or tiny length.
  return length <= kSamePointDistance ? Vector3{} : d / length;
}

Vector3 VectorUtils::Flat(Vector3 v) { return {v.x, 0, v.z}; }

Vector2 VectorUtils::With(Vector2 v, std::optional<float> x, std::optional<float> y) {
  // An absent optional keeps the old component, while an explicit 0 does replace it.
  return {x.value_or(v.x), y.value_or(v.y)};
}

Vector3 VectorUtils::With(Vector3 v, std::optional<float> x, std::optional<float> y, std::optional<float> z) {
  return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
}

Vector3 VectorUtils::ToScreenPoint(Vector3 worldPosition) {
  const Engine::Camera* camera = Engine::Camera::main();
  return camera ? camera->WorldToScreenPoint(worldPosition) : Vector3{};
}

Vector3 VectorUtils::ToWorldPoint(Vector3 screenPosition) {
  const Engine::Camera* camera = Engine::Camera::main();
  // The given z is dropped and 0 is passed to the camera instead.
  return camera ? camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0}) : Vector3{};
}

}  // namespace Sticker
