// App::ResetGameState leaves nothing of one test for the next: each static of the game is
// put out of its start state, and after the reset it reads as at a fresh launch again.
#include "app/game_reset.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../core/reset_cases.h"
#include "board/game_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "playscreen/camera/safe_area.h"
#include "progression/flow/app_controller.h"
#include "progression/model/chapters_setup.h"
#include "progression/model/level.h"
#include "progression/model/level_mode.h"
#include "progression/model/level_selection.h"
#include "progression/model/user_data.h"
#include "progression/ui/curve.h"
#include "services/analytics/analytics_sink.h"
#include "services/prefs/secure_prefs.h"
#include "services/remote_vars.h"

namespace {

using Sticker::LevelMode;
using Sticker::UserData;
using Tamber::SecurePrefs;

// ASSERT_TRUE needs a function that returns void, and when it fails it leaves only this helper:
// the calling step goes on with the store unopened, in a test already marked as failed.
void OpenStore() { ASSERT_TRUE(SecurePrefs::Init("0123456789abcdef", "fedcba9876543210")); }

// A flight path drawn from the curve's own generator (no random service is installed here).
std::vector<Engine::Vector3> Flight() {
  // The object stays in the world after the call, so whoever calls this relies on a later reset to
  // clear it away.
  auto* curve = Engine::GameObject::Create("Flight")->AddComponent<Sticker::UI::Curve>();
  curve->poinCounts = 3;
  return curve->GeneratePositions({0, 0, 0}, {10, 0, 0});
}

// Whether writing to a closed store is reported (only the first write after launch is).
bool EarlyWriteIsReported() {
  // The call uses up the one report, so a second call before a reset gives false. That lets the
  // same function serve below both to disturb the state and to check it.
  Engine::Log::Capture log;
  SecurePrefs::SetInt("early", 1);
  return log.Count("before Init") == 1;
}

// Each case pairs a step that disturbs one part of the game with a check that is true only when
// that part reads as at launch. The fixture resets around each test, so a case never depends on
// what ran earlier in the process.
class GameResetTest : public ::testing::Test {
 protected:
  // The order matters: the reference flight must come from a freshly reset generator, and drawing
  // it moves the generator on and leaves an object behind, which the second reset undoes before
  // the test body starts.
  void SetUp() override {
    App::ResetGameState();
    firstFlight = Flight();
    App::ResetGameState();
  }
  // Runs after a failed assertion too, so a test that stops halfway still leaves no open store or
  // listeners behind.
  void TearDown() override { App::ResetGameState(); }

