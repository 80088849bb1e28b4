// The remote-variables table: registration against the store, locks, reads of every type,
// Load and its store writes, and what an unknown name or a text of the wrong type gives.
#include <gtest/gtest.h>

#include <string>

#include "../prefs/prefs_test_support.h"
#include "engine/core/log.h"
#include "services/prefs/secure_prefs.h"
#include "services/remote_vars.h"

namespace {

using Tamber::RemoteVars;
using Tamber::SecurePrefs;

// Starts each test with an empty variable table and a newly opened store, and resets both
// afterwards, since they are static state shared by the whole process.
class RemoteVarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RemoteVars::Reset();
    SecurePrefs::Reset();
    PrefsTest::InitStore();
  }
  void TearDown() override {
    RemoteVars::Reset();
    SecurePrefs::Reset();
  }
  // A new process on the same store.
  static void Restart() { RemoteVars::Reset(); }

  // Runs Load as if the fetched set held every registered name with the same text. The first
  // callback says whether a name is in the set, the second gives its text.
  static void LoadAll(const std::string& text) {
    RemoteVars::Load([](const std::string&) { return true; },
                     [text](const std::string&, const std::string&) { return text; });
  }

  Engine::Log::Capture log;
};

TEST_F(RemoteVarsTest, TheStoreKeyIsThePrefixAndTheName) {
  EXPECT_EQ(RemoteVars::GetSecurePrefsKey("interOpenTimer"), "RemoteVarsV2_interOpenTimer");
}

TEST_F(RemoteVarsTest, AnUnlockedVariableStartsWithTheStoredText) {
  // The text has to be in the store before Add, because registration is when it is picked up in
  // place of the default 4.
  SecurePrefs::SetString("RemoteVarsV2_interOpenColdStartLevel", "7");
  RemoteVars::Add("interOpenColdStartLevel", 4);
  EXPECT_EQ(RemoteVars::Get<int32_t>("interOpenColdStartLevel"), 7);
}

TEST_F(RemoteVarsTest, ALockedVariableIgnoresTheStoreAndTheFetchButNotForceSet) {
  SecurePrefs::SetString("RemoteVarsV2_interstitialTimer", "7");
  // The third argument locks the variable, so the stored 7 is passed over for the default 60.
  RemoteVars::Add("interstitialTimer", 60, true);
  EXPECT_EQ(RemoteVars::Get<int32_t>("interstitialTimer"), 60);
  LoadAll("9");
  EXPECT_EQ(RemoteVars::Get<int32_t>("interstitialTimer"), 60);
  // Load skips a locked variable altogether: neither the value in the table nor the stored text
  // becomes 9.
  EXPECT_EQ(SecurePrefs::GetString("RemoteVarsV2_interstitialTimer"), "7");
  // ForceSet gets past the lock and updates both the table and the store.
  RemoteVars::ForceSet<int32_t>("interstitialTimer", 12);
  EXPECT_EQ(RemoteVars::Get<int32_t>("interstitialTimer"), 12);
  EXPECT_EQ(SecurePrefs::GetString("RemoteVarsV2_interstitialTimer"), "12");
}

TEST_F(RemoteVarsTest, AFetchedValueIsStoredAtOnceAndReadAtTheNextStart) {
  RemoteVars::Add("interOpenTimer", 90);
  RemoteVars::Add("experimentName", "");
  RemoteVars::Load([](const std::string& name) { return name == "interOpenTimer"; },
                   [](const std::string&, const std::string&) { return std::string("120"); });
  // The fetched value is already in force in this run; the store write is what carries it over to
  // the next.
  EXPECT_EQ(RemoteVars::Get<int32_t>("interOpenTimer"), 120);
  EXPECT_EQ(SecurePrefs::GetString("RemoteVarsV2_interOpenTimer"), "120");
  // A name the fetched set lacks keeps its text and is not stored.
  EXPECT_EQ(RemoteVars::Get<std::string>("experimentName"), "");
  EXPECT_FALSE(SecurePrefs::HasKey("RemoteVarsV2_experimentName"));
  // Empties the table while the store stays open, so the 120 below comes from the stored text and
  // not from the default 90.
  Restart();
  RemoteVars::Add("interOpenTimer", 90);
  EXPECT_EQ(RemoteVars::Get<int32_t>("interOpenTimer"), 120);
}

TEST_F(RemoteVarsTest, LoadHandsReadTheCurrentText) {
  RemoteVars::Add("audioAdStart", 1);
  std::string seen;
  RemoteVars::Load([](const std::string&) { return true; },
                   [&seen](const std::string&, const std::string& current) {
                     seen = current;
                     return std::string("2");
                   });
  // The reader is given the text in force, here the default 1, and not the one it is about to
  // return.
  EXPECT_EQ(seen, "1");
}

