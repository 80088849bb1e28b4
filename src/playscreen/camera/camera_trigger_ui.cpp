/*
 * Builds the board's touch surface and turns the UI's pointer callbacks into events that carry
 * only a screen position or a wheel delta. Create puts the surface at the back of its canvas on an
 * object layer of its own, and Start offers it to the camera controller. Input then runs straight
 * through to whoever has subscribed, with nothing stored here, until OnDestroy drops the
 * subscribers.
 */
#include "playscreen/camera/camera_trigger_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics2d/layer_mask.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "playscreen/camera/camera_controller.h"
#include "playscreen/camera/raycast_surface.h"

namespace Sticker {

int CameraTriggerUI::Layer() {
  const int layer = Engine::LayerMask::NameToLayer(LayerName);
  if (layer >= 0) return layer;
  // The first unnamed layer from DefaultLayer up is claimed: if 9 has a name and 10 has none, 10
  // is named and returned. Later calls find it by that name.
  for (int i = DefaultLayer; i < Engine::LayerMask::kLayerCount; ++i)
    if (Engine::LayerMask::LayerToName(i).empty()) {
      Engine::LayerMask::SetLayerName(i, LayerName);
      return i;
    }
  // Nothing is named in this case, so the next call searches and logs again.
  Engine::Log::Error("No free object layer left for the camera's touch surface.");
  return 0;
}

CameraTriggerUI* CameraTriggerUI::Create(Engine::Transform* canvasParent) {
  Engine::RectTransform* rect = Engine::RectLayout::Stretched("CameraTriggerUI", canvasParent);
  rect->SetAsFirstSibling();
  Engine::GameObject* go = rect->gameObject();
  go->SetLayer(Layer());
  go->AddComponent<RaycastSurface>();
  return go->AddComponent<CameraTriggerUI>();
}

void CameraTriggerUI::OnClickEventTrigger(const Engine::PointerEventData& data) { OnClicked.Invoke(data.position); }

void CameraTriggerUI::OnDragEventTrigger(const Engine::PointerEventData& data) { OnDragged.Invoke(data.position); }

void CameraTriggerUI::OnReleasedEventTrigger(const Engine::PointerEventData& data) {
  OnReleased.Invoke(data.position);
}

void CameraTriggerUI::OnPointerDown(Engine::PointerEventData& data) { OnClickEventTrigger(data); }

void CameraTriggerUI::OnInitializePotentialDrag(Engine::PointerEventData& data) { data.useDragThreshold = false; }

void CameraTriggerUI::OnDrag(Engine::PointerEventData& data) { OnDragEventTrigger(data); }

void CameraTriggerUI::OnPointerUp(Engine::PointerEventData& data) { OnReleasedEventTrigger(data); }

void CameraTriggerUI::OnScroll(Engine::PointerEventData& data, float wheelDelta) {
  (void)data;
  OnScrolled.Invoke(wheelDelta);
}

void CameraTriggerUI::Start() {
  // Looked up once: without a controller at this moment, nothing is handed over.
  if (CameraController* camera = CameraController::Instance()) camera->SetCameraTriggerUI(*this);
}

void CameraTriggerUI::OnDestroy() {
  OnClicked.Clear();
  OnDragged.Clear();
  OnReleased.Clear();
  OnScrolled.Clear();
}

}  // namespace Sticker
