/*
 * Places the board camera from either a level's descriptor or its saved info; both forms end in
 * Place. The boundary is held through a weak reference, so the controller does not own it.
 */
#include "board/seams/camera_controller.h"

#include "engine/core/game_object.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/render/camera.h"

namespace Sticker {

Engine::Camera* CameraController::GetCamera() const { return GetComponent<Engine::Camera>(); }

void CameraController::SetupCamera(const CameraData& data) {
  Place(data.startingCamera.x, data.startingCamera.y, data.startingOrthoSize);
}

void CameraController::SetupCamera(const LevelInfo& info) {
  Place(info.camPosition.x, info.camPosition.y, info.orthoSize);
}

Engine::PolygonCollider2D* CameraController::Boundary() const { return boundary_.get(); }

void CameraController::SetBoundary(Engine::PolygonCollider2D* boundary) { boundary_ = boundary; }

// Depth is always cameraZPosition, so a z in the level data has no effect. The object moves even
// without a camera component; a size of 0 becomes 9.
void CameraController::Place(float x, float y, float orthoSize) {
  transform()->SetPosition({x, y, cameraZPosition});
  if (auto* cam = GetCamera()) cam->SetOrthographicSize(orthoSize > 0 ? orthoSize : defaultOrthoSize);
}

}  // namespace Sticker
