/*
 * Plays the scene's sounds by two routes. The short effects and the music go to the shared audio
 * manager, while the two finishing jingles go through audioSource_, which Awake creates. LoadClips
 * has to run before Start for the music to begin, since Start passes over an empty bgm.
 */
#include "playscreen/effects/sound_controller.h"

#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "services/audio/audio_manager.h"
#include "services/orvo_controller.h"

namespace Sticker {

namespace {

// Every sound is an info line too, so a verbose log reads as what the player heard.
void Say(const char* name) { Engine::Log::Info(std::string("Sound: ") + name); }

std::shared_ptr<Engine::AudioClip> Sound(const std::string& name) {
  return Engine::Resources::LoadAudioClip("Sounds/" + name);
}

// Without a services controller the effects count as not muted.
bool EffectsMuted() {
  const Orvo::OrvoController* services = Orvo::OrvoController::Instance();
  return services && services->IsSFXMuted();
}

}  // namespace

// Only the music's name varies between scenes; the effects have fixed names.
void SoundController::LoadClips(const std::string& bgmName) {
  bgm = Sound(bgmName);
  pickup = Sound("pickup");
  correct = Sound("correct");
  wrong = Sound("wrong");
  complete = Sound("complete");
  complete2x = Sound("complete2x");
  resultConfetti = Sound("result_confetti");
  openChest = Sound("open_chest");
}

// Made in Awake because the jingle methods and StopCompleteSFX use the source without a null
// check.
void SoundController::Awake() { audioSource_ = gameObject()->AddComponent<Engine::AudioSource>(); }

void SoundController::Start() {
  if (toggleBGM && bgm) Tamber::AudioManager::Instance().PlayMusic(bgm);
}

void SoundController::PlayPickupSFX() {
  Say("pickup");
  Tamber::AudioManager::Instance().Play(pickup, 1.0f);
}

void SoundController::PlayWrongSFX() {
  Say("wrong");
  Tamber::AudioManager::Instance().Play(wrong, 1.0f);
}

void SoundController::PlayCorrectSFX() {
  Say("correct");
  Tamber::AudioManager::Instance().Play(correct, false);
}

void SoundController::PlayResultConfettiSFX() {
  Say("resultConfetti");
  Tamber::AudioManager::Instance().Play(resultConfetti, 1.0f);
}

void SoundController::PlayOpenChestSFX() {
  Say("openChest");
  Tamber::AudioManager::Instance().Play(openChest, 1.0f);
}

void SoundController::PlayCompleteSFX() { PlayOnOwnChannel(complete, "complete"); }

void SoundController::PlayComplete2xSFX() { PlayOnOwnChannel(complete2x, "complete2x"); }

// The channel follows "mute_sfx" at each jingle, and plays it at completeVolume.
void SoundController::PlayOnOwnChannel(const std::shared_ptr<Engine::AudioClip>& clip, const char* name) {
  // Logged ahead of the mute and the clip check, so a muted or missing jingle still leaves its
  // line.
  Say(name);
  audioSource_->SetMute(EffectsMuted());
  audioSource_->SetVolume(completeVolume);
  if (clip) audioSource_->PlayOneShot(clip);
}

// Both jingles share this source, so it stops whichever is playing.
void SoundController::StopCompleteSFX() { audioSource_->Stop(); }

}  // namespace Sticker
