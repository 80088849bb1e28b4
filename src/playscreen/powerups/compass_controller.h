#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/json/json.h"
#include "engine/core/object.h"
#include "engine/core/scene_singleton.h"

namespace Engine {
class Camera;
class GameObject;
class Material;
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace Sticker::Items {
class StickerSlot;
}

namespace Sticker::UI {
class CompassRing;
}

namespace Sticker {

// The compass on the board while the compass powerup runs: it floats near the top of the
// view, its inner arrow turns toward the target slot, its outer arrow pulses harder the
// closer the target is, and a ring and a clock show the time left.
class CompassController : public Engine::SceneSingleton<CompassController> {
 public:
  float spriteBigTreshold = 6.5f;
  float moveSpeed = 30;
  float rotateSpeed = 5;
  float scaleSpeed = 10;
  float scaleMaxAmplitude = 0.5f;

  CompassController();
  ~CompassController() override;

  // Builds the compass under `parent` (may be null).
  static CompassController* Create(Engine::Transform* parent);

  void FollowSticker(Items::StickerSlot* sticker);
  void DisableCompass();
  void Pause() { isPaused_ = true; }
  void Unpause() { isPaused_ = false; }
  bool IsPaused() const { return isPaused_; }
  // (s, s, 1), s = the camera's half height / 12, so the compass keeps its screen size.
  Engine::Vector3 GetCompassScale() const;
  void SetSortingLayerName(bool isNestedBook);

  // The clock's text for `secondsLeft` ("00:05" at 4.2 s) and the ring's lit degrees.
  static std::string FormatTimer(float secondsLeft);
  static int ArcDegrees(float secondsLeft, float duration);
  // The outer arrow's pulse for a target `distance` away at `time`.
  static float OuterArrowAmplitude(float maxAmplitude, float distance, float time, float speed);

  bool IsVisible() const { return isVisible_; }
  Items::StickerSlot* TargetSticker() const;
  Engine::Transform* Body() const;
  // Sorting order of the compass body; the ring, needle and pointer draw just above it.
  static constexpr int BodySortingOrder = 9990;
  Engine::SpriteRenderer* ArrowInside() const { return spriteCompassArrowInside_; }
  Engine::SpriteRenderer* ArrowOutside() const { return spriteCompassArrowOutside_; }
  Engine::SpriteRenderer* Overlay() const { return spriteCompassOverlay_; }
  Engine::SpriteRenderer* TextTimer() const { return textTimer_; }
  const std::string& TimerText() const { return timerText_; }
  int LitDegrees() const { return litDegrees_; }
  // The world point the compass floats to.
  Engine::Vector3 AnchorPoint() const;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Build();
  void Show();
  void Hide();
  void UpdateTimerAndRing();
  // The compass's centre on the screen, in whole pixels, while it is shown.
  void FillState(Engine::Json& state) const;
  bool HasActiveTarget() const;

  bool isVisible_ = false;
  bool updateScale_ = false;
  bool isPaused_ = false;
  int litDegrees_ = -1;
  int materialArc_ = -1;
  std::unique_ptr<UI::CompassRing> ring_;
  int stateProviderId_ = 0;
  Engine::Material* overlayMaterial_ = nullptr;
  Engine::Camera* mainCamera_ = nullptr;
  Engine::Weak<Items::StickerSlot> targetSticker_;
  Engine::GameObject* body_ = nullptr;
  Engine::SpriteRenderer* spriteCompass_ = nullptr;
  Engine::SpriteRenderer* spriteCompassArrowInside_ = nullptr;
  Engine::SpriteRenderer* spriteCompassArrowOutside_ = nullptr;
  Engine::SpriteRenderer* spriteCompassOverlay_ = nullptr;
  Engine::SpriteRenderer* textTimer_ = nullptr;
  std::string timerText_;
};

}  // namespace Sticker
