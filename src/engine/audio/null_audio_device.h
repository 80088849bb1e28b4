#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"

namespace Engine {

// What a headless device was asked to do.
struct AudioEvent {
  enum class Kind { Play, SetVolume, Stop };
  Kind kind;
  AudioChannel channel;
  VoiceId voice;  // kNoVoice for music
  std::string clip;
  float volume;
  bool loop;
  double time;  // on the device's clock
};

// Plays nothing and records every call, for machines without sound and for tests. A sound
// "plays" for its clip's length from the moment it started, on real (unscaled) time unless
// another clock is given, so headless runs replay exactly.
class NullAudioDevice : public AudioDevice {
 public:
  explicit NullAudioDevice(std::function<double()> clock = {});

  std::string_view name() const override { return "null"; }
  VoiceId PlayEffect(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
  void SetEffectVolume(VoiceId voice, float volume) override;
  void StopEffect(VoiceId voice) override;
  bool IsEffectPlaying(VoiceId voice) const override;
  void PlayMusic(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
  void SetMusicVolume(float volume) override;
  void StopMusic() override;
  bool IsMusicPlaying() const override;

  const std::vector<AudioEvent>& events() const { return events_; }
  void ClearEvents() { events_.clear(); }
  // The volume the music was last set to; 0 when none plays.
  float musicVolume() const { return music_.active ? music_.volume : 0.0f; }
  // Name of the track last started; empty once stopped.
  const std::string& musicClip() const { return music_.clip; }
  // Volume of a voice still playing; 0 otherwise.
  float effectVolume(VoiceId voice) const;

 private:
  struct Sound {
    std::string clip;
    double start = 0;
    double length = 0;
    bool loop = false;
    float volume = 0;
    bool active = false;
    bool Playing(double now) const { return active && (loop || now < start + length); }
  };
  double Now() const { return clock_(); }
  void Record(AudioEvent::Kind kind, AudioChannel channel, VoiceId voice, const Sound& sound);

  std::function<double()> clock_;
  std::map<VoiceId, Sound> voices_;
  Sound music_;
  std::vector<AudioEvent> events_;
};

}  // namespace Engine
