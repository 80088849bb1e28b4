/*
 * Passes the board's feedback on to the sound bank, the services controller or the device's
 * haptics. Each call looks its target up anew and does nothing when there is none, so the board
 * can call at any point of a scene's life.
 */
#include "playscreen/effects/feedback_player.h"

#include "platform/haptics.h"
#include "platform/services.h"
#include "playscreen/effects/sound_controller.h"
#include "services/orvo_controller.h"

namespace Sticker {

void FeedbackPlayer::PlayPickupSFX() {
  if (auto* sounds = SoundController::Instance()) sounds->PlayPickupSFX();
}

void FeedbackPlayer::PlayCorrectSFX() {
  if (auto* sounds = SoundController::Instance()) sounds->PlayCorrectSFX();
}

void FeedbackPlayer::PlayWrongSFX() {
  if (auto* sounds = SoundController::Instance()) sounds->PlayWrongSFX();
}

// The click needs no sound bank in the scene, only the services controller.
void FeedbackPlayer::PlayClickSFX() {
  if (auto* services = Orvo::OrvoController::Instance()) services->PlayClickSound();
}

void FeedbackPlayer::PlayLevelCompleteSFX() {
  if (auto* sounds = SoundController::Instance()) sounds->PlayCompleteSFX();
}

// Shares the level's finishing jingle, so SoundController::StopCompleteSFX cuts this one off too.
void FeedbackPlayer::PlayNestedBookCompleteSFX() {
  if (auto* sounds = SoundController::Instance()) sounds->PlayCompleteSFX();
}

void FeedbackPlayer::PlayComplete2xSFX() {
  if (auto* sounds = SoundController::Instance()) sounds->PlayComplete2xSFX();
}

void FeedbackPlayer::Haptic() {
  if (auto* h = Platform::Services::Get().haptics) h->Vibrate(Platform::HapticKind::Light, 0.5f, 0.05);
}

void FeedbackPlayer::Vibrate() {
  if (auto* h = Platform::Services::Get().haptics) h->Vibrate(Platform::HapticKind::Failure, 1.0f, 0.5);
}

}  // namespace Sticker
