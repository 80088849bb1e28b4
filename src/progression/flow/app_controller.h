#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/spawn_mode.h"
#include "engine/core/event.h"
#include "engine/core/scene_singleton.h"
#include "progression/model/level_gates.h"
#include "services/analytics/analytics_products.h"
#include "services/app_services.h"

namespace Engine {
class Transform;
}

namespace Tamber {
class Spawner;
}

namespace Sticker {

// The start-up coordinator of the start scene, alive for the whole run: once the store is
// open it attaches the chapters, initialises the player data, counts the launch, repairs
// old data and opens the first content scene behind the preloader. It also offers the
// app-wide services many screens use: rewarded ads with the "Oops" fallback, the account
// deletion, the milestone reports and the press feedback of framework buttons.
class AppController : public Engine::SceneSingleton<AppController>, public Orvo::AppServices {
 public:
  static constexpr int64_t MinLevelToPlayPremium = LevelGates::MinLevelToPlayPremium;
  static constexpr int64_t MinLevelToPlayHard = LevelGates::MinLevelToPlayHard;
  static constexpr std::string_view RemoteVarsFreePrizeMode = "freePrizeMode";
  static constexpr std::string_view RemoteVarsResultScreenMode = "resultScreenMode";
  static constexpr std::string_view PrefsSessionCount = "SessionCount";
  static inline bool& IsRequestHardModePage = LevelGates::IsRequestHardModePage;

  // Named steps of the start-up, raised as they run, in order (tests and the log follow them).
  static inline Engine::Event<std::string_view> onStartupStep;

  bool toggleBGM = true;
  bool togglePlacedUI = true;
  bool hideButtonHome = false, hideButtonFreePrize = false, hidePowerUps = false, hidePanelKeys = false,
       hideButtonDownload = false;
  bool hideAdbreak = false, hideBlimp = false, hideSecretGift = false, hideResultUIBoard = false;
  std::string rateGooglePlayUrl;
  float noThanksDelay = 1.5f;
  int32_t freeHintDefault = 1;
  int32_t freeCompassDefault = 1;
  std::vector<int32_t> trackLevelCompletedList;
  std::vector<int32_t> trackWatchInterstitalList;
  std::vector<int32_t> trackWatchRewardedVideoList;
  bool IsEditMode = false;
  // How the tray spawns its stickers from start-up on (a developer setting may pick Normal).
  SpawnMode startSpawnMode = SpawnMode::Immediate;

  // A developer start (a level named on the command line): the level opens at once,
  // without the preloader. The launch still counts.
  bool openGameDirectly = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  AppController();
  ~AppController() override;

  // Handlers of the services controller's events.
  void OnSecurePrefsInitialized();
  void OnRemoteVarsUpdate();
  void OnButtonExClicked(Engine::Transform* button);
  void OnShouldShowInterOpenPreloader(bool show);

  // onComplete runs only when a watched ad grants its reward and returns what it granted.
  // With no ad to show, the "Oops" alert appears and onComplete is never run.
  void ShowRewardedAd(std::string placement, std::function<std::optional<AnalyticsReward>()> onComplete) override;
  // Wipes the player's data behind the fade and starts over as on a first launch. The
  // emptied store is saved at once, so the deleted account cannot come back.
  void DeleteAccount() override;
  bool IsDeletingAccount() const { return isDeletingAccount_; }
  void ChangeSpawnMode();

  void TrackLevelMilestone(int64_t level);
  void TrackMissionComplete();
  void TrackInterstitialMilestone(int64_t count);
  void TrackRewardedMilestone(int64_t count);

  int64_t SessionCount() const;
  bool ForceRedirectToMenu() const override;
  bool GoToMenu() override;
  bool OpenGame() override;
  // The switches above, as the screens read them.
  Orvo::DisplaySwitches Display() const override;
  bool DownloadEnabled() const { return true; }
  // True once the preloader's wait for remote tuning is over (ready or given up).
  bool HasFinishedStartup() const { return startupFinished_; }

 private:
  void RunStartSteps();
  // The preloader's completion test: true once remote tuning is ready.
  bool IsStartupReady();
  // Granted once, the first time remote tuning is ready or the wait for it is given up.
  void FinishStartup();
  // The steps of the account deletion, once the fade covers the screen.
  void WipeAccount();
  void UnloadContentScenes(size_t from);
  void RestartAfterDeletion();

  std::unique_ptr<Tamber::Spawner> spawner_;
  bool startupFinished_ = false;
  bool isDeletingAccount_ = false;
};

}  // namespace Sticker
