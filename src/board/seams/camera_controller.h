#pragma once
#include "board/level_info.h"
#include "board/level_metadata.h"
#include "engine/core/object.h"
#include "engine/core/scene_singleton.h"

namespace Engine {
class Camera;
class PolygonCollider2D;
}  // namespace Engine

namespace Sticker {

// The board camera during a level: where it starts and what it may show. Panning and
// zooming by the player come later; until then the camera stays where the level put it.
class CameraController : public Engine::SceneSingleton<CameraController> {
 public:
  static constexpr float cameraZPosition = -20;
  static constexpr float defaultOrthoSize = 9;

  Engine::Camera* GetCamera() const;
  // x and y of the level's starting camera; a zoom of 0 (or below) is the default size.
  void SetupCamera(const CameraData& data);
  // Where the player left the camera.
  void SetupCamera(const LevelInfo& info);
  void SetBoundary(Engine::PolygonCollider2D* boundary);
  Engine::PolygonCollider2D* Boundary() const;
  void StartBoundaryUpdate() { boundaryUpdateRunning_ = true; }
  bool IsBoundaryUpdateRunning() const { return boundaryUpdateRunning_; }

  void EnableInput() { isInputEnabled_ = true; }
  void DisableInput() { isInputEnabled_ = false; }
  bool IsInputEnabled() const { return isInputEnabled_; }
  bool IsDragging() const { return false; }
  void StopDrag() {}

 private:
  void Place(float x, float y, float orthoSize);
  Engine::Weak<Engine::PolygonCollider2D> boundary_;
  bool isInputEnabled_ = true;
  bool boundaryUpdateRunning_ = false;
};

}  // namespace Sticker
