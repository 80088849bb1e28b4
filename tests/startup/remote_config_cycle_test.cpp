// The remote-configuration cycle of the services controller against a real server: the
// two announcements, all-or-nothing application, the cohort report, the start countdown
// with and without a fetch, and the remote events on the same table.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../local_http_server.h"
#include "platform/http/curl_http.h"
#include "platform/remote_config/http_remote_config.h"
#include "services/analytics/analytics_sink.h"
#include "services/orvo_controller.h"
#include "startup_fixture.h"

namespace {

using Orvo::OrvoController;
using Sticker::AppController;
using Tamber::RemoteVars;
using Tamber::SecurePrefs;

// Launches the game's services with a real HTTP client pointed at a local server. One test may
// launch several times: each LaunchFrom makes a new client and resets updates and heard, so those
// describe the latest launch, while events keeps growing over the whole test.
class RemoteConfigCycleTest : public StartupTest {
 protected:
  void LaunchFrom(const std::string& path) {
    Platform::RemoteConfigSettings settings;
    settings.url = server.Url(path);
    settings.timeoutSeconds = 2;
    config = std::make_unique<Platform::HttpRemoteConfig>(settings, &curl, &clock, temp.path());
    http = &curl;
    remoteConfig = config.get();
    updates = 0;
    heard.clear();
    // Listens from the moment the controller's events exist, before the cycle starts.
    beforeStart = [this] {
      hook = OrvoController::onServiceStep.Subscribe([this](std::string_view step) {
        // This step comes after the controller has set up its remote variables and before the
        // remote cycle begins, so a listener added here also hears the announcement made during
        // start-up.
        if (step != "secure_prefs_initialized") return;
        updated = OrvoController::Instance()->onRemoteVarsUpdated.Subscribe([this] {
          ++updates;
          // Reads the value at the moment of the announcement, so a value applied only after
          // listeners were told would show up as the old one.
          heard.push_back(RemoteVars::Get<std::string>("interOpenPause"));
        });
      });
      tracked = Orvo::AnalyticsSink::onTracked.Subscribe(
          [this](Orvo::AnalyticsSink::Channel, std::string_view name) { events.emplace_back(name); });
    };
    Launch();
  }
  // Past the clock's hour, so the next launch asks the server again.
  void LaterLaunchFrom(const std::string& path) {
    clock.Advance(2 * 3600);
    LaunchFrom(path);
  }

  LocalHttpServer server;
  Platform::CurlHttp curl;
  std::unique_ptr<Platform::HttpRemoteConfig> config;
  int updates = 0;
  std::vector<std::string> heard;  // "interOpenPause" at each announcement
  std::vector<std::string> events;
  Engine::Subscription hook, updated, tracked;
  Engine::Log::Capture log;
};

TEST_F(RemoteConfigCycleTest, AFetchAnnouncesTwiceAndAppliesEveryValue) {
  server.Set("/doc", R"({"resultScreenMode": "1", "interOpenTimer": "120", "interstitialTimer": "5",
                         "experimentName": "pace", "experimentCohort": "b"})");
  // The document offers 5 for this same variable. The value set here has to win, and the offered
  // one must not be stored either, as the checks on 45 and on the missing key show.
  configure = [](Tamber::ServicesSettings& s) { s.interstitialTimer = 45; };
  LaunchFrom("/doc");
  // Start-up makes the first announcement before the fetch is taken in; the frame below delivers
  // the result, makes the second and turns the controller ready.
  EXPECT_EQ(updates, 1);  // the defaults and stored values, during the start-up
  EXPECT_FALSE(OrvoController::Instance()->IsRemoteConfigReady());
  Frames(1);
  EXPECT_TRUE(OrvoController::Instance()->IsRemoteConfigReady());
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(RemoteVars::Get<int32_t>("resultScreenMode"), 1);
  EXPECT_TRUE(AppController::Instance()->ForceRedirectToMenu());
  EXPECT_EQ(RemoteVars::Get<int32_t>("interOpenTimer"), 120);
  EXPECT_EQ(RemoteVars::Get<int32_t>("interstitialTimer"), 45);
  EXPECT_EQ(SecurePrefs::GetString("RemoteVarsV2_resultScreenMode"), "1");
  EXPECT_FALSE(SecurePrefs::HasKey("RemoteVarsV2_interstitialTimer"));
  // The cohort is reported once, although listeners were called twice.
  EXPECT_EQ(std::count(events.begin(), events.end(), "ab_cohort"), 1);
}

TEST_F(RemoteConfigCycleTest, ListenersHearTheStoredValuesThenTheFetchedOnes) {
  Launch();  // an earlier run, without tuning
  // Stored values are kept as text under the prefix plus the variable's name. The save that
  // follows is needed for the next launch to find this one.
  SecurePrefs::SetString("RemoteVarsV2_interOpenPause", "60");
  save->SaveProgress();
  server.Set("/doc", R"({"interOpenPause": "30"})");
  LaunchFrom("/doc");
  Frames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"60", "30"}));
}

