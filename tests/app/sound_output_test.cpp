// The real program's sound, written by SDL's disk audio driver into a file: a level's
// pickup, wrong and correct sounds reach it, and "mute" / "mute_sfx" keep it silent. The
// frames run far ahead of the sound card, so the file is read as a whole, never at a time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../platform/temp_folder.h"
#include "engine/json/json.h"
#include "program_run.h"
#include "services/prefs/secure_prefs.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kLevelScript =
    R"([{"op":"wait","s":0.5},{"op":"drag_tile","tile":0,"to":[60,160]},{"op":"wait","s":0.6},)"
    R"({"op":"drag_tile","tile":0,"to":"slot"},{"op":"wait","s":1},{"op":"state"}])";

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes the two switches into a fresh save in `data`, as a player's earlier session would.
void SeedSwitches(const fs::path& data, bool mute, bool muteSfx) {
  using Tamber::SecurePrefs;
  auto services = Engine::Json::Parse(ReadAll(fs::path(STICKER_SOURCE_DIR) / "content/settings/services.json"));
  ASSERT_TRUE(services);
  ASSERT_TRUE(SecurePrefs::Init(services->GetString("securePrefsKey"), services->GetString("securePrefsSerializeKey")));
  SecurePrefs::SetBool("mute", mute);
  SecurePrefs::SetBool("mute_sfx", muteSfx);
  SecurePrefs::SetBool("vibration", true);
  auto bytes = SecurePrefs::Serialize();
  SecurePrefs::Reset();
  ASSERT_TRUE(bytes);
  fs::create_directories(data);
  for (const char* name : {"securePrefsFilename", "securePrefsBackupFilename"})
    std::ofstream(data / services->GetString(name), std::ios::binary) << *bytes;
}

struct SoundCase {
  const char* name;
  bool mute;
  bool muteSfx;
  bool heard;
};

class SoundOutput : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SoundOutput, TheDiskDriverRecordsWhatThePlayerWouldHear) {
  if (!AppTest::BooksBuilt()) GTEST_SKIP() << "the book content was not built";
  if (!fs::exists(fs::path(STICKER_BINARY_DIR) / "content/Sounds/pickup.ogg")) GTEST_SKIP() << "no sounds built";
  const SoundCase& c = GetParam();
  TempFolder folder;
  SeedSwitches(folder.path() / "data", c.mute, c.muteSfx);
  const fs::path script = folder.path() / "script.json";
  std::ofstream(script) << kLevelScript;
  const fs::path raw = folder.path() / "sound.raw";
  const AppTest::ProgramRun run = AppTest::RunCommand(
      "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + raw.string() + "' " + AppTest::QuotedProgram() +
      " --headless --sound --level main:1 --data '" + (folder.path() / "data").string() + "' --out '" +
      folder.path().string() + "' --script '" + script.string() + "' 2>&1");
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_NE(run.output.find(R"("effects":[)"), std::string::npos) << run.output;

  // Signed 16-bit samples, as SDL_mixer opens the device.
  const std::string bytes = ReadAll(raw);
  ASSERT_GT(bytes.size(), 0u) << "the driver wrote nothing: the sound device was not opened";
  size_t loud = 0, nonZero = 0;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const int16_t s = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
    nonZero += s != 0;
    loud += std::abs(s) > 32;  // above -60 dBFS
  }
  if (c.heard) {
    // The correct chime alone rings for about a second: tens of thousands of samples.
    EXPECT_GT(loud, 20000u) << "of " << bytes.size() / 2 << " samples";
  } else {
    EXPECT_EQ(nonZero, 0u) << "of " << bytes.size() / 2 << " samples";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundOutput,
                         ::testing::Values(SoundCase{"EffectsAlone", true, false, true},
                                           SoundCase{"EverythingMuted", true, true, false},
                                           SoundCase{"MusicUnderMutedEffects", false, true, true}),
                         [](const ::testing::TestParamInfo<SoundCase>& info) { return info.param.name; });

}  // namespace
