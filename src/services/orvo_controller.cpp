#include "services/orvo_controller.h"

#include <algorithm>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/sequence.h"
#include "engine/core/time.h"
#include "platform/ads/ads.h"
#include "platform/haptics.h"
#include "platform/services.h"
#include "platform/clock.h"
#include "platform/remote_config/remote_config.h"
#include "services/analytics/analytics_sink.h"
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
  save_->InitializeSecurePrefsInternal();
  onServiceStep.Invoke("store");
  if (save_->readOnly) return;
  InitializeSecurePrefs();
  RegisterRemoteVars();
  onServiceStep.Invoke("remote_vars");
  Tamber::SecurePrefs::AddLong(kSessionCountKey, 1);
  onServiceStep.Invoke("session_count");
  onSecurePrefsInitialized.Invoke();
  onServiceStep.Invoke("secure_prefs_initialized");
  RefreshInterstitialStartCountdown();
  // The cycle does not wait for the ad network: a network that never starts must not keep
  // the tuning from arriving.
  StartRemoteConfigCycle();
  onServiceStep.Invoke("remote_cycle");
}

void OrvoController::RegisterRemoteVars() {
  using Tamber::RemoteVars;
  const Tamber::ServicesSettings& c = save_->settings;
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

void OrvoController::StartRemoteConfigCycle() {
  onRemoteVarsUpdated.Invoke();
  VerboseLog("RemoteVars has been updated");
  Platform::RemoteConfig* rc = Platform::Services::Get().remoteConfig;
  if (!rc) return MarkRemoteConfigReady();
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
    if (!RemoteVars::Has(key) || RemoteVars::IsLocked(key)) continue;
    const std::string text = rc->GetString(key);
    if (RemoteVars::Converts(key, text)) continue;
    Engine::Log::Error("Remote config: \"" + key + "\" is \"" + text +
                       "\", which does not suit the variable; the stored and default values stay.");
    return MarkRemoteConfigReady();
  }
  RemoteVars::Load([rc](const std::string& name) { return rc->HasKey(name); },
                   [rc](const std::string& name, const std::string&) { return rc->GetString(name); });
  RefreshInterstitialStartCountdown();
  const std::string experiment = RemoteVars::Get<std::string>("experimentName");
  const std::string cohort = RemoteVars::Get<std::string>("experimentCohort");
  if (!experiment.empty() && !cohort.empty()) {
    AnalyticsSink::TrackAbCohort(experiment, cohort);
    VerboseLog("AB Cohort: " + experiment + ", " + cohort);
  }
  MarkRemoteConfigReady();
  onRemoteVarsUpdated.Invoke();
}

void OrvoController::MarkRemoteConfigReady() { isRemoteConfigReady_ = true; }

void OrvoController::RefreshInterstitialStartCountdown() {
  if (!Tamber::SecurePrefs::IsInitialized()) return;
  if (!Tamber::SecurePrefs::HasKey(kInterstitialStartTimerKey))
    Tamber::SecurePrefs::SetFloat(kInterstitialStartTimerKey,
                                  static_cast<float>(Tamber::RemoteVars::Get<int32_t>("interstitialStartTimer")));
  save_->interstitialStartTimerCounter = Tamber::SecurePrefs::GetFloat(kInterstitialStartTimerKey);
}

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
int64_t UtcNowTicks() {
  auto* clock = Platform::Services::Get().clock;
  return clock ? clock->UtcNow().UtcTicks() : Platform::DateTime::FromUnixSeconds(0).UtcTicks();
}
}  // namespace

bool OrvoController::IsRemoteEventActive(std::string_view eventName) const {
  const int64_t now = UtcNowTicks();
  return GetRemoteEventStartDate(eventName).UtcTicks() <= now && now <= GetRemoteEventExpiredDate(eventName).UtcTicks();
}

double OrvoController::GetRemoteEventDuration(std::string_view eventName) const {
  const int64_t left = GetRemoteEventExpiredDate(eventName).UtcTicks() - UtcNowTicks();
  return left > 0 ? static_cast<double>(left) / Platform::DateTime::kTicksPerSecond : 0.0;
}

bool OrvoController::SaveProgress() { return save_ && save_->SaveProgress(); }

void OrvoController::InitializeSecurePrefs() {
  if (Tamber::SecurePrefs::HasKey("mute")) return;
  Tamber::SecurePrefs::SetBool("mute", false);
  Tamber::SecurePrefs::SetBool("mute_sfx", false);
  Tamber::SecurePrefs::SetBool("vibration", true);
}

