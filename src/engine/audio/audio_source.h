#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/component.h"

namespace Engine {

class AudioClip;

// Plays clips on the effects channel from an object: one main sound (Play) plus any
// number of overlapping one-shots. Everything it started stops when it is disabled.
class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  // Starts the clip before the first frame, and again whenever the object is re-enabled.
  bool playOnAwake = false;
  // Kept for content files that set it; playback does not change pitch.
  float pitch = 1;

  float volume() const { return volume_; }
  // Also changes what is already playing.
  void SetVolume(float volume);
  // A muted source goes on playing in silence, so unmuting picks its sounds up where they are.
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  // Starts the clip from the beginning, replacing the main sound.
  void Play();
  // Plays on top of whatever already plays, at volume() * volumeScale.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
  // Stops the main sound and every one-shot.
  void Stop();
  // True while the main sound or any one-shot is still sounding.
  bool isPlaying() const;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ApplyVolumes();
  float Heard(float scale) const { return mute_ ? 0.0f : volume_ * scale; }

  bool started_ = false;
  bool mute_ = false;
  float volume_ = 1;
  VoiceId main_ = kNoVoice;
  std::vector<std::pair<VoiceId, float>> shots_;  // voice and its volume scale
};

}  // namespace Engine
