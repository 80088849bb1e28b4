// The scene's sound bank and the "mute" / "mute_sfx" switches of the services controller.
#include "playscreen/effects/sound_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "audio_test_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "services/audio/audio_manager.h"
#include "services/orvo_controller.h"
#include "services/prefs/secure_prefs.h"

using namespace Engine;
using Sticker::SoundController;
using Tamber::AudioManager;
using Tamber::SecurePrefs;

namespace {

// Adds secure preferences and a services controller to the recording device, since the mute
// switches are stored in the preferences and flipped through the controller.
class SoundBankTest : public AudioTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because it resets the engine, which would sweep away a services
    // object made earlier. The preferences must be initialised before the controller is asked to
    // use them. If Init fails, the assertion leaves services null and the test body is skipped.
    AudioTest::SetUp();
    ASSERT_TRUE(SecurePrefs::Init("0123456789abcdef", "fedcba9876543210"));
    services = GameObject::Create("Services")->AddComponent<Orvo::OrvoController>();
    services->InitializeSecurePrefs();
  }
  void TearDown() override {
    // The engine goes down first, while the preferences are still there for any component that
    // uses them as it is destroyed.
    AudioTest::TearDown();
    SecurePrefs::Reset();
  }
  SoundController* MakeBank(bool toggleBGM = true) {
    auto* bank = GameObject::Create("SoundController")->AddComponent<SoundController>();
    // The fields are filled in after AddComponent but before any frame runs, so the bank finds its
    // switch and clips in place when it starts.
    bank->toggleBGM = toggleBGM;
    bank->bgm = bgm;
    bank->pickup = AudioClip::Silent("pickup", 2);
    bank->correct = AudioClip::Silent("correct", 2);
    bank->wrong = AudioClip::Silent("wrong", 2);
    bank->complete = AudioClip::Silent("complete", 2);
    bank->complete2x = AudioClip::Silent("complete2x", 2);
    return bank;
  }
  // The effects heard lately, with the volume they were heard at.
  std::vector<std::string> Heard() const {
    std::vector<std::string> out;
    for (const auto& e : Audio::recentEffects()) {
      char volume[16];
      std::snprintf(volume, sizeof volume, "%.1f", e.volume);
      out.push_back(e.clip + "@" + volume);
    }
    return out;
  }

  Orvo::OrvoController* services = nullptr;
  std::shared_ptr<AudioClip> bgm = AudioClip::Silent("bgm", 60);
};

TEST_F(SoundBankTest, TheSceneMusicStartsWithTheBankOnlyWhenTheSwitchIsOn) {
  // Off is tried first, so music left from the other case cannot be mistaken for this bank's. The
  // bank is destroyed and a frame is run before the next case makes its own.
  for (bool toggleBGM : {false, true}) {
    SCOPED_TRACE(toggleBGM ? "toggleBGM on" : "toggleBGM off");
    SoundController* bank = MakeBank(toggleBGM);
    for (int i = 0; i < 15; ++i) Frames(1);
    EXPECT_EQ(Audio::isMusicPlaying(), toggleBGM);
    Destroy(bank->gameObject());
    Frames(1);
  }
}

TEST_F(SoundBankTest, BoardSoundsGoThroughThePlayersEffectsChannelAndFollowItsMute) {
  SoundController* bank = MakeBank();
  bank->PlayPickupSFX();
  bank->PlayWrongSFX();
  bank->PlayCorrectSFX();
  AudioManager::Instance().MuteSFX();
  bank->PlayPickupSFX();
  bank->PlayCorrectSFX();
  // Sounds played under the mute are still listed, at volume 0.0, and those played before it keep
  // the 1.0 they were heard at.
  EXPECT_EQ(Heard(), (std::vector<std::string>{"pickup@1.0", "wrong@1.0", "correct@1.0", "pickup@0.0", "correct@0.0"}));
}

// One finishing jingle: the bank method that plays it and the clip name expected from it.
struct JingleCase {
  const char* name;
  std::function<void(SoundController&)> play;
  const char* clip;
};

