#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Engine {

class RenderTexture;

enum class CameraClearFlags { SolidColor, Nothing };

// An orthographic camera. It looks down +z from its position (a camera at (x, y, -10) sees
// the xy plane), world y up. Screen points are in pixels of its target with the origin at
// the top-left and y down; their z is the distance in front of the camera. Viewport points
// are normalised over the camera's rect with (0, 0) at its bottom-left and (1, 1) at its
// top-right. The target is its targetTexture, else the screen (RenderPipeline::screenSize).
class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  // Half the view's height in world units.
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color c) { backgroundColor_ = c; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
  // Bit n set: objects on layer n are drawn.
  uint32_t cullingMask() const { return cullingMask_; }
  void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
  bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask_ >> layer & 1u); }
  // Cameras draw in increasing depth; later ones draw over earlier ones.
  float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }
  // The part of the target drawn to, normalised, (0, 0) at the bottom-left.
  Rect rect() const { return rect_; }
  void SetRect(Rect r) { rect_ = r; }
  const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> t) { targetTexture_ = std::move(t); }

  // Width over height of the pixel rect (1 while the target has no size).
  float aspect() const;
  // Where this camera draws, in target pixels (origin top-left).
  Rect pixelRect() const;
  Rect pixelRectFor(int targetWidth, int targetHeight) const;

  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;

  // World space to camera space (x right, y up, z forward), ignoring the transform's scale.
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;
  // World space straight to pixels of a target of this size (z stays the distance).
  Matrix4x4 worldToScreenMatrix(int targetWidth, int targetHeight) const;
  // How far in front of the camera a world point is.
  float DistanceTo(Vector3 world) const;
  uint64_t creationOrder() const { return creationOrder_; }

  // The first enabled camera tagged "MainCamera", else the first enabled camera, else null.
  static Camera* main();
  // Every enabled camera, in creation order.
  static std::vector<Camera*> allCameras();

 private:
  void TargetSize(int& width, int& height) const;

  float orthographicSize_ = 5.0f;
  Color backgroundColor_{0.19f, 0.3f, 0.47f, 1.0f};
  CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
  uint32_t cullingMask_ = 0xFFFFFFFFu;
  float depth_ = 0;
  Rect rect_{0, 0, 1, 1};
  std::shared_ptr<RenderTexture> targetTexture_;
  uint64_t creationOrder_;
};

}  // namespace Engine
