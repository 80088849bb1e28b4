#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../prefs/prefs_test_support.h"
#include "app/game_reset.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/frame_modules.h"
#include "platform/ads/ad_settings.h"
#include "platform/ads/simulated_ads.h"
#include "platform/dialogs.h"
#include "platform/file_preferences.h"
#include "platform/http/http.h"
#include "platform/manual_clock.h"
#include "platform/random.h"
#include "platform/recording_haptics.h"
#include "platform/services.h"
#include "progression/flow/app_controller.h"
#include "progression/flow/start_scene.h"
#include "progression/model/chapters_setup.h"
#include "progression/model/user_data.h"
#include "services/orvo_save.h"
#include "services/prefs/secure_prefs.h"
#include "services/remote_vars.h"

// The start scene on a data folder of its own, launched as many times as a test likes, with
// stand-in "Game" and "Menu" scenes that only record that they opened.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshProcess();
    prefs = std::make_unique<Platform::FilePreferences>(temp.path());
    haptics = std::make_unique<Platform::RecordingHaptics>(clock);
    random.Seed(7);
    adRandom.Seed(11);
  }

  void TearDown() override {
    App::ResetGameState();
    scope.reset();
  }

  // Memory as a new process has it, on the built content; the files on disk stay.
  static void FreshProcess() {
    App::ResetGameState();
    Engine::Resources::SetRoot(std::string(STICKER_BINARY_DIR) + "/content");
  }

  // One start of the app: a fresh world and services controller on the same files.
  void Launch(Platform::AdSettings adSettings = {}) {
    FreshProcess();
    steps.clear();
    opened.clear();
    ads = std::make_unique<Platform::SimulatedAds>(adSettings, adRandom);
    Platform::Services services;
    services.clock = &clock;
    services.random = &random;
    services.preferences = prefs.get();
    services.dialogs = &dialogs;
    services.haptics = haptics.get();
    services.ads = ads.get();
    services.dataFolder = temp.path();
    services.http = http;
    services.remoteConfig = remoteConfig;
    scope.reset();
    scope.emplace(services);

    auto& scenes = Engine::World::Get().scenes();
    for (const char* name : {"Game", "Menu"})
      scenes.Register(name, [this, name](Engine::Scene&) {
        opened.push_back(name);
        Engine::GameObject::Create(std::string(name) + "Root");
      });
    Tamber::ServicesSettings settings;
    settings.securePrefsKey = PrefsTest::kEntryKey;
    settings.securePrefsSerializeKey = PrefsTest::kFileKey;
    if (configure) configure(settings);
    save = std::make_unique<Orvo::OrvoSave>(settings);
    subscription = Sticker::AppController::onStartupStep.Subscribe(
        [this](std::string_view step) { steps.emplace_back(step); });
    if (beforeStart) beforeStart();
    Sticker::StartSceneOptions options;
    options.save = save.get();
    Sticker::BuildStartScene(options);
    Engine::EnsureFrameModules();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      if (http) {
        http->WaitForPending();
        http->Poll();
      }
      ads->Tick(1.0 / 60);
      Engine::World::Get().Step(1.0f / 60);
    }
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  bool SceneLoaded(const std::string& name) const {
    auto* scene = Engine::World::Get().scenes().GetSceneByName(name);
    return scene && scene->isLoaded();
  }

  TempFolder temp;
  Platform::ManualClock clock;
  Platform::Random random;
  Platform::Random adRandom;
  Platform::Dialogs dialogs;
  std::unique_ptr<Platform::FilePreferences> prefs;
  std::unique_ptr<Platform::RecordingHaptics> haptics;
  std::unique_ptr<Platform::SimulatedAds> ads;
  std::optional<Platform::ServicesScope> scope;
  std::unique_ptr<Orvo::OrvoSave> save;
  Engine::Subscription subscription;
  // Set before Launch: the services configuration, and the remote tuning a launch uses.
  std::function<void(Tamber::ServicesSettings&)> configure;
  // Runs in each launch's fresh process just before the start scene is built.
  std::function<void()> beforeStart;
  Platform::Http* http = nullptr;
  Platform::RemoteConfig* remoteConfig = nullptr;
  std::vector<std::string> steps;
  std::vector<std::string> opened;
};
