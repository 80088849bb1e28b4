// The audio player's music queue and fades, a step per frame, and its two channels' mutes.
#include "services/audio/audio_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio_test_fixture.h"

using namespace Engine;
using Tamber::AudioManager;
using Kind = AudioEvent::Kind;

namespace {

// Drives the one AudioManager frame by frame and reads what reached the recording device. Music is
// checked as a list of text steps, so a wrong order, a missing fade step and a wrong volume all
// show up in one comparison.
class AudioManagerTest : public AudioTest {
 protected:
  AudioManager& player() { return AudioManager::Instance(); }
  // The music channel's events from `from` on, as "play theme@0" or "volume@0.125".
  std::vector<std::string> MusicSteps(size_t from = 0) const {
    std::vector<std::string> out;
    const auto& events = recorder->events();
    // The index counts events of both channels, not music events alone, so a caller takes its
    // starting point from recorder->events().size().
    for (size_t i = from; i < events.size(); ++i) {
      const AudioEvent& e = events[i];
      if (e.channel != AudioChannel::Music) continue;
      char volume[32];
      // Four decimals are part of the expected strings. Exact ties round to the even digit with
      // the usual C library, so 0.21875 reads 0.2188 while 0.28125 reads 0.2812.
      std::snprintf(volume, sizeof volume, "%.4f", e.volume);
      out.push_back((e.kind == Kind::Play ? "play " + e.clip : e.kind == Kind::Stop ? "stop " + e.clip : "volume") +
                    "@" + volume);
    }
    return out;
  }
  std::vector<std::string> MusicPlays() const {
    std::vector<std::string> out;
    for (const AudioEvent& e : recorder->events())
      if (e.channel == AudioChannel::Music && e.kind == Kind::Play) out.push_back(e.clip);
    return out;
  }
  // Runs frames until no fade runs and nothing waits in the queue.
  int Settle() {
    int frames = 0;
    // At least one frame runs, since a freshly queued track is picked up only on the next frame.
    // The cap of 200 keeps a fade that never ends from hanging the test; reaching it raises no
    // failure here, so the checks that follow must catch it.
    do {
      Frames(1);
      ++frames;
    } while ((player().isMusicTransitioning() || player().queuedMusic() > 0) && frames < 200);
    return frames;
  }

