// Remote tuning through the runner, from a real server on 127.0.0.1: fetched values reach
// the state line, the store and the result screen; a locked one keeps its configured value;
// with the server down the stored values stay, and a fresh install keeps the defaults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../local_http_server.h"
#include "scenario.h"
#include "scenario_comparer.h"
#include "scenario_runner.h"

namespace {

using namespace Scenarios;

// Nine drops win the first book.
std::string WinFirstBook() {
  std::string steps;
  for (int i = 0; i < 9; ++i) steps += R"({"op": "drag_tile", "tile": 0, "to": "slot"}, {"op": "wait", "s": 0.6},)";
  return steps;
}

std::string Launch(const std::string& url, const std::string& now, const std::string& script,
                   const std::string& states, const std::string& store) {
  return R"({"args": ["--now", ")" + now + R"("], "settings": {"remote_config_url": ")" + url +
         R"(", "interstitialTimer": 45}, "script": [)" + script + R"(], "states": [)" + states + R"(], "store": )" +
         store + "}";
}

void Play(ScenarioRunner& runner, const std::string& name, const std::string& launches) {
  std::string why;
  auto scenario = Scenario::Parse(name, R"({"launches": [)" + launches + "]}", &why);
  ASSERT_TRUE(scenario) << why;
  const ScenarioOutcome outcome = runner.Run(*scenario);
  for (const auto& d : ScenarioComparer::Compare(*scenario, outcome)) ADD_FAILURE() << d;
}

constexpr const char* kReadyInGame =
    R"({"op": "until", "state": {"scene": "Game", "transitioning": false}, "s": 20}, {"op": "state"})";

TEST(RemoteConfigRun, FetchedValuesApplyAndOutliveTheServer) {
  if (!ScenarioRunner::ContentBuilt()) GTEST_SKIP() << "the book content was not built";
  std::string url;
  ScenarioRunner runner("remote_config_fetched");
  {
    LocalHttpServer server;
    server.Set("/tuning.json", R"({"resultScreenMode": "1", "interOpenTimer": "120", "interstitialTimer": "999"})");
    url = server.Url("/tuning.json");
    const std::string script = std::string(kReadyInGame) + "," + WinFirstBook() +
                               R"({"op": "until", "state": {"popup": "result"}, "s": 15}, {"op": "wait", "s": 3},
                                  {"op": "click", "name": "ResultMenuButton"},
                                  {"op": "until", "state": {"scene": "Menu", "transitioning": false}, "s": 20},
                                  {"op": "state"})";
    Play(runner, "remote_config_fetched",
         Launch(url, "2026-03-01T10:00:00Z", script,
                R"({"remote": {"ready": true, "vars": {"resultScreenMode": "1", "interOpenTimer": "120",
                                                        "interstitialTimer": "45", "interOpenPause": "90"}}},
                   {"scene": "Menu"})",
                R"({"RemoteVarsV2_resultScreenMode": 1, "RemoteVarsV2_interOpenTimer": 120,
                    "RemoteVarsV2_interstitialTimer": null})"));
    EXPECT_EQ(server.Hits("/tuning.json"), 1);
  }
  // Two hours on, the kept document has expired and nothing answers at the URL.
  Play(runner, "remote_config_fetched",
       Launch(url, "2026-03-01T12:00:00Z",
              R"({"op": "until", "state": {"scene": "Menu", "transitioning": false}, "s": 20}, {"op": "state"})",
              R"({"remote": {"ready": true, "vars": {"resultScreenMode": "1", "interOpenTimer": "120",
                                                      "interstitialTimer": "45"}}})",
              R"({"RemoteVarsV2_resultScreenMode": 1})"));

  ScenarioRunner fresh("remote_config_fresh_server_down");
  // The preloader's 3 s and no wait for an answer that cannot come: in the game well before
  // its 10 s bound would end.
  Play(fresh, "remote_config_fresh_server_down",
       Launch(url, "2026-03-01T12:00:00Z",
              R"({"op": "until", "state": {"scene": "Game", "transitioning": false}, "s": 8}, {"op": "state"})",
              R"({"remote": {"ready": true, "vars": {"resultScreenMode": "0", "interOpenTimer": "90",
                                                      "interstitialTimer": "45"}}})",
              R"({"RemoteVarsV2_resultScreenMode": null})"));
}

}  // namespace
