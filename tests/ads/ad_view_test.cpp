/*
 * Runs AdView on a simulated ad network in a real engine world and judges it from outside: by
 * objects found by name, by taps fed to the input and by rendered pixels. The tests advance time
 * themselves, one fixed step at a time, so nothing waits on a clock. ShowLoaded takes an ad from
 * loading to being on screen, and its callbacks only count into `rewards` and `closes`, which the
 * tests then read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/engine_reset.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/backend/software_target.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/ads/ad_view.h"
#include "platform/ads/simulated_ads.h"
#include "platform/random.h"

namespace Platform {
namespace {

using namespace Engine;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The network and its view in a clean world on a half-size phone screen, with the game's
// frame loop: the network ticks on real time, then the world steps.
class AdViewTest : public ::testing::Test {
 protected:
  // The engine's state is shared by the whole process, so it is reset both before and after each
  // test.
  void SetUp() override {
    Engine::ResetAll();
    Screen::SetSize(kWidth, kHeight);
    RenderPipeline::Instance().SetScreenSize(kWidth, kHeight);
    AdSettings settings;
    // With no latency a load is ready after one frame. The duration keeps its default of 5
    // seconds, which the countdown texts below rely on.
    for (auto& unit : settings.units) unit.latencySeconds = 0;
    ads = std::make_unique<SimulatedAds>(settings, random);
    // The view gets a bare pointer to a network the fixture owns. TearDown resets the engine while
    // that network still exists.
    auto* root = GameObject::Create("Ads");
    root->AddComponent<AdView>(ads.get());
  }
  void TearDown() override { Engine::ResetAll(); }

  void Frame(float dt = 1.0f / 60) {
    ads->Tick(dt);
    World::Get().Step(dt);
  }
  // Rounds to the nearest whole frame, so 0.1 seconds is 6 frames and 5.5 seconds is 330.
  void Frames(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) Frame();
  }

  // The first frame lets the load finish and the second lets the view appear. A failed ASSERT
  // leaves only this helper, not the test that called it.
  void ShowLoaded(AdUnit unit) {
    ads->Load(unit);
    Frame();
    ASSERT_TRUE(ads->IsReady(unit));
    AdShowCallbacks callbacks;
    callbacks.onRewarded = [this] { ++rewards; };
    callbacks.onClosed = [this] { ++closes; };
    ads->Show(unit, "level_end", std::move(callbacks));
    Frame();
  }

  // A missing object or text comes back as a message in angle brackets, so the comparison fails
  // with the reason instead of crashing on a null pointer.
  static std::string TextOf(const std::string& name) {
    auto found = EventSystem::Get().FindTopmostByName(name);
    if (!found) return "<" + name + " not found>";
    auto* text = found.object->GetComponent<Text>();
    return text ? text->text() : "<" + name + " has no text>";
  }

  // Press and release are fed together; the tests step some frames afterwards before they look at
  // the result.
  static void Tap(Vector2 at) {
    Input::FeedPointerDown(0, at);
    Input::FeedPointerUp(0, at);
  }

  Color PixelAt(int x, int y) {
    SoftwareTarget target(kWidth, kHeight);
    RenderPipeline::Instance().Render(target);
    return target.Capture()->GetPixel(x, y);
  }

  Random random{3};
  std::unique_ptr<SimulatedAds> ads;
  int rewards = 0;
  int closes = 0;
};

// Needs no fixture, since the text depends only on the unit and the seconds. Rounding up keeps
// 0.001 at "1", so the finished text appears only at 0, while a whole 4 stays 4.
TEST(AdViewTextTest, CountdownShowsWholeSecondsRoundedUp) {
  struct Case {
    AdUnit unit;
    double secondsLeft;
    const char* text;
  };
  const std::vector<Case> cases = {
      {AdUnit::Rewarded, 5, "Reward in 5"},       {AdUnit::Rewarded, 4.2, "Reward in 5"},
      {AdUnit::Rewarded, 4, "Reward in 4"},       {AdUnit::Rewarded, 0.001, "Reward in 1"},
      {AdUnit::Rewarded, 0, "Reward granted"},    {AdUnit::Interstitial, 2.5, "Ends in 3"},
      {AdUnit::AppOpen, 30, "Ends in 30"},        {AdUnit::Interstitial, 0, "Ad finished"},
  };
  for (const auto& c : cases) EXPECT_EQ(AdView::CountdownText(c.unit, c.secondsLeft), c.text) << c.secondsLeft;
}

TEST_F(AdViewTest, ShowsTheKindThePlacementAndACountdownOnRealTimeWhileTheGameIsPaused) {
  Time::SetTimeScale(0);
  ShowLoaded(AdUnit::Rewarded);
  EXPECT_EQ(TextOf("AdTitle"), "Rewarded ad");
  EXPECT_EQ(TextOf("AdPlacement"), "level_end");
  EXPECT_EQ(TextOf("AdCountdown"), "Reward in 5");
  // ShowLoaded has already used one frame of the 5 seconds. After 60 more about 3.98 are left,
  // shown as 4; after another 240 the total is 301 frames, just past the end.
  Frames(1);
  EXPECT_EQ(TextOf("AdCountdown"), "Reward in 4");
  Frames(4);
  EXPECT_EQ(TextOf("AdCountdown"), "Reward granted");
  EXPECT_EQ(rewards, 1);
  // Reaching the end grants the reward but does not close the ad; that takes the button.
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(ads->IsShowing());
}

TEST_F(AdViewTest, TheCloseButtonClosesEarlyWithoutAReward) {
  ShowLoaded(AdUnit::Rewarded);
  Frames(2);
  auto close = EventSystem::Get().FindTopmostByName("AdCloseButton");
  ASSERT_TRUE(close);
  EXPECT_NE(close.object->GetComponent<Button>(), nullptr);
  Tap(close.screenCenter);
  Frames(0.1);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(ads->IsShowing());
  // Goes well past the 5 seconds, so a reward still pending after the early close would show up.
  Frames(6);
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(EventSystem::Get().FindTopmostByName("AdCloseButton")) << "the view goes with the ad";
}

TEST_F(AdViewTest, AClosedAdIsNotDrawnInTheFrameThatClosesIt) {
  ShowLoaded(AdUnit::Interstitial);
  bool drawnAtRender = true;
  // Looks at the moment of drawing, inside the step. A check after Frame would not tell a view
  // removed before rendering from one removed after it.
  FrameHook hook = World::Get().Hook(FramePhase::Render, [&drawnAtRender] {
    drawnAtRender = static_cast<bool>(EventSystem::Get().FindTopmostByName("AdCloseButton"));
  });
  Frame();
  EXPECT_TRUE(drawnAtRender);
  ads->Close();
  Frame();
  EXPECT_FALSE(ads->IsShowing());
  EXPECT_FALSE(drawnAtRender);
}

TEST_F(AdViewTest, ClosingAfterTheEndDoesNotGrantAgain) {
  ShowLoaded(AdUnit::Rewarded);
  // Half a second past the end the reward is already granted, so the tap may add a close but no
  // second reward.
  Frames(5.5);
  Tap(EventSystem::Get().FindTopmostByName("AdCloseButton").screenCenter);
  Frames(0.1);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(closes, 1);
}

TEST_F(AdViewTest, TheGameBeneathGetsNoTouchWhileAnAdIsUp) {
  auto* gameCanvas = GameObject::CreateWith<RectTransform>("GameCanvas");
  gameCanvas->AddComponent<Canvas>()->sortingOrder = 32000;
  auto* play = GameObject::CreateWith<RectTransform>("Play", gameCanvas->transform());
  auto* rect = static_cast<RectTransform*>(play->transform());
  // Anchors at opposite corners with no extra size stretch the button over the whole screen, so a
  // tap that got past the ad would hit it anywhere.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  play->AddComponent<Image>();
  int gameTaps = 0;
  play->AddComponent<Button>()->onClick.Subscribe(play, [&gameTaps] { ++gameTaps; });

  ShowLoaded(AdUnit::Interstitial);
  // The centre and two opposite corners, to show that the ad catches touches right up to the
  // edges.
  for (Vector2 at : {Vector2{kWidth / 2.0f, kHeight / 2.0f}, Vector2{5, 5}, Vector2{kWidth - 5.0f, kHeight - 5.0f}}) {
    Tap(at);
    Frames(0.1);
  }
  EXPECT_EQ(gameTaps, 0);
  EXPECT_TRUE(ads->IsShowing()) << "only the close button closes the ad";

  ads->Close();
  Frames(0.1);
  // The same tap now counts, which proves that the button works and that the zero above was the
  // ad's doing.
  Tap({kWidth / 2.0f, kHeight / 2.0f});
  Frames(0.1);
  EXPECT_EQ(gameTaps, 1);
}

TEST_F(AdViewTest, TheAdDrawsOverEveryOtherCanvas) {
  auto* dialog = GameObject::CreateWith<RectTransform>("Dialog");
  dialog->AddComponent<Canvas>()->sortingOrder = 32000;
  auto* fill = GameObject::CreateWith<RectTransform>("Red", dialog->transform());
  static_cast<RectTransform*>(fill->transform())->SetAnchors({0, 0}, {1, 1});
  static_cast<RectTransform*>(fill->transform())->SetSizeDelta({0, 0});
  fill->AddComponent<Image>()->SetColor({1, 0, 0, 1});
  Frame();
  // Confirms that the dialog is drawn at this pixel before the ad covers it; otherwise the check
  // below would prove little.
  EXPECT_EQ(PixelAt(4, kHeight / 2), (Color{1, 0, 0, 1}));

  ShowLoaded(AdUnit::AppOpen);
  EXPECT_EQ(TextOf("AdTitle"), "App-open ad");
  const Color backdrop = PixelAt(4, kHeight / 2);
  // An exact match means the backdrop is opaque: a translucent one would let some red through.
  EXPECT_EQ(backdrop, Color::FromRGBA8(0x1c, 0x1f, 0x26));
}

TEST_F(AdViewTest, TheNextAdGetsAFreshView) {
  ShowLoaded(AdUnit::Rewarded);
  ads->Close();
  // No frame runs between closing the first ad and loading the next. The new title, placement and
  // full countdown show that nothing of the first view is left.
  ads->Load(AdUnit::Interstitial);
  Frame();
  ASSERT_TRUE(ads->IsReady(AdUnit::Interstitial));
  ads->Show(AdUnit::Interstitial, "chapter_start", {});
  Frame();
  EXPECT_EQ(TextOf("AdTitle"), "Interstitial ad");
  EXPECT_EQ(TextOf("AdPlacement"), "chapter_start");
  EXPECT_EQ(TextOf("AdCountdown"), "Ends in 5");
}

TEST_F(AdViewTest, TheBannerStripIsAsTallAsTheHeightTheGameKeepsClear) {
  ads->Load(AdUnit::Banner);
  Frame();
  ASSERT_TRUE(ads->ShowBanner("menu"));
  Frame();
  auto strip = EventSystem::Get().FindTopmostByName("AdBannerStrip");
  ASSERT_TRUE(strip);
  // Compared with the height the network reports, not with a fixed number, because that is the
  // room the game leaves free.
  EXPECT_NEAR(strip.screenRect.height, ads->BannerHeight(), 0.01);
  // Screen y grows downwards here, so a strip whose far edge is at kHeight sits on the bottom of
  // the screen.
  EXPECT_NEAR(strip.screenRect.y + strip.screenRect.height, kHeight, 0.01);
  EXPECT_NEAR(strip.screenRect.width, kWidth, 0.01);
  // A banner does not count as a showing ad, unlike the full-screen kinds.
  EXPECT_FALSE(ads->IsShowing());
  ads->HideBanner();
  Frame();
  EXPECT_FALSE(EventSystem::Get().FindTopmostByName("AdBannerStrip"));
}

}  // namespace
}  // namespace Platform