long long OrvoController::SessionCount() const { return Tamber::SecurePrefs::GetLong(kSessionCountKey); }

bool OrvoController::IsVibrationEnabled() const { return Tamber::SecurePrefs::GetBool("vibration"); }

void OrvoController::FadeIn(std::function<void()> action, int delayInFrames) {
  if (fade_) fade_->ShowFade(std::move(action), delayInFrames);
}

void OrvoController::FadeOut(std::function<void()> action, int delayInFrames) {
  if (fade_) fade_->HideFade(std::move(action), delayInFrames);
}

void OrvoController::PlayClickSound() {
  if (soundClick_) Engine::Audio::PlayEffect(soundClick_);
}

void OrvoController::TriggerTaptic(float power) {
  if (power <= 0 || !IsVibrationEnabled()) return;
  auto* haptics = Platform::Services::Get().haptics;
  if (!haptics) return;
  double now = Engine::Time::realtimeSinceStartup();
  if (now - lastTaptic_ < kMinTapticInterval) return;
  lastTaptic_ = now;
  haptics->Vibrate(Platform::HapticKind::Selection, power, 0.02);
}

bool OrvoController::IsRewardedAvailable() const {
  auto* ads = Platform::Services::Get().ads;
  return ads && ads->IsReady(Platform::AdUnit::Rewarded);
}

void OrvoController::LoadAds() {
  auto* ads = Platform::Services::Get().ads;
  if (!ads) return;
  if (!adsHooked_) {
    adsHooked_ = true;
    ads->onLoaded.Subscribe(this, [this](Platform::AdUnit unit) {
      if (unit == Platform::AdUnit::Rewarded) rvRetryAttempt_ = 0;
    });
    ads->onLoadFailed.Subscribe(this, [this](Platform::AdUnit unit, const std::string& why) {
      if (unit != Platform::AdUnit::Rewarded) return;
      isWatchingAd_ = false;
      ++rvRetryAttempt_;
      const float delay = static_cast<float>(1 << std::min(6, rvRetryAttempt_));
      VerboseLogError("Rewarded ad failed to load (" + why + "); trying again in " +
                      std::to_string(static_cast<int>(delay)) + " s");
      Invoke([] {
        if (auto* a = Platform::Services::Get().ads) a->Load(Platform::AdUnit::Rewarded);
      }, delay);
    });
  }
  ads->Load(Platform::AdUnit::Rewarded);
  VerboseLog("LoadAds: Rewarded");
}

void OrvoController::ShowRewarded(std::string placement, std::function<void()> onReward) {
  auto* ads = Platform::Services::Get().ads;
  if (!ads || !ads->IsReady(Platform::AdUnit::Rewarded)) return;
  VerboseLog("ShowAd: Rewarded Video");
  isWatchingAd_ = true;
  Platform::AdShowCallbacks callbacks;
  // The reward counts only when the network reports it before the ad closes.
  auto reward = std::make_shared<std::function<void()>>(std::move(onReward));
  callbacks.onRewarded = [reward] {
    if (auto fn = std::exchange(*reward, nullptr)) fn();
  };
  std::weak_ptr<const void> alive = LifeToken();
  auto reload = [this, reward, alive] {
    *reward = nullptr;
    if (!alive.expired()) isWatchingAd_ = false;
    if (auto* a = Platform::Services::Get().ads) a->Load(Platform::AdUnit::Rewarded);
  };
  callbacks.onFailedToShow = [this, reload, alive](const std::string& why) {
    if (!alive.expired()) VerboseLogError("Rewarded ad failed to show: " + why);
    reload();
  };
  callbacks.onClosed = reload;
  ads->Show(Platform::AdUnit::Rewarded, placement, std::move(callbacks));
}

void OrvoController::Invoke(std::function<void()> action, float delay) {
  auto run = [](std::function<void()> fn, float seconds) -> Engine::Routine {
    co_await Engine::WaitSeconds(seconds);
    fn();
  };
  Engine::StartSequence(this, run(std::move(action), delay));
}

void OrvoController::VerboseLog(std::string_view message) const {
  if (save_) save_->VerboseLog(message);
}

void OrvoController::VerboseLogError(std::string_view message) const {
  if (save_) save_->VerboseLogError(message);
}

}  // namespace Orvo
