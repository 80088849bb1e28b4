#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "board/game_controller.h"
#include "board/model/spawn_mode.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "fixture_content.h"
#include "platform/dialogs.h"
#include "platform/file_preferences.h"
#include "platform/manual_clock.h"
#include "platform/random.h"
#include "platform/recording_haptics.h"
#include "platform/services.h"
#include "recording_feedback.h"
#include "services/orvo_save.h"

namespace Sticker::Items {
class StickerSlot;
}
namespace Sticker::UI {
class StickerUI;
}

namespace BoardControllerTest {

inline constexpr float kFrame = 1.0f / 60;

// A clean world with its own device services, content folder and the "Game" scene registered.
class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Points the content at `root` and opens the level; runs frames until it plays or fails.
  void Open(const std::filesystem::path& contentRoot, const std::string& mode, int level,
            Sticker::SpawnMode spawnMode = Sticker::SpawnMode::Immediate);
  // Opens the fixture's level after writing it.
  void Open(const FixtureLevel& level, Sticker::SpawnMode spawnMode = Sticker::SpawnMode::Immediate);
  // Stores a saved state for a level before it is opened.
  void SaveState(const std::string& mode, int level, const std::vector<int>& placed);

  static void Step(int frames = 1);
  static void StepSeconds(float seconds);

  Sticker::GameController* Controller() const;
  Sticker::Items::StickerSlot* Slot(int stickerIndex) const;
  // Tiles left to right as the controller keeps them.
  std::vector<Sticker::UI::StickerUI*> Tiles() const;
  // Sticker index per tile, -1 for a tile showing nothing.
  std::vector<int> TrayShown() const;
  Sticker::UI::StickerUI* TileOf(int stickerIndex) const;

  Engine::Vector2 WorldToScreen(Engine::Vector3 world) const;
  // The finger position that puts the held sticker's centre on `world`.
  Engine::Vector2 FingerFor(int stickerIndex, Engine::Vector3 world) const;
  Engine::Vector2 TileScreen(const Sticker::UI::StickerUI& tile) const;

  // Press the tile of the sticker, drag to where the sticker's centre is over `world`, let
  // the physics see it, release. Returns whether the sticker's slot is filled afterwards.
  bool DropOn(int stickerIndex, Engine::Vector3 world);
  bool DropOnSlot(int stickerIndex);
  // Plays every sticker the tray offers until the level is won; returns placements made.
  int PlayToWin(int maxPlacements = 200);

  // A finger's tap at a screen point, pressed one frame and released the next.
  static void TapAt(Engine::Vector2 at);
  // Taps sticker i's piece on the picture, where a player's finger would; false when it has
  // no piece there.
  bool TapSticker(int stickerIndex);
  // Reverse mechanic: taps the leftmost offered sticker until the level is won, letting each
  // peel fly back before the next; returns the taps made.
  int PeelToWin(int maxPeels = 200);

  // Keeps the game's log lines for the checks and out of the test output.
  Engine::Log::Capture logs;
  // The level's sounds and buzzes, installed in place of the game screen's own (which still
  // play them).
  RecordingFeedback feedback;
  FixtureContent content;
  Platform::ManualClock clock;
  Platform::Random random{7};
  Platform::Dialogs dialogs;
  std::unique_ptr<Platform::FilePreferences> preferences;
  std::unique_ptr<Platform::RecordingHaptics> haptics;
  std::unique_ptr<Platform::ServicesScope> services;
  // The store on disk as the start scene's services controller holds it: its saves write
  // into the test's data folder, and the level in play stores itself first.
  std::unique_ptr<Orvo::OrvoSave> save;
};

}  // namespace BoardControllerTest