TEST_F(RemoteConfigCycleTest, AFailedFetchEndsReadyWithTheStoredValuesAndOneAnnouncement) {
  // Fetches 120 successfully first and saves it, so every failing case below has a stored value to
  // fall back on that differs from the default of 90.
  server.Set("/doc", R"({"interOpenTimer": "120"})");
  LaunchFrom("/doc");
  Frames(1);
  save->SaveProgress();
  struct Case {
    const char* about;
    std::string body;
    int status;
    LocalHttpServer::Mode mode;
  };
  // The 404 and 500 answers carry valid JSON, so the status alone has to make them fail; taking
  // "{}" as a success would add a second announcement. The dropped body has a complete "7" near
  // its start, which would replace 120 if part of a document were ever applied.
  const Case cases[] = {
      {"not found", "{}", 404, LocalHttpServer::Mode::Answer},
      {"server error", "{}", 500, LocalHttpServer::Mode::Answer},
      {"damaged JSON", R"({"interOpenTimer": "1)", 200, LocalHttpServer::Mode::Answer},
      {"dropped mid-body", R"({"interOpenTimer": "7", "pad": ")" + std::string(4000, 'x') + R"("})", 200,
       LocalHttpServer::Mode::Drop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.about);
    server.Set("/doc", c.body, c.status, c.mode);
    LaterLaunchFrom("/doc");
    Frames(1);
    EXPECT_TRUE(OrvoController::Instance()->IsRemoteConfigReady());
    // LaunchFrom reset the count, so this one is the start-up announcement of this launch alone.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(RemoteVars::Get<int32_t>("interOpenTimer"), 120);
    save->SaveProgress();
  }
}

TEST_F(RemoteConfigCycleTest, OneValueThatDoesNotSuitItsVariableLeavesEveryValue) {
  // The first value suits its variable and the second cannot be read as a number. Neither may be
  // applied or stored, so both variables stay at their defaults, 0 and 90, yet the controller
  // still becomes ready.
  server.Set("/doc", R"({"resultScreenMode": "1", "interOpenTimer": "soon"})");
  LaunchFrom("/doc");
  Frames(1);
  EXPECT_TRUE(OrvoController::Instance()->IsRemoteConfigReady());
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(RemoteVars::Get<int32_t>("resultScreenMode"), 0);
  EXPECT_EQ(RemoteVars::Get<int32_t>("interOpenTimer"), 90);
  EXPECT_FALSE(SecurePrefs::HasKey("RemoteVarsV2_resultScreenMode"));
  EXPECT_TRUE(log.Contains("\"interOpenTimer\" is \"soon\""));
}

TEST_F(RemoteConfigCycleTest, TheStartCountdownIsSeededOnceAndReadWithoutAFetch) {
  configure = [](Tamber::ServicesSettings& s) { s.interstitialStartTimer = 300; };
  // No server document at all: the fetch fails on every launch.
  LaunchFrom("/none");
  Frames(1);
  EXPECT_FLOAT_EQ(OrvoController::Instance()->InterstitialStartTimerCounter(), 300);
  EXPECT_FLOAT_EQ(SecurePrefs::GetFloat(OrvoController::kInterstitialStartTimerKey), 300);
  save->interstitialStartTimerCounter = 120;  // three minutes played
  // Saving is what copies the counter into its stored key.
  save->SaveProgress();
  EXPECT_FLOAT_EQ(SecurePrefs::GetFloat(OrvoController::kInterstitialStartTimerKey), 120);
  // The setting is still 300, so reading 120 shows that the seed does not overwrite a stored
  // countdown.
  LaterLaunchFrom("/none");
  Frames(1);
  EXPECT_FLOAT_EQ(OrvoController::Instance()->InterstitialStartTimerCounter(), 120);
}

TEST_F(RemoteConfigCycleTest, RemoteEventsAreActiveFromTheirStartToTheirExpirySecondInclusive) {
  LaunchFrom("/none");
  auto* orvo = OrvoController::Instance();
  const int64_t start = 1'780'000'000, finish = start + 3600;
  orvo->ScheduleRemoteEvent("sale", start, finish);
  EXPECT_EQ(orvo->GetRemoteEventStartDate("sale").ToUnixSeconds(), start);
  EXPECT_EQ(orvo->GetRemoteEventExpiredDate("sale").ToUnixSeconds(), finish);
  struct Case {
    int64_t now;
    bool active;
    double duration;
  };
  // The duration counts down to the expiry whether or not the event has begun, so one second
  // before the start it is 3601. At the expiry second it is already 0 while the event is still
  // active, and later it stays at 0 instead of going negative.
  const Case cases[] = {{start - 1, false, 3601}, {start, true, 3600}, {finish, true, 0},
                        {finish + 1, false, 0},   {finish + 86400, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now - start);
    clock.Set(Platform::DateTime::FromUnixSeconds(c.now));
    EXPECT_EQ(orvo->IsRemoteEventActive("sale"), c.active);
    EXPECT_DOUBLE_EQ(orvo->GetRemoteEventDuration("sale"), c.duration);
  }
  // Never scheduled: both ends at the Unix epoch, each read logged.
  EXPECT_EQ(orvo->GetRemoteEventStartDate("party").ToUnixSeconds(), 0);
  EXPECT_TRUE(log.Contains("RemoteVars partyStart does not exist."));
  EXPECT_EQ(orvo->GetRemoteEventStartDate("").year, 1);
}

}  // namespace