TEST_F(RemoteVarsTest, LoadBeforeTheStoreIsOpenAppliesNothing) {
  RemoteVars::Add("interOpenTimer", 90);
  // Closes the store after registration, so the variable exists and only the store is missing when
  // Load runs.
  SecurePrefs::Reset();
  LoadAll("5");
  EXPECT_EQ(RemoteVars::Get<int32_t>("interOpenTimer"), 90);
  EXPECT_TRUE(log.Contains("RemoteVars requires SecurePrefs to be initialized."));
}

TEST_F(RemoteVarsTest, AnUnknownNameGivesZeroAndIsLoggedAtEveryRead) {
  EXPECT_EQ(RemoteVars::Get<int32_t>("interOpenTimr"), 0);
  EXPECT_EQ(RemoteVars::Get<int64_t>("interOpenTimr"), 0);
  EXPECT_EQ(RemoteVars::Get<std::string>("interOpenTimr"), "");
  // Three reads of three types give three messages, so the report is not limited to the first
  // miss.
  EXPECT_EQ(log.Count("RemoteVars interOpenTimr does not exist."), 3u);
  // ForceSet does not create a variable: the name stays unknown and nothing is stored for it.
  RemoteVars::ForceSet<int32_t>("interOpenTimr", 3);
  EXPECT_FALSE(RemoteVars::Has("interOpenTimr"));
  EXPECT_FALSE(SecurePrefs::HasKey("RemoteVarsV2_interOpenTimr"));
}

TEST_F(RemoteVarsTest, ASecondRegistrationKeepsTheFirst) {
  RemoteVars::Add("freePrizeMode", 1);
  // Differs in both default and lock, and neither may replace what the first call set.
  RemoteVars::Add("freePrizeMode", 2, true);
  EXPECT_EQ(RemoteVars::Get<int32_t>("freePrizeMode"), 1);
  EXPECT_FALSE(RemoteVars::IsLocked("freePrizeMode"));
  EXPECT_TRUE(log.Contains("freePrizeMode is already registered"));
}

TEST_F(RemoteVarsTest, ClearEmptiesTheTableAndKeepsTheLocks) {
  RemoteVars::Add("interstitialTimer", 60, true);
  // Unlike the Reset in the fixture, this drops the variables but remembers which names were
  // locked.
  RemoteVars::Clear();
  EXPECT_FALSE(RemoteVars::Has("interstitialTimer"));
  EXPECT_TRUE(RemoteVars::IsLocked("interstitialTimer"));
}

TEST_F(RemoteVarsTest, TextsAreTakenOnlyWhenTheySuitTheType) {
  RemoteVars::Add("anInt", 4);
  RemoteVars::Add("aLong", int64_t{4});
  RemoteVars::Add("aText", "x");
  struct Case {
    const char* name;
    const char* text;
    bool converts;
  };
  // Whole numbers may have a minus sign but no leading space, fraction or exponent. 3000000000 is
  // above the 32-bit limit of 2147483647, so it is refused for the int and taken for the long.
  // Text variables take anything, even an empty text, while an unknown name takes nothing.
  const Case cases[] = {
      {"anInt", "12", true},          {"anInt", "-3", true},       {"anInt", "1.5", false},
      {"anInt", "abc", false},        {"anInt", "", false},        {"anInt", " 1", false},
      {"anInt", "3000000000", false}, {"aLong", "3000000000", true}, {"aLong", "1e3", false},
      {"aText", "", true},            {"aText", "anything", true}, {"unknown", "1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(RemoteVars::Converts(c.name, c.text), c.converts) << c.name << " " << c.text;
}

TEST_F(RemoteVarsTest, AStoredTextOfTheWrongTypeLeavesTheDefault) {
  SecurePrefs::SetString("RemoteVarsV2_interOpenPause", "soon");
  // The stored "soon" is not a whole number, so the default 90 stays and the log names the
  // variable.
  RemoteVars::Add("interOpenPause", 90);
  EXPECT_EQ(RemoteVars::Get<int32_t>("interOpenPause"), 90);
  EXPECT_TRUE(log.Contains("interOpenPause"));
}

TEST_F(RemoteVarsTest, LongValuesKeepTheirWholeRange) {
  // Above 2147483647, the largest int32_t, so a value narrowed to that type on the way would not
  // come back the same.
  const int64_t start = 4'102'444'800;  // 2100-01-01, past 32 bits
  RemoteVars::Add("saleStart", start);
  EXPECT_EQ(RemoteVars::Get<int64_t>("saleStart"), start);
}

}  // namespace
