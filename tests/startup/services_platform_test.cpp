// The services controller's platform calls through whole launches: the input blocker over
// every screen, local notifications, the player id handed to the ad network, and the social
// network and attribution started after the ad network.
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "platform/local_device.h"
#include "platform/recording_attribution.h"
#include "platform/recording_notifications.h"
#include "platform/recording_social_network.h"
#include "services/orvo_controller.h"
#include "startup_fixture.h"

namespace {

using Orvo::OrvoController;

// Launch calls beforeStart after the settings and the save are made and just before
// BuildStartScene, so the start scene is built with this test's recorders in place. The recorders
// are members and outlive a launch: a test that launches in a loop has to reset them itself.
class ServicesPlatformTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    // Has to follow StartupTest::SetUp, which creates the prefs this device is given.
    device = std::make_unique<Platform::LocalDevice>(prefs.get(), 5);
    // The fixture's services, with the stand-ins this file is about.
    beforeStart = [this] {
      // Copied while Launch's own scope is still in place, so the clock, ads, preferences and data
      // folder carry over and only the four pointers below change.
      Platform::Services s = Platform::Services::Get();
      s.attribution = &attribution;
      s.socialNetwork = &social;
      s.notifications = &notifications;
      s.device = device.get();
      scope.reset();
      scope.emplace(s);
      // Subscribed again in each launch, because Launch starts by resetting the game state. Launch
      // does not clear serviceSteps, so steps pile up until a test clears them.
      stepHook = OrvoController::onServiceStep.Subscribe([this](std::string_view s) { serviceSteps.emplace_back(s); });
    };
  }
  OrvoController* Orvo() { return OrvoController::Instance(); }

  Platform::RecordingAttribution attribution;
  Platform::RecordingSocialNetwork social;
  Platform::RecordingNotifications notifications;
  std::unique_ptr<Platform::LocalDevice> device;
  std::vector<std::string> serviceSteps;
  // Declared after serviceSteps, so it is destroyed before the vector its callback writes to.
  Engine::Subscription stepHook;
};

TEST_F(ServicesPlatformTest, TheInputBlockerEatsEveryTapUntilInputIsEnabled) {
  // Makes the tap at (200, 400) the middle of the screen.
  Engine::Screen::SetSize(400, 800);
  Launch();
  Seconds(5);  // the preloader's page has turned away
  EXPECT_TRUE(Orvo()->IsInputEnabled());
  // A button over the whole screen, high above every popup.
  auto* root = Engine::GameObject::CreateWith<Engine::RectTransform>("Screen", nullptr);
  root->AddComponent<Engine::Canvas>()->sortingOrder = 25000;
  auto* cover = Engine::RectLayout::Stretched("Whole", root->transform())->gameObject();
  cover->AddComponent<Engine::Image>();
  int clicks = 0;
  auto clicked = cover->AddComponent<Engine::Button>()->onClick.Subscribe([&clicks] { ++clicks; });
  // The press gets a frame of its own before the release, and two more frames pass before the
  // click count is read.
  auto tap = [this] {
    Engine::Input::FeedPointerDown(0, {200, 400});
    Frames(1);
    Engine::Input::FeedPointerUp(0, {200, 400});
    Frames(2);
  };
  tap();
  EXPECT_EQ(clicks, 1);
  Orvo()->DisableInput();
  EXPECT_FALSE(Orvo()->IsInputEnabled());
  tap();
  EXPECT_EQ(clicks, 1);
  // Disabling does not nest: after two calls in a row, the single EnableInput below has to bring
  // taps back.
  Orvo()->DisableInput();  // twice is still one blocker
  Orvo()->EnableInput();
  EXPECT_TRUE(Orvo()->IsInputEnabled());
  tap();
  EXPECT_EQ(clicks, 2);
}

