/*
 * Checks the volume rules and the AudioSource component against a recording device, which keeps a
 * list of events and the current volume of each voice. Sounds start through Audio or a source,
 * time moves on by whole frames of 0.25 s, and the tests then read the recorder or ask the source
 * whether it still plays.
 */
#include <gtest/gtest.h>

#include "audio_test_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "wav_bytes.h"

using namespace Engine;

namespace {

TEST_F(AudioTest, EffectVolumeIsTheAskedVolumeUnderTheMasterAndMute) {
  Audio::SetVolume(AudioChannel::Effects, 0.5f);
  VoiceId loop = Audio::PlayEffect(pop, 0.8f, true);
  // Asked volume times master: 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(recorder->effectVolume(loop), 0.4f);
  Audio::SetMuted(AudioChannel::Effects, true);
  EXPECT_FLOAT_EQ(recorder->effectVolume(loop), 0) << "muting silences what already plays";
  VoiceId shot = Audio::PlayEffect(pop, 1);
  EXPECT_NE(shot, kNoVoice) << "a muted effect still plays, silently";
  EXPECT_FLOAT_EQ(recorder->effectVolume(shot), 0);
  Audio::SetMuted(AudioChannel::Effects, false);
  Audio::SetVolume(AudioChannel::Effects, 1);
  // Both voices return to the volume they were asked for, 0.8 and 1, so muting must not overwrite
  // it, even for a voice started while muted.
  EXPECT_FLOAT_EQ(recorder->effectVolume(loop), 0.8f);
  EXPECT_FLOAT_EQ(recorder->effectVolume(shot), 1);
}

TEST_F(AudioTest, VolumesAreClampedToTheUnitRange) {
  Audio::SetVolume(AudioChannel::Effects, 3);
  EXPECT_FLOAT_EQ(Audio::volume(AudioChannel::Effects), 1);
  Audio::SetVolume(AudioChannel::Music, -1);
  EXPECT_FLOAT_EQ(Audio::volume(AudioChannel::Music), 0);
  // The asked volume is clamped too, so 7 plays at 1.
  VoiceId loud = Audio::PlayEffect(pop, 7, true);
  EXPECT_FLOAT_EQ(recorder->effectVolume(loud), 1);
}

class AudioSourceTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    source = GameObject::Create("speaker")->AddComponent<AudioSource>();
  }
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, OneShotPlaysForTheClipsLengthOnRealTime) {
  // Freezes game time, so the sound can only end if its length is counted in real time.
  Time::SetTimeScale(0);
  source->SetVolume(0.5f);
  source->PlayOneShot(pop, 0.5f);
  ASSERT_EQ(recorder->events().size(), 1u);
  EXPECT_EQ(recorder->events()[0].clip, "pop");
  // Source volume times shot volume: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(recorder->events()[0].volume, 0.25f);
  EXPECT_TRUE(source->isPlaying());
  Frames(1);
  EXPECT_TRUE(source->isPlaying()) << "0.25 s into a 0.5 s clip";
  Frames(1);
  EXPECT_FALSE(source->isPlaying()) << "over exactly at its length, though game time is frozen";
}

TEST_F(AudioSourceTest, LengthComesFromTheWavHeader) {
  auto wav = AudioClip::FromBytes("chime", MakeWav(1.0));
  source->PlayOneShot(wav);
  // Three frames reach 0.75 s of the 1.0 s clip, and the fourth ends it exactly.
  Frames(3);
  EXPECT_TRUE(source->isPlaying());
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopingPlayLastsUntilStoppedAndOneShotsOverlapIt) {
  source->clip = pop;
  source->loop = true;
  source->Play();
  source->PlayOneShot(pop);
  // Twenty frames are 5 s, far beyond the 0.5 s one-shot, so only the loop is left for Stop to
  // end.
  Frames(20);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  size_t stops = 0;
  for (const auto& e : recorder->events()) stops += e.kind == AudioEvent::Kind::Stop;
  EXPECT_EQ(stops, 1u) << "only the loop was still sounding";
}

TEST_F(AudioSourceTest, PlayRestartsTheMainSoundAndVolumeFollowsLiveVoices) {
  source->clip = pop;
  source->loop = true;
  source->Play();
  // Takes the voice from the newest event, so starting the sound must be the last thing Play
  // records, also when it first stops the old one.
  VoiceId first = recorder->events().back().voice;
  source->Play();
  EXPECT_FALSE(recorder->IsEffectPlaying(first));
  VoiceId second = recorder->events().back().voice;
  source->SetVolume(0.3f);
  EXPECT_FLOAT_EQ(recorder->effectVolume(second), 0.3f);
}

TEST_F(AudioSourceTest, PlayOnAwakeWaitsForSetupAndDisablingSilencesTheSource) {
  source->clip = pop;
  source->loop = true;
  // Set after the component was added, so it works only because the start waits for the first
  // frame.
  source->playOnAwake = true;
  EXPECT_FALSE(source->isPlaying());
  Frames(1);
  EXPECT_TRUE(source->isPlaying()) << "started before its first frame";
  // Switching the object off and on takes effect at once, with no frame in between.
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->gameObject()->SetActive(true);
  EXPECT_TRUE(source->isPlaying()) << "plays again when re-enabled";
}

TEST_F(AudioSourceTest, NoClipPlaysNothing) {
  // No clip was assigned, so Play must do nothing, just like a one-shot given null.
  source->Play();
  source->PlayOneShot(nullptr);
  EXPECT_TRUE(recorder->events().empty());
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
