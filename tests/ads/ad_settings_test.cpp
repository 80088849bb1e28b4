/*
 * Checks how AdSettings::Parse turns the "ads" member of a settings document into values for each
 * ad unit. Most tests walk a table of JSON texts, each with the field value or the exact message
 * it must give. Every row starts from a new AdSettings, so no row depends on the one before.
 * Together they fix the defaults, the order in which shared and unit values apply, and that a
 * refused document changes nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/json.h"
#include "platform/ads/ad_settings.h"

namespace Platform {
namespace {

using Engine::Json;

// Puts the text under "ads", as it stands in a settings file. The text may be any JSON value, so a
// bare 3 can be tested too. Text that does not parse fails the test with the parser's message, and
// a default Json takes its place so that the helper can still return.
Json Settings(const std::string& adsText) {
  std::string error;
  auto ads = Json::Parse(adsText, &error);
  EXPECT_TRUE(ads) << adsText << ": " << error;
  return Json::Object({{"ads", ads ? *ads : Json()}});
}

TEST(AdSettingsTest, AFileWithoutAdsGetsTheDefaultsForEveryUnit) {
  AdSettings settings;
  // Set away from the default first: finding 1 afterwards shows that Parse writes the defaults and
  // does not just leave the fields alone.
  settings.For(AdUnit::Rewarded).fill = 0.1;
  std::string error;
  ASSERT_TRUE(AdSettings::Parse(Json::Object({{"font", "x.ttf"}}), settings, error));
  for (AdUnit unit : kAdUnits) {
    SCOPED_TRACE(std::string(AdUnitName(unit)));
    EXPECT_EQ(settings.For(unit).fill, 1);
    EXPECT_EQ(settings.For(unit).latencySeconds, 0.5);
    EXPECT_EQ(settings.For(unit).durationSeconds, 5);
    EXPECT_EQ(settings.For(unit).failShow, 0);
  }
  EXPECT_EQ(settings.bannerHeight, 150);
}

// The member pointer picks the field to compare, so one loop serves all four of them.
struct ValueCase {
  const char* ads;
  AdUnit unit;
  double AdUnitSettings::*field;
  double expected;
};

TEST(AdSettingsTest, EachKeyReachesItsUnitsAndAUnitsOwnValueWins) {
  // The rows with fill 0 show that zero is a value and not taken for an absent key. In the pair
  // with 0.5 and 0.25 the unit's own value is written first in the text and still wins, while the
  // interstitial gets the shared one. The row with fail_show shows that a unit with its own object
  // still receives the shared keys it does not set.
  const std::vector<ValueCase> cases = {
      {R"({"fill": 0.25})", AdUnit::Banner, &AdUnitSettings::fill, 0.25},
      {R"({"fill": 0})", AdUnit::Rewarded, &AdUnitSettings::fill, 0},
      {R"({"latency_s": 2})", AdUnit::Interstitial, &AdUnitSettings::latencySeconds, 2},
      {R"({"duration_s": 0.75})", AdUnit::AppOpen, &AdUnitSettings::durationSeconds, 0.75},
      {R"({"fail_show": 1})", AdUnit::Rewarded, &AdUnitSettings::failShow, 1},
      {R"({"rewarded": {"fill": 0.5}, "fill": 0.25})", AdUnit::Rewarded, &AdUnitSettings::fill, 0.5},
      {R"({"rewarded": {"fill": 0.5}, "fill": 0.25})", AdUnit::Interstitial, &AdUnitSettings::fill, 0.25},
      {R"({"app_open": {"latency_s": 3}})", AdUnit::AppOpen, &AdUnitSettings::latencySeconds, 3},
      {R"({"app_open": {"latency_s": 3}})", AdUnit::Interstitial, &AdUnitSettings::latencySeconds, 0.5},
      {R"({"interstitial": {"duration_s": 15}})", AdUnit::Interstitial, &AdUnitSettings::durationSeconds, 15},
      {R"({"banner": {"fill": 0}, "fail_show": 0.5})", AdUnit::Banner, &AdUnitSettings::failShow, 0.5},
      {R"({"banner": {"fill": 0}})", AdUnit::Banner, &AdUnitSettings::fill, 0},
      {R"({"rewarded": {}})", AdUnit::Rewarded, &AdUnitSettings::durationSeconds, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.ads) + " " + std::string(AdUnitName(c.unit)));
    AdSettings settings;
    std::string error;
    // A refused row ends the whole test here, because the settings would not be worth comparing.
    ASSERT_TRUE(AdSettings::Parse(Settings(c.ads), settings, error)) << error;
    // Exact comparison works because every expected number in the table has an exact binary form.
    EXPECT_EQ(settings.For(c.unit).*c.field, c.expected);
  }
}

TEST(AdSettingsTest, BannerHeightIsWholePixels) {
  AdSettings settings;
  std::string error;
  ASSERT_TRUE(AdSettings::Parse(Settings(R"({"banner_height_px": 90})"), settings, error)) << error;
  EXPECT_EQ(settings.bannerHeight, 90);
}

// The message is compared whole: the path of the key, the rule and the offending value as JSON, so
// a string appears in its quotes.
struct BadCase {
  const char* ads;
  const char* message;
};

TEST(AdSettingsTest, BadValuesAreRefusedWithAMessageNamingTheKey) {
  // Values are not converted: the string "0.5" and true are refused where a number is due. Keys
  // are checked by level, so banner_height_px is known directly under "ads" but not inside a unit,
  // and each message lists the keys its level accepts.
  const std::vector<BadCase> cases = {
      {R"(3)", R"(settings: "ads" must be an object, got 3)"},
      {R"({"fill": 1.5})", R"(settings: "ads.fill" must be a number from 0 to 1, got 1.5)"},
      {R"({"fill": -0.1})", R"(settings: "ads.fill" must be a number from 0 to 1, got -0.1)"},
      {R"({"fill": "0.5"})", R"(settings: "ads.fill" must be a number from 0 to 1, got "0.5")"},
      {R"({"fail_show": true})", R"(settings: "ads.fail_show" must be a number from 0 to 1, got true)"},
      {R"({"latency_s": -1})", R"(settings: "ads.latency_s" must be a number of seconds, 0 or more, got -1)"},
      {R"({"duration_s": null})", R"(settings: "ads.duration_s" must be a number of seconds, 0 or more, got null)"},
      {R"({"rewarded": {"fill": 2}})", R"(settings: "ads.rewarded.fill" must be a number from 0 to 1, got 2)"},
      {R"({"interstitial": {"duration_s": -5}})",
       R"(settings: "ads.interstitial.duration_s" must be a number of seconds, 0 or more, got -5)"},
      {R"({"rewarded": 1})", R"(settings: "ads.rewarded" must be an object, got 1)"},
      {R"({"fil": 1})",
       R"(settings: "ads.fil" is not an ads setting (fill, latency_s, duration_s, fail_show, banner_height_px, )"
       R"(rewarded, interstitial, app_open, banner, audio))"},
      {R"({"banner": {"banner_height_px": 90}})",
       R"(settings: "ads.banner.banner_height_px" is not an ad unit setting (fill, latency_s, duration_s, fail_show))"},
      {R"({"banner_height_px": 50.5})",
       R"(settings: "ads.banner_height_px" must be a whole number of pixels from 0 to 10000, got 50.5)"},
      {R"({"banner_height_px": -1})",
       R"(settings: "ads.banner_height_px" must be a whole number of pixels from 0 to 10000, got -1)"},
      // A bad unit value is caught even after good shared ones.
      {R"({"fill": 0.5, "app_open": {"latency_s": "soon"}})",
       R"(settings: "ads.app_open.latency_s" must be a number of seconds, 0 or more, got "soon")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ads);
    AdSettings settings;
    // 0.3 is neither the default nor a value in any row. In the last row the shared fill of 0.5 is
    // good and the app_open value is bad; a parser that wrote as it went would leave 0.5 here.
    settings.For(AdUnit::Interstitial).fill = 0.3;
    std::string error;
    EXPECT_FALSE(AdSettings::Parse(Settings(c.ads), settings, error));
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(settings.For(AdUnit::Interstitial).fill, 0.3) << "a refused file changes nothing";
    // Rewarded was never touched, so it must still have the starting value.
    EXPECT_EQ(settings.For(AdUnit::Rewarded).fill, 1);
  }
}

}  // namespace
}  // namespace Platform
