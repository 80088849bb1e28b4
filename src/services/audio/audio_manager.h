#pragma once
#include <deque>
#include <memory>

#include "engine/core/scene_singleton.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Tamber {

// The game's one audio player, from first use to the end of the run: a music channel with a
// queue of tracks and a fade-out / fade-in between them, run a step per frame, and an effects
// channel. Each channel mutes on its own (the "mute" and "mute_sfx" switches).
class AudioManager : public Engine::SceneSingleton<AudioManager> {
 public:
  // The music's volume once a fade-in has ended.
  static constexpr float MaxVolume = 0.5f;

  // The player, made in the persistent scene the first time it is asked for.
  static AudioManager& Instance();
  // The player if anyone has asked for it yet; null otherwise.
  static AudioManager* IfExists() { return SceneSingleton<AudioManager>::Instance(); }

  // Queues the track unless it is the one playing.
  void PlayMusic(const std::shared_ptr<Engine::AudioClip>& music);
  // Silences the music at once; nothing is current afterwards and a running fade is dropped.
  void StopMusic();
  // Uninterruptible: the clip takes over the effects channel from its start, cutting what
  // played there. Otherwise it plays once on top of whatever plays.
  void Play(const std::shared_ptr<Engine::AudioClip>& clip, bool uninterruptible);
  // Once on the effects channel at that share of its volume.
  void Play(const std::shared_ptr<Engine::AudioClip>& clip, float volumeScale);

  void MuteMusic();
  void UnmuteMusic();
  void MuteSFX();
  void UnmuteSFX();
  bool IsMusicMuted() const;
  bool IsSFXMuted() const;
  // The audio ads turn the music up to 1 while they play; the next change of track fades it
  // back to MaxVolume.
  void SetMusicVolume(float volume);

  float musicVolume() const { return musicVolume_; }
  float sfxVolume() const;
  const std::shared_ptr<Engine::AudioClip>& currentMusic() const { return currentMusic_; }
  bool isMusicTransitioning() const { return fade_ != Fade::None; }
  size_t queuedMusic() const { return musicQueue_.size(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  enum class Fade { None, Out, In };
  void PlayClip(const std::shared_ptr<Engine::AudioClip>& clip);
  void StepFade();
  void ApplyMusicVolume();

  Engine::AudioSource* sfxAudioSource_ = nullptr;
  std::deque<std::shared_ptr<Engine::AudioClip>> musicQueue_;
  std::shared_ptr<Engine::AudioClip> currentMusic_;
  std::shared_ptr<Engine::AudioClip> incoming_;  // where the running fade leads
  Fade fade_ = Fade::None;
  // The first track fades in from silence.
  float musicVolume_ = 0;
};

}  // namespace Tamber
