/*
 * Checks music playback by stepping frames against a recording audio device and reading back what
 * the device was told. Fades move as frames are stepped, a quarter of a second each, so an
 * expected volume follows from a count of frames. The recorder sees the fade level multiplied by
 * the channel's master volume, while musicLevel() gives the fade level alone.
 */
#include <gtest/gtest.h>

#include "audio_test_fixture.h"

using namespace Engine;
using Kind = AudioEvent::Kind;

namespace {

TEST_F(AudioTest, FadeInRunsOnRealTimeWhileTheGameIsPaused) {
  Time::SetTimeScale(0);
  Audio::SetVolume(AudioChannel::Music, 0.5f);
  Audio::PlayMusic(theme, 1.0f);
  EXPECT_TRUE(Audio::isMusicFading());
  // A one-second fade takes four frames, at levels 0.25, 0.5, 0.75 and 1 times the master volume
  // of 0.5. With the Play at 0 that makes five volumes, so the fifth frame must send none.
  Frames(5);
  EXPECT_EQ(Volumes(AudioChannel::Music), (std::vector<float>{0, 0.125f, 0.25f, 0.375f, 0.5f}))
      << "each frame steps a quarter of the way, under the master volume; nothing after the end";
  EXPECT_FALSE(Audio::isMusicFading());
  EXPECT_FLOAT_EQ(Audio::musicLevel(), 1);
  EXPECT_EQ(recorder->musicClip(), "theme");
}

TEST_F(AudioTest, FadeOutStopsTheTrackWhenItReachesSilence) {
  Audio::PlayMusic(theme);
  Frames(1);
  Audio::StopMusic(0.5f);
  // Half of the 0.5 s fade: the clock is at 0.5 s and the level at 0.5. The next frame ends it at
  // 0.75 s.
  Frames(1);
  EXPECT_TRUE(Audio::isMusicPlaying());
  EXPECT_FLOAT_EQ(recorder->musicVolume(), 0.5f);
  Frames(1);
  EXPECT_FALSE(Audio::isMusicPlaying());
  EXPECT_EQ(Audio::currentMusic(), nullptr);
  ASSERT_FALSE(recorder->events().empty());
  const AudioEvent& last = recorder->events().back();
  EXPECT_EQ(last.kind, Kind::Stop);
  EXPECT_DOUBLE_EQ(last.time, 0.75) << "stopped on the frame the fade finished, in real seconds";
  EXPECT_FLOAT_EQ(Audio::musicLevel(), 1) << "the next track starts at full level";
}

TEST_F(AudioTest, FadeToALevelAndBackCancelsAPendingStop) {
  Audio::PlayMusic(theme);
  Audio::FadeMusicTo(0.5f, 0.5f);
  Frames(2);
  EXPECT_FLOAT_EQ(recorder->musicVolume(), 0.5f);
  Audio::StopMusic(1.0f);
  Frames(1);
  Audio::FadeMusicTo(1, 0.25f);
  // Eight frames are two seconds, well past the one-second fade-out, so a stop that was still
  // pending would have happened by now.
  Frames(8);
  EXPECT_TRUE(Audio::isMusicPlaying()) << "the later fade replaced the fade-out";
  EXPECT_FLOAT_EQ(recorder->musicVolume(), 1);
}

TEST_F(AudioTest, AskingForThePlayingTrackKeepsItGoing) {
  Audio::PlayMusic(theme);
  Audio::FadeMusicTo(0.2f, 0);
  // Asking again fades the level back from 0.2 to 1, which 0.5 s completes in two frames.
  Audio::PlayMusic(theme, 0.5f);
  Frames(2);
  size_t plays = 0;
  for (const auto& e : recorder->events()) plays += e.kind == Kind::Play;
  EXPECT_EQ(plays, 1u) << "not restarted";
  EXPECT_FLOAT_EQ(recorder->musicVolume(), 1);

  auto other = AudioClip::Silent("other", 60);
  Audio::PlayMusic(other);
  EXPECT_EQ(recorder->musicClip(), "other");
}

TEST_F(AudioTest, MusicMasterVolumeAndMuteApplyAtOnceAndLeaveEffectsAlone) {
  Audio::PlayMusic(theme);
  VoiceId loop = Audio::PlayEffect(pop, 0.8f, true);
  Audio::SetVolume(AudioChannel::Music, 0.25f);
  EXPECT_FLOAT_EQ(recorder->musicVolume(), 0.25f);
  Audio::SetMuted(AudioChannel::Music, true);
  EXPECT_FLOAT_EQ(recorder->musicVolume(), 0);
  EXPECT_FLOAT_EQ(recorder->effectVolume(loop), 0.8f);
  Audio::SetMuted(AudioChannel::Music, false);
  EXPECT_FLOAT_EQ(recorder->musicVolume(), 0.25f);
}

TEST_F(AudioTest, AFadeStartedAfterAWorldResetHooksIntoTheNewWorld) {
  Audio::PlayMusic(theme, 1.0f);
  Frames(1);
  World::Reset();
  // The world that stepped the first fade is gone, so this one moves only if it is attached to the
  // world made by Reset.
  Audio::FadeMusicTo(0, 0.5f);
  Frames(2);
  EXPECT_FLOAT_EQ(recorder->musicVolume(), 0);
}

TEST_F(AudioTest, CloseForgetsTheTrackAndRestoresDefaults) {
  Audio::SetVolume(AudioChannel::Effects, 0.1f);
  Audio::SetMuted(AudioChannel::Music, true);
  Audio::PlayMusic(theme);
  Audio::Close();
  recorder = nullptr;  // the device went with Close
  EXPECT_EQ(Audio::currentMusic(), nullptr);
  EXPECT_FLOAT_EQ(Audio::volume(AudioChannel::Effects), 1);
  EXPECT_FALSE(Audio::muted(AudioChannel::Music));
  EXPECT_EQ(Audio::device().name(), "null") << "headless code keeps working after Close";
}

}  // namespace