  std::shared_ptr<AudioClip> menu = AudioClip::Silent("menu", 60);
  std::shared_ptr<AudioClip> play = AudioClip::Silent("play", 60);
  std::shared_ptr<AudioClip> bonus = AudioClip::Silent("bonus", 60);
};

TEST_F(AudioManagerTest, TheFirstTrackFadesInFromSilenceToMaxVolume) {
  player().PlayMusic(menu);
  EXPECT_TRUE(MusicSteps().empty()) << "queued tracks wait for the next frame";
  Settle();
  // With the target at 0.5, the volume goes 0, 0.125, 0.21875 and so on. The eighth step gives
  // 0.44994, still under 0.45, so one more quarter step to 0.4625 is taken before the jump to 0.5.
  EXPECT_EQ(MusicSteps(), (std::vector<std::string>{"play menu@0.0000", "volume@0.1250", "volume@0.2188",
                                                    "volume@0.2891", "volume@0.3418", "volume@0.3813",
                                                    "volume@0.4110", "volume@0.4333", "volume@0.4499",
                                                    "volume@0.4625", "volume@0.5000"}))
      << "a quarter of the way to 0.5 each frame while under 0.45, then 0.5";
  EXPECT_EQ(player().currentMusic(), menu) << "current once its fade-in has ended";
  EXPECT_FLOAT_EQ(player().musicVolume(), AudioManager::MaxVolume);
}

TEST_F(AudioManagerTest, AChangeOfTrackFadesOutForSixFramesThenStartsTheNextAndFadesItIn) {
  player().PlayMusic(menu);
  Settle();
  // Marks the end of the first track's fade-in, so that the list below holds the change of track
  // alone.
  const size_t before = recorder->events().size();
  player().PlayMusic(play);
  // Seven frames give eight entries: six fade-out steps, then a frame that records both the new
  // Play at 0 and its first volume step. After five steps the volume is 0.1187, still above 0.1,
  // which is why a sixth is needed.
  Frames(7);
  EXPECT_EQ(MusicSteps(before),
            (std::vector<std::string>{"volume@0.3750", "volume@0.2812", "volume@0.2109", "volume@0.1582",
                                      "volume@0.1187", "volume@0.0890", "play play@0.0000", "volume@0.1250"}))
      << "0.5 x 0.75^6 is just under 0.1; the seventh frame starts the new track and its fade-in";
  EXPECT_EQ(player().currentMusic(), menu) << "the old track stays current until the fade-in ends";
  Settle();
  EXPECT_EQ(player().currentMusic(), play);
}

TEST_F(AudioManagerTest, ThreeTracksQueuedInOneFramePlayInTurnEachAfterTheLastFadeEnds) {
  player().PlayMusic(menu);
  player().PlayMusic(play);
  player().PlayMusic(bonus);
  EXPECT_EQ(player().queuedMusic(), 3u);
  std::vector<std::string> currentAtEachStart;
  size_t plays = 0;
  for (int frame = 0; frame < 200 && (player().isMusicTransitioning() || player().queuedMusic() > 0); ++frame) {
    Frames(1);
    // A new Play is noticed by the count growing during a frame. The current track is read right
    // then, before the new one's fade-in can end, so it names the track that came before, or
    // "none" for the first.
    if (MusicPlays().size() > plays) {
      plays = MusicPlays().size();
      currentAtEachStart.push_back(player().currentMusic() ? player().currentMusic()->name() : "none");
    }
  }
  EXPECT_EQ(MusicPlays(), (std::vector<std::string>{"menu", "play", "bonus"}));
  EXPECT_EQ(currentAtEachStart, (std::vector<std::string>{"none", "menu", "play"}))
      << "each track started only once the one before had faded fully in";
  EXPECT_EQ(player().currentMusic(), bonus);
}

TEST_F(AudioManagerTest, TheCurrentTrackAskedForAgainIsIgnored) {
  player().PlayMusic(menu);
  Settle();
  player().PlayMusic(menu);
  player().PlayMusic(menu);
  // Checked before any frame runs: the repeated request is turned away at the call and never
  // enters the queue.
  EXPECT_EQ(player().queuedMusic(), 0u);
  Frames(3);
  EXPECT_EQ(MusicPlays(), (std::vector<std::string>{"menu"}));
  EXPECT_FLOAT_EQ(player().musicVolume(), AudioManager::MaxVolume);
}

TEST_F(AudioManagerTest, AfterAnAdTurnedTheMusicUpTheNextChangeFadesItBackToMaxVolume) {
  player().PlayMusic(menu);
  Settle();
  // Twice the usual maximum of 0.5. The next fade-out multiplies this value by 0.75, so its first
  // step lands on 0.75 rather than 0.375.
  player().SetMusicVolume(1);
  EXPECT_FLOAT_EQ(recorder->musicVolume(), 1);
  player().PlayMusic(play);
  Frames(1);
  EXPECT_FLOAT_EQ(recorder->musicVolume(), 0.75f) << "the fade-out starts from where the ad left it";
  Settle();
  EXPECT_FLOAT_EQ(recorder->musicVolume(), AudioManager::MaxVolume);
  EXPECT_EQ(player().currentMusic(), play);
}

TEST_F(AudioManagerTest, StopMusicSilencesAtOnceAndDropsARunningFade) {
  player().PlayMusic(menu);
  Settle();
  player().PlayMusic(play);
  // Three frames stop halfway through the six-frame fade-out, so the new track has not started
  // when StopMusic is called.
  Frames(3);
  player().StopMusic();
  EXPECT_FALSE(Audio::isMusicPlaying());
  EXPECT_EQ(player().currentMusic(), nullptr);
  EXPECT_FALSE(player().isMusicTransitioning());
  // Well past the seven frames the dropped change would have needed to start its track.
  Frames(20);
  EXPECT_EQ(MusicPlays(), (std::vector<std::string>{"menu"})) << "the dropped fade never starts its track";
  player().PlayMusic(play);
  Settle();
  EXPECT_EQ(player().currentMusic(), play) << "with nothing current the next track simply fades in";
}

TEST_F(AudioManagerTest, AnUninterruptibleEffectCutsTheLastOneOtherEffectsLayerOnTop) {
  auto tick = AudioClip::Silent("tick", 0.5);
  // The second argument is a flag in the first three calls and a volume in the last one, so
  // passing false still plays at 1.00. The order matters too: the pops come after the ticks and
  // must leave the second tick sounding.
  player().Play(tick, true);
  player().Play(tick, true);
  player().Play(pop, false);
  player().Play(pop, 0.5f);
  std::vector<std::string> effects;
  // Volume changes are left out so that the list shows just which effects started or were cut, and
  // in what order.
  for (const AudioEvent& e : recorder->events())
    if (e.channel == AudioChannel::Effects && e.kind != Kind::SetVolume) {
      char volume[16];
      std::snprintf(volume, sizeof volume, "%.2f", e.volume);
      effects.push_back((e.kind == Kind::Play ? "play " : "stop ") + e.clip + "@" + volume);
    }
  EXPECT_EQ(effects, (std::vector<std::string>{"play tick@1.00", "stop tick@1.00", "play tick@1.00", "play pop@1.00",
                                               "play pop@0.50"}));
}

// One combination of mutes. The name becomes the test's suffix, so it has to be unique and made of
// letters, digits or underscores.
struct MuteCase {
  const char* name;
  bool muteMusic;
  bool muteSfx;
};

// Takes its parameter through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in a second copy of that base.
class AudioManagerMutes : public AudioManagerTest, public ::testing::WithParamInterface<MuteCase> {};

// Each channel mutes alone; a muted channel keeps playing in silence and comes back where it
// is when unmuted.
TEST_P(AudioManagerMutes, EachChannelMutesAloneAndComesBack) {
  const MuteCase& c = GetParam();
  player().PlayMusic(menu);
  Settle();
  if (c.muteMusic) player().MuteMusic();
  if (c.muteSfx) player().MuteSFX();
  EXPECT_EQ(player().IsMusicMuted(), c.muteMusic);
  EXPECT_EQ(player().IsSFXMuted(), c.muteSfx);
  // Long enough to be still sounding after the change of track below, so that unmuting has an
  // effect to bring back. It starts after the mutes are set, which checks that a new effect takes
  // on the mute from its first moment.
  auto chime = AudioClip::Silent("chime", 60);
  player().Play(chime, false);
  EXPECT_FLOAT_EQ(recorder->musicVolume(), c.muteMusic ? 0 : AudioManager::MaxVolume);
  ASSERT_FALSE(Audio::recentEffects().empty());
  EXPECT_FLOAT_EQ(Audio::recentEffects().back().volume, c.muteSfx ? 0 : 1);

  player().PlayMusic(play);
  Settle();
  EXPECT_FLOAT_EQ(recorder->musicVolume(), c.muteMusic ? 0 : AudioManager::MaxVolume)
      << "a change of track under the mute stays silent";

  // Music is unmuted before effects so that, where effects were muted, the last recorded event is
  // the chime's return to volume 1. The other order would leave a music event last when both were
  // muted.
  player().UnmuteMusic();
  player().UnmuteSFX();
  EXPECT_FLOAT_EQ(recorder->musicVolume(), AudioManager::MaxVolume);
  EXPECT_EQ(recorder->musicClip(), "play");
  const AudioEvent& last = recorder->events().back();
  if (c.muteSfx) {
    EXPECT_EQ(last.clip, "chime");
    EXPECT_FLOAT_EQ(last.volume, 1) << "the effect still sounding is heard again";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioManagerMutes,
                         ::testing::Values(MuteCase{"Nothing", false, false}, MuteCase{"Music", true, false},
                                           MuteCase{"Effects", false, true}, MuteCase{"Both", true, true}),
                         [](const ::testing::TestParamInfo<MuteCase>& info) { return info.param.name; });

TEST_F(AudioManagerTest, ThePlayerIsMadeOnceAndOutlivesSceneChanges) {
  AudioManager& first = AudioManager::Instance();
  EXPECT_EQ(&AudioManager::Instance(), &first);
  EXPECT_EQ(AudioManager::IfExists(), &first);
  // Living in the persistent scene is what keeps the player, and the music it is running, alive
  // while other scenes come and go.
  EXPECT_EQ(first.gameObject()->scene(), &World::Get().scenes().persistentScene());
}

}  // namespace
