/*
 * Checks how the audio layer picks and drives its output device, steering SDL through the
 * SDL_AUDIODRIVER environment variable. An unknown driver name must leave the game on the null
 * device with one logged notice per reset, while SDL's dummy driver lets the mixer device open and
 * play without hardware. Some tests go through the global Audio functions and others open a mixer
 * directly. The driver has to be chosen before a device opens, and the engine is reset around each
 * test so an open device cannot carry over.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer_audio_device.h"
#include "engine/core/log.h"
#include "engine/engine_reset.h"
#include "wav_bytes.h"

using namespace Engine;

namespace {

// Points SDL at one audio driver for the test and puts the previous choice back after.
class AudioDriverScope {
 public:
  explicit AudioDriverScope(const char* driver) {
    // Copied into a string before setenv runs, because changing the variable may invalidate the
    // pointer getenv returned.
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous_ = old;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~AudioDriverScope() {
    if (previous_)
      setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }

 private:
  // Empty when the variable was not set at all; the destructor then removes it instead of leaving
  // it set to an empty string.
  std::optional<std::string> previous_;
};

class AudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::ResetAll(); }
  void TearDown() override { Engine::ResetAll(); }
};

TEST_F(AudioDeviceTest, WithoutASoundDeviceTheGameFallsBackToSilenceAndSaysSoOnce) {
  AudioDriverScope scope("no-such-driver");
  Log::Capture log;
  Audio::OpenDefault();
  EXPECT_EQ(Audio::device().name(), "null");
  Audio::OpenDefault();
  EXPECT_EQ(Audio::device().name(), "null");
  EXPECT_EQ(log.Count("no sound device"), 1u);
  VoiceId voice = Audio::PlayEffect(AudioClip::Silent("pop", 1));
  EXPECT_TRUE(Audio::IsEffectPlaying(voice)) << "sounds still keep time without a device";
}

TEST_F(AudioDeviceTest, AfterAResetAMissingSoundDeviceIsReportedAgain) {
  AudioDriverScope scope("no-such-driver");
  Log::Capture log;
  Audio::OpenDefault();
  Engine::ResetAll();
  Audio::OpenDefault();
  EXPECT_EQ(log.Count("no sound device"), 2u) << "a fresh process says it once more";
}

TEST_F(AudioDeviceTest, MixerPlaysWavEffectsOnItsChannelsAndReplacesMusic) {
  AudioDriverScope scope("dummy");
  std::string error;
  auto mixer = MixerAudioDevice::Open(&error);
  ASSERT_TRUE(mixer) << error;
  auto clip = AudioClip::FromBytes("tone", MakeWav(2.0));

  VoiceId a = mixer->PlayEffect(clip, 0.5f, true);
  VoiceId b = mixer->PlayEffect(clip, 0.5f, true);
  ASSERT_NE(a, kNoVoice);
  EXPECT_NE(a, b);
  EXPECT_TRUE(mixer->IsEffectPlaying(a));
  mixer->StopEffect(a);
  EXPECT_FALSE(mixer->IsEffectPlaying(a));
  EXPECT_TRUE(mixer->IsEffectPlaying(b));

  // Voice b still loops on one channel, so only kVoices - 1 of these requests can find a free one
  // and the last is refused. Looping keeps them all busy for the next check.
  for (int i = 0; i < MixerAudioDevice::kVoices; ++i) mixer->PlayEffect(clip, 1, true);
  EXPECT_EQ(mixer->PlayEffect(clip, 1, false), kNoVoice) << "every channel is busy";
  mixer->StopEffect(b);
  VoiceId reused = mixer->PlayEffect(clip, 1, false);
  EXPECT_NE(reused, kNoVoice);
  EXPECT_FALSE(mixer->IsEffectPlaying(b)) << "a reused channel does not revive the old voice";

  mixer->PlayMusic(clip, 1, true);
  EXPECT_TRUE(mixer->IsMusicPlaying());
  mixer->StopMusic();
  EXPECT_FALSE(mixer->IsMusicPlaying());
}

TEST_F(AudioDeviceTest, MixerRefusesClipsItCannotDecodeWithOneWarning) {
  AudioDriverScope scope("dummy");
  std::string error;
  auto mixer = MixerAudioDevice::Open(&error);
  ASSERT_TRUE(mixer) << error;
  Log::Capture log;
  auto silent = AudioClip::Silent("placeholder", 1);
  EXPECT_EQ(mixer->PlayEffect(silent, 1, false), kNoVoice);
  EXPECT_EQ(mixer->PlayEffect(silent, 1, false), kNoVoice);
  // The search is for the clip's name, so the warning has to say which clip was refused.
  EXPECT_EQ(log.Count("placeholder"), 1u);
}

TEST_F(AudioDeviceTest, OpenDefaultUsesTheMixerWhenThereIsSound) {
  AudioDriverScope scope("dummy");
  Audio::OpenDefault();
  EXPECT_EQ(Audio::device().name(), "mixer");
  VoiceId voice = Audio::PlayEffect(AudioClip::FromBytes("tone", MakeWav(2.0)), 1, true);
  EXPECT_TRUE(Audio::IsEffectPlaying(voice));
}

}  // namespace
