// Effect recipes, the synthesiser and the level stage every generated sound goes through.
#include "effect_recipe.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "effect_synth.h"
#include "levels.h"
#include "wave_buffer.h"

namespace {

using namespace Soundgen;

// A failed parse is recorded with EXPECT_TRUE, since an ASSERT cannot be used in a function that
// returns a value; the test then goes on with whatever the parser left in the recipe.
EffectRecipe Recipe(const std::string& text) {
  EffectRecipe recipe;
  std::string error;
  EXPECT_TRUE(ParseEffectRecipe(text, recipe, &error)) << error;
  return recipe;
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The message is a fragment looked for in the error, not the whole of it.
struct BadRecipe {
  const char* name;
  const char* text;
  const char* message;
};

class RecipeRefuses : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(RecipeRefuses, WithTheLineAndTheReason) {
  EffectRecipe recipe;
  std::string error;
  EXPECT_FALSE(ParseEffectRecipe(GetParam().text, recipe, &error));
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecipeRefuses,
    ::testing::Values(BadRecipe{"ToneWithoutPitch", "# a comment\ntone dur 0.1\n", "line 2: 'tone' needs 'freq'"},
                      BadRecipe{"UnknownSetting", "tone dur 0.1 freq C5 colour red\n", "has no setting 'colour'"},
                      BadRecipe{"NotANumber", "tone dur short freq C5\n", "'dur' wants a number"},
                      BadRecipe{"NotAPitch", "tone dur 0.1 freq Q5\n", "'freq' wants Hz or a note name"},
                      BadRecipe{"BadPartials", "tone dur 0.1 freq C5 partials 1:1,2\n", "RATIO:LEVEL"},
                      BadRecipe{"EndlessEcho", "tone dur 0.1 freq C5\necho delay 0.1 feedback 1 mix 0.3\n",
                                "line 2: 'feedback' must stay under 0.95"},
                      BadRecipe{"TwoEchoes",
                                "tone dur 0.1 freq C5\necho delay 0.1 feedback 0.1 mix 0.3\n"
                                "echo delay 0.1 feedback 0.1 mix 0.3\n",
                                "line 3: only one 'echo'"},
                      BadRecipe{"PositiveLoudness", "tone dur 0.1 freq C5\nloudness 3\n", "one negative number"},
                      BadRecipe{"UnknownLine", "chord dur 0.1\n", "unknown line 'chord'"},
                      BadRecipe{"Nothing", "loudness -16\n", "no tone, noise or sparkles"}),
    [](const ::testing::TestParamInfo<BadRecipe>& info) { return info.param.name; });

TEST(Recipe, SparklesComeOutTheSameFromTheirSeedAndRiseInOrder) {
  const char* line = "sparkles at 0.1 span 1 count 6 notes C6,E6,G6 dur 0.2 gain 0.5 seed 3";
  // Appending "0" to the text turns seed 3 into seed 30 and leaves the rest of the line as it was.
  EffectRecipe a = Recipe(line), b = Recipe(line), other = Recipe(std::string(line) + "0");
  ASSERT_EQ(a.tones.size(), 6u);
  bool differs = false;
  for (size_t i = 0; i < a.tones.size(); ++i) {
    EXPECT_DOUBLE_EQ(a.tones[i].at, b.tones[i].at);
    EXPECT_DOUBLE_EQ(a.tones[i].freq, b.tones[i].freq);
    EXPECT_GE(a.tones[i].at, 0.1);
    EXPECT_LT(a.tones[i].at, 1.1);
    differs = differs || a.tones[i].at != other.tones[i].at;
  }
  EXPECT_TRUE(differs) << "another seed, other moments";
  // Times must strictly rise, but pitches may repeat: six sparkles share three notes.
  EffectRecipe rising = Recipe(std::string(line) + " rise");
  for (size_t i = 1; i < rising.tones.size(); ++i) {
    EXPECT_GT(rising.tones[i].at, rising.tones[i - 1].at);
    EXPECT_GE(rising.tones[i].freq, rising.tones[i - 1].freq);
  }
}

TEST(Synth, AToneSoundsAtItsPitchAndGlidesToItsTarget) {
  // Zero crossings over 10 ms at the start and at the end of the glide.
  WaveBuffer wave = RenderEffect(Recipe("tone dur 0.5 freq 200 to 800 sweep 0.2 attack 0 decay 10"), 48000);
  // Counts sign changes in the 480 samples from t, two to a cycle. The halving is an integer
  // division, so the result moves in steps of 100 Hz: 4 or 5 crossings give 2 cycles in 10 ms,
  // which is 200 Hz. A tolerance of 60 therefore accepts a single step. The window must fit inside
  // the wave, as its end is not checked here.
  auto pitchAt = [&](double t) {
    const size_t from = static_cast<size_t>(t * 48000), to = from + 480;
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i) crossings += (wave.samples[i - 1] < 0) != (wave.samples[i] < 0);
    return crossings / 2 / 0.01;
  };
  EXPECT_NEAR(pitchAt(0.0), 200, 60);
  EXPECT_NEAR(pitchAt(0.3), 800, 60);
}

// Loud and quiet recipes come out at their loudness, never over the peak ceiling, and end in
// silence without a click.
TEST(Synth, EffectsComeOutAtTheirLoudnessUnderTheCeilingAndEndAtRest) {
  for (const char* text : {"tone dur 0.2 freq C5 gain 0.01\nloudness -16",
                           "tone dur 0.2 freq C3 gain 40 partials 1:1,3:0.5\nloudness -20",
                           "noise dur 0.1 lowpass 3000 gain 5\ntone dur 0.05 freq 2000\necho delay 0.05 feedback 0.5 mix 0.5\n"
                           "loudness -16",
                           "tone dur 0.01 freq 1000 attack 0 decay 1\nloudness -3"}) {
    SCOPED_TRACE(text);
    EffectRecipe recipe = Recipe(text);
    WaveBuffer wave = MakeEffect(recipe, 44100);
    Levels levels = Measure(wave);
    EXPECT_LE(levels.peak, 0.891);
    // An effect whose peak is at the ceiling may have been held back short of its wanted loudness,
    // so loudness is compared only for those that stayed clear of it.
    if (levels.peak < 0.88) {
      EXPECT_NEAR(levels.loudness, recipe.loudness, 0.1);
    }
    ASSERT_FALSE(wave.samples.empty());
    EXPECT_LT(std::fabs(wave.samples.back()), 1e-3);
  }
}

TEST(Levels, AFoldedLoopKeepsItsLengthAndCarriesTheTailToTheStart) {
  WaveBuffer wave;
  wave.channels = 2;
  // Samples are interleaved, so ten values are five stereo frames, and a loop of 3 frames keeps
  // the first six values. Frame 3 (0.3, 0.4) is added to frame 0 and frame 4 (0.05, 0.05) to frame
  // 1. The expected sums are float additions too, which lets the comparison be exact.
  wave.samples = {0.1f, 0.2f, 0, 0, 0, 0, 0.3f, 0.4f, 0.05f, 0.05f};
  FoldLoopTail(wave, 3);
  EXPECT_EQ(wave.samples, (std::vector<float>{0.1f + 0.3f, 0.2f + 0.4f, 0.05f, 0.05f, 0, 0}));
}

TEST(WaveFile, SixteenBitRoundTripsAndASampleThatWouldClipIsRefused) {
  const auto path = std::filesystem::temp_directory_path() / ("soundgen_test_" + std::to_string(::getpid()) + ".wav");
  WaveBuffer wave;
  wave.rate = 22050;
  wave.channels = 2;
  wave.samples = {0, 0.5f, -0.5f, 1, -1, 0.25f};
  std::string error;
  ASSERT_TRUE(WriteWav(path.string(), wave, &error)) << error;
  WaveBuffer back;
  ASSERT_TRUE(ReadWav(path.string(), back, &error)) << error;
  EXPECT_EQ(back.rate, 22050);
  EXPECT_EQ(back.channels, 2);
  ASSERT_EQ(back.samples.size(), wave.samples.size());
  // A 16-bit step is about 1/32768, so this allows an error of about one step, even at 1 and -1.
  for (size_t i = 0; i < wave.samples.size(); ++i) EXPECT_NEAR(back.samples[i], wave.samples[i], 1.0 / 32000);
  // 1 and -1 were accepted above, so the refusal has to start just past full scale.
  wave.samples.push_back(1.01f);
  EXPECT_FALSE(WriteWav(path.string(), wave, &error));
  EXPECT_NE(error.find("would clip"), std::string::npos) << error;
  std::filesystem::remove(path);
}

}  // namespace
