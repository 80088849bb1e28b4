#pragma once
#include <memory>
#include <string>

#include "engine/audio/audio_device.h"

namespace Engine {

// The sound card through SDL_mixer: effects on a fixed set of mixing channels, music on
// SDL_mixer's music stream. SDL_mixer is process-wide, so only one may be open at a time.
class MixerAudioDevice : public AudioDevice {
 public:
  static constexpr int kVoices = 16;

  // Null, with the reason in `error`, when no sound device can be opened.
  static std::unique_ptr<MixerAudioDevice> Open(std::string* error);
  ~MixerAudioDevice() override;

  std::string_view name() const override { return "mixer"; }
  VoiceId PlayEffect(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
  void SetEffectVolume(VoiceId voice, float volume) override;
  void StopEffect(VoiceId voice) override;
  bool IsEffectPlaying(VoiceId voice) const override;
  void PlayMusic(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
  void SetMusicVolume(float volume) override;
  void StopMusic() override;
  bool IsMusicPlaying() const override;

 private:
  struct Impl;
  MixerAudioDevice();
  int ChannelOf(VoiceId voice) const;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
