#include "services/orvo_controller.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/sequence.h"
#include "engine/core/time.h"
#include "platform/ads/ads.h"
#include "platform/haptics.h"
#include "platform/services.h"
#include "services/audio/audio_manager.h"
#include "services/prefs/secure_prefs.h"
#include "engine/ui/canvas_group.h"
#include "services/ui/fade_controller.h"

namespace Orvo {

namespace {
// Taps closer together than this are dropped, not queued.
constexpr double kMinTapticInterval = 0.05;
}  // namespace

void OrvoController::StartUp() {
  if (!IsRegisteredInstance() || !save_) return;
  save_->InitializeSecurePrefsInternal();
  if (save_->readOnly) return;
  InitializeSecurePrefs();
  ApplySoundSwitches();
  Tamber::SecurePrefs::AddLong(kSessionCountKey, 1);
  onSecurePrefsInitialized.Invoke();
}

bool OrvoController::SaveProgress() { return save_ && save_->SaveProgress(); }

void OrvoController::InitializeSecurePrefs() {
  if (Tamber::SecurePrefs::HasKey("mute")) return;
  Tamber::SecurePrefs::SetBool("mute", false);
  Tamber::SecurePrefs::SetBool("mute_sfx", false);
  Tamber::SecurePrefs::SetBool("vibration", true);
}

bool OrvoController::IsMuted() const { return Tamber::SecurePrefs::GetBool("mute"); }
bool OrvoController::IsSFXMuted() const { return Tamber::SecurePrefs::GetBool("mute_sfx"); }

void OrvoController::ToggleMuteMusic() {
  Tamber::SecurePrefs::SetBool("mute", !IsMuted());
  ApplySoundSwitches();
}

void OrvoController::ToggleMuteSFX() {
  Tamber::SecurePrefs::SetBool("mute_sfx", !IsSFXMuted());
  ApplySoundSwitches();
}

void OrvoController::ApplySoundSwitches() {
  Tamber::AudioManager& audio = Tamber::AudioManager::Instance();
  IsMuted() ? audio.MuteMusic() : audio.UnmuteMusic();
  IsSFXMuted() ? audio.MuteSFX() : audio.UnmuteSFX();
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
  if (soundClick_) Tamber::AudioManager::Instance().Play(soundClick_, true);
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