  // The checks may disturb state themselves, as the early write and the flight do, so each needs a
  // reset before it. One check captures this, so the list must not outlive the fixture.
  std::vector<ResetCase> Cases() {
    return {
        {"the engine",
         [] { Engine::GameObject::Create("left over"); },
         [] { return Engine::World::Get().scenes().persistentScene().GetRootGameObjects().empty(); }},
        {"the store",
         [] {
           // Opened first so that the write of 5 coins reaches an open store and is not an early
           // write.
           OpenStore();
           SecurePrefs::SetInt("coins", 5);
         },
         [] {
           return !SecurePrefs::IsInitialized() && SecurePrefs::Keys().empty() && SecurePrefs::GetInt("coins") == 0;
         }},
        {"the report of a write before the store opens",
         [] { EarlyWriteIsReported(); },
         [] { return EarlyWriteIsReported(); }},
        {"remote variables",
         [] { Tamber::RemoteVars::Add("freePrizeMode", 2, true); },
         [] { return !Tamber::RemoteVars::Has("freePrizeMode") && !Tamber::RemoteVars::IsLocked("freePrizeMode"); }},
        {"the level selection",
         [] {
           // Hard, 7 and Normal spawning each differ from the start values checked below: Normal,
           // 1 and Immediate. A value equal to its start would prove nothing.
           OpenStore();
           Sticker::LevelSelection::Select(LevelMode::Hard, 7);
           Sticker::LevelSelection::SetSpawnMode(Sticker::SpawnMode::Normal);
         },
         [] {
           // The mode is compared by address, so it must be the Normal object itself and not an
           // equal copy.
           return &Sticker::LevelSelection::SelectedMode() == &LevelMode::Normal &&
                  Sticker::LevelSelection::SelectedLevel() == 1 && Orvo::Level::SelectedType() == "main" &&
                  Sticker::LevelSelection::CurrentSpawnMode() == Sticker::SpawnMode::Immediate;
         }},
        {"the chapters",
         [] { Sticker::ChaptersSetup::AttachAll(); },
         [] {
           // One mode that still has a chapter is enough to fail the check.
           for (const LevelMode* mode : LevelMode::All())
             if (mode->Chapter()) return false;
           return true;
         }},
        {"the player data held in memory",
         [] {
           OpenStore();
           UserData::SetUserID("player");
           UserData::AddKeys(5);
         },
         [] {
           return UserData::UserID().empty() && UserData::Keys() == 0 &&
                  UserData::GetAccumulatedProducts().virtualCurrencies.empty();
         }},
        {"the flight curves' generator",
         [] { Flight(); },
         [this] { return Flight() == firstFlight; }},
        {"app-wide flags and the banner padding",
         [] {
           Sticker::AppController::IsRequestHardModePage = true;
           Sticker::SafeArea::globalSafeAreaPadding = {0, 150};
         },
         [] {
           return !Sticker::AppController::IsRequestHardModePage &&
                  Sticker::SafeArea::globalSafeAreaPadding == Engine::Vector2{};
         }},
        {"scene singletons",
         [] {
           // The object is switched off before the controller is added, so the controller is never
           // attached to an active object.
           Engine::GameObject* go = Engine::GameObject::Create("GameController");
           go->SetActive(false);
           go->AddComponent<Sticker::GameController>();
         },
         [] { return Sticker::GameController::Instance() == nullptr; }},
        {"listeners of the game's events",
         [] {
           // Release gives up the handle from Subscribe, so the listener stays when that temporary
           // ends with the statement; otherwise the reset would have nothing to remove.
           Sticker::AppController::onStartupStep.Subscribe([](std::string_view) {}).Release();
           UserData::onChangeStickerCount.Subscribe([] {}).Release();
           UserData::onKeysAdded.Subscribe([] {}).Release();
           UserData::onKeysReduced.Subscribe([] {}).Release();
           Orvo::Level::OnGainScore.Subscribe([](std::string, float) {}).Release();
           Orvo::Level::OnUnlockLevel.Subscribe([](std::string, int64_t) {}).Release();
           Orvo::Level::OnComplete.Subscribe([](std::string, int64_t, float, float) {}).Release();
           Orvo::AnalyticsSink::onTracked.Subscribe([](Orvo::AnalyticsSink::Channel, std::string_view) {}).Release();
         },
         [] {
           // Must name the same events as the step above: one subscribed there but not counted
           // here could keep its listener unnoticed.
           return Sticker::AppController::onStartupStep.listenerCount() == 0 &&
                  UserData::onChangeStickerCount.listenerCount() == 0 && UserData::onKeysAdded.listenerCount() == 0 &&
                  UserData::onKeysReduced.listenerCount() == 0 && Orvo::Level::OnGainScore.listenerCount() == 0 &&
                  Orvo::Level::OnUnlockLevel.listenerCount() == 0 && Orvo::Level::OnComplete.listenerCount() == 0 &&
                  Orvo::AnalyticsSink::onTracked.listenerCount() == 0;
         }},
    };
  }

  // The path drawn straight after a reset. The generator's case compares whole paths for equality,
  // so one extra draw left over from before would show.
  std::vector<Engine::Vector3> firstFlight;
};

TEST_F(GameResetTest, PutsEveryPartBackAsAFreshLaunchHasIt) { ExpectEachPartReset(Cases(), App::ResetGameState); }

// The level in play saves itself as its object goes; the store must still take that save,
// so the reset closes it only after the world is gone.
TEST_F(GameResetTest, WhatObjectsWriteAsTheyAreDestroyedIsNotReportedAsAnEarlyWrite) {
  OpenStore();
  // Stands in for a level that saves itself on destruction; its write happens inside the reset,
  // not in the test body.
  struct Saver : Engine::Component {
    void OnDestroy() override { SecurePrefs::SetInt("saved", 1); }
  };
  Engine::GameObject::Create("Level")->AddComponent<Saver>();
  // Starts after the setup, so it counts only what the reset logs. Closing the store before
  // destroying the world would make the count 1.
  Engine::Log::Capture log;
  App::ResetGameState();
  EXPECT_EQ(log.Count("before Init"), 0u);
  // Also shows that the write made during the reset did not use up the next launch's report.
  EXPECT_TRUE(EarlyWriteIsReported()) << "the next launch's first early write still is";
}

}  // namespace
