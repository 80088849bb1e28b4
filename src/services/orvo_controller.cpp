/*
 * Brings the game's services up in a fixed order and then keeps them running from frame to frame.
 * StartUp prepares the store, the remote variables, sound and input, and ends by starting a
 * remote-config fetch that answers later through callbacks. Update waits for the ad network, then
 * starts social and attribution services and requests the first ads. Settings and the interstitial
 * countdown live in save_, while ad tuning is read from RemoteVars, so the variables must be
 * registered before the code that reads them. A platform service that is absent is null, and the
 * step that needs it is skipped.
 */
#include "services/orvo_controller.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/sequence.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "platform/ads/ads.h"
#include "platform/attribution.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/haptics.h"
#include "platform/notifications.h"
#include "platform/remote_config/remote_config.h"
#include "platform/services.h"
#include "platform/social_network.h"
#include "services/ads/default_ad_provider.h"
#include "services/analytics/analytics_sink.h"
#include "services/audio/audio_manager.h"
#include "services/prefs/secure_prefs.h"
#include "services/remote_vars.h"
#include "services/ui/fade_controller.h"

namespace Orvo {

namespace {
// Taps closer together than this are dropped, not queued.
constexpr double kMinTapticInterval = 0.05;
}  // namespace

void OrvoController::StartUp() {
  if (!IsRegisteredInstance() || !save_) return;
  CreateAdProvider();
  onServiceStep.Invoke("ad_units");
  save_->InitializeSecurePrefsInternal();
  onServiceStep.Invoke("store");
  // A read-only store ends start-up here: no session is counted, the remote cycle does not start
  // and isReady_ is not set.
  if (save_->readOnly) return;
  InitializeSecurePrefs();
  RegisterRemoteVars();
  onServiceStep.Invoke("remote_vars");
  // Counted before onSecurePrefsInitialized is raised, so its listeners already find this session
  // in SessionCount.
  Tamber::SecurePrefs::AddLong(kSessionCountKey, 1);
  onServiceStep.Invoke("session_count");
  onSecurePrefsInitialized.Invoke();
  onServiceStep.Invoke("secure_prefs_initialized");
  // This and the ad settings below read remote variables, so they must follow RegisterRemoteVars.
  // Both run again once remote values have been loaded.
  RefreshInterstitialStartCountdown();
  ApplyDefaultAdProviderSettings();
  onServiceStep.Invoke("ad_settings");
  AssignPlayerId();
  ApplySoundSwitches();
  onServiceStep.Invoke("mute");
  RegisterNotificationChannel();
  EnableInput();
  // The time key marks that the first session has been recorded. Without a clock it stays missing,
  // and the next start-up tries again.
  if (!Tamber::SecurePrefs::HasKey(kFirstSessionTimeKey)) {
    if (auto* clock = Platform::Services::Get().clock)
      Tamber::SecurePrefs::SetLong(kFirstSessionTimeKey, clock->UtcNow().UtcTicks());
    Tamber::SecurePrefs::SetString(kFirstSessionBuildVersionKey, kBuildVersion);
  }
  onServiceStep.Invoke("tracker");
  // The cycle does not wait for the ad network: a network that never starts must not keep
  // the tuning from arriving.
  StartRemoteConfigCycle();
  onServiceStep.Invoke("remote_cycle");
  // Ready means that the local steps are done. The fetch begun above may still be running;
  // isRemoteConfigReady_ tracks that one.
  isReady_ = true;
  onServiceStep.Invoke("ready");
}

// A new id is written only when the getter gives an empty one and there is a setter, so an
// existing id is kept. The ad network gets whatever the getter returns after that, which can still
// be empty when there is no device service.
void OrvoController::AssignPlayerId() {
  if (!playerId_.get) return;
  if (playerId_.get().empty() && playerId_.set)
    if (auto* device = Platform::Services::Get().device) playerId_.set(device->UniqueIdentifier());
  if (auto* ads = Platform::Services::Get().ads) ads->SetUserId(playerId_.get());
}

// Counts on the caller for a non-null save_, which StartUp has checked. ScheduleNotification sends
// to this same channel id, so the channel has to be registered first.
void OrvoController::RegisterNotificationChannel() {
  if (!save_->settings.enablePushNotification) return;
  if (auto* notifications = Platform::Services::Get().notifications)
    notifications->RegisterChannel({kNotificationChannelId, "Default Channel", "Generic notifications", 3});
}

// Update calls this once, after the ad network has started. An empty app token skips attribution
// but not the social network, and the "social_network" step is reported even when that service is
// absent.
void OrvoController::StartAttributionAndSocial() {
  const Platform::Services& services = Platform::Services::Get();
  if (services.socialNetwork) services.socialNetwork->Start();
  onServiceStep.Invoke("social_network");
  const std::string& token = save_->settings.androidAttributionAppToken;
  if (token.empty() || !services.attribution) return;
  Platform::AttributionStart start;
  start.appToken = token;
#ifndef NDEBUG
  // Builds with assertions on, where NDEBUG is not defined, report to the sandbox.
  start.sandbox = true;
#endif
  services.attribution->Start(start);
  isAttributionInitialized_ = true;
  VerboseLog("Attribution has started");
  onServiceStep.Invoke("attribution");
}

void OrvoController::RegisterRemoteVars() {
  using Tamber::RemoteVars;
  const Tamber::ServicesSettings& c = save_->settings;
  // These four are added with the lock flag set, and OnRemoteConfigActivated passes over locked
  // names when it checks the incoming values.
  const std::pair<const char*, int32_t> locked[] = {{"interstitialStartLevel", c.interstitialStartLevel},
                                                    {"interstitialStartTimer", c.interstitialStartTimer},
                                                    {"interstitialTimer", c.interstitialTimer},
                                                    {"rvInterstitialTimer", c.rvInterstitialTimer}};
  const std::pair<const char*, int32_t> unlocked[] = {{"interOpenEnabled", c.interOpenEnabled},
                                                      {"interOpenColdStartLevel", c.interOpenColdStartLevel},
                                                      {"interOpenColdStartInterval", c.interOpenColdStartInterval},
                                                      {"interOpenTimer", c.interOpenTimer},
                                                      {"interOpenPause", c.interOpenPause},
                                                      {"audioAdStart", c.audioAdStart},
                                                      {"audioAdInterval", c.audioAdInterval}};
  // A second start-up in the same process (after an account deletion) finds them there.
  for (const auto& [name, value] : locked)
    if (!RemoteVars::Has(name)) RemoteVars::Add(name, value, true);
  for (const auto& [name, value] : unlocked)
    if (!RemoteVars::Has(name)) RemoteVars::Add(name, value);
  for (const char* name : {"experimentName", "experimentCohort"})
    if (!RemoteVars::Has(name)) RemoteVars::Add(name, "");
}

// Raises onRemoteVarsUpdated at once with the values already held, then checks dependencies,
// fetches and activates, each step started from the callback of the one before. A missing service
// or a failed step still ends in MarkRemoteConfigReady, so code waiting for that flag is not left
// hanging. When the fetch succeeds and the values are loaded the event comes a second time, so its
// listeners must cope with being called twice.
void OrvoController::StartRemoteConfigCycle() {
  onRemoteVarsUpdated.Invoke();
  VerboseLog("RemoteVars has been updated");
  Platform::RemoteConfig* rc = Platform::Services::Get().remoteConfig;
  if (!rc) return MarkRemoteConfigReady();
  // The answers may come after this controller is gone, so each callback tests the token before it
  // touches a member.
  std::weak_ptr<const void> alive = LifeToken();
  rc->CheckDependencies([this, rc, alive](bool available) {
    if (alive.expired()) return;
    if (!available) return MarkRemoteConfigReady();
    rc->Fetch(kRemoteConfigCacheExpirySeconds, [this, rc, alive](bool ok) {
      if (alive.expired()) return;
      if (!ok) return MarkRemoteConfigReady();
      rc->Activate([this, alive] {
        if (!alive.expired()) OnRemoteConfigActivated();
      });
    });
  });
}

void OrvoController::OnRemoteConfigActivated() {
  using Tamber::RemoteVars;
  Platform::RemoteConfig* rc = Platform::Services::Get().remoteConfig;
  if (!rc) return MarkRemoteConfigReady();
  // All or nothing: one value that does not suit its variable leaves every value as it was.
  for (const std::string& key : rc->Keys()) {
    // Names the game has not registered, and locked ones, cannot make the whole set fail.
    if (!RemoteVars::Has(key) || RemoteVars::IsLocked(key)) continue;
    const std::string text = rc->GetString(key);
    if (RemoteVars::Converts(key, text)) continue;
    Engine::Log::Error("Remote config: \"" + key + "\" is \"" + text +
                       "\", which does not suit the variable; the stored and default values stay.");
    // Nothing has been loaded on this path, so onRemoteVarsUpdated is not raised again.
    return MarkRemoteConfigReady();
  }
  RemoteVars::Load([rc](const std::string& name) { return rc->HasKey(name); },
                   [rc](const std::string& name, const std::string&) { return rc->GetString(name); });
  // The provider holds its own copies of the tuning, so loading new values is not enough; they
  // have to be handed on.
  RefreshInterstitialStartCountdown();
  ApplyDefaultAdProviderSettings();
  const std::string experiment = RemoteVars::Get<std::string>("experimentName");
  const std::string cohort = RemoteVars::Get<std::string>("experimentCohort");
  if (!experiment.empty() && !cohort.empty()) {
    AnalyticsSink::TrackAbCohort(experiment, cohort);
    VerboseLog("AB Cohort: " + experiment + ", " + cohort);
  }
  // The flag is set before the event, so a listener that checks it finds the config ready.
  MarkRemoteConfigReady();
  onRemoteVarsUpdated.Invoke();
}

void OrvoController::MarkRemoteConfigReady() { isRemoteConfigReady_ = true; }

// The variable only seeds the countdown: it is written to the store when the key is missing, and
// the counter is then read from the store. If 60 was stored and the variable later says 30, the
// stored number still counts.
void OrvoController::RefreshInterstitialStartCountdown() {
  if (!Tamber::SecurePrefs::IsInitialized()) return;
  if (!Tamber::SecurePrefs::HasKey(kInterstitialStartTimerKey))
    Tamber::SecurePrefs::SetFloat(kInterstitialStartTimerKey,
                                  static_cast<float>(Tamber::RemoteVars::Get<int32_t>("interstitialStartTimer")));
  save_->interstitialStartTimerCounter = Tamber::SecurePrefs::GetFloat(kInterstitialStartTimerKey);
}

// Each event is a pair of variables holding seconds counted from UnixDate: "Sale" gives
// "SaleStart" and "SaleFinish". The two date getters build the same names, so an event has to be
// scheduled before it is asked about.
void OrvoController::ScheduleRemoteEvent(std::string_view eventName, int64_t startTest, int64_t finishTest) {
  const std::string name(eventName);
  Tamber::RemoteVars::Add(name + "Start", startTest);
  Tamber::RemoteVars::Add(name + "Finish", finishTest);
}

Platform::DateTime OrvoController::GetRemoteEventStartDate(std::string_view eventName) const {
  if (eventName.empty()) return Platform::DateTime{};
  return UnixDate.AddSeconds(static_cast<double>(Tamber::RemoteVars::Get<int64_t>(std::string(eventName) + "Start")));
}

Platform::DateTime OrvoController::GetRemoteEventExpiredDate(std::string_view eventName) const {
  if (eventName.empty()) return Platform::DateTime{};
  return UnixDate.AddSeconds(static_cast<double>(Tamber::RemoteVars::Get<int64_t>(std::string(eventName) + "Finish")));
}

namespace {
// Without a clock the present is taken to be Unix second 0.
int64_t UtcNowTicks() {
  auto* clock = Platform::Services::Get().clock;
  return clock ? clock->UtcNow().UtcTicks() : Platform::DateTime::FromUnixSeconds(0).UtcTicks();
}
}  // namespace

// Both ends count as active. With start 100 and finish 200, the event is active at second 100 and
// still at second 200.
bool OrvoController::IsRemoteEventActive(std::string_view eventName) const {
  const int64_t now = UtcNowTicks();
  return GetRemoteEventStartDate(eventName).UtcTicks() <= now && now <= GetRemoteEventExpiredDate(eventName).UtcTicks();
}

// This is the time left until the finish, not the length of the event. With start 100 and finish
// 200 it gives 150 at second 50, 50 at second 150, and 0 from second 200 on.
double OrvoController::GetRemoteEventDuration(std::string_view eventName) const {
  const int64_t left = GetRemoteEventExpiredDate(eventName).UtcTicks() - UtcNowTicks();
  return left > 0 ? static_cast<double>(left) / Platform::DateTime::kTicksPerSecond : 0.0;
}

// Without save_ nothing is saved and the result is false.
bool OrvoController::SaveProgress() { return save_ && save_->SaveProgress(); }

bool OrvoController::SaveProgressInBackground() { return save_ && save_->SaveProgressInBackground(); }

void OrvoController::InitializeSecurePrefs() {
  // The "mute" key stands for all three switches: once it exists no default is written, so the
  // player's choices survive. A switch added below would therefore get no default in a store that
  // already has "mute".
  if (Tamber::SecurePrefs::HasKey("mute")) return;
  Tamber::SecurePrefs::SetBool("mute", false);
  Tamber::SecurePrefs::SetBool("mute_sfx", false);
  Tamber::SecurePrefs::SetBool("vibration", true);
}

bool OrvoController::IsMuted() const { return Tamber::SecurePrefs::GetBool("mute"); }
bool OrvoController::IsSFXMuted() const { return Tamber::SecurePrefs::GetBool("mute_sfx"); }

// The store holds the truth and the audio player follows it: the switch is written first, then
// read back by ApplySoundSwitches.
void OrvoController::ToggleMuteMusic() {
  Tamber::SecurePrefs::SetBool("mute", !IsMuted());
  ApplySoundSwitches();
}

void OrvoController::ToggleMuteSFX() {
  Tamber::SecurePrefs::SetBool("mute_sfx", !IsSFXMuted());
  ApplySoundSwitches();
}

// Sets both channels whichever switch changed. Asking for the instance also creates the audio
// player if nothing has used it yet.
void OrvoController::ApplySoundSwitches() {
  Tamber::AudioManager& audio = Tamber::AudioManager::Instance();
  IsMuted() ? audio.MuteMusic() : audio.UnmuteMusic();
  IsSFXMuted() ? audio.MuteSFX() : audio.UnmuteSFX();
}

long long OrvoController::SessionCount() const { return Tamber::SecurePrefs::GetLong(kSessionCountKey); }

bool OrvoController::IsVibrationEnabled() const { return Tamber::SecurePrefs::GetBool("vibration"); }

// Without a fade controller nothing happens and the action is not run; the same holds for FadeOut.
void OrvoController::FadeIn(std::function<void()> action, int delayInFrames) {
  if (fade_) fade_->ShowFade(std::move(action), delayInFrames);
}

void OrvoController::FadeOut(std::function<void()> action, int delayInFrames) {
  if (fade_) fade_->HideFade(std::move(action), delayInFrames);
}

void OrvoController::PlayClickSound() {
  // Played as uninterruptible, so a quick second click cuts the first short instead of sounding on
  // top of it.
  if (soundClick_) Tamber::AudioManager::Instance().Play(soundClick_, true);
}

void OrvoController::TriggerTaptic(float power) {
  if (power <= 0 || !IsVibrationEnabled()) return;
  auto* haptics = Platform::Services::Get().haptics;
  if (!haptics) return;
  double now = Engine::Time::realtimeSinceStartup();
  // A dropped tap does not move lastTaptic_. After a tap at 1.00 s, one at 1.03 is dropped and one
  // at 1.06 passes, because it is measured from 1.00.
  if (now - lastTaptic_ < kMinTapticInterval) return;
  lastTaptic_ = now;
  haptics->Vibrate(Platform::HapticKind::Selection, power, 0.02);
}

OrvoController::OrvoController() = default;
OrvoController::~OrvoController() = default;

// Does not read or set lastTaptic_, so the minimum interval between taps does not apply here.
void OrvoController::Vibrate() {
  if (!IsVibrationEnabled()) return;
  if (auto* haptics = Platform::Services::Get().haptics) haptics->Vibrate(Platform::HapticKind::Selection, 1, 0.4);
}

// Looks first at the remembered object, then for a child of that name, and builds one only when
// both fail, so a blocker already under this object is reused.
Engine::GameObject* OrvoController::InputBlocker() {
  if (Engine::GameObject* blocker = inputBlocker_.get()) return blocker;
  if (Engine::Transform* found = transform()->Find(kInputBlockerName)) {
    inputBlocker_ = found->gameObject();
    return found->gameObject();
  }
  auto* blocker = Engine::GameObject::CreateWith<Engine::RectTransform>(kInputBlockerName, transform());
  auto* canvas = blocker->AddComponent<Engine::Canvas>();
  canvas->renderMode = Engine::RenderMode::ScreenSpaceOverlay;
  canvas->sortingOrder = kInputBlockerSortOrder;
  // Clear, but a hit all the same: the touch ends here.
  Engine::RectLayout::Stretched("Cover", blocker->transform())->gameObject()->AddComponent<Engine::Image>()->SetColor(
      Engine::Color::clear());
  // Created inactive, so that asking for the blocker does not itself shut off input.
  blocker->SetActive(false);
  inputBlocker_ = blocker;
  return blocker;
}

// Reads only the remembered blocker and never creates one; having none counts as input enabled.
bool OrvoController::IsInputEnabled() const {
  const Engine::GameObject* blocker = inputBlocker_.get();
  return !blocker || !blocker->activeSelf();
}

void OrvoController::EnableInput() {
  if (Engine::GameObject* blocker = InputBlocker()) blocker->SetActive(false);
}

// This is a plain switch, not a count: one EnableInput undoes any number of DisableInput calls.
void OrvoController::DisableInput() {
  if (Engine::GameObject* blocker = InputBlocker()) blocker->SetActive(true);
}

void OrvoController::ScheduleNotification(Platform::DateTime triggerDateTime, std::string_view title,
                                          std::string_view /*subtitle*/, std::string_view text, int64_t /*id*/,
                                          std::string_view /*userData*/, std::string_view smallIcon,
                                          std::string_view largeIcon, int badgeNumber) {
  if (!save_ || !save_->settings.enablePushNotification) return;
  auto* notifications = Platform::Services::Get().notifications;
  if (!notifications) return;
  Platform::LocalNotification n;
  n.fireTime = triggerDateTime;
  n.title = title;
  n.text = text;
  n.smallIcon = smallIcon;
  n.largeIcon = largeIcon;
  // A negative number means no badge was asked for, and the field keeps its default.
  if (badgeNumber >= 0) n.badgeNumber = badgeNumber;
  n.intentData = kNotificationIntentData;
  notifications->Send(n, kNotificationChannelId);
  VerboseLog("Notification Scheduled: " + triggerDateTime.ToIso8601());
  VerboseLog("Notification Text: " + std::string(text));
}

void OrvoController::CreateAdProvider() {
  auto* ads = Platform::Services::Get().ads;
  // An existing provider is kept, so a second StartUp neither replaces it nor subscribes the audio
  // ad handlers twice.
  if (!ads || provider_) return;
  DefaultAdProvider::Hooks hooks;
  hooks.log = [this](std::string_view m) { VerboseLog(m); };
  hooks.invoke = [this](std::function<void()> action, float delay) { Invoke(std::move(action), delay); };
  provider_ = std::make_unique<DefaultAdProvider>(ads, std::move(hooks));
  using Platform::AdUnit;
  provider_->SetInterstitialAdUnit(ads->UnitId(AdUnit::Interstitial), ads->UnitId(AdUnit::Interstitial));
  provider_->SetRewardedAdUnit(ads->UnitId(AdUnit::Rewarded), ads->UnitId(AdUnit::Rewarded));
  provider_->SetBannerAdUnit(ads->UnitId(AdUnit::Banner), ads->UnitId(AdUnit::Banner));
  provider_->onAudioAdStarted.Subscribe(this, [this] {
    Tamber::AudioManager::Instance().SetMusicVolume(0);
    HideBanner(DefaultAdProvider::kBannerPlacement);
  });
  provider_->onAudioAdCompleted.Subscribe(this, [this] {
    // This is above AudioManager::MaxVolume. The music returns to that level when the next track's
    // fade-in ends.
    Tamber::AudioManager::Instance().SetMusicVolume(1);
    ShowBanner(DefaultAdProvider::kBannerPlacement);
    if (provider_) provider_->StartBannerRefresh();
  });
}

// Needs the variables from RegisterRemoteVars. It also runs before each rewarded or interstitial
// ad, so the provider decides by the present values.
void OrvoController::ApplyDefaultAdProviderSettings() {
  if (!provider_) return;
  provider_->InterstitialStartLevel = Tamber::RemoteVars::Get<int32_t>("interstitialStartLevel");
  provider_->InterstitialTimer = Tamber::RemoteVars::Get<int32_t>("interstitialTimer");
  provider_->RVInterstitialTimer = Tamber::RemoteVars::Get<int32_t>("rvInterstitialTimer");
}

bool OrvoController::IsWatchingAd() const { return provider_ && provider_->IsWatchingAd; }

bool OrvoController::IsRewardedAvailable() const {
  return provider_ && !provider_->RewardedAdUnit.empty() && provider_->IsAdReady(AdType::Rewarded);
}

void OrvoController::ShowRewarded(std::string placement, std::function<void()> onReward) {
  if (!provider_) return;
  ApplyDefaultAdProviderSettings();
  // Set before ShowAd, so the callback is in place when the ad grants its reward. A later call
  // replaces it, and without a provider it never runs.
  provider_->rewardedAdCallback = std::move(onReward);
  provider_->ShowAd(AdType::Rewarded, placement);
}

// Besides a unit id and a loaded ad, this needs the start countdown to have run out, a wait that
// rewarded ads do not have. Update lowers that countdown only after the ad network has started.
bool OrvoController::IsInterstitialAdAvailable() const {
  return provider_ && !provider_->InterstitialAdUnit.empty() && InterstitialStartTimerCounter() <= 0 &&
         provider_->IsAdReady(AdType::Interstitial);
}

void OrvoController::ShowInterstitialAd(int64_t level, std::string placement, std::function<void()> onDisplayed,
                                        std::function<void()> onComplete) {
  if (!provider_) return;
  ApplyDefaultAdProviderSettings();
  provider_->interstitialAdDisplayedCallback = std::move(onDisplayed);
  std::weak_ptr<const void> alive = LifeToken();
  // If this controller is gone when the ad closes, onComplete is not run either.
  provider_->interstitialAdCallback = [this, alive, onComplete = std::move(onComplete)] {
    if (!alive.expired()) OnInterstitialClosed(onComplete);
  };
  provider_->ShowAd(AdType::Interstitial, placement, level);
}

// Runs the caller's continuation first, then counts the closed ad and decides whether an audio ad
// is due. With audioAdStart 3 and audioAdInterval 2, the third, fifth and seventh closed ads each
// ask for one.
void OrvoController::OnInterstitialClosed(const std::function<void()>& onComplete) {
  if (onComplete) onComplete();
  const int n = ++interstitialCounterForAudioAd_;
  const int start = Tamber::RemoteVars::Get<int32_t>("audioAdStart");
  // An interval below 2 becomes 1, which also keeps a zero from reaching the remainder below.
  const int interval = std::max(1, Tamber::RemoteVars::Get<int32_t>("audioAdInterval") < 2
                                       ? 1
                                       : Tamber::RemoteVars::Get<int32_t>("audioAdInterval"));
  if (n < start || (n - start) % interval != 0) return;
  VerboseLog("Polling audio ads...");
  // The ad service is looked up when the delay ends, not when it begins, so one that has gone by
  // then is simply skipped.
  Invoke([] {
    if (auto* ads = Platform::Services::Get().ads) ads->PlayAudioAd();
  }, kAudioAdPollDelay);
}

void OrvoController::ShowBanner(std::string_view placement) {
  if (provider_) provider_->ShowAd(AdType::Banner, placement);
}

void OrvoController::HideBanner(std::string_view) {
  if (provider_) provider_->HideAd(AdType::Banner);
}

void OrvoController::Update() {
  if (!IsRegisteredInstance()) return;
  // A save that failed on the save thread is logged and told here, on the frame after.
  if (save_) save_->ReportFinishedSaves();
  auto* ads = Platform::Services::Get().ads;
  // The start countdown runs only while this flag is set and stops at 0; until then each frame
  // checks whether the network and the store are both up.
  if (isMediationReady_) {
    if (save_ && save_->interstitialStartTimerCounter > 0)
      save_->interstitialStartTimerCounter =
          std::max(0.0f, save_->interstitialStartTimerCounter - Engine::Time::deltaTime());
  } else if (ads && provider_ && ads->IsStarted() && save_ && save_->isSecurePrefsLoaded) {
    // Set first, so this branch runs only once.
    isMediationReady_ = true;
    StartAttributionAndSocial();
    VerboseLog("The ad network has started");
    onAdsSdkInitialized.Invoke();
    VerboseLog("Game Start");
    // Requested after onAdsSdkInitialized, so its listeners run before the first ads are asked
    // for.
    provider_->LoadAds(AdTypeFlag::All);
    VerboseLog("The first ads are requested");
  }
  if (!isAnalyticsReady_) isAnalyticsReady_ = true;
  UpdateBannerReserve();
}

// Update polls this every frame, but the event is raised only when the height changes. Space is
// also kept while an audio ad plays, although the banner is hidden then, so the layout does not
// jump. The simulation setting still needs an ad service and a provider.
void OrvoController::UpdateBannerReserve() {
  auto* ads = Platform::Services::Get().ads;
  float h = 0;
  if (ads && provider_ &&
      (provider_->IsBannerAdVisible || (save_ && save_->settings.bannerSimulation) || provider_->IsAudioAdPlaying()))
    h = static_cast<float>(ads->AdaptiveBannerHeight());
  if (h == bannerReserve_) return;
  bannerReserve_ = h;
  onBannerReserveChanged.Invoke(h);
}

void OrvoController::OnApplicationPause(bool paused) {
  if (!IsRegisteredInstance()) return;
  auto* clock = Platform::Services::Get().clock;
  if (paused) {
    // The app saves the store as it goes to the background, before this runs.
    appPausedTimestamp_ = clock ? clock->UtcNow().UtcTicks() : 0;
    if (provider_ && isMediationReady_ && !provider_->BannerAdUnit.empty()) provider_->StopBannerRefresh();
    return;
  }
  // Coming back cancels the notifications, so one that is still wanted has to be scheduled again.
  if (save_ && save_->settings.enablePushNotification)
    if (auto* notifications = Platform::Services::Get().notifications) notifications->CancelAll();
  // Keeps IsWatchingAd from staying true after the player has returned to the game.
  if (provider_ && provider_->IsWatchingAd) {
    provider_->OverrideIsWatchingAd(false);
    provider_->UpdateLastWatchingAd();
  }
  // Refresh stops for any configured banner on pause, but starts again only for one that is
  // visible.
  if (provider_ && isMediationReady_ && !provider_->BannerAdUnit.empty() && provider_->IsBannerAdVisible)
    provider_->StartBannerRefresh();
}

// The action must not be empty, since it is called without a check once the delay has passed.
void OrvoController::Invoke(std::function<void()> action, float delay) {
  // The action and delay are parameters, not captures: a coroutine keeps its parameters in its own
  // frame, while captures would stay in this lambda, which is gone when Invoke returns and the
  // wait is still running.
  auto run = [](std::function<void()> fn, float seconds) -> Engine::Routine {
    co_await Engine::WaitSeconds(seconds);
    fn();
  };
  Engine::StartSequence(this, run(std::move(action), delay));
}

// Without save_ the message is dropped; VerboseLogError does the same.
void OrvoController::VerboseLog(std::string_view message) const {
  if (save_) save_->VerboseLog(message);
}

void OrvoController::VerboseLogError(std::string_view message) const {
  if (save_) save_->VerboseLogError(message);
}

}  // namespace Orvo
