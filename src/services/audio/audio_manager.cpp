/*
 * Runs the music as a small state machine that Update advances once per frame. PlayMusic only
 * queues a track; Update hands the next one to PlayClip when no fade is running, and StepFade then
 * moves the volume down and up again. The new track waits in incoming_ and becomes currentMusic_
 * only when its fade-in has ended. Sound effects bypass all this and go through the one source
 * made in Awake.
 */
#include "services/audio/audio_manager.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

namespace Tamber {

namespace {
// Each frame of a fade-out keeps this share of the volume, until it is this quiet.
constexpr float kFadeOutFactor = 0.75f;
constexpr float kFadeOutFloor = 0.1f;
// Each frame of a fade-in closes this share of the distance to MaxVolume, until this close.
constexpr float kFadeInStep = 0.25f;
constexpr float kFadeInCeiling = 0.45f;
}  // namespace

AudioManager& AudioManager::Instance() {
  if (AudioManager* existing = IfExists()) return *existing;
  Engine::GameObject* go = Engine::GameObject::Create("AudioManager");
  Engine::DontDestroyOnLoad(go);
  return *go->AddComponent<AudioManager>();
}

void AudioManager::Awake() { sfxAudioSource_ = gameObject()->AddComponent<Engine::AudioSource>(); }

void AudioManager::Update() {
  if (fade_ == Fade::None && !musicQueue_.empty()) {
    std::shared_ptr<Engine::AudioClip> next = musicQueue_.front();
    musicQueue_.pop_front();
    PlayClip(next);
  }
  StepFade();
}

void AudioManager::PlayMusic(const std::shared_ptr<Engine::AudioClip>& music) {
  if (!music || music == currentMusic_) return;
  musicQueue_.push_back(music);
}

// The queue and the volume stay as they are, so the next Update starts a waiting track at the
// volume reached so far.
void AudioManager::StopMusic() {
  Engine::Audio::StopMusic();
  currentMusic_.reset();
  incoming_.reset();
  fade_ = Fade::None;
}

void AudioManager::PlayClip(const std::shared_ptr<Engine::AudioClip>& clip) {
  // The same track can be queued twice before it becomes current, so the repeat is dropped here.
  if (fade_ != Fade::None || clip == currentMusic_) return;
  incoming_ = clip;
  if (currentMusic_) {
    fade_ = Fade::Out;
    return;
  }
  Engine::Audio::PlayMusicAt(clip, musicVolume_);
  fade_ = Fade::In;
}

// One frame of the running fade. A fade-out that has got quiet enough starts the new track
// and its fade-in within the same frame.
void AudioManager::StepFade() {
  // From 0.5, six frames bring the volume down to about 0.09; the seventh starts the new track at
  // 0 and raises it to 0.125 at once.
  if (fade_ == Fade::Out) {
    if (musicVolume_ > kFadeOutFloor) {
      musicVolume_ *= kFadeOutFactor;
      ApplyMusicVolume();
      return;
    }
    musicVolume_ = 0;
    Engine::Audio::PlayMusicAt(incoming_, musicVolume_);
    fade_ = Fade::In;
  }
  if (fade_ == Fade::In) {
    if (musicVolume_ < kFadeInCeiling) {
      musicVolume_ += (MaxVolume - musicVolume_) * kFadeInStep;
      ApplyMusicVolume();
      return;
    }
    // Each step closes only a part of the distance and would never quite arrive, so the last frame
    // sets the exact value.
    musicVolume_ = MaxVolume;
    ApplyMusicVolume();
    currentMusic_ = std::move(incoming_);
    incoming_.reset();
    fade_ = Fade::None;
  }
}

void AudioManager::ApplyMusicVolume() { Engine::Audio::FadeMusicTo(musicVolume_, 0); }

void AudioManager::Play(const std::shared_ptr<Engine::AudioClip>& clip, bool uninterruptible) {
  if (!clip) return;
  if (uninterruptible) {
    sfxAudioSource_->clip = clip;
    sfxAudioSource_->Play();
  } else {
    sfxAudioSource_->PlayOneShot(clip);
  }
}

void AudioManager::Play(const std::shared_ptr<Engine::AudioClip>& clip, float volumeScale) {
  if (clip) sfxAudioSource_->PlayOneShot(clip, volumeScale);
}

void AudioManager::MuteMusic() { Engine::Audio::SetMuted(Engine::AudioChannel::Music, true); }
void AudioManager::UnmuteMusic() { Engine::Audio::SetMuted(Engine::AudioChannel::Music, false); }
void AudioManager::MuteSFX() { sfxAudioSource_->SetMute(true); }
void AudioManager::UnmuteSFX() { sfxAudioSource_->SetMute(false); }
bool AudioManager::IsMusicMuted() const { return Engine::Audio::muted(Engine::AudioChannel::Music); }
bool AudioManager::IsSFXMuted() const { return sfxAudioSource_->mute(); }

void AudioManager::SetMusicVolume(float volume) {
  // A running fade is not stopped; its next step goes on from this value.
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyMusicVolume();
}

float AudioManager::sfxVolume() const { return sfxAudioSource_->volume(); }

}  // namespace Tamber