TEST_F(ServicesPlatformTest, NotificationsAreScheduledOnlyWhenSwitchedOn) {
  struct Case {
    bool enabled;
    int badge;
    std::optional<int> shownBadge;
  };
  // A badge of 3 or 0 is passed on as it is, so 0 differs from no badge; -1 arrives as no badge at
  // all. In the last case nothing is scheduled, so its expected badge is not read.
  const Case cases[] = {{true, 3, 3}, {true, 0, 0}, {true, -1, std::nullopt}, {false, 3, std::nullopt}};
  const auto fire = Platform::DateTime::FromUnixSeconds(1'780'000'000);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.enabled) + " badge " + std::to_string(c.badge));
    // Cleared before Launch, since the channel is registered during the launch and the one from
    // the previous case would be counted too.
    notifications = {};
    configure = [&c](Tamber::ServicesSettings& s) { s.enablePushNotification = c.enabled; };
    Launch();
    // Switched off, not even the channel is created. The assert also guards the channels()[0] read
    // below.
    ASSERT_EQ(notifications.channels().size(), c.enabled ? 1u : 0u);
    Orvo()->ScheduleNotification(fire, "Your book", "unused", "Come back and finish it", 7, "data", "icon_small",
                                 "icon_large", c.badge);
    if (!c.enabled) {
      EXPECT_TRUE(notifications.scheduled().empty());
      continue;
    }
    EXPECT_EQ(notifications.channels()[0].id, "default");
    ASSERT_EQ(notifications.scheduled().size(), 1u);
    const auto& sent = notifications.scheduled()[0];
    EXPECT_EQ(sent.channelId, "default");
    EXPECT_EQ(sent.notification.fireTime.UtcTicks(), fire.UtcTicks());
    EXPECT_EQ(sent.notification.text, "Come back and finish it");
    EXPECT_EQ(sent.notification.largeIcon, "icon_large");
    // The intent data that arrives is "local", not the "data" argument given above.
    EXPECT_EQ(sent.notification.intentData, "local");
    EXPECT_EQ(sent.notification.badgeNumber, c.shownBadge);
    // Coming back to the app drops what is still to come.
    Engine::World::Get().SendApplicationPause(true);
    Engine::World::Get().SendApplicationPause(false);
    EXPECT_TRUE(notifications.scheduled().empty());
  }
}

// Launch resets memory but keeps the files, so the second half depends on SetUserID being followed
// by SaveProgress before the next launch.
TEST_F(ServicesPlatformTest, TheEmptyPlayerIdIsFilledFromTheDeviceOnceAndGivenToTheAdNetwork) {
  Launch();
  const std::string first = Sticker::UserData::UserID();
  EXPECT_EQ(first.size(), 32u);
  EXPECT_EQ(first, device->UniqueIdentifier());
  EXPECT_EQ(ads->userId(), first);
  save->SaveProgress();
  // A player id already there is the player's, whatever the device says now.
  Sticker::UserData::SetUserID("kept-player");
  save->SaveProgress();
  Launch();
  EXPECT_EQ(Sticker::UserData::UserID(), "kept-player");
  // Each launch makes a new SimulatedAds, so this id was handed over again in the second launch
  // and is not left from the first.
  EXPECT_EQ(ads->userId(), "kept-player");
}

TEST_F(ServicesPlatformTest, SocialNetworkThenAttributionStartWhenTheAdNetworkHasStarted) {
  struct Case {
    std::string token;
    std::vector<std::string> after;  // the steps raised on the first frame
  };
  // An empty app token leaves attribution out, while the social network starts either way.
  const Case cases[] = {{"app-token", {"social_network", "attribution"}}, {"", {"social_network"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("token '" + c.token + "'");
    attribution = {};
    social = {};
    configure = [&c](Tamber::ServicesSettings& s) { s.androidAttributionAppToken = c.token; };
    Launch();
    // Drops the steps raised while the scene was built, so the comparison below sees those of the
    // first frame alone.
    serviceSteps.clear();
    // Launch steps no frame, and the simulated ads advance only when Frames ticks them, so nothing
    // that waits for the ad network can have started yet.
    EXPECT_FALSE(social.IsStarted()) << "not before the ad network";
    Frames(1);
    EXPECT_EQ(serviceSteps, c.after);
    EXPECT_EQ(social.startCount(), 1);
    EXPECT_EQ(Orvo()->IsAttributionInitialized(), !c.token.empty());
    EXPECT_EQ(attribution.IsStarted(), !c.token.empty());
    if (!c.token.empty()) {
      // Read only with a token, as started() has no settings to give when attribution never ran.
      EXPECT_EQ(attribution.started()->appToken, c.token);
    }
    Frames(60);
    EXPECT_EQ(social.startCount(), 1) << "once per run";
  }
}

}  // namespace
