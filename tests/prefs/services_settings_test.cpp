/*
 * Checks how service settings are taken from JSON, layered over a content file and tested for
 * clashing file names. Apply is run on single objects, Load on a content folder plus overrides,
 * and CheckFileNames on pairs of names set by hand; the last test applies the settings file from
 * the source tree. The Load tests depend on global game state and the resource root, so their
 * fixture resets that state before and after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/game_reset.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/json/content_warnings.h"
#include "engine/json/json.h"
#include "platform/files.h"
#include "prefs_test_support.h"
#include "services/services_settings.h"

namespace {

using Engine::Json;
using Tamber::ServicesSettings;

TEST(ServicesSettingsTest, OverridesReplaceOnlyWhatTheyName) {
  ServicesSettings settings;
  settings.securePrefsKey = "from the content";
  // The font entry is there to show that an extra name does not make Apply fail.
  EXPECT_TRUE(settings.Apply(Json::Object({{"securePrefsSerializeKey", "override"}, {"verboseLog", true},
                                           {"font", "ignored.ttf"}})));
  EXPECT_EQ(settings.securePrefsKey, "from the content");
  EXPECT_EQ(settings.securePrefsSerializeKey, "override");
  EXPECT_TRUE(settings.verboseLog);
  // Neither file name was in the object, so both keep the defaults of a fresh ServicesSettings.
  EXPECT_EQ(settings.securePrefsFilename, "save.dat");
  EXPECT_EQ(settings.securePrefsBackupFilename, "backup.dat");
}

TEST(ServicesSettingsTest, RefusesWrongTypesAndFileNamesOutsideTheDataFolder) {
  // Each entry is wrong in one way only, so a failure points at one rule: a wrong value type, a
  // parent step, an absolute path, a backslash, a bare "..", an empty name, or a root that is not
  // an object.
  const Json bad[] = {
      Json::Object({{"securePrefsKey", 12}}),
      Json::Object({{"verboseLog", "yes"}}),
      Json::Object({{"securePrefsFilename", "../save.dat"}}),
      Json::Object({{"securePrefsFilename", "/tmp/save.dat"}}),
      Json::Object({{"securePrefsBackupFilename", "sub\\backup.dat"}}),
      Json::Object({{"securePrefsBackupFilename", ".."}}),
      Json::Object({{"securePrefsFilename", ""}}),
      Json::Array(),
  };
  for (const auto& json : bad) {
    SCOPED_TRACE(json.Dump());
    ServicesSettings settings;
    Engine::Log::Capture log;
    EXPECT_FALSE(settings.Apply(json));
    EXPECT_EQ(log.lines().size(), 1u);
    // Take must also empty the list: the count of one holds for later cases only if the warning of
    // the case before is gone.
    const auto warnings = Engine::ContentWarnings::Take();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].starts_with("settings: ")) << warnings[0];
    EXPECT_EQ(settings.securePrefsFilename, "save.dat");
    EXPECT_EQ(settings.securePrefsBackupFilename, "backup.dat");
    EXPECT_TRUE(settings.securePrefsKey.empty());
    EXPECT_FALSE(settings.verboseLog);
  }
}

// gtest builds a new fixture object for each test, so a settings file written by one test is not
// seen by the next. TearDown runs before content is destroyed.
class ServicesSettingsLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App::ResetGameState();
    Engine::Resources::SetRoot(content.path());
  }
  void TearDown() override { App::ResetGameState(); }
  PrefsTest::TempFolder content;
};

TEST_F(ServicesSettingsLoadTest, ContentFileFirstThenOverrides) {
  std::filesystem::create_directories(content.path() / "Settings");
  ASSERT_TRUE(Platform::WriteFileAtomic(content.path() / "Settings" / "services.json",
                                        R"({"securePrefsKey": "content entry key", "securePrefsSerializeKey": "content file key",
                                            "securePrefsFilename": "progress.dat"})"));
  // The serialize key is in both sources and the override wins; the other key and the main file
  // name come from the content file, and the backup name, given by neither, stays at its default.
  const auto settings = ServicesSettings::Load(Json::Object({{"securePrefsSerializeKey", "override file key"}}));
  EXPECT_EQ(settings.securePrefsKey, "content entry key");
  EXPECT_EQ(settings.securePrefsSerializeKey, "override file key");
  EXPECT_EQ(settings.securePrefsFilename, "progress.dat");
  EXPECT_EQ(settings.securePrefsBackupFilename, "backup.dat");
}

TEST_F(ServicesSettingsLoadTest, MissingContentFileLeavesTheKeysEmpty) {
  Engine::Log::Capture log;
  const auto settings = ServicesSettings::Load(Json::Object());
  EXPECT_TRUE(settings.securePrefsKey.empty());
  EXPECT_TRUE(settings.securePrefsSerializeKey.empty());
  EXPECT_TRUE(log.Contains("Settings/services"));
}

TEST(ServicesSettingsFileNamesTest, NamesThatShareAFileAreRefused) {
  struct Case {
    const char* main;
    const char* backup;
    const char* named;  // a member the refusal must name; nothing when accepted
  };
  // Names clash directly, with prefs.json, or with a name made by adding .sum or .corrupt to
  // another: the backup save.dat.sum is refused because it is the main save.dat plus .sum.
  const Case cases[] = {
      {"save.dat", "backup.dat", nullptr},
      {"progress.dat", "progress.bak", nullptr},
      {"save.dat", "save.dat", "securePrefsBackupFilename"},
      {"prefs.json", "backup.dat", "securePrefsFilename"},
      {"save.dat", "prefs.json", "securePrefsBackupFilename"},
      {"save.dat", "save.dat.sum", "securePrefsBackupFilename"},
      {"backup.dat.corrupt", "backup.dat", "securePrefsFilename"},
      {"prefs.json.corrupt", "backup.dat", "preferences"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.main) + " / " + c.backup);
    ServicesSettings settings;
    settings.securePrefsFilename = c.main;
    settings.securePrefsBackupFilename = c.backup;
    std::string why;
    EXPECT_EQ(settings.CheckFileNames(&why), c.named == nullptr);
    if (c.named) {
      EXPECT_NE(why.find(c.named), std::string::npos) << why;
    }
  }
}

TEST(ServicesSettingsShippedTest, ShippedKeysAreUsable) {
  // The settings file that goes out with the game must hold keys the store accepts.
  const auto text = Platform::ReadFile(std::filesystem::path(STICKER_SOURCE_DIR) / "content/settings/services.json");
  ASSERT_TRUE(text);
  const auto json = Json::Parse(*text);
  ASSERT_TRUE(json);
  ServicesSettings settings;
  ASSERT_TRUE(settings.Apply(*json));
  for (const auto& key : {settings.securePrefsKey, settings.securePrefsSerializeKey}) {
    const size_t n = key.size();
    // The size is in bytes, so a character outside ASCII would count more than once.
    EXPECT_TRUE(n == 16 || n == 24 || n == 32) << n;
  }
  EXPECT_NE(settings.securePrefsKey, settings.securePrefsSerializeKey);
}

}  // namespace
