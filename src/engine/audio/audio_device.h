#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

namespace Engine {

class AudioClip;

// One playing effect. Ids are never reused within a process, so a stale id held by a
// source after the device changed can never stop someone else's sound.
using VoiceId = uint64_t;
inline constexpr VoiceId kNoVoice = 0;
VoiceId NextVoiceId();

enum class AudioChannel { Music, Effects };

// Where sound goes. Volumes are final (0..1): the Audio facade has already applied master
// volumes, mutes and fades.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual std::string_view name() const = 0;

  // Starts an effect on a free voice; kNoVoice when none is free or the clip cannot play.
  virtual VoiceId PlayEffect(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) = 0;
  virtual void SetEffectVolume(VoiceId voice, float volume) = 0;
  virtual void StopEffect(VoiceId voice) = 0;
  virtual bool IsEffectPlaying(VoiceId voice) const = 0;

  // One music track at a time; starting one replaces the last.
  virtual void PlayMusic(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual void StopMusic() = 0;
  virtual bool IsMusicPlaying() const = 0;
};

}  // namespace Engine
