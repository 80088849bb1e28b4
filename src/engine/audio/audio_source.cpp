/*
 * Plays sound for one object through the Audio facade, keeping one main voice for its clip and a
 * list of one-shot voices that may overlap. Volume and mute changes are passed on to both, and
 * disabling stops both.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio.h"

namespace Engine {

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolumes();
}

void AudioSource::SetMute(bool mute) {
  if (mute_ == mute) return;
  mute_ = mute;
  ApplyVolumes();
}

void AudioSource::ApplyVolumes() {
  Audio::SetEffectVolume(main_, Heard(1));
  for (const auto& [voice, scale] : shots_) Audio::SetEffectVolume(voice, Heard(scale));
}

void AudioSource::Play() {
  // A repeated Play restarts the clip instead of layering it.
  Audio::StopEffect(main_);
  main_ = clip ? Audio::PlayEffect(clip, Heard(1), loop) : kNoVoice;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  std::erase_if(shots_, [](const auto& s) { return !Audio::IsEffectPlaying(s.first); });
  VoiceId voice = Audio::PlayEffect(oneShot, Heard(volumeScale), false);
  // The scale is kept with the voice so ApplyVolumes can work out its volume again later.
  if (voice != kNoVoice) shots_.emplace_back(voice, volumeScale);
}

void AudioSource::Stop() {
  Audio::StopEffect(main_);
  main_ = kNoVoice;
  for (const auto& [voice, scale] : shots_) Audio::StopEffect(voice);
  shots_.clear();
}

bool AudioSource::isPlaying() const {
  if (Audio::IsEffectPlaying(main_)) return true;
  return std::any_of(shots_.begin(), shots_.end(), [](const auto& s) { return Audio::IsEffectPlaying(s.first); });
}

// Not on the first enable: the object's creator has not set clip and flags yet then.
void AudioSource::Start() {
  // From here on OnEnable does the playing on each re-enable.
  started_ = true;
  if (playOnAwake) Play();
}

void AudioSource::OnEnable() {
  if (started_ && playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace Engine
