// The state line: every provider's fields, or, for a step that waits on some of them, only
// the providers that may fill them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/debug/state_report.h"

namespace CoreTest {
namespace {

using Engine::Json;
using Engine::StateReport;

TEST(StateReport, AskedForSomeFieldsItSkipsTheProvidersThatOwnNoneOfThem) {
  StateReport& report = StateReport::Get();
  report.Clear();
  report.DeclareFields({"scene", "menu"});
  int menuRuns = 0;
  report.AddProvider([](Json& state) { state.Set("scene", "Menu"); });
  report.AddProvider(
      [&menuRuns](Json& state) {
        ++menuRuns;
        state.Set("menu", Json::Object({{"page", "home"}}));
      },
      {"menu"});

  struct Case {
    const char* what;
    std::vector<std::string> wanted;
    bool menuFilled;
  };
  const Case cases[] = {
      {"a field another provider fills", {"scene"}, false},
      {"the field it owns", {"menu"}, true},
      {"among others", {"scene", "menu"}, true},
      {"nothing asked for", {}, false},
  };
  for (const Case& c : cases) {
    menuRuns = 0;
    const Json state = report.Build(c.wanted);
    EXPECT_EQ(state.GetString("scene"), "Menu") << c.what << ": a provider naming no fields always runs";
    EXPECT_EQ(!state.Get("menu").IsNull(), c.menuFilled) << c.what;
    EXPECT_EQ(menuRuns, c.menuFilled ? 1 : 0) << c.what;
  }
  // The whole line still holds everything, in the declared order.
  EXPECT_EQ(report.Build().Dump(), R"({"scene":"Menu","menu":{"page":"home"}})");
  report.Clear();
}

}  // namespace
}  // namespace CoreTest
