/*
 * Builds a fresh JSON snapshot of the music, volumes, mutes and recent effects on each call,
 * keeping nothing between calls.
 */
#include "app/audio_state.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "services/audio/audio_manager.h"

namespace App {

namespace {
// Fades leave long fractions; three decimals are what a reader compares.
double Rounded(float v) { return std::round(v * 1000.0) / 1000.0; }
}  // namespace

Engine::Json AudioState() {
  using Engine::Audio;
  using Engine::Json;
  Json state = Json::Object();
  // With no music playing the member is still set, to a null value, and the current track is not
  // touched.
  state.Set("music", Audio::isMusicPlaying() ? Json(Audio::currentMusic()->name()) : Json());
  Json muted = Json::Array();
  // Without a manager both volume members are left out, while "muted" is still written as an empty
  // array.
  if (const Tamber::AudioManager* player = Tamber::AudioManager::IfExists()) {
    state.Set("musicVolume", Rounded(player->musicVolume()));
    state.Set("sfxVolume", Rounded(player->sfxVolume()));
    if (player->IsMusicMuted()) muted.Push("music");
    if (player->IsSFXMuted()) muted.Push("sfx");
  }
  state.Set("muted", std::move(muted));
  Json effects = Json::Array();
  for (const Audio::PlayedEffect& played : Audio::recentEffects())
    if (played.volume > 0) effects.Push(played.clip);
  state.Set("effects", std::move(effects));
  return state;
}

}  // namespace App
