#pragma once
#include <utility>

#include "engine/core/math.h"
#include "playscreen/hud/gallery_permission.h"

namespace Engine {
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

namespace Orvo::UI {
class ButtonEx;
}

namespace Sticker {

class InGameUIController;

// The download of a finished picture viewed again: the button at the bottom of the HUD and
// the banner that says whether the picture was saved. A press asks the gallery for
// permission (one question at a time), then a rewarded ad pays for the picture, and the HUD
// raises onDownloadCaptureRequested; a refusal for good raises onGallerySettingsRequested.
class HudDownloadButton {
 public:
  explicit HudDownloadButton(InGameUIController& hud) : hud_(hud) {}

  // Builds the button and the banner under the HUD's canvas, both switched off.
  void Build(Engine::Transform* canvas);
  // Where the button rests once the HUD has its layout; it moves out from there downwards.
  void RememberRestingPlace();

  void Show();
  void OnClick();
  void SetPermissionRequest(GalleryPermissionRequest request) { permissionRequest_ = std::move(request); }
  void OnCaptureCompleted();
  void MoveButton(bool moveIn);
  void MoveSavedPanel(bool moveIn, bool isSaveSuccess);

  Orvo::UI::ButtonEx* Button() const { return button_; }
  Engine::RectTransform* PanelSaved() const { return panelSaved_; }
  Engine::Text* TextSaved() const { return textSaved_; }

 private:
  void OnPermission(GalleryPermission permission);

  InGameUIController& hud_;
  Orvo::UI::ButtonEx* button_ = nullptr;
  Engine::RectTransform* panelSaved_ = nullptr;
  Engine::Text* textSaved_ = nullptr;
  Engine::Vector2 inPos_, outPos_;
  GalleryPermissionRequest permissionRequest_;
  bool isWaitingForPermission_ = false;
};

}  // namespace Sticker
