/*
 * Keeps the books of an audio device without producing sound. Effects live in a map under their
 * voice id, while music has a single slot, so new music replaces the old without a Stop event.
 * Whether a sound plays is worked out from the clock on each query, as nothing here ticks. Calls
 * that take effect are logged with the clamped volume and the current time; calls with a null clip
 * or on a finished voice leave no event.
 */
#include "engine/audio/null_audio_device.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/core/time.h"

namespace Engine {

NullAudioDevice::NullAudioDevice(std::function<double()> clock)
    : clock_(clock ? std::move(clock) : [] { return Time::unscaledTime(); }) {}

void NullAudioDevice::Record(AudioEvent::Kind kind, AudioChannel channel, VoiceId voice, const Sound& sound) {
  events_.push_back({kind, channel, voice, sound.clip, sound.volume, sound.loop, Now()});
}

VoiceId NullAudioDevice::PlayEffect(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
  if (!clip) return kNoVoice;
  double now = Now();
  // Finished voices are dropped here, so the map does not grow with every one-shot effect. Their
  // events stay in the log.
  std::erase_if(voices_, [now](const auto& v) { return !v.second.Playing(now); });
  VoiceId id = NextVoiceId();
  Sound& s = voices_[id];
  s = {clip->name(), now, clip->length(), loop, std::clamp(volume, 0.0f, 1.0f), true};
  Record(AudioEvent::Kind::Play, AudioChannel::Effects, id, s);
  return id;
}

void NullAudioDevice::SetEffectVolume(VoiceId voice, float volume) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !it->second.Playing(Now())) return;
  it->second.volume = std::clamp(volume, 0.0f, 1.0f);
  Record(AudioEvent::Kind::SetVolume, AudioChannel::Effects, voice, it->second);
}

void NullAudioDevice::StopEffect(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  // A voice that already ran out is erased without a Stop event.
  if (it->second.Playing(Now())) Record(AudioEvent::Kind::Stop, AudioChannel::Effects, voice, it->second);
  voices_.erase(it);
}

bool NullAudioDevice::IsEffectPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.Playing(Now());
}

float NullAudioDevice::effectVolume(VoiceId voice) const {
  return IsEffectPlaying(voice) ? voices_.at(voice).volume : 0.0f;
}

void NullAudioDevice::PlayMusic(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
  if (!clip) return;
  music_ = {clip->name(), Now(), clip->length(), loop, std::clamp(volume, 0.0f, 1.0f), true};
  Record(AudioEvent::Kind::Play, AudioChannel::Music, kNoVoice, music_);
}

void NullAudioDevice::SetMusicVolume(float volume) {
  if (!music_.active) return;
  music_.volume = std::clamp(volume, 0.0f, 1.0f);
  Record(AudioEvent::Kind::SetVolume, AudioChannel::Music, kNoVoice, music_);
}

void NullAudioDevice::StopMusic() {
  // Tests the flag, not the clock: a one-shot track that ran past its length still logs a Stop
  // here.
  if (!music_.active) return;
  Record(AudioEvent::Kind::Stop, AudioChannel::Music, kNoVoice, music_);
  music_ = {};
}

bool NullAudioDevice::IsMusicPlaying() const { return music_.Playing(Now()); }

}  // namespace Engine
