/*
 * Checks a preferences store that keeps its values in memory and writes them to prefs.json in a
 * given folder on Save. A restart is imitated by building a second FilePreferences on the same
 * folder, which loads what the first one saved. Reads take a fallback that comes back when the key
 * is missing or holds an unsuitable kind of value. A file that cannot be used is moved to
 * prefs.json.corrupt at load, and the store then starts empty and can be saved again.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <random>
#include <string>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "platform/file_preferences.h"
#include "platform/files.h"
#include "temp_folder.h"

namespace fs = std::filesystem;
using Platform::FilePreferences;

namespace {

class FilePreferencesTest : public ::testing::Test {
 protected:
  fs::path File() const { return temp.path() / "prefs.json"; }
  fs::path Corrupt() const { return temp.path() / "prefs.json.corrupt"; }
  TempFolder temp;
};

}  // namespace

TEST_F(FilePreferencesTest, ValuesSurviveARestart) {
  {
    FilePreferences prefs(temp.path());
    prefs.SetString("language", "fr");
    prefs.SetInt("lastPage", 12);
    prefs.SetFloat("musicVolume", 0.1f);
    // The two escaped bytes are the UTF-8 form of one accented letter; with the quotes and the
    // newline they need correct escaping in JSON to come back unchanged.
    prefs.SetString("name", "Zo\xC3\xAB \"quoted\"\n");
    prefs.SetInt("lastPage", 13);
    ASSERT_TRUE(prefs.Save());
  }
  FilePreferences prefs(temp.path());
  EXPECT_EQ(prefs.GetString("language", ""), "fr");
  EXPECT_EQ(prefs.GetInt("lastPage", 0), 13);
  EXPECT_EQ(prefs.GetFloat("musicVolume", 0.0f), 0.1f);
  EXPECT_EQ(prefs.GetString("name", ""), "Zo\xC3\xAB \"quoted\"\n");

  // The file is readable JSON and floats are written as people would write them.
  const auto text = Platform::ReadFile(File());
  ASSERT_TRUE(text);
  // Widening 0.1f to double and printing that in full would give 0.10000000149011612, so the
  // writer has to pick the shortest text that still reads back as the same float. The comma is
  // there because another key follows.
  EXPECT_NE(text->find("\"musicVolume\": 0.1,"), std::string::npos) << *text;
  const auto json = Engine::Json::Parse(*text);
  ASSERT_TRUE(json && json->IsObject());
  EXPECT_EQ(json->Items().front().first, "language");
}

TEST_F(FilePreferencesTest, ChangesStayInMemoryUntilSaved) {
  FilePreferences prefs(temp.path());
  prefs.SetInt("coins", 5);
  EXPECT_FALSE(fs::exists(File()));
  // A separate store on the same folder sees saved values only, so it cannot find the unsaved key.
  EXPECT_FALSE(FilePreferences(temp.path()).HasKey("coins"));
}

TEST_F(FilePreferencesTest, MismatchedKindsGiveTheFallback) {
  FilePreferences prefs(temp.path());
  prefs.SetString("text", "7");
  prefs.SetInt("count", 7);
  prefs.SetFloat("ratio", 2.5f);
  EXPECT_EQ(prefs.GetInt("text", -1), -1);
  EXPECT_EQ(prefs.GetString("count", "none"), "none");
  // An int can be read as a float, 7 becoming 7.0, but not the other way round: 2.5 is not cut
  // down to 2, the caller gets the fallback.
  EXPECT_EQ(prefs.GetFloat("count", -1.0f), 7.0f);
  EXPECT_EQ(prefs.GetInt("ratio", -1), -1);
  EXPECT_EQ(prefs.GetInt("missing", 42), 42);
  EXPECT_EQ(prefs.GetFloat("missing", 0.5f), 0.5f);
}

TEST_F(FilePreferencesTest, DeletingKeys) {
  FilePreferences prefs(temp.path());
  prefs.SetInt("a", 1);
  prefs.SetInt("b", 2);
  EXPECT_TRUE(prefs.HasKey("a"));
  prefs.DeleteKey("a");
  prefs.DeleteKey("never there");
  EXPECT_FALSE(prefs.HasKey("a"));
  EXPECT_TRUE(prefs.HasKey("b"));
  ASSERT_TRUE(prefs.Save());
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("b"));
  // DeleteAll changes memory only. Without this second save the file would still hold "b" and the
  // next store would load it.
  ASSERT_TRUE(prefs.Save());
  EXPECT_FALSE(FilePreferences(temp.path()).HasKey("b"));
}

TEST_F(FilePreferencesTest, EveryFloatReadsBackBitExact) {
  std::mt19937 bits(7);
  std::vector<float> values;
  {
    FilePreferences prefs(temp.path());
    for (int i = 0; i < 5000; ++i) {
      // Random bit patterns reach negative, tiny and huge floats that hand-picked values would
      // miss. The fixed seed keeps the set the same on each run.
      float v = std::bit_cast<float>(static_cast<uint32_t>(bits()));
      // Patterns with all exponent bits set are infinities or NaNs, which SetFloat refuses, so the
      // loop index takes their place.
      if (!std::isfinite(v)) v = static_cast<float>(i);
      values.push_back(v);
      prefs.SetFloat("f" + std::to_string(i), v);
    }
    ASSERT_TRUE(prefs.Save());
  }
  FilePreferences prefs(temp.path());
  for (size_t i = 0; i < values.size(); ++i) {
    // No stored value is NaN, so a key lost on the way shows up as a mismatch instead of passing
    // by chance.
    const float back = prefs.GetFloat("f" + std::to_string(i), std::numeric_limits<float>::quiet_NaN());
    // Comparing bits tells 0.0 from -0.0, which a plain float comparison treats as equal.
    ASSERT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(values[i])) << values[i];
  }
}

TEST_F(FilePreferencesTest, NonFiniteFloatsAreRefused) {
  Engine::Log::Capture log;
  FilePreferences prefs(temp.path());
  prefs.SetFloat("volume", 0.5f);
  // A refused write keeps the earlier value, 0.5 here, and a key that had none stays absent.
  prefs.SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
  prefs.SetFloat("speed", std::numeric_limits<float>::infinity());
  EXPECT_EQ(prefs.GetFloat("volume", 0.0f), 0.5f);
  EXPECT_FALSE(prefs.HasKey("speed"));
  EXPECT_EQ(log.Count("non-finite"), 2u);
}

TEST_F(FilePreferencesTest, DamagedFileIsSetAsideAndPlayStartsEmpty) {
  // Damage covers more than text cut off halfway: [1, 2] is valid JSON, but its root is not an
  // object and so cannot hold keys.
  const char* damaged[] = {"{\"language\": \"fr\",", "[1, 2]", "", "\x00\x01garbage"};
  for (const char* bytes : damaged) {
    ASSERT_TRUE(Platform::WriteFileAtomic(File(), bytes));
    Engine::Log::Capture log;
    FilePreferences prefs(temp.path());
    EXPECT_FALSE(prefs.HasKey("language")) << bytes;
    EXPECT_TRUE(log.Contains("damaged")) << bytes;
    EXPECT_FALSE(fs::exists(File())) << bytes;
    // From the second round on, a copy from the round before already exists, so the newer damaged
    // bytes have to replace it.
    EXPECT_EQ(Platform::ReadFile(Corrupt()), std::string(bytes)) << bytes;

    prefs.SetString("language", "de");
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(FilePreferences(temp.path()).GetString("language", ""), "de");
    EXPECT_EQ(Platform::ReadFile(Corrupt()), std::string(bytes)) << "saving must not touch the damaged copy";
    fs::remove(File());
  }
}

TEST_F(FilePreferencesTest, SaveCreatesTheFolderOrReportsFailure) {
  const fs::path nested = temp.path() / "a" / "b";
  FilePreferences prefs(nested);
  prefs.SetInt("x", 1);
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(FilePreferences(nested).GetInt("x", 0), 1);

  // A plain file sits where the folder should be, so the folder cannot be created. Unlike a
  // permission change, this also blocks a process running as root.
  ASSERT_TRUE(Platform::WriteFileAtomic(temp.path() / "blocker", "not a folder"));
  Engine::Log::Capture log;
  FilePreferences blocked(temp.path() / "blocker");
  blocked.SetInt("x", 1);
  EXPECT_FALSE(blocked.Save());
  EXPECT_TRUE(log.Contains("not saved"));
  EXPECT_EQ(Platform::ReadFile(temp.path() / "blocker"), "not a folder");
}
