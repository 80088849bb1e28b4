/*
 * Spends hint and compass powerups and keeps track of the slot each one points at. A hint picks
 * its target at once and lights it, first opening the nested book when the target is hidden
 * inside. The compass only starts a timer, and the per-frame update picks a target, counts down
 * and switches it off. Placements and trigger taps come in through OnNextStep, which ends a
 * matching hint or moves the compass on. Targets are weak references, tested before use, and the
 * HUD, compass, camera and reporting ports may each be null.
 */
#include "board/board_powerups.h"

#include <string>
#include <vector>

#include "board/game_controller.h"
#include "board/items/book.h"
#include "board/items/sticker_slot.h"
#include "board/ports/camera_rig.h"
#include "board/ports/compass_view.h"
#include "board/ports/hud_view.h"
#include "board/ports/level_reporting.h"
#include "board/ports/tray_tile.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/particles/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"
#include "progression/model/user_data.h"
#include "progression/ui/tray_sprites.h"

namespace Sticker {

namespace {

constexpr float kPowerupTouchDisable = 0.2f;
constexpr float kHintCameraMove = 1;

// The nested book's trigger: the slot whose sticker opens the book `slot` lies on.
Items::StickerSlot* TriggerOf(const std::vector<Items::StickerSlot*>& slots, const Items::StickerSlot& slot) {
  // Returns the first other slot that opens the same book, or null when there is none.
  Items::Book* book = slot.BookParent();
  for (Items::StickerSlot* s : slots)
    if (s && s != &slot && s->NestedBook() == book) return s;
  return nullptr;
}

}  // namespace

Items::StickerSlot* BoardPowerups::HintTarget() const { return targetHint_.get(); }
Items::StickerSlot* BoardPowerups::CompassTarget() const { return targetCompass_.get(); }
Items::StickerSlot* BoardPowerups::CompassTargetReference() const { return targetCompassReference_.get(); }

// A tile whose sticker index lies outside the slot list is passed over, and the search goes on
// with the next tile.
Items::StickerSlot* BoardPowerups::ChooseTarget() const {
  const std::vector<Items::StickerSlot*>& slots = controller_.StickerSlots();
  for (TrayTile* tile : controller_.StickerUIs()) {
    if (!tile || tile->IsFilled()) continue;
    const int i = tile->StickerIndex();
    if (i >= 0 && i < static_cast<int>(slots.size())) return slots[i];
  }
  return nullptr;
}

void BoardPowerups::Setup() {
  BoardPorts& ports = controller_.ports;
  if (ports.hud) {
    ports.hud->OnHintClicked(&controller_, [this] { Hint(); });
    ports.hud->OnCompassClicked(&controller_, [this] { Compass(); });
  }
  if (ports.compass) ports.compass->Ensure(controller_.transform());
}

// A second press while a hint is lit does nothing and costs nothing. The target is found before
// the powerup is taken, because the cost cannot be returned later in this method.
void BoardPowerups::Hint() {
  if (isHintActive_) return;
  Items::StickerSlot* target = ChooseTarget();
  // Nothing to point at (every tile filled): the hint is kept, in either mechanic.
  if (!target || UserData::Powerup(PowerupType::Hint) <= 0) return;
  controller_.DisableTouchFor(kPowerupTouchDisable);
  UserData::AddPowerup(PowerupType::Hint, -1);
  targetHint_ = target;
  targetHintReference_.reset();
  isHintActive_ = true;

  const bool nested = target->BookParent() != controller_.MainBook();
  Items::StickerSlot* trigger = nested ? TriggerOf(controller_.StickerSlots(), *target) : nullptr;
  CameraRig* cam = controller_.ports.camera;
  // The target can be shown straight away if it lies on the main picture, if its book is already
  // open, or if no trigger exists to open that book. The camera moves only for a target on the
  // main picture.
  if (!nested || target->gameObject()->activeInHierarchy() || !trigger) {
    ShowHintAt(*target, nested);
    if (!nested && cam)
      cam->MoveCameraToTarget(target->transform()->position(), kHintCameraMove, Engine::Ease::OutQuint);
  } else {
    // The book holding the target is closed: go to its trigger and open it first.
    controller_.DisableTouchStickerInput();
    // Both inputs stay off through the camera move and the opening; the callback handed to
    // OpenNestedBook turns them on again.
    controller_.DisableStickerUIInput();
    targetHintReference_ = trigger;
    // The powerups live as long as their controller, so `this` holds while `self` does.
    Engine::Weak<GameController> self(&controller_);
    // The index is copied now, so the delayed call does not depend on the trigger slot still
    // existing.
    const int triggerIndex = trigger->StickerIndex();
    auto open = [this, self, triggerIndex] {
      GameController* gc = self.get();
      if (!gc) return;
      gc->OpenNestedBook(triggerIndex, [this, self] {
        GameController* c = self.get();
        if (!c) return;
        // The target is read again because it may have been cleared or destroyed in the meantime.
        // Input is restored even then, otherwise the board would stay locked.
        if (Items::StickerSlot* slot = targetHint_.get()) ShowHintAt(*slot, true);
        c->EnableStickerUIInput();
        c->EnableTouchStickerInput();
      });
    };
    // Without a camera there is no move to wait for, so the book opens at once.
    if (cam)
      cam->MoveCameraToTarget(trigger->transform()->position(), kHintCameraMove, Engine::Ease::OutQuint, open);
    else
      open();
  }
  TrackUsed("hint");
}

void BoardPowerups::ShowHintAt(Items::StickerSlot& slot, bool isNested) {
  PlayHintSparkParticle(slot, isNested);
  slot.ActivateHighlighter();
}

// One emitter is built on first use and reused for later hints; if the weak reference has become
// null, a new one is built.
void BoardPowerups::PlayHintSparkParticle(Items::StickerSlot& slot, bool isNested) {
  Engine::ParticleEmitter* sparks = hintSparks_.get();
  if (!sparks) {
    sparks = Engine::GameObject::Create("ParticleHintSparks", controller_.transform())
                 ->AddComponent<Engine::ParticleEmitter>();
    sparks->playOnAwake = false;
    sparks->duration = 1.2f;
    sparks->looping = true;
    sparks->rateOverTime = 14;
    sparks->bursts = {{0, 12}};
    sparks->startLifetime = {0.5f, 0.9f};
    sparks->startSpeed = {0.6f, 1.6f};
    sparks->startSize = {0.12f, 0.26f};
    sparks->startColor = Engine::Color::FromRGBA8(0xff, 0xe0, 0x6a);
    sparks->colorOverLifetimeEnd = Engine::Color(1, 1, 1, 0);
    sparks->sizeOverLifetimeEnd = 0.3f;
    sparks->shape = Engine::ParticleShape::Circle;
    sparks->radius = 0.4f;
    sparks->simulationSpace = Engine::ParticleSpace::World;
    sparks->blend = Engine::BlendMode::Additive;
    sparks->sprite = UI::TraySprites::Disc(24);
    hintSparks_ = sparks;
  }
  // The sparks hang under the open nested book when the hint is in it, and otherwise under the
  // board, also when no book is open.
  Engine::Transform* parent = controller_.transform();
  if (isNested)
    if (Items::Book* book = controller_.CurrentNestedBook()) parent = book->transform();
  sparks->transform()->SetParent(parent);
  sparks->gameObject()->SetActive(true);
  // Stopping and clearing first removes particles left at the previous hint's slot.
  sparks->Stop();
  sparks->Clear();
  sparks->Play();
  const Engine::Vector3 at = slot.transform()->position();
  sparks->transform()->SetPosition({at.x, at.y, at.z - 1});
  // Layer and order are set on every call, since the same emitter may have served the other kind
  // of book last time.
  sparks->SetSortingLayerName(isNested ? GameController::SortingLayerNestedBook : GameController::SortingLayerDefault);
  sparks->SetSortingOrder(slot.GetSortingOrder() + 1);
}

// No target is chosen here: both references are emptied, and the next UpdateCompass picks one.
void BoardPowerups::Compass() {
  if (isCompassActive_ || UserData::Powerup(PowerupType::Compass) <= 0) return;
  controller_.DisableTouchFor(kPowerupTouchDisable);
  UserData::AddPowerup(PowerupType::Compass, -1);
  targetCompass_.reset();
  targetCompassReference_.reset();
  isCompassActive_ = true;
  compassTimer_ = GameController::powerupCompassDuration;
  TrackUsed("compass");
}

// Runs once a frame. While the view is paused the time left does not shrink; without a view the
// timer still runs down.
void BoardPowerups::UpdateCompass() {
  CompassView* compass = controller_.ports.compass;
  if ((compass && compass->IsPaused()) || compassTimer_ <= 0) return;
  compassTimer_ -= Engine::Time::deltaTime();
  // Reached at the start and again after OnNextStep cleared a placed target, so one compass can
  // lead through several stickers.
  if (!targetCompass_) {
    if (Items::StickerSlot* target = ChooseTarget()) {
      targetCompass_ = target;
      Items::StickerSlot* follow = target;
      // A target inside a closed book cannot be pointed at, so the compass follows the trigger
      // that opens the book and remembers it as the reference.
      if (target->BookParent() != controller_.MainBook() && !target->gameObject()->activeInHierarchy())
        if (Items::StickerSlot* trigger = TriggerOf(controller_.StickerSlots(), *target)) {
          targetCompassReference_ = trigger;
          follow = trigger;
        }
      if (compass) compass->FollowSticker(follow);
    }
  }
  // The last step can overshoot: with 0.01 s left and a 0.016 s frame the timer falls to -0.006,
  // so it is set back to 0.
  if (compassTimer_ <= 0) {
    isCompassActive_ = false;
    compassTimer_ = 0;
    targetCompass_.reset();
    targetCompassReference_.reset();
    if (compass) compass->DisableCompass();
  }
}

void BoardPowerups::OnNextStep(int stickerIndex) {
  // Only the hinted sticker ends the hint; placing another one leaves the highlight and sparks on.
  if (Items::StickerSlot* hinted = targetHint_.get();
      isHintActive_ && hinted && hinted->StickerIndex() == stickerIndex) {
    if (Engine::ParticleEmitter* sparks = hintSparks_.get()) sparks->Stop();
    hinted->DisableHighlighter();
    targetHint_.reset();
    isHintActive_ = false;
  }
  if (!isCompassActive_) return;
  Items::StickerSlot* reference = targetCompassReference_.get();
  Items::StickerSlot* target = targetCompass_.get();
  if (reference && reference->StickerIndex() == stickerIndex) {
    // The player opened the book that holds the target: point at the target itself.
    targetCompassReference_.reset();
    if (controller_.ports.compass && target) controller_.ports.compass->FollowSticker(target);
  } else if (target && target->StickerIndex() == stickerIndex) {
    // Clearing the target is enough, as UpdateCompass chooses the next one while time remains.
    targetCompass_.reset();
  }
}

// Emptying the timer makes UpdateCompass return early from now on, so the compass is not switched
// on again by a late frame.
void BoardPowerups::End() {
  isCompassActive_ = false;
  compassTimer_ = 0;
  targetCompass_.reset();
  targetCompassReference_.reset();
  BoardPorts& ports = controller_.ports;
  if (ports.compass) ports.compass->DisableCompass();
  if (ports.hud) ports.hud->ForceDisablePowerups();
}

// While a hint is lit the button is not advertised, since pressing it would do nothing.
void BoardPowerups::PlayIdlePrompt() {
  if (isHintActive_) return;
  if (HudView* hud = controller_.ports.hud) hud->PlayHintPrompt();
}

void BoardPowerups::StopIdlePrompt() {
  if (HudView* hud = controller_.ports.hud) hud->StopHintPrompt();
}

void BoardPowerups::OnPaused(bool paused) {
  CompassView* compass = controller_.ports.compass;
  if (!compass) return;
  if (paused)
    compass->Pause();
  else
    compass->Unpause();
}

void BoardPowerups::TrackUsed(const char* powerupName) const {
  if (LevelReporting* reporting = controller_.ports.reporting)
    reporting->TrackPowerupUsed(powerupName, controller_.CurrentLevelMode(), controller_.CurrentLevel());
}

}  // namespace Sticker
