/*
 * Gives each progression test a fresh preference store and a content folder of its own, and
 * helpers that fill the folder with stage files and other content. Setup points the resource
 * loader at the folder; teardown resets the game and deletes it.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/game_reset.h"
#include "engine/assets/resources.h"
#include "services/prefs/secure_prefs.h"

namespace ProgressionTest {

// Tests that reopen the store pass this same pair to Init again before reading the serialized file
// back.
inline constexpr std::string_view kEntryKey = "0123456789abcdef";
inline constexpr std::string_view kFileKey = "abcdefghijklmnop";

// An opened, empty store and an empty content folder of the test's own; modes without
// chapters before and after.
class ProgressionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    App::ResetGameState();
    // A fatal failure here makes the test framework skip the test body.
    ASSERT_TRUE(Tamber::SecurePrefs::Init(kEntryKey, kFileKey));
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test processes running side by side out of each other's folders.
    std::string name = "progression_" + std::to_string(::getpid()) + "_" + std::string(info->test_suite_name()) + "_" + info->name();
    // Parameterized tests have slashes in their names, which would otherwise become nested
    // folders.
    for (char& c : name)
      if (c == '/') c = '_';
    root_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    Engine::Resources::SetRoot(root_);
  }

  void TearDown() override {
    App::ResetGameState();
    std::filesystem::remove_all(root_);
  }

  void WriteFile(const std::string& relative, const std::string& text) {
    const std::filesystem::path path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // helper returns.
    std::ofstream(path, std::ios::binary) << text;
  }

  // Stage files whose bytes name the level they belong to.
  void WriteStageFiles(const std::string& folder, int64_t from, int64_t to) {
    // Both ends are included: 1 to 4 writes four files.
    for (int64_t n = from; n <= to; ++n)
      WriteFile("StreamingAssets/Levels/" + folder + "/level_" + std::to_string(n) + ".txt", StageText(folder, n));
  }

  static std::string StageText(const std::string& folder, int64_t level) {
    return folder + " stage " + std::to_string(level);
  }

 private:
  std::filesystem::path root_;
};

}  // namespace ProgressionTest