class SoundBankJingles : public SoundBankTest, public ::testing::WithParamInterface<JingleCase> {};

// The finishing jingles play on the bank's own channel at completeVolume, and that channel
// reads "mute_sfx" at each jingle rather than following the player's effects mute.
TEST_P(SoundBankJingles, PlayAtCompleteVolumeAndSilentUnderMuteSfx) {
  const JingleCase& c = GetParam();
  SoundController* bank = MakeBank();
  c.play(*bank);
  // The switch starts off, so the two toggles turn it on for the second jingle and off again for
  // the third. That gives 0.6, 0.0 and 0.6, showing that the silent jingle does not lower the
  // bank's volume for good.
  services->ToggleMuteSFX();
  c.play(*bank);
  services->ToggleMuteSFX();
  c.play(*bank);
  const std::string clip = c.clip;
  EXPECT_EQ(Heard(), (std::vector<std::string>{clip + "@0.6", clip + "@0.0", clip + "@0.6"}));
  bank->StopCompleteSFX();
  // Goes through the voice of each Play recorded so far, so an earlier jingle left sounding would
  // be caught as well as the last one.
  for (const auto& e : recorder->events()) {
    if (e.kind != AudioEvent::Kind::Play) continue;
    EXPECT_FALSE(recorder->IsEffectPlaying(e.voice)) << "stopped: " << e.clip;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundBankJingles,
                         ::testing::Values(JingleCase{"Complete", [](SoundController& b) { b.PlayCompleteSFX(); },
                                                      "complete"},
                                           JingleCase{"Complete2x", [](SoundController& b) { b.PlayComplete2xSFX(); },
                                                      "complete2x"}),
                         [](const ::testing::TestParamInfo<JingleCase>& info) { return info.param.name; });

// Pairs a preference key with the toggle that flips it and a check on the player. The check also
// requires the other channel to be unmuted, so a toggle wired to both channels would fail.
struct ToggleCase {
  const char* name;
  const char* key;
  std::function<void(Orvo::OrvoController&)> toggle;
  std::function<bool(const AudioManager&)> channelMuted;
};

class MuteToggles : public SoundBankTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(MuteToggles, FlipTheSwitchAndTheChannelTogether) {
  const ToggleCase& c = GetParam();
  // The switch starts off, so three flips go on, off and on again. The stored value and the live
  // channel are compared after each flip, which catches either one falling out of step.
  for (bool expected : {true, false, true}) {
    c.toggle(*services);
    EXPECT_EQ(SecurePrefs::GetBool(c.key), expected);
    EXPECT_EQ(c.channelMuted(AudioManager::Instance()), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MuteToggles,
    ::testing::Values(ToggleCase{"Music", "mute", [](Orvo::OrvoController& s) { s.ToggleMuteMusic(); },
                                 [](const AudioManager& a) { return a.IsMusicMuted() && !a.IsSFXMuted(); }},
                      ToggleCase{"Effects", "mute_sfx", [](Orvo::OrvoController& s) { s.ToggleMuteSFX(); },
                                 [](const AudioManager& a) { return a.IsSFXMuted() && !a.IsMusicMuted(); }}),
    [](const ::testing::TestParamInfo<ToggleCase>& info) { return info.param.name; });

TEST_F(SoundBankTest, TheClickCutsAClickStillSoundingAndIsSilentUnderMuteSfx) {
  services->SetClickSound(AudioClip::Silent("click", 1));
  services->PlayClickSound();
  services->PlayClickSound();
  services->ToggleMuteSFX();
  services->PlayClickSound();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"click@1.0", "click@1.0", "click@0.0"}));
  size_t stops = 0;
  // Adds 1 for each matching event, as the comparison and the && are worked out before the +=.
  // Three clicks make two stops: the first has nothing to cut, and the muted third still cuts the
  // second.
  for (const auto& e : recorder->events()) stops += e.kind == AudioEvent::Kind::Stop && e.clip == "click";
  EXPECT_EQ(stops, 2u) << "each click took over the effects channel from the last";
}

}  // namespace
