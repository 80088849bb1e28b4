/*
 * Builds the compass from sprites and drives it each frame from a weakly held target slot and the
 * game controller's timer. FollowSticker sets the target and shows the body, DisableCompass clears
 * it and hides the body, and Update shows or hides it as the target turns active or inactive.
 * While there is an active target, Update moves the body, turns the needle, pulses the pointer
 * and, unless paused, refreshes clock and ring. Create runs Build straight after adding the
 * component, because the other methods use the body and its parts unchecked.
 */
#include "playscreen/powerups/compass_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "board/game_controller.h"
#include "board/items/sticker_slot.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/debug/state_report.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/text_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "playscreen/camera/camera_controller.h"
#include "playscreen/powerups/compass_ring.h"
#include "playscreen/powerups/powerup_sprites.h"
#include "progression/ui/palette.h"
#include "progression/ui/ui_animation_extensions.h"

namespace Sticker {

using Engine::GameObject;
using Engine::SpriteRenderer;
using Engine::Vector2;
using Engine::Vector3;

namespace {

constexpr int kBodyPixels = 200;
constexpr int kRingPixels = 200;
constexpr int kNeedlePixels = 150;
constexpr int kPointerPixels = 56;
constexpr float kPointerRadius = 0.86f;  // world units at scale 1, on the body's rim
constexpr float kTimerY = -1.15f;
constexpr Engine::Vector2 kTimerBox{150, 52};
constexpr float kShowDuration = 0.25f;
constexpr float kShowOvershoot = 2;
// The camera's orthographic size at which the compass has scale 1.
constexpr float kCameraSizePerScale = 12;
// How high up the screen the compass floats, as a share of its height from the bottom.
constexpr float kAnchorHeightShare = 0.6f;

SpriteRenderer* AddPart(const char* name, Engine::Transform* parent, std::shared_ptr<Engine::Sprite> sprite,
                        int orderOffset) {
  auto* renderer = GameObject::Create(name, parent)->AddComponent<SpriteRenderer>();
  renderer->SetSprite(std::move(sprite));
  renderer->SetSortingOrder(CompassController::BodySortingOrder + orderOffset);
  return renderer;
}

// The shortest signed turn between two angles in degrees. From 350 to 10 the plain difference is
// -340, which becomes 20, so the needle crosses zero instead of going the long way round.
float DeltaAngle(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

}  // namespace

// Both are defined here because the header only forward-declares CompassRing, and its unique_ptr
// needs the full type to delete it.
CompassController::CompassController() = default;
CompassController::~CompassController() = default;

CompassController* CompassController::Create(Engine::Transform* parent) {
  auto* compass = GameObject::Create("CompassController", parent)->AddComponent<CompassController>();
  compass->Build();
  return compass;
}

void CompassController::Build() {
  body_ = GameObject::Create("SpriteCompass", transform());
  spriteCompass_ = body_->AddComponent<SpriteRenderer>();
  spriteCompass_->SetSprite(UI::PowerupSprites::CompassBody(kBodyPixels));
  spriteCompass_->SetSortingOrder(BodySortingOrder);
  ring_ = std::make_unique<UI::CompassRing>(kRingPixels);
  spriteCompassOverlay_ = AddPart("SpriteCompassOverlay", body_->transform(), ring_->Sprite(), 1);
  spriteCompassArrowInside_ =
      AddPart("SpriteCompassArrowInside", body_->transform(), UI::PowerupSprites::CompassNeedle(kNeedlePixels), 2);
  // The pointer rides the needle's tip on the rim, so it always shows the way too.
  GameObject* pointerPivot = GameObject::Create("ArrowOutsidePivot", spriteCompassArrowInside_->transform());
  pointerPivot->transform()->SetLocalPosition({0, kPointerRadius, 0});
  spriteCompassArrowOutside_ =
      AddPart("SpriteCompassArrowOutside", pointerPivot->transform(), UI::PowerupSprites::CompassPointer(kPointerPixels), 3);
  textTimer_ = AddPart("TextTimer", body_->transform(), nullptr, 4);
  textTimer_->transform()->SetLocalPosition({0, kTimerY, 0});
}

Items::StickerSlot* CompassController::TargetSticker() const { return targetSticker_.get(); }

Engine::Transform* CompassController::Body() const { return body_ ? body_->transform() : nullptr; }

void CompassController::Start() {
  // The weak handle makes a report after the component's end write nothing; the id is kept so that
  // OnDestroy can remove the provider.
  stateProviderId_ = Engine::StateReport::Get().AddProvider(
      [self = Engine::Weak<CompassController>(this)](Engine::Json& state) {
        if (self) self->FillState(state);
      });
  if (auto* gc = GameController::Instance()) spriteBigTreshold = gc->SpriteBigSizeThreshold();
  isPaused_ = false;
  mainCamera_ = Engine::Camera::main();
  // Switched off before DisableCompass, whose Hide then finds the body inactive and plays no
  // scale-out.
  body_->SetActive(false);
  overlayMaterial_ = spriteCompassOverlay_->material();
  DisableCompass();
}

void CompassController::OnDestroy() {
  Engine::StateReport::Get().RemoveProvider(stateProviderId_);
  // The show tween's completion callback holds a raw pointer to this component, so it must not
  // outlive it.
  if (body_) Engine::TweenManager::Instance().KillTarget(body_->transform());
}

void CompassController::FillState(Engine::Json& state) const {
  Engine::Camera* camera = mainCamera_ ? mainCamera_ : Engine::Camera::main();
  if (!isVisible_ || !camera) return;
  const Vector3 screen = camera->WorldToScreenPoint(body_->transform()->position());
  state.Set("compass", Engine::Json::Object({{"x", static_cast<int>(std::lround(screen.x))},
                                             {"y", static_cast<int>(std::lround(screen.y))}}));
}

Engine::Vector3 CompassController::GetCompassScale() const {
  Engine::Camera* camera = mainCamera_ ? mainCamera_ : Engine::Camera::main();
  float s = camera ? camera->orthographicSize() / kCameraSizePerScale : 1.0f;
  return {s, s, 1};
}

Engine::Vector3 CompassController::AnchorPoint() const {
  Engine::Camera* camera = mainCamera_ ? mainCamera_ : Engine::Camera::main();
  if (!camera) return {};
  // Screen y runs down: the anchor's height is measured from the bottom edge.
  const float height = static_cast<float>(Engine::Screen::height());
  // On a screen 1000 pixels high this gives y = 400 from the top, which is 600 from the bottom.
  Vector3 screen{static_cast<float>(Engine::Screen::width() / 2), height - kAnchorHeightShare * height, 0};
  Vector3 world = camera->ScreenToWorldPoint(screen);
  world.z = 0;
  return world;
}

void CompassController::SetSortingLayerName(bool isNestedBook) {
  const char* layer = isNestedBook ? GameController::SortingLayerNestedBook : GameController::SortingLayerDefault;
  for (SpriteRenderer* r : {spriteCompass_, spriteCompassArrowInside_, spriteCompassArrowOutside_})
    r->SetSortingLayerName(layer);
}

void CompassController::FollowSticker(Items::StickerSlot* sticker) {
  if (!mainCamera_) mainCamera_ = Engine::Camera::main();
  // Placed straight at the anchor, so it doesn't glide in from wherever it was last left; Update
  // eases it from here on.
  body_->transform()->SetPosition(AnchorPoint());
  targetSticker_ = sticker;
  if (sticker) {
    if (const auto& sprite = sticker->OutlineSprite()) {
      Vector2 size = sprite->bounds().size().xy();
      // One long side is enough: at a threshold of 6.5, an outline 7 wide and 2 high zooms the
      // camera out.
      if (size.x >= spriteBigTreshold || size.y >= spriteBigTreshold)
        if (auto* cam = CameraController::Instance()) cam->ZoomOut();
    }
  }
  SetSortingLayerName(false);
  Show();
}

void CompassController::DisableCompass() {
  // The slot's collider is left as it is: while its sticker is dragged it belongs to the drag.
  targetSticker_.reset();
  Hide();
}

void CompassController::Show() {
  isVisible_ = true;
  // Keeps Update from overwriting the tween's scale each frame; the completion callback hands the
  // scale back to it.
  updateScale_ = false;
  Engine::Transform* body = body_->transform();
  // A scale-out still running from Hide would work against the new tween on the same transform.
  Engine::TweenManager::Instance().KillTarget(body);
  body_->SetActive(true);
  Engine::DOScale(body, GetCompassScale(), kShowDuration)
      .SetEase(Engine::Ease::OutBack, kShowOvershoot)
      .SetUpdate(true)
      .OnComplete([this] { updateScale_ = true; });
  // Done here even while paused, when Update skips it, so the compass doesn't appear with an old
  // time.
  UpdateTimerAndRing();
}

// The flag drops at once while the body is still shrinking, so the state report leaves the compass
// out from this moment. A repeated call on an inactive body starts no tween.
void CompassController::Hide() {
  isVisible_ = false;
  updateScale_ = false;
  if (body_->activeSelf()) UI::UiAnimationExtensions::ScaleOut(body_->transform(), kShowDuration);
}

// A destroyed slot and an inactive one both count as no target. Update relies on this check before
// it dereferences the weak handle.
bool CompassController::HasActiveTarget() const {
  Items::StickerSlot* slot = targetSticker_.get();
  return slot && slot->gameObject()->activeInHierarchy();
}

void CompassController::Update() {
  if (!mainCamera_) mainCamera_ = Engine::Camera::main();
  if (!HasActiveTarget()) {
    if (isVisible_) Hide();
    return;
  }
  // The target is kept while its slot is inactive, so the compass returns by itself when the slot
  // is active again.
  if (!isVisible_) Show();
  const float dt = Engine::Time::deltaTime();
  Engine::Transform* body = body_->transform();
  // The share of the remaining way covered this frame: at speed 30 a frame of 1/60 s covers half,
  // and one of 1/30 s or longer lands on the anchor. The clamp prevents overshooting.
  const float t = Engine::Mathf::Clamp01(dt * moveSpeed);
  body->SetPosition(Vector3::Lerp(body->position(), AnchorPoint(), t));

  const Vector3 target = targetSticker_->transform()->position();
  Engine::Transform* needle = spriteCompassArrowInside_->transform();
  const Vector3 from = needle->position();
  // The needle's art points up, a quarter turn from the x axis atan2 measures from.
  const float wanted = std::atan2(target.y - from.y, target.x - from.x) * Engine::Mathf::Rad2Deg - 90;
  const float current = needle->localEulerAngles().z;
  // Turns by a share of the remaining angle: at speed 5, a 0.02 s frame covers a tenth, so 90
  // degrees to go means a turn of 9.
  needle->SetLocalEulerAngles({0, 0, current + DeltaAngle(current, wanted) * Engine::Mathf::Clamp01(dt * rotateSpeed)});

  // Once shown, the scale follows the camera's zoom directly.
  if (updateScale_) body->SetLocalScale(GetCompassScale());

  const float d = Vector2::Distance(body->position().xy(), target.xy());
  const float amplitude =
      OuterArrowAmplitude(scaleMaxAmplitude, d, static_cast<float>(Engine::Time::time()), scaleSpeed);
  spriteCompassArrowOutside_->transform()->SetLocalScale(Vector3::one() * (1 + amplitude));

  // Pausing freezes only the clock and ring; the compass still moves and points.
  if (!isPaused_) UpdateTimerAndRing();
}

void CompassController::UpdateTimerAndRing() {
  auto* gc = GameController::Instance();
  // Without a game controller the clock reads 00:00 and the ring is empty.
  const float left = gc ? gc->PowerupCompassTimer() : 0;
  const float duration = gc ? gc->PowerupCompassDuration() : GameController::powerupCompassDuration;
  std::string text = FormatTimer(left);
  // The text changes about once a second, so it isn't rendered again every frame.
  if (text != timerText_) {
    timerText_ = std::move(text);
    Engine::TextStyle style;
    style.fontSize = 40;
    style.bold = true;
    style.wrap = false;
    style.color = UI::Palette::kPlayInk;
    style.outlineColor = Engine::Color::white();
    style.outlineWidth = 4;
    Engine::RenderedText rendered = Engine::TextRenderer::Get().Render(
        timerText_, style, static_cast<int>(kTimerBox.x), static_cast<int>(kTimerBox.y));
    textTimer_->SetSprite(rendered.texture ? Engine::Sprite::Create(rendered.texture) : nullptr);
  }
  // Both remembered values start at -1, which ArcDegrees can't return, so the first refresh always
  // sets the ring.
  const int degrees = ArcDegrees(left, duration);
  // On change only: each set is a lookup by name and a new material version.
  if (overlayMaterial_ && degrees != materialArc_) {
    materialArc_ = degrees;
    overlayMaterial_->SetFloat("_Arc2", static_cast<float>(degrees));
  }
  if (degrees != litDegrees_) {
    litDegrees_ = degrees;
    ring_->SetLitDegrees(degrees);
  }
}

// Rounds up, so the clock reaches 00:00 only when the time has run out: 0.3 s still shows 00:01.
// Negative time shows as zero.
std::string CompassController::FormatTimer(float secondsLeft) {
  const int seconds = std::max(0, static_cast<int>(std::ceil(secondsLeft)));
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", 0, seconds);
  return text;
}

// 7.5 s left of 30 gives 90 degrees. Time beyond the duration stays at 360, and a duration of zero
// or less gives 0 instead of a division by zero.
int CompassController::ArcDegrees(float secondsLeft, float duration) {
  if (duration <= 0) return 0;
  return static_cast<int>(Engine::Mathf::Clamp01(secondsLeft / duration) * 360);
}

// The swing fades linearly to nothing at 10 units. With a maximum of 0.5, a target 5 units away
// gives a sine between -0.25 and 0.25, so Update scales the pointer between 0.75 and 1.25.
float CompassController::OuterArrowAmplitude(float maxAmplitude, float distance, float time, float speed) {
  return maxAmplitude * (1 - std::min(distance / 10, 1.0f)) * std::sin(time * speed);
}

}  // namespace Sticker
