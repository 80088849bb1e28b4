#pragma once
#include <deque>
#include <memory>
#include <string>

#include "engine/audio/audio_device.h"

namespace Engine {

class AudioClip;

// The game's sound: one music track and any number of effects, each channel with a master
// volume and a mute switch (the settings screen's sliders and toggles). Music fades run on
// real time, so they finish while gameplay is paused.
class Audio {
 public:
  // Opens the sound card, or the null device (logged once) on machines without sound.
  static void OpenDefault();
  // Uses the given device; tests hand in a NullAudioDevice to read back what was played.
  static void Open(std::unique_ptr<AudioDevice> device);
  // Stops everything, drops the device and returns volumes and mutes to their defaults.
  static void Close();
  // Close, and a missing sound device is reported again, as in a fresh process.
  static void Reset();
  // The open device; a null device when none was opened, so headless code just works.
  static AudioDevice& device();

  static void SetVolume(AudioChannel channel, float volume);
  static float volume(AudioChannel channel);
  static void SetMuted(AudioChannel channel, bool muted);
  static bool muted(AudioChannel channel);

  // Starts a track, fading in from silence when fadeInSeconds > 0. Asking for the track
  // already playing keeps it going (fading it back up) instead of restarting it.
  static void PlayMusic(const std::shared_ptr<AudioClip>& clip, float fadeInSeconds = 0, bool loop = true);
  // Starts a track at the given level with no fade, for callers that run fades of their own.
  static void PlayMusicAt(const std::shared_ptr<AudioClip>& clip, float level, bool loop = true);
  // Stops at once, or after fading out.
  static void StopMusic(float fadeOutSeconds = 0);
  // Moves the music's own level (0..1, under the master volume) over real seconds.
  static void FadeMusicTo(float level, float seconds);
  static float musicLevel();
  static bool isMusicFading();
  static const std::shared_ptr<AudioClip>& currentMusic();
  static bool isMusicPlaying();

  // Effects at volume 0..1 on the effects channel; the returned voice follows later master
  // volume and mute changes.
  static VoiceId PlayEffect(const std::shared_ptr<AudioClip>& clip, float volume = 1, bool loop = false);
  static void SetEffectVolume(VoiceId voice, float volume);
  static void StopEffect(VoiceId voice);
  static bool IsEffectPlaying(VoiceId voice);
  static bool AnyEffectPlaying();

  // The effects started lately, oldest first, each with the volume it reached the device at
  // (0 when muted): what the player heard, for the state report.
  struct PlayedEffect {
    std::string clip;
    float volume;
  };
  static constexpr size_t kRecentEffects = 8;
  static const std::deque<PlayedEffect>& recentEffects();

  // Advances music fades; the frame hook calls this with unscaled time.
  static void Tick(float realDeltaTime);
};

}  // namespace Engine
