/*
 * Keeps a registry of all live cameras and converts points between world, camera, screen and
 * viewport space. The conversions rest on the pixel rectangle, worked out from the normalised rect
 * and the size of the target texture or screen, and on the transform's position and rotation.
 * Sizes are read afresh on every call, so results follow a resize at once. Viewport and world
 * points convert into each other by way of screen points.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"

namespace Engine {

namespace {
std::vector<Camera*>& Registry() {
  // Never freed: components destroyed during exit still unregister here.
  static auto* all = new std::vector<Camera*>();
  return *all;
}
}  // namespace

Camera::Camera() : creationOrder_(Renderer::NextCreationOrder()) { Registry().push_back(this); }

Camera::~Camera() {
  auto& all = Registry();
  // std::remove keeps the order of the rest, so the registry stays in creation order, which
  // allCameras and main rely on.
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : Registry())
    if (c->isActiveAndEnabled() && !c->IsDestroyRequested()) out.push_back(c);
  return out;
}

Camera* Camera::main() {
  auto cameras = allCameras();
  for (Camera* c : cameras)
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  return cameras.empty() ? nullptr : cameras.front();
}

void Camera::TargetSize(int& width, int& height) const {
  if (targetTexture_) {
    width = targetTexture_->width();
    height = targetTexture_->height();
    return;
  }
  auto& pipeline = RenderPipeline::Instance();
  width = pipeline.screenWidth();
  height = pipeline.screenHeight();
}

Rect Camera::pixelRectFor(int w, int h) const {
  float W = static_cast<float>(w), H = static_cast<float>(h);
  // The rect counts y from the bottom and pixels from the top, so y is flipped. On a 720 by 1280
  // target, {0, 0.5, 1, 0.5} gives y = 0 and height 640, the upper half.
  return {rect_.x * W, (1.0f - rect_.y - rect_.height) * H, rect_.width * W, rect_.height * H};
}

Rect Camera::pixelRect() const {
  int w = 0, h = 0;
  TargetSize(w, h);
  return pixelRectFor(w, h);
}

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0 && r.width > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
  // Unit scale keeps a scaled transform from changing the size of the view.
  return Matrix4x4::TRS(transform()->position(), transform()->rotation(), {1, 1, 1});
}

Matrix4x4 Camera::worldToCameraMatrix() const { return cameraToWorldMatrix().Inverse(); }

Matrix4x4 Camera::worldToScreenMatrix(int targetWidth, int targetHeight) const {
  Rect px = pixelRectFor(targetWidth, targetHeight);
  // Keeps the division below finite when the size is zero or negative. With size 5 and 1280 pixels
  // of height, k is 128 pixels per world unit.
  float halfH = std::max(orthographicSize_, 1e-6f);
  // Pixels are square: both axes scale by the pixel rect's height over the view's height.
  float k = px.height > 0 ? px.height / (2.0f * halfH) : 1.0f;
  Matrix4x4 s;
  s.m[0][0] = k;
  // Negative because world y points up and pixel y down; the offsets below put the camera's
  // position at the centre of its pixel rect.
  s.m[1][1] = -k;
  s.m[3][0] = px.x + px.width * 0.5f;
  s.m[3][1] = px.y + px.height * 0.5f;
  return s * worldToCameraMatrix();
}

float Camera::DistanceTo(Vector3 world) const { return worldToCameraMatrix().MultiplyPoint(world).z; }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  int w = 0, h = 0;
  TargetSize(w, h);
  return worldToScreenMatrix(w, h).MultiplyPoint(world);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Rect px = pixelRect();
  float halfH = orthographicSize_;
  float halfW = halfH * aspect();
  // A rect without size maps to its middle, so the result lies on the camera's axis instead of
  // coming from a division by zero.
  float nx = px.width > 0 ? (screen.x - px.x) / px.width : 0.5f;
  float ny = px.height > 0 ? (screen.y - px.y) / px.height : 0.5f;
  // Scales the offset from the centre to world units. On a full 720 by 1280 target with size 5,
  // halfW is 2.8125, so pixel (720, 0) becomes (2.8125, 5) in camera space.
  Vector3 local{(nx - 0.5f) * 2.0f * halfW, (0.5f - ny) * 2.0f * halfH, screen.z};
  return cameraToWorldMatrix().MultiplyPoint(local);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  Rect px = pixelRect();
  float nx = px.width > 0 ? (screen.x - px.x) / px.width : 0;
  float ny = px.height > 0 ? (screen.y - px.y) / px.height : 0;
  return {nx, 1.0f - ny, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  Rect px = pixelRect();
  return {px.x + v.x * px.width, px.y + (1.0f - v.y) * px.height, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const { return ScreenToWorldPoint(ViewportToScreenPoint(v)); }

Vector3 Camera::WorldToViewportPoint(Vector3 world) const { return ScreenToViewportPoint(WorldToScreenPoint(world)); }

}  // namespace Engine
