// Remote configuration over HTTP from a real server on 127.0.0.1: which documents are
// taken, that a refused one leaves the activated set alone, and the kept copy with its
// one-hour expiry.
#include <gtest/gtest.h>

#include <string>

#include "../local_http_server.h"
#include "../platform/temp_folder.h"
#include "engine/core/log.h"
#include "platform/http/curl_http.h"
#include "platform/manual_clock.h"
#include "platform/remote_config/http_remote_config.h"

namespace {

using Platform::HttpRemoteConfig;

// Holds the server, HTTP client, clock and cache folder that the configs of one test share. The
// clock moves only when a test advances it, so expiry can be checked to the second.
class HttpRemoteConfigTest : public ::testing::Test {
 protected:
  HttpRemoteConfigTest() : clock(Platform::DateTime::FromUnixSeconds(1'770'000'000)) {}

  // Every call builds a new config on the same folder, so a document kept by one is there for the
  // next. The config gets plain pointers to the fixture's client and clock, which outlive the
  // configs local to a test.
  std::unique_ptr<HttpRemoteConfig> Config(const std::string& path) {
    Platform::RemoteConfigSettings settings;
    settings.url = server.Url(path);
    // Keeps the stalled-answer test short: the fetch gives up after two seconds.
    settings.timeoutSeconds = 2;
    return std::make_unique<HttpRemoteConfig>(settings, &http, &clock, folder.path());
  }

  // Fetches and, when it worked, activates; the headless runner's way of waiting.
  bool FetchAndActivate(HttpRemoteConfig& rc) {
    // Stays empty until the callback runs, which tells a fetch that never answered from one that
    // failed.
    std::optional<bool> ok;
    rc.Fetch(3600, [&ok](bool result) { ok = result; });
    http.WaitForPending();
    // The wait lets the transfer finish; polling afterwards delivers its result, so the answer
    // must be there at the next check.
    http.Poll();
    EXPECT_TRUE(ok.has_value());
    if (ok.value_or(false)) rc.Activate([] {});
    return ok.value_or(false);
  }

  LocalHttpServer server;
  Platform::CurlHttp http;
  Platform::ManualClock clock;
  TempFolder folder;
  Engine::Log::Capture log;
};

TEST_F(HttpRemoteConfigTest, OnlyAnObjectOfTextsIsTaken) {
  struct Case {
    const char* about;
    std::string body;
    int status;
    bool ok;
  };
  // The size case puts kMaxBytes characters inside a small wrapper, so the document is over the
  // cap whatever its value. The 404 and 500 cases carry a valid body, so it is the status alone
  // that refuses them.
  const Case cases[] = {
      {"texts", R"({"resultScreenMode": "1", "experimentName": "blue"})", 200, true},
      {"whole numbers as their digits", R"({"resultScreenMode": 1})", 200, true},
      {"damaged JSON", R"({"resultScreenMode": "1")", 200, false},
      {"an array", R"(["resultScreenMode", "1"])", 200, false},
      {"a fraction", R"({"resultScreenMode": 1.5})", 200, false},
      {"an object value", R"({"resultScreenMode": {"v": "1"}})", 200, false},
      {"a null value", R"({"resultScreenMode": null})", 200, false},
      {"over the size cap", R"({"pad": ")" + std::string(HttpRemoteConfig::kMaxBytes, 'x') + R"("})", 200, false},
      {"not found", R"({"resultScreenMode": "1"})", 404, false},
      {"a server error", R"({"resultScreenMode": "1"})", 500, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.about);
    // The clock stands still here, so without this the document kept from an accepted case would
    // answer the next one and the server would not be asked.
    std::filesystem::remove(folder.path() / HttpRemoteConfig::kCacheFile);
    server.Set("/doc", c.body, c.status);
    auto rc = Config("/doc");
    EXPECT_EQ(FetchAndActivate(*rc), c.ok);
    EXPECT_EQ(rc->HasKey("resultScreenMode"), c.ok);
    if (c.ok) {
      // Holds for both accepted bodies: the number 1 is read back as the same text as "1".
      EXPECT_EQ(rc->GetString("resultScreenMode"), "1");
    }
  }
}

TEST_F(HttpRemoteConfigTest, ADroppedOrStalledAnswerFailsTheFetch) {
  // The full body is valid JSON, so it is the broken connection that fails this fetch and not the
  // content.
  server.Set("/dropped", std::string(R"({"a": ")") + std::string(5000, 'x') + R"("})", 200,
             LocalHttpServer::Mode::Drop);
  server.Set("/stalled", "", 200, LocalHttpServer::Mode::Stall);
  for (const char* path : {"/dropped", "/stalled"}) {
    SCOPED_TRACE(path);
    auto rc = Config(path);
    EXPECT_FALSE(FetchAndActivate(*rc));
    EXPECT_TRUE(log.Contains("Remote config: fetching"));
  }
}

TEST_F(HttpRemoteConfigTest, ARefusedDocumentLeavesTheActivatedSetAsItWas) {
  server.Set("/doc", R"({"interOpenTimer": "120"})");
  auto rc = Config("/doc");
  ASSERT_TRUE(FetchAndActivate(*rc));
  server.Set("/doc", "{broken");
  // 4000 seconds is past the 3600 the fetch allows, so the broken document is really requested
  // instead of the kept one being used.
  clock.Advance(4000);
  EXPECT_FALSE(FetchAndActivate(*rc));
  // Activating after the refusal must find nothing new to put in place.
  rc->Activate([] {});
  EXPECT_EQ(rc->GetString("interOpenTimer"), "120");
}

TEST_F(HttpRemoteConfigTest, AFetchWithinTheHourReusesTheKeptDocument) {
  server.Set("/doc", R"({"interOpenTimer": "120"})");
  struct Step {
    const char* about;
    double advanceSeconds;
    int hits;
  };
  // The advances add up: the fetches come at 0, 60, 3599 and 3600 seconds. Using the kept copy
  // does not renew it, so its age runs from the first fetch and it has expired at exactly 3600.
  // Setting the clock back a day makes the copy look newer than now, and that also leads to a new
  // request.
  const Step steps[] = {
      {"first fetch", 0, 1},
      {"a minute later, from the kept copy", 60, 1},
      {"just under the hour", 3539, 1},
      {"the hour is up", 1, 2},
      {"the clock set back a day", -86400, 3},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.about);
    clock.Advance(s.advanceSeconds);
    auto rc = Config("/doc");  // each as a new launch would
    EXPECT_TRUE(FetchAndActivate(*rc));
    EXPECT_EQ(rc->GetString("interOpenTimer"), "120");
    EXPECT_EQ(server.Hits("/doc"), s.hits);
  }
}

TEST_F(HttpRemoteConfigTest, AnotherUrlIsNotAnsweredFromTheKeptCopy) {
  server.Set("/a", R"({"v": "a"})");
  server.Set("/b", R"({"v": "b"})");
  // No time passes between the two fetches, so only the different address keeps the copy of /a
  // from answering for /b.
  ASSERT_TRUE(FetchAndActivate(*Config("/a")));
  auto b = Config("/b");
  ASSERT_TRUE(FetchAndActivate(*b));
  EXPECT_EQ(b->GetString("v"), "b");
}

TEST_F(HttpRemoteConfigTest, ADamagedKeptCopyIsAskedAgain) {
  server.Set("/doc", R"({"v": "1"})");
  ASSERT_TRUE(FetchAndActivate(*Config("/doc")));
  // Overwrites the kept copy with JSON that breaks off. The clock has not moved, so the second hit
  // below is due to the damage and not to age.
  std::ofstream(folder.path() / HttpRemoteConfig::kCacheFile) << "{\"url\": 3";
  auto rc = Config("/doc");
  EXPECT_TRUE(FetchAndActivate(*rc));
  EXPECT_EQ(server.Hits("/doc"), 2);
  EXPECT_TRUE(log.Contains("damaged"));
}

TEST_F(HttpRemoteConfigTest, WithoutAUrlTheServiceIsUnavailable) {
  HttpRemoteConfig rc({}, &http, &clock, folder.path());
  // Being empty, it equals neither true nor false, so the checks also fail if the callback never
  // runs.
  std::optional<bool> available;
  rc.CheckDependencies([&available](bool a) { available = a; });
  EXPECT_EQ(available, false);
  auto withUrl = Config("/doc");
  withUrl->CheckDependencies([&available](bool a) { available = a; });
  EXPECT_EQ(available, true);
}

TEST_F(HttpRemoteConfigTest, AFileUrlStandsInForTheServer) {
  std::ofstream(folder.path() / "tuning.json") << R"({"freePrizeMode": "2"})";
  Platform::RemoteConfigSettings settings;
  // The address goes through the same client and the same fetch path as one on a server.
  settings.url = "file://" + (folder.path() / "tuning.json").string();
  HttpRemoteConfig rc(settings, &http, &clock, folder.path());
  EXPECT_TRUE(FetchAndActivate(rc));
  EXPECT_EQ(rc.GetString("freePrizeMode"), "2");
}

}  // namespace
