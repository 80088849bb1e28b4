/*
 * Runs the two powerups of the board, the hint and the compass. Both take their target from
 * ChoosePowerupTarget, spend one item from UserData and set an active flag that blocks a second
 * use meanwhile. The hint marks its target at once, opening the closed book around it first if
 * needed, while the compass is driven by UpdateCompass until its timer runs out. OnPowerupNextStep
 * receives the index of a sticker just dealt with and ends the hint or moves the compass on. The
 * ports may be null, and each use of one checks for that.
 */
#include <string>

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
  Items::Book* book = slot.BookParent();
  // The first match in list order wins; null entries and the slot itself are passed over.
  for (Items::StickerSlot* s : slots)
    if (s && s != &slot && s->NestedBook() == book) return s;
  return nullptr;
}

}  // namespace

Items::StickerSlot* GameController::TargetPowerupHint() const { return targetPowerupHint_.get(); }
Items::StickerSlot* GameController::TargetPowerupCompass() const { return targetPowerupCompass_.get(); }
Items::StickerSlot* GameController::TargetPowerupCompassReference() const {
  return targetPowerupCompassReference_.get();
}

bool GameController::IsAnyPowerupActive() const { return isPowerupHintActive_ || isPowerupCompassActive_; }

// Takes the first unfilled tile in the tray's current order, so the powerups point at a sticker
// the player can place now. Tiles with an index outside 0 to StickerCount() - 1 are skipped. With
// tiles 2 (filled), 5 and 9, the result is slot 5.
Items::StickerSlot* GameController::ChoosePowerupTarget() const {
  for (TrayTile* tile : stickerUIList_) {
    if (!tile || tile->IsFilled()) continue;
    const int i = tile->StickerIndex();
    if (i >= 0 && i < StickerCount()) return stickerSlotsList_[i];
  }
  return nullptr;
}

void GameController::SetupPowerups() {
  if (ports.hud) {
    ports.hud->OnHintClicked(this, [this] { PowerupHint(); });
    ports.hud->OnCompassClicked(this, [this] { PowerupCompass(); });
  }
  if (ports.compass) ports.compass->Ensure(transform());
}

// All checks come before the item is spent, so a refused hint costs nothing. A target in the main
// book, or in a nested book that is already open, is marked at once; the camera moves for a
// main-book target only.
void GameController::PowerupHint() {
  if (isPowerupHintActive_) return;
  Items::StickerSlot* target = ChoosePowerupTarget();
  // Nothing to point at (every tile filled): the hint is kept, in either mechanic.
  if (!target || UserData::Powerup(PowerupType::Hint) <= 0) return;
  handleTouchDisableCounter_ = kPowerupTouchDisable;
  UserData::AddPowerup(PowerupType::Hint, -1);
  targetPowerupHint_ = target;
  targetPowerupHintReference_.reset();
  isPowerupHintActive_ = true;

  const bool nested = target->BookParent() != MainBook();
  Items::StickerSlot* trigger = nested ? TriggerOf(stickerSlotsList_, *target) : nullptr;
  CameraRig* cam = ports.camera;
  // A nested target without a trigger is also marked directly, since there is no slot through
  // which its book could be opened.
  if (!nested || target->gameObject()->activeInHierarchy() || !trigger) {
    ShowHintAt(*target, nested);
    if (!nested && cam)
      cam->MoveCameraToTarget(target->transform()->position(), kHintCameraMove, Engine::Ease::OutQuint);
  } else {
    // The book holding the target is closed: go to its trigger and open it first.
    DisableTouchStickerInput();
    // Both kinds of input stay off until the innermost callback below turns them on again, so any
    // new way out of this sequence must do the same.
    DisableStickerUIInput();
    targetPowerupHintReference_ = trigger;
    // The camera move and the book opening may finish after the controller is gone, so the
    // callbacks hold it weakly and check it each time.
    Engine::Weak<GameController> self(this);
    const int triggerIndex = trigger->StickerIndex();
    auto open = [self, triggerIndex] {
      GameController* gc = self.get();
      if (!gc) return;
      gc->OpenNestedBook(triggerIndex, [self] {
        GameController* c = self.get();
        if (!c) return;
        // The target is read again here, because OnPowerupNextStep may have cleared it in the
        // meantime. Input is restored even when there is nothing left to mark.
        if (Items::StickerSlot* slot = c->targetPowerupHint_.get()) c->ShowHintAt(*slot, true);
        c->EnableStickerUIInput();
        c->EnableTouchStickerInput();
      });
    };
    if (cam)
      cam->MoveCameraToTarget(trigger->transform()->position(), kHintCameraMove, Engine::Ease::OutQuint, open);
    else
      open();
  }
  TrackPowerupUsed("hint");
}

void GameController::ShowHintAt(Items::StickerSlot& slot, bool isNested) {
  PlayHintSparkParticle(slot, isNested);
  slot.ActivateHighlighter();
}

