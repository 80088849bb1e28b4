#pragma once
#include "engine/core/object.h"

namespace Engine {
class ParticleEmitter;
}

namespace Sticker {

class GameController;

namespace Items {
class StickerSlot;
}

// The hint and compass powerups: answers the HUD's buttons, spends the powerup, points at the
// next sticker to place (opening the nested book that holds it for the hint) and lets go once
// that sticker is placed; also the hint button's prompt after a while without play.
class BoardPowerups {
 public:
  explicit BoardPowerups(GameController& controller) : controller_(controller) {}

  // Answers the HUD's powerup buttons and makes the compass; run once at set-up.
  void Setup();
  void Hint();
  void Compass();
  // After a placement, a direct placement or a tap on a nested book's trigger.
  void OnNextStep(int stickerIndex);
  void UpdateCompass();
  // Win or loss: the compass goes and both buttons stay off.
  void End();
  // The slot of the first unfilled tray tile, in row order; null when every tile is filled.
  Items::StickerSlot* ChooseTarget() const;
  void PlayIdlePrompt();
  void StopIdlePrompt();
  void OnPaused(bool paused);

  bool IsAnyActive() const { return isHintActive_ || isCompassActive_; }
  bool IsHintActive() const { return isHintActive_; }
  bool IsCompassActive() const { return isCompassActive_; }
  float CompassTimer() const { return compassTimer_; }
  Items::StickerSlot* HintTarget() const;
  Items::StickerSlot* CompassTarget() const;
  Items::StickerSlot* CompassTargetReference() const;

 private:
  void PlayHintSparkParticle(Items::StickerSlot& slot, bool isNested);
  void ShowHintAt(Items::StickerSlot& slot, bool isNested);
  void TrackUsed(const char* powerupName) const;

  GameController& controller_;
  bool isHintActive_ = false;
  Engine::Weak<Items::StickerSlot> targetHint_, targetHintReference_;
  bool isCompassActive_ = false;
  float compassTimer_ = 0;
  Engine::Weak<Items::StickerSlot> targetCompass_, targetCompassReference_;
  Engine::Weak<Engine::ParticleEmitter> hintSparks_;
};

}  // namespace Sticker
