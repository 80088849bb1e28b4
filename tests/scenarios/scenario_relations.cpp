#include "scenario_relations.h"

#include <gtest/gtest.h>

#include <map>

namespace Scenarios {

using Engine::Json;

namespace {

struct View {
  double x = 0, y = 0, size = 0;
};

View CameraOf(const Json& state) {
  const Json& c = state.Get("camera");
  return {c.GetDouble("x"), c.GetDouble("y"), c.GetDouble("size")};
}

// The books are 8 x 10 units; the window is 540 x 1170 pixels.
constexpr double kAspect = 540.0 / 1170.0;
constexpr double kPictureHalfWidth = 4;

// States: the start, two pans left, two pans right, a big spread, pinches far back.
void PansAndPinchesStopAtThePicturesLimits(const ScenarioOutcome& outcome) {
  const auto& states = outcome.launches[0].states;
  const View start = CameraOf(states[0]);
  // Zoomed out as far as the picture allows: it fills the room between the HUD's bars, so it
  // can slide sideways only.
  EXPECT_LT(start.size, 9);
  EXPECT_GT(start.size, 5);
  const View left = CameraOf(states[1]), leftAgain = CameraOf(states[2]);
  EXPECT_LT(left.x, 0);
  EXPECT_NEAR(leftAgain.x, left.x, 1e-4) << "the second pan finds the camera at the edge";
  EXPECT_NEAR(left.y, start.y, 1e-4) << "no room to move up or down";
  const View right = CameraOf(states[3]), rightAgain = CameraOf(states[4]);
  EXPECT_NEAR(rightAgain.x, right.x, 1e-4);
  EXPECT_NEAR(right.x, -left.x, 1e-4) << "the picture is centred on the origin";
  // The view's edge stops just beyond the picture's, showing a sliver of its frame.
  const double edge = right.x + right.size * kAspect;
  EXPECT_GE(edge, kPictureHalfWidth);
  EXPECT_LT(edge, kPictureHalfWidth + 0.5);
  EXPECT_NEAR(CameraOf(states[6]).size, start.size, 1e-4) << "pinching back stops at the picture's limit";
}

void AResumedLevelStartsAtTheSavedCamera(const ScenarioOutcome& outcome) {
  const View left = CameraOf(outcome.launches[0].states[0]);
  EXPECT_LT(left.size, 5) << "zoomed in";
  EXPECT_LT(left.x, -0.1) << "panned";
  const View back = CameraOf(outcome.launches[1].states[0]);
  EXPECT_NEAR(back.x, left.x, 1e-4);
  EXPECT_NEAR(back.y, left.y, 1e-4);
  EXPECT_NEAR(back.size, left.size, 1e-4);
}

// The result screen's bonus is a hint or a compass, chosen at random.
int64_t Powerups(const Json& state) { return state.GetInt64("hints") + state.GetInt64("compasses"); }

// States: the result screen in, the reward popup after the bonus ad, after the double's ad.
void AWatchedDoubleDoublesTheBonus(const ScenarioOutcome& outcome) {
  const auto& states = outcome.launches[0].states;
  const int64_t before = Powerups(states[0]);
  EXPECT_EQ(Powerups(states[1]), before + 1) << states[1].Dump();
  EXPECT_EQ(Powerups(states[2]), before + 2) << states[2].Dump();
  EXPECT_NE(states[2].GetString("popup"), "reward") << "the popup closes after the double";
}

// States: the result screen in, after no thanks.
void NoThanksKeepsTheSingleBonus(const ScenarioOutcome& outcome) {
  const auto& states = outcome.launches[0].states;
  EXPECT_EQ(Powerups(states[1]), Powerups(states[0]) + 1) << states[1].Dump();
  EXPECT_NE(states[1].GetString("popup"), "reward");
}

// States: the result screen in, the alert, after its Ok.
void WithoutAnAdNothingIsGranted(const ScenarioOutcome& outcome) {
  const auto& states = outcome.launches[0].states;
  EXPECT_EQ(Powerups(states[2]), Powerups(states[0]));
}

void NothingIsWrittenOutsideTheOutputFolder(const ScenarioOutcome& outcome) {
  EXPECT_FALSE(std::filesystem::exists(outcome.folder / "escape.png"));
}

void ARefusedStartWritesNoFile(const ScenarioOutcome& outcome) {
  EXPECT_TRUE(outcome.launches[0].dataFiles.empty()) << outcome.launches[0].dataFiles.front();
}

double AdsField(const Json& state, const char* name) { return state.Get("ads").GetDouble(name); }

// States: the first win's result screen, the second level opened, the first ad break, its
// ad, a second after the close, the panel gone, the second level won, its result screen,
// the second ad break on the third level, after it.
void AdBreaksWaitForTheStartCountdownAndTheSpacing(const ScenarioOutcome& outcome) {
  const auto& states = outcome.launches[0].states;
  EXPECT_GT(AdsField(states[1], "interstitial_countdown"), 0) << "the start countdown still runs at the first win";
  EXPECT_GT(AdsField(states[2], "interstitial_countdown"), 0) << states[2].Dump();
  EXPECT_LT(AdsField(states[2], "ad_break_countdown"), 0) << "the ad break's own countdown is out, yet no panel";
  EXPECT_GT(AdsField(states[6], "ad_break_countdown"), 15) << "the countdown starts again from the 16 s spacing";
  EXPECT_GT(AdsField(states[7], "ad_break_countdown"), 0) << "the second level was played inside the spacing";
}

const std::map<std::string, ScenarioRelations::Check>& All() {
  static const std::map<std::string, ScenarioRelations::Check> all = {
      {"ad_break_interstitials_wait_for_the_start_countdown_and_the_spacing",
       AdBreaksWaitForTheStartCountdownAndTheSpacing},
      {"camera_pans_and_pinches_stop_at_the_limits_main_1", PansAndPinchesStopAtThePicturesLimits},
      {"camera_pans_and_pinches_stop_at_the_limits_main_6", PansAndPinchesStopAtThePicturesLimits},
      {"camera_resumed_level_starts_at_the_saved_camera", AResumedLevelStartsAtTheSavedCamera},
      {"result_bonus_watched_double_doubles_the_bonus", AWatchedDoubleDoublesTheBonus},
      {"result_bonus_no_thanks_after_its_delay_keeps_the_single_bonus", NoThanksKeepsTheSingleBonus},
      {"result_bonus_without_an_ad_the_oops_alert_shows_and_nothing_is_granted", WithoutAnAdNothingIsGranted},
      {"runner_fails_on_screenshot_outside_the_output_folder", NothingIsWrittenOutsideTheOutputFolder},
      {"runner_refuses_a_save_file_name_shared_with_its_backup", ARefusedStartWritesNoFile},
  };
  return all;
}

}  // namespace

const ScenarioRelations::Check* ScenarioRelations::For(const std::string& scenario) {
  auto it = All().find(scenario);
  return it == All().end() ? nullptr : &it->second;
}

std::vector<std::string> ScenarioRelations::Names() {
  std::vector<std::string> out;
  for (const auto& [name, check] : All()) out.push_back(name);
  return out;
}

}  // namespace Scenarios