// One emitter is made on first use and then moved from target to target. It hangs under the open
// nested book for a nested target, otherwise under the controller.
void GameController::PlayHintSparkParticle(Items::StickerSlot& slot, bool isNested) {
  Engine::ParticleEmitter* sparks = particleHintSparks_.get();
  if (!sparks) {
    sparks = Engine::GameObject::Create("ParticleHintSparks", transform())->AddComponent<Engine::ParticleEmitter>();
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
    // Particles live in world space, so they do not follow the emitter when it moves; that is why
    // a replay clears the old ones first.
    sparks->simulationSpace = Engine::ParticleSpace::World;
    sparks->blend = Engine::BlendMode::Additive;
    sparks->sprite = UI::TraySprites::Disc(24);
    particleHintSparks_ = sparks;
  }
  Engine::Transform* parent = transform();
  if (isNested)
    if (Items::Book* book = CurrentNestedBook()) parent = book->transform();
  sparks->transform()->SetParent(parent);
  // The object has to be active before Play can have an effect.
  sparks->gameObject()->SetActive(true);
  sparks->Stop();
  sparks->Clear();
  sparks->Play();
  const Engine::Vector3 at = slot.transform()->position();
  // The world position is set after SetParent, so the new parent's transform cannot shift it. One
  // unit less in z and one step more in sorting order put the sparks in front of the slot: a slot
  // of order 7 gives sparks of order 8.
  sparks->transform()->SetPosition({at.x, at.y, at.z - 1});
  sparks->SetSortingLayerName(isNested ? SortingLayerNestedBook : SortingLayerDefault);
  sparks->SetSortingOrder(slot.GetSortingOrder() + 1);
}

// Starts the timer without choosing a target; UpdateCompass finds one on its next run.
void GameController::PowerupCompass() {
  if (isPowerupCompassActive_ || UserData::Powerup(PowerupType::Compass) <= 0) return;
  handleTouchDisableCounter_ = kPowerupTouchDisable;
  UserData::AddPowerup(PowerupType::Compass, -1);
  targetPowerupCompass_.reset();
  targetPowerupCompassReference_.reset();
  isPowerupCompassActive_ = true;
  powerupCompassTimer_ = powerupCompassDuration;
  TrackPowerupUsed("compass");
}

void GameController::UpdateCompass() {
  CompassView* compass = ports.compass;
  // A paused view also freezes the countdown, so pausing costs no compass time.
  if ((compass && compass->IsPaused()) || powerupCompassTimer_ <= 0) return;
  powerupCompassTimer_ -= Engine::Time::deltaTime();
  // An empty target means a fresh start, or that OnPowerupNextStep cleared the last one. Either
  // way the next unfilled tile is taken while time remains.
  if (!targetPowerupCompass_) {
    if (Items::StickerSlot* target = ChoosePowerupTarget()) {
      targetPowerupCompass_ = target;
      Items::StickerSlot* follow = target;
      // A target inside a closed book cannot be seen, so the compass follows the slot that opens
      // the book and remembers it as the reference.
      if (target->BookParent() != MainBook() && !target->gameObject()->activeInHierarchy())
        if (Items::StickerSlot* trigger = TriggerOf(stickerSlotsList_, *target)) {
          targetPowerupCompassReference_ = trigger;
          follow = trigger;
        }
      if (compass) compass->FollowSticker(follow);
    }
  }
  // The last step can overshoot, for example from 0.01 to -0.006, so the timer is set back to
  // exactly 0.
  if (powerupCompassTimer_ <= 0) {
    isPowerupCompassActive_ = false;
    powerupCompassTimer_ = 0;
    targetPowerupCompass_.reset();
    targetPowerupCompassReference_.reset();
    if (compass) compass->DisableCompass();
  }
}

// The compass reference is tested before the target. With target 7 in a book opened by slot 3,
// step 3 turns the compass to 7, and step 7 clears the target so that UpdateCompass picks another.
void GameController::OnPowerupNextStep(int stickerIndex) {
  if (Items::StickerSlot* hinted = targetPowerupHint_.get();
      isPowerupHintActive_ && hinted && hinted->StickerIndex() == stickerIndex) {
    if (Engine::ParticleEmitter* sparks = particleHintSparks_.get()) sparks->Stop();
    hinted->DisableHighlighter();
    targetPowerupHint_.reset();
    isPowerupHintActive_ = false;
  }
  if (!isPowerupCompassActive_) return;
  Items::StickerSlot* reference = targetPowerupCompassReference_.get();
  Items::StickerSlot* target = targetPowerupCompass_.get();
  if (reference && reference->StickerIndex() == stickerIndex) {
    // The player opened the book that holds the target: point at the target itself.
    targetPowerupCompassReference_.reset();
    if (ports.compass && target) ports.compass->FollowSticker(target);
  } else if (target && target->StickerIndex() == stickerIndex) {
    targetPowerupCompass_.reset();
  }
}

void GameController::EndPowerups() {
  isPowerupCompassActive_ = false;
  powerupCompassTimer_ = 0;
  targetPowerupCompass_.reset();
  targetPowerupCompassReference_.reset();
  if (ports.compass) ports.compass->DisableCompass();
  if (ports.hud) ports.hud->ForceDisablePowerups();
}

void GameController::PlayHintIdlePrompt() {
  // No prompt to use a hint while one is already showing.
  if (isPowerupHintActive_) return;
  if (ports.hud) ports.hud->PlayHintPrompt();
}

void GameController::StopHintIdlePrompt() {
  if (ports.hud) ports.hud->StopHintPrompt();
}

void GameController::OnPowerupsPaused(bool paused) {
  CompassView* compass = ports.compass;
  if (!compass) return;
  if (paused)
    compass->Pause();
  else
    compass->Unpause();
}

void GameController::TrackPowerupUsed(const char* powerupName) const {
  if (ports.reporting) ports.reporting->TrackPowerupUsed(powerupName, currentLevelMode_, currentLevel_);
}

}  // namespace Sticker
