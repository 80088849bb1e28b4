/*
 * Keeps the requested sound levels in one process-wide state and sends the device the product of
 * each level and its channel's gain. Because the unscaled levels are kept, a change of master
 * volume or mute can recompute what is already playing. A timed fade is only recorded when it is
 * asked for; a frame hook on a persistent object then calls Tick, which moves the music level and
 * passes it on. Replacing or closing the device first stops what plays on it.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer_audio_device.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace Engine {

namespace {

// Owns the fade hook. Living on an object in the persistent scene ties the hook to the
// world it was made in: a world reset destroys the object and with it the hook.
class AudioFadeDriver : public Component {
 protected:
  void Awake() override {
    hook_ = World::Get().Hook(FramePhase::Update, [] { Audio::Tick(Time::unscaledDeltaTime()); });
  }
  void OnDestroy() override { hook_.Reset(); }

 private:
  FrameHook hook_;
};

// The levels here are the music's own, before master volume and mute, so those can change during a
// fade without disturbing it.
struct MusicFade {
  bool active = false;
  float from = 0;
  float to = 0;
  double seconds = 0;
  double elapsed = 0;
  bool stopAtEnd = false;
};

struct AudioState {
  std::unique_ptr<AudioDevice> device;
  // Both arrays are indexed through Index(): 0 is music, 1 is effects.
  float volume[2] = {1, 1};
  bool muted[2] = {false, false};
  std::shared_ptr<AudioClip> music;
  float musicLevel = 1;
  MusicFade fade;
  std::map<VoiceId, float> effects;  // the volume each effect was asked for
  std::deque<Audio::PlayedEffect> recent;
  // Turns empty once the driver object is destroyed, which lets EnsureFadeDriver make a new one
  // for the next fade.
  Weak<AudioFadeDriver> driver;
};

AudioState& S() {
  static AudioState state;
  return state;
}

// A machine without sound is said once, not at every OpenDefault.
bool gReportedNoDevice = false;

int Index(AudioChannel channel) { return channel == AudioChannel::Music ? 0 : 1; }

// Mute counts as a gain of 0 and leaves the stored volume alone, so unmuting brings the old volume
// back.
float Gain(AudioChannel channel) {
  const AudioState& s = S();
  return s.muted[Index(channel)] ? 0.0f : s.volume[Index(channel)];
}

void ApplyMusicVolume() {
  if (S().music) Audio::device().SetMusicVolume(S().musicLevel * Gain(AudioChannel::Music));
}

void ApplyEffectVolumes() {
  AudioDevice& device = Audio::device();
  float gain = Gain(AudioChannel::Effects);
  // Finished voices are dropped first, so the loop below only addresses effects that still play.
  std::erase_if(S().effects, [&](const auto& e) { return !device.IsEffectPlaying(e.first); });
  for (const auto& [voice, volume] : S().effects) device.SetEffectVolume(voice, volume * gain);
}

void EnsureFadeDriver() {
  if (S().driver) return;
  GameObject* go = GameObject::Create("Audio");
  DontDestroyOnLoad(go);
  S().driver = go->AddComponent<AudioFadeDriver>();
}

void StartFade(float to, float seconds, bool stopAtEnd) {
  AudioState& s = S();
  // Starts from the present level, so a fade replacing another does not jump: a fade-in cut off at
  // 0.3 by a fade-out goes on from 0.3 down to 0.
  s.fade = {true, s.musicLevel, to, seconds, 0, stopAtEnd};
  EnsureFadeDriver();
}

void StopMusicNow() {
  AudioState& s = S();
  s.fade = {};
  if (s.music) Audio::device().StopMusic();
  s.music.reset();
  s.musicLevel = 1;
}

// Silences and drops the device but keeps the player's volume settings.
void ReleaseDevice() {
  AudioState& s = S();
  if (!s.device) return;
  // Has to run while the device is still set: it goes through Audio::device(), which would create
  // a null device if there were none.
  StopMusicNow();
  for (const auto& [voice, volume] : s.effects) s.device->StopEffect(voice);
  s.effects.clear();
  s.device.reset();
}

}  // namespace

void Audio::OpenDefault() {
  ReleaseDevice();
  std::string error;
  if (auto mixer = MixerAudioDevice::Open(&error)) {
    S().device = std::move(mixer);
    return;
  }
  if (!gReportedNoDevice) {
    Log::Warning("Audio: no sound device (" + error + "); the game plays silently");
    gReportedNoDevice = true;
  }
  S().device = std::make_unique<NullAudioDevice>();
}

void Audio::Open(std::unique_ptr<AudioDevice> device) {
  ReleaseDevice();
  S().device = std::move(device);
}

void Audio::Close() {
  ReleaseDevice();
  // The handle is needed to find the object, so it is destroyed before the state is overwritten.
  if (AudioFadeDriver* driver = S().driver.get()) Destroy(driver->gameObject());
  S() = AudioState{};
}

void Audio::Reset() {
  Close();
  gReportedNoDevice = false;
}

AudioDevice& Audio::device() {
  AudioState& s = S();
  // Created on first use, so callers need no check. The reference lasts only until the device is
  // replaced or closed.
  if (!s.device) s.device = std::make_unique<NullAudioDevice>();
  return *s.device;
}

void Audio::SetVolume(AudioChannel channel, float volume) {
  float& slot = S().volume[Index(channel)];
  volume = std::clamp(volume, 0.0f, 1.0f);
  // Compared after clamping, so asking for 1.5 when the volume is 1 does nothing.
  if (slot == volume) return;
  slot = volume;
  channel == AudioChannel::Music ? ApplyMusicVolume() : ApplyEffectVolumes();
}

float Audio::volume(AudioChannel channel) { return S().volume[Index(channel)]; }

void Audio::SetMuted(AudioChannel channel, bool muted) {
  bool& slot = S().muted[Index(channel)];
  if (slot == muted) return;
  slot = muted;
  channel == AudioChannel::Music ? ApplyMusicVolume() : ApplyEffectVolumes();
}

bool Audio::muted(AudioChannel channel) { return S().muted[Index(channel)]; }

void Audio::PlayMusic(const std::shared_ptr<AudioClip>& clip, float fadeInSeconds, bool loop) {
  if (!clip) {
    Log::Warning("Audio: PlayMusic was given no clip");
    return;
  }
  AudioState& s = S();
  if (s.music == clip && device().IsMusicPlaying()) {
    // Replaces any running fade, including a fade-out that would have stopped the track at its
    // end.
    FadeMusicTo(1, fadeInSeconds);
    return;
  }
  s.fade = {};
  s.music = clip;
  // Set before StartFade below, which takes this level as its starting point.
  s.musicLevel = fadeInSeconds > 0 ? 0 : 1;
  device().PlayMusic(clip, s.musicLevel * Gain(AudioChannel::Music), loop);
  if (fadeInSeconds > 0) StartFade(1, fadeInSeconds, false);
}

void Audio::PlayMusicAt(const std::shared_ptr<AudioClip>& clip, float level, bool loop) {
  if (!clip) {
    Log::Warning("Audio: PlayMusicAt was given no clip");
    return;
  }
  AudioState& s = S();
  s.fade = {};
  s.music = clip;
  s.musicLevel = std::clamp(level, 0.0f, 1.0f);
  device().PlayMusic(clip, s.musicLevel * Gain(AudioChannel::Music), loop);
}

void Audio::StopMusic(float fadeOutSeconds) {
  if (!S().music) return;
  if (fadeOutSeconds > 0)
    StartFade(0, fadeOutSeconds, true);
  else
    StopMusicNow();
}

void Audio::FadeMusicTo(float level, float seconds) {
  AudioState& s = S();
  level = std::clamp(level, 0.0f, 1.0f);
  if (seconds > 0 && s.music) {
    StartFade(level, seconds, false);
    return;
  }
  // With no time to spend or no track, the level is set at once and a running fade is dropped.
  s.fade = {};
  s.musicLevel = level;
  ApplyMusicVolume();
}

float Audio::musicLevel() { return S().musicLevel; }
bool Audio::isMusicFading() { return S().fade.active; }
const std::shared_ptr<AudioClip>& Audio::currentMusic() { return S().music; }
// The clip stays set after an unlooped track runs out, so the device has to be asked too.
bool Audio::isMusicPlaying() { return S().music && device().IsMusicPlaying(); }

VoiceId Audio::PlayEffect(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
  if (!clip) return kNoVoice;
  AudioDevice& dev = device();
  auto& effects = S().effects;
  std::erase_if(effects, [&](const auto& e) { return !dev.IsEffectPlaying(e.first); });
  volume = std::clamp(volume, 0.0f, 1.0f);
  const float heard = volume * Gain(AudioChannel::Effects);
  VoiceId voice = dev.PlayEffect(clip, heard, loop);
  auto& recent = S().recent;
  // An effect that got no voice is listed as well, at volume 0.
  recent.push_back({clip->name(), voice == kNoVoice ? 0.0f : heard});
  if (recent.size() > kRecentEffects) recent.pop_front();
  // Stores the volume before gain: 0.8 under a master of 0.5 is heard at 0.4, and raising the
  // master to 1 then gives 0.8.
  if (voice != kNoVoice) effects[voice] = volume;
  return voice;
}

void Audio::SetEffectVolume(VoiceId voice, float volume) {
  auto it = S().effects.find(voice);
  // Unknown voices are ignored, and so is kNoVoice, which is never stored.
  if (it == S().effects.end()) return;
  it->second = std::clamp(volume, 0.0f, 1.0f);
  device().SetEffectVolume(voice, it->second * Gain(AudioChannel::Effects));
}

void Audio::StopEffect(VoiceId voice) {
  if (S().effects.erase(voice) == 0) return;
  device().StopEffect(voice);
}

bool Audio::IsEffectPlaying(VoiceId voice) { return S().effects.count(voice) && device().IsEffectPlaying(voice); }

bool Audio::AnyEffectPlaying() {
  AudioDevice& dev = device();
  return std::any_of(S().effects.begin(), S().effects.end(), [&](const auto& e) { return dev.IsEffectPlaying(e.first); });
}

const std::deque<Audio::PlayedEffect>& Audio::recentEffects() { return S().recent; }

void Audio::Tick(float realDeltaTime) {
  AudioState& s = S();
  MusicFade& f = s.fade;
  if (!f.active) return;
  f.elapsed += std::max(realDeltaTime, 0.0f);
  // Linear in elapsed time: 0.5 s into a 2 s fade from 1 to 0, t is 0.25 and the level 0.75.
  double t = f.seconds > 0 ? std::min(1.0, f.elapsed / f.seconds) : 1.0;
  s.musicLevel = static_cast<float>(f.from + (f.to - f.from) * t);
  if (t >= 1) {
    f.active = false;
    if (f.stopAtEnd) {
      // Also clears the fade and puts the level back to 1, so returning here keeps that level from
      // being sent to the device.
      StopMusicNow();
      return;
    }
  }
  ApplyMusicVolume();
}

}  // namespace Engine
