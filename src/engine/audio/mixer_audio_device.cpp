/*
 * Plays clips through SDL_mixer. Effects are decoded once per clip id, cached as chunks and
 * started on the first idle channel; music is streamed from the clip's own bytes. A voice id is
 * found by searching the channel table, whose entries outlive their sound until the next decode
 * request clears them. Shared pointers to the clips in use keep the bytes and chunks valid while
 * SDL_mixer needs them.
 */
#include "engine/audio/mixer_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace Engine {

namespace {

// Maps 0..1 to SDL_mixer's integer range, where the maximum is 128: 0.5 gives 64.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

struct MixerAudioDevice::Impl {
  struct Decoded {
    // Weak, so the cache does not keep a clip alive; once it expires, the chunk can be freed.
    std::weak_ptr<AudioClip> clip;
    Mix_Chunk* chunk = nullptr;
  };
  struct Channel {
    VoiceId voice = kNoVoice;
    std::shared_ptr<AudioClip> clip;  // keeps the decoded sound while it plays
  };

  std::map<uint64_t, Decoded> decoded;
  Channel channels[kVoices];
  std::set<uint64_t> undecodable;  // warned about once
  std::shared_ptr<AudioClip> musicClip;  // SDL_mixer streams music from these bytes
  Mix_Music* music = nullptr;

  Mix_Chunk* Decode(const std::shared_ptr<AudioClip>& clip) {
    // Finished channels let go of their clips first. Otherwise the sweep below would see those
    // clips as still in use and keep their chunks.
    for (auto& c : channels)
      if (c.clip && !Mix_Playing(static_cast<int>(&c - channels))) c = {};
    for (auto it = decoded.begin(); it != decoded.end();) {
      if (it->second.clip.expired()) {
        Mix_FreeChunk(it->second.chunk);
        it = decoded.erase(it);
      } else {
        ++it;
      }
    }
    if (auto it = decoded.find(clip->id()); it != decoded.end()) return it->second.chunk;
    // Clip ids are not reused, so a failed id can be refused for good without trying or logging
    // again.
    if (undecodable.count(clip->id())) return nullptr;
    Mix_Chunk* chunk = nullptr;
    if (!clip->data().empty()) {
      SDL_RWops* rw = SDL_RWFromConstMem(clip->data().data(), static_cast<int>(clip->data().size()));
      // The 1 makes SDL_mixer close the stream, whether or not decoding works.
      chunk = Mix_LoadWAV_RW(rw, 1);
    }
    if (!chunk) {
      undecodable.insert(clip->id());
      Log::Warning("Audio: cannot decode '" + clip->name() + "': " + (clip->data().empty() ? "no data" : Mix_GetError()));
      return nullptr;
    }
    decoded[clip->id()] = {clip, chunk};
    return chunk;
  }

  // The music object goes before the clip, because SDL_mixer may read the clip's bytes until it is
  // freed.
  void FreeMusic() {
    if (music) {
      Mix_HaltMusic();
      Mix_FreeMusic(music);
    }
    music = nullptr;
    musicClip.reset();
  }
};

MixerAudioDevice::MixerAudioDevice() : impl_(std::make_unique<Impl>()) {}

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::string* error) {
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());
  // Without the OGG decoder WAV effects still play, so this is not fatal.
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) Log::Warning(std::string("Audio: no OGG decoder: ") + Mix_GetError());
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // The message is saved before the clean-up calls, which could change the stored error.
    std::string why = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail(why);
  }
  Mix_AllocateChannels(kVoices);
  return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice());
}

MixerAudioDevice::~MixerAudioDevice() {
  // Playback stops before the chunks are freed, and the chunks are freed before the mixer closes.
  Mix_HaltChannel(-1);
  impl_->FreeMusic();
  for (auto& [id, d] : impl_->decoded) Mix_FreeChunk(d.chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudioDevice::ChannelOf(VoiceId voice) const {
  // Idle channels hold kNoVoice, so without this check it would match the first idle one.
  if (voice == kNoVoice) return -1;
  for (int i = 0; i < kVoices; ++i)
    if (impl_->channels[i].voice == voice) return i;
  return -1;
}

VoiceId MixerAudioDevice::PlayEffect(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
  if (!clip) return kNoVoice;
  Mix_Chunk* chunk = impl_->Decode(clip);
  if (!chunk) return kNoVoice;
  for (int ch = 0; ch < kVoices; ++ch) {
    if (Mix_Playing(ch)) continue;
    // Set before starting so the first samples already play at the right level.
    Mix_Volume(ch, MixerVolume(volume));
    // The last argument counts repeats: 0 plays once and -1 loops forever.
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) return kNoVoice;
    VoiceId id = NextVoiceId();
    // Overwrites the previous voice, so its old id no longer finds this channel.
    impl_->channels[ch] = {id, clip};
    return id;
  }
  // With all kVoices channels busy the new sound is dropped; no playing voice is cut off for it.
  return kNoVoice;
}

void MixerAudioDevice::SetEffectVolume(VoiceId voice, float volume) {
  if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixerVolume(volume));
}

void MixerAudioDevice::StopEffect(VoiceId voice) {
  if (int ch = ChannelOf(voice); ch >= 0) {
    Mix_HaltChannel(ch);
    impl_->channels[ch] = {};
  }
}

bool MixerAudioDevice::IsEffectPlaying(VoiceId voice) const {
  int ch = ChannelOf(voice);
  // The table may still list a voice that has ended, so the mixer has to be asked as well.
  return ch >= 0 && Mix_Playing(ch);
}

void MixerAudioDevice::PlayMusic(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
  // The old track ends even if the new one turns out to be unplayable.
  impl_->FreeMusic();
  if (!clip || clip->data().empty()) return;
  SDL_RWops* rw = SDL_RWFromConstMem(clip->data().data(), static_cast<int>(clip->data().size()));
  impl_->music = Mix_LoadMUS_RW(rw, 1);
  if (!impl_->music) {
    Log::Warning("Audio: cannot decode music '" + clip->name() + "': " + Mix_GetError());
    return;
  }
  impl_->musicClip = clip;
  Mix_VolumeMusic(MixerVolume(volume));
  // Unlike for effects, this count is the number of plays, so 1 means once.
  if (Mix_PlayMusic(impl_->music, loop ? -1 : 1) != 0) {
    Log::Warning("Audio: cannot play music '" + clip->name() + "': " + Mix_GetError());
    impl_->FreeMusic();
  }
}

void MixerAudioDevice::SetMusicVolume(float volume) { Mix_VolumeMusic(MixerVolume(volume)); }

void MixerAudioDevice::StopMusic() { impl_->FreeMusic(); }

// The music object stays loaded after a track ends by itself, so a non-null pointer alone does not
// mean it is playing.
bool MixerAudioDevice::IsMusicPlaying() const { return impl_->music && Mix_PlayingMusic(); }

}  // namespace Engine
