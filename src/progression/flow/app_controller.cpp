/*
 * Drives the launch in two halves: the services controller's store event sets up levels, player
 * data and the session count, then Start picks the first scene and waits for remote tuning behind
 * the preloader. The scene choice reads the session count, so the store event has to come first
 * for a first launch to be recognised. A flag lets the end of the wait take effect once per start,
 * whether tuning was ready, was given up on or was not waited for. Account deletion empties the
 * store, unloads the content scenes and then runs both halves again.
 */
#include "progression/flow/app_controller.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "playscreen/camera/safe_area.h"
#include "playscreen/pool/spawner.h"
#include "progression/flow/game_scene.h"
#include "progression/flow/loading_controller.h"
#include "progression/flow/scene_flow.h"
#include "progression/model/chapters_setup.h"
#include "progression/model/level.h"
#include "progression/model/level_mode.h"
#include "progression/model/level_selection.h"
#include "progression/model/user_data.h"
#include "rewards/ad_break/ad_break_ui_controller.h"
#include "services/analytics/analytics_sink.h"
#include "services/orvo_controller.h"
#include "services/prefs/secure_prefs.h"
#include "services/remote_vars.h"

namespace Sticker {

using Tamber::SecurePrefs;

namespace {

// Replaces only the first "{0}": "level_complete_{0}" with 5 gives "level_complete_5". A pattern
// without the mark comes back unchanged.
std::string Format(std::string_view pattern, int64_t n) {
  std::string out(pattern);
  auto at = out.find("{0}");
  if (at != std::string::npos) out.replace(at, 3, std::to_string(n));
  return out;
}

bool Contains(const std::vector<int32_t>& list, int64_t n) {
  return std::find(list.begin(), list.end(), n) != list.end();
}

// A scene that is not found and one that is found but not loaded both give false, so the unload
// chain skips either.
bool IsSceneLoaded(const std::string& name) {
  Engine::Scene* scene = Engine::World::Get().scenes().GetSceneByName(name);
  return scene && scene->isLoaded();
}

}  // namespace

void AppController::Awake() {
  // An instance that is not the registered one stops here, so it neither replaces the default
  // spawner nor handles each service event a second time.
  if (!IsRegisteredInstance()) return;
  spawner_ = std::make_unique<Tamber::Spawner>(transform());
  spawner_->SetAsDefault();
  // The subscriptions are made only here, so the services controller has to exist by now for its
  // store event to start the set-up.
  if (auto* orvo = Orvo::OrvoController::Instance()) {
    orvo->onSecurePrefsInitialized.Subscribe(this, [this] { OnSecurePrefsInitialized(); });
    orvo->onRemoteVarsUpdated.Subscribe(this, [this] { OnRemoteVarsUpdate(); });
    orvo->onButtonExClicked.Subscribe(this, [this](Engine::Transform* t) { OnButtonExClicked(t); });
    orvo->onShouldShowInterOpenPreloader.Subscribe(this, [this](bool show) { OnShouldShowInterOpenPreloader(show); });
    // The camera keeps the picture above the banner's room.
    orvo->onBannerReserveChanged.Subscribe(this, [](float h) { SafeArea::globalSafeAreaPadding = {0, h}; });
  }
}

// Serves the screens from the moment it exists, as its Instance() does.
AppController::AppController() {
  if (IsRegisteredInstance()) Install();
}
// Defined here because the header only forward-declares Spawner, and unique_ptr needs the full
// type to delete it.
AppController::~AppController() = default;

void AppController::OnDestroy() {
  // Null on an instance that Awake turned away, hence the test.
  if (spawner_) spawner_->Dispose();
  spawner_.reset();
}

// Runs at launch and again after an account deletion, so a step added here must bear repeating.
void AppController::OnSecurePrefsInitialized() {
  LevelSelection::SetSpawnMode(startSpawnMode);
  onStartupStep.Invoke("spawn_mode");
  ChaptersSetup::AttachAll();
  onStartupStep.Invoke("chapters");
  UserData::Initialize();
  onStartupStep.Invoke("user_data");
  // Added only when absent, so a value that is already there, from a remote answer or an earlier
  // pass, is not replaced by the default.
  if (!Tamber::RemoteVars::Has(RemoteVarsFreePrizeMode)) Tamber::RemoteVars::Add(RemoteVarsFreePrizeMode, 1);
  if (!Tamber::RemoteVars::Has(RemoteVarsResultScreenMode)) Tamber::RemoteVars::Add(RemoteVarsResultScreenMode, 0);
  onStartupStep.Invoke("remote_defaults");
  // Edit mode leaves before the launch is counted, so neither the session count nor the repairs
  // below touch the store.
  if (IsEditMode) return;
  SecurePrefs::AddLong(PrefsSessionCount, 1);
  onStartupStep.Invoke("session_count");
  // Decided once per store: the key's presence keeps later launches from changing the answer. It
  // needs UserData::Initialize to have run, since eligibility means that no start data was loaded.
  if (!SecurePrefs::HasKey(UserData::PrefsWelcomeGiftEligible))
    UserData::SetIsWelcomeGiftEligible(!UserData::IsStartDataLoaded());
  // Older saves finished the first premium book without recording its win.
  if (UserData::IsLevelCompleted(LevelMode::Premium, 1)) Orvo::Level::Complete(LevelMode::Premium.id, 1, 1, 0);
  onStartupStep.Invoke("repairs");
}

void AppController::Start() {
  if (!IsRegisteredInstance()) return;
  RunStartSteps();
}

void AppController::RunStartSteps() {
  // Assigned on every start, so values put in these public lists beforehand are overwritten.
  trackLevelCompletedList = {1, 3, 5, 10, 15, 20, 25};
  trackWatchInterstitalList = {5, 10, 15, 20, 25, 30};
  trackWatchRewardedVideoList = {3, 5, 10, 15, 20};
  startupFinished_ = false;
  // The count already includes this launch, so 1 is a first launch and opens the game. Any other
  // count, 0 in edit mode included, opens the menu.
  const std::string next = SessionCount() == 1 ? kGameScene : kMenuScene;
  onStartupStep.Invoke(next == kGameScene ? "preloader_game" : "preloader_menu");
  auto* loading = LoadingController::Instance();
  // Nothing can wait without the preloader, so the start-up is finished at once, before the scene
  // is asked for.
  if (openGameDirectly || !loading) {
    FinishStartup();
    Engine::World::Get().scenes().LoadSceneAsync(openGameDirectly ? kGameScene : next, Engine::LoadSceneMode::Additive);
    return;
  }
  // Both endings, the test succeeding and the wait being given up, reach FinishStartup, so a
  // silent tuning service cannot cost the player the starting power-ups.
  loading->Preloader(next, [this] { return IsStartupReady(); }, [this] {
    Engine::Log::Warning("Remote tuning did not answer in time; starting with stored and default values.");
    FinishStartup();
  });
}

// A test with a side effect: the call that returns true has also finished the start-up. Without a
// services controller it stays false and the wait ends by being given up.
bool AppController::IsStartupReady() {
  auto* orvo = Orvo::OrvoController::Instance();
  if (!orvo || !orvo->IsRemoteConfigReady()) return false;
  FinishStartup();
  return true;
}

void AppController::FinishStartup() {
  // RunStartSteps clears the flag, so an emptied account gets its power-ups again. It is set
  // before the grant, so a nested call cannot grant twice.
  if (startupFinished_) return;
  startupFinished_ = true;
  UserData::InitializeStartingPowerup(freeHintDefault, freeCompassDefault);
  onStartupStep.Invoke("starting_powerups");
}

void AppController::OnRemoteVarsUpdate() {
  if (auto* adBreak = UI::AdBreakUIController::Instance()) adBreak->Reset();
}

void AppController::OnButtonExClicked(Engine::Transform* button) {
  auto* orvo = Orvo::OrvoController::Instance();
  if (orvo) {
    orvo->PlayClickSound();
    orvo->TriggerTaptic(1);
  }
  if (!button) return;
  // Ends a punch still running on this button first, so the scale read next is the resting one and
  // quick presses do not build on a half-shrunk button.
  Engine::TweenManager::Instance().CompleteTarget(button);
  Engine::Vector3 s = button->localScale();
  Engine::DOPunchScale(button, s * -0.15f, 0.2f, 1, 1).SetUpdate(true);
}

void AppController::OnShouldShowInterOpenPreloader(bool show) {
  auto* loading = LoadingController::Instance();
  if (!loading) return;
  if (show)
    loading->ShowResume(2);
  else
    loading->HideResume();
}

void AppController::ShowRewardedAd(std::string placement, std::function<std::optional<AnalyticsReward>()> onComplete) {
  auto* orvo = Orvo::OrvoController::Instance();
  if (!orvo || !orvo->IsRewardedAvailable()) {
    if (auto* dialogs = Platform::Services::Get().dialogs)
      dialogs->Show("Oops", "No ads available, please try again later.", {"Ok"});
    return;
  }
  orvo->ShowRewarded(std::move(placement), [this, onComplete = std::move(onComplete)] {
    // Counted before the milestone test, so the ad that brings the count to 3 is the one that
    // reports watch_rewarded_3.
    UserData::IncrementRewardedCount();
    TrackRewardedMilestone(UserData::RewardedCount());
    if (onComplete) onComplete();
  });
}

void AppController::DeleteAccount() {
  // Stays set through the fade, the wipe and the unloads until the data is rebuilt, so a second
  // request in between is refused.
  if (isDeletingAccount_) {
    Engine::Log::Warning("The account is already being deleted.");
    return;
  }
  isDeletingAccount_ = true;
  auto* orvo = Orvo::OrvoController::Instance();
  // The fade may end after this object is gone; the callback holds a bare `this`, so it checks the
  // token before using it.
  std::weak_ptr<const void> alive = LifeToken();
  auto wipe = [this, alive] {
    if (!alive.expired()) WipeAccount();
  };
  if (orvo && orvo->HasFade())
    orvo->FadeIn(wipe, 0);
  else
    wipe();
}

void AppController::WipeAccount() {
  Orvo::Level::Select(LevelMode::Normal.id, 1);
  SecurePrefs::Clear();
  UserData::Clear();
  UI::AdBreakUIController::ResetAdBreak();
  // The unloads finish later and lead on to RestartAfterDeletion, so a step that needs the scenes
  // gone belongs there and not after this call.
  UnloadContentScenes(0);
}

// One scene after the other, each unload awaited, as the scene manager calls back.
void AppController::UnloadContentScenes(size_t from) {
  static constexpr const char* kContentScenes[] = {kGameScene, kMenuScene};
  // With both scenes loaded, the call with 0 unloads the game and returns, its callback with 1
  // unloads the menu, and the one with 2 falls through to the restart. With neither loaded the
  // restart follows at once.
  for (size_t i = from; i < std::size(kContentScenes); ++i) {
    if (!IsSceneLoaded(kContentScenes[i])) continue;
    std::weak_ptr<const void> alive = LifeToken();
    Engine::World::Get().scenes().UnloadSceneAsync(kContentScenes[i], [this, alive, i] {
      if (!alive.expired()) UnloadContentScenes(i + 1);
    });
    return;
  }
  RestartAfterDeletion();
}

void AppController::RestartAfterDeletion() {
  auto* orvo = Orvo::OrvoController::Instance();
  if (orvo) {
    orvo->InitializeSecurePrefs();
    // Written now, before this start counts as a launch, so a kill right after can neither
    // bring the deleted account back nor keep the next start from being a first launch.
    orvo->SaveProgress();
  }
  onStartupStep.Invoke("account_deleted");
  // Must precede RunStartSteps, which picks the scene by the session count raised here.
  OnSecurePrefsInitialized();
  isDeletingAccount_ = false;
  RunStartSteps();
  if (orvo) orvo->FadeOut({}, 0);
}

void AppController::ChangeSpawnMode() {
  LevelSelection::SetSpawnMode(LevelSelection::CurrentSpawnMode() == SpawnMode::Normal ? SpawnMode::Immediate
                                                                                     : SpawnMode::Normal);
}

// Reports only listed levels: 10 sends level_complete_10 to both analytics and attribution, 11
// sends nothing.
void AppController::TrackLevelMilestone(int64_t level) {
  if (!Contains(trackLevelCompletedList, level)) return;
  std::string name = Format("level_complete_{0}", level);
  Orvo::AnalyticsSink::TrackEvent(name);
  Orvo::AnalyticsSink::TrackAttributionEvent(name);
}

void AppController::TrackMissionComplete() {
  Orvo::AnalyticsSink::TrackEvent("mission_complete");
  Engine::Log::Info("Mission complete");
}

void AppController::TrackInterstitialMilestone(int64_t count) {
  if (!Contains(trackWatchInterstitalList, count)) return;
  std::string name = Format("watch_interstitial_{0}", count);
  Orvo::AnalyticsSink::TrackEvent(name);
  Orvo::AnalyticsSink::TrackAttributionEvent(name);
}

void AppController::TrackRewardedMilestone(int64_t count) {
  if (!Contains(trackWatchRewardedVideoList, count)) return;
  std::string name = Format("watch_rewarded_{0}", count);
  Orvo::AnalyticsSink::TrackEvent(name);
  Orvo::AnalyticsSink::TrackAttributionEvent(name);
}

int64_t AppController::SessionCount() const { return SecurePrefs::GetLong(PrefsSessionCount); }

// A snapshot: a switch changed later reaches a screen when it asks again. A new switch has to be
// copied here too.
Orvo::DisplaySwitches AppController::Display() const {
  Orvo::DisplaySwitches d;
  d.togglePlacedUI = togglePlacedUI;
  d.hideButtonHome = hideButtonHome;
  d.hideButtonFreePrize = hideButtonFreePrize;
  d.hidePowerUps = hidePowerUps;
  d.hidePanelKeys = hidePanelKeys;
  d.hideButtonDownload = hideButtonDownload;
  d.hideResultUIBoard = hideResultUIBoard;
  d.hideAdbreak = hideAdbreak;
  d.noThanksDelay = noThanksDelay;
  return d;
}

bool AppController::GoToMenu() { return SceneFlow::GoToMenu(); }

bool AppController::OpenGame() { return SceneFlow::OpenGame(); }

// Only the value 1 forces the menu; the default registered at start-up is 0.
bool AppController::ForceRedirectToMenu() const {
  return Tamber::RemoteVars::Get<int32_t>(RemoteVarsResultScreenMode) == 1;
}

}  // namespace Sticker
