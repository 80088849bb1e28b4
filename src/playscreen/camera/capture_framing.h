#pragma once
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Engine {
class Canvas;
class Renderer;
class Transform;
}  // namespace Engine

namespace Sticker {

class CameraController;

// The framing of a screenshot of the picture: the picture fills the screen's width (its
// height, turned a quarter, for a landscape picture), the HUD, every other screen-space
// screen and the board's indicators are hidden, and a daily result shows its slots coloured. Everything comes back when the
// camera's onCaptureCompleted is raised. A second request while one is framed is ignored.
class CaptureFraming {
 public:
  explicit CaptureFraming(CameraController& camera) : camera_(camera) {}

  bool IsInProcess() const { return isInProcess_; }
  void ZoomToCapture(bool isLandscape, bool isDailyResult);
  // Hides what shows of the UI and the indicators (true), or shows again what it hid.
  void SetCaptureMode(bool value);
  void RegisterIndicatorContainer(Engine::Transform* indicatorContainer);
  // The camera is going away: a capture still framed is no longer waited for.
  void Stop() { completed_.Reset(); }

 private:
  void OnFinished();

  CameraController& camera_;
  bool isInProcess_ = false;
  Engine::Weak<Engine::Transform> indicatorContainer_;
  // What a capture changed, to put back when it is over.
  Engine::Vector3 position_;
  float orthoSize_ = 0;
  bool isDailyResult_ = false;
  std::vector<Engine::Weak<Engine::Canvas>> canvases_;
  std::vector<Engine::Weak<Engine::Renderer>> renderers_;
  Engine::Subscription completed_;
};

}  // namespace Sticker
