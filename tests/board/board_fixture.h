#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "board/stage/stage.h"
#include "board/stage/stage_file.h"
#include "engine/core/math.h"
#include "engine/json/json.h"

namespace Sticker {
class GameController;
}

namespace BoardTest {

inline constexpr float kSixteenth = 1.0f / 16;  // a frame length every float sum keeps exact

// A clean world with the board's types registered and a small content folder of its own:
//  - "house", a main book 2 x 1 units with Slot_1..Slot_3 (Slot_3 opens the nested book),
//  - "window", a nested book 1 x 1 units with Slot_4 and a decoration "Deco",
//  - pictures for a close button (0.4 x 0.4 units), an overlay and a frame.
// Every picture is 100 pixels a unit; sticker looks are 40 x 40 pixels.
class Fixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static void Step(int frames = 1, float dt = kSixteenth);

  // A level controller that never starts (its object stays inactive), for the board's
  // pieces that look it up.
  static Sticker::GameController* MakeController();

  // Template JSON by name, as "Items/<name>" would hold it.
  static Engine::Json HouseTemplate();
  static Engine::Json WindowTemplate();
  static Engine::Json CloseButtonTemplate();
  static Engine::Json OverlayTemplate();
  static Engine::Json FrameTemplate();
  // Stage entries of the two books; sticker 3 of the house (index 2) opens "win".
  static Engine::Json HouseEntry();
  static Engine::Json WindowEntry();
  static Larrow::StageRecord Record(const std::string& templateName, const std::string& id, const Engine::Json& entry);

  Larrow::Stage* MakeStage();
  // Spawns the records from their bytes and readies the stage.
  bool Load(Larrow::Stage& stage, const std::vector<Larrow::StageRecord>& records, std::string* error = nullptr);
  Larrow::Stage::InstantiateFunc Instantiate() const;

  std::filesystem::path root_;
  std::map<std::string, Engine::Json> templates_;
};

// A sticker-set entry as the book compiler writes it.
Engine::Json SetEntry(const std::string& slot, bool build = false, const std::string& nestedBook = "",
                      bool withFinal = false, std::vector<std::string> reveals = {});
Engine::Json SpriteRef(const std::string& texture, Engine::Vector2 pivot = {0.5f, 0.5f});

}  // namespace BoardTest
