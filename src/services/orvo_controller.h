#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/scene_singleton.h"
#include "platform/date_time.h"
#include "services/ads/ad_type.h"
#include "services/orvo_save.h"

namespace Engine {
class AudioClip;
class GameObject;
class Transform;
}  // namespace Engine

namespace Orvo {

class DefaultAdProvider;

namespace UI {
class FadeController;
}

// The hub of the service layer, one for the whole run, living in the start scene: it owns
// the store's life on disk, counts launches and offers the small shared utilities that
// screens call (fades, the click sound, haptic taps, the ad calls).
class OrvoController : public Engine::SceneSingleton<OrvoController> {
 public:
  static constexpr const char* kSessionCountKey = "session_count";
  static constexpr const char* kInterstitialStartTimerKey = OrvoSave::kInterstitialStartTimerKey;
  static constexpr const char* kFirstSessionTimeKey = "TRB_FirstSessionTime";
  static constexpr const char* kFirstSessionBuildVersionKey = "TRB_FirstSessionBuildVersion";
  static constexpr const char* kBuildVersion = "1.0";
  // Fetched values younger than this are reused without asking the server.
  static constexpr double kRemoteConfigCacheExpirySeconds = 3600;
  static inline const Platform::DateTime UnixDate = Platform::DateTime::FromUnixSeconds(0);
  static constexpr const char* kInputBlockerName = "InputBlocker";
  // Over every screen and the fade, under alert dialogs and ads.
  static constexpr int kInputBlockerSortOrder = 31500;
  static constexpr const char* kNotificationChannelId = "default";
  // What a notification hands back when the player opens the app through it.
  static constexpr const char* kNotificationIntentData = "local";

  // Named steps of the service start-up, raised as they run (tests follow the order).
  static inline Engine::Event<std::string_view> onServiceStep;

  Engine::Event<> onSecurePrefsInitialized;
  Engine::Event<> onRemoteVarsUpdated;
  Engine::Event<bool> onShouldShowInterOpenPreloader;
  Engine::Event<Engine::Transform*> onButtonExClicked;

  // The store on disk; set by whoever creates the controller, before the start-up load.
  void SetSave(OrvoSave* save) { save_ = save; }
  // The player id, kept in the player's data: the start-up fills it with the device's id when
  // it is empty and gives it to the ad network.
  struct PlayerId {
    std::function<std::string()> get;
    std::function<void(const std::string&)> set;
  };
  void SetPlayerId(PlayerId id) { playerId_ = std::move(id); }
  OrvoSave* Save() const { return save_; }
  Engine::Event<>& onBeforeSaveProgress() { return save_->onBeforeSaveProgress; }

  // Loads the store (main file, else backup), seeds the switches, counts the launch and
  // raises onSecurePrefsInitialized.
  void StartUp();
  // Saves and waits until the save is on disk: for the moments the game must know it is
  // (going to the background, quitting).
  bool SaveProgress();
  // Begins a save that the save thread writes; the frame goes on at once.
  bool SaveProgressInBackground();
  // Seeds the sound and vibration switches when the store has none yet.
  void InitializeSecurePrefs();
  // The "mute" (music) and "mute_sfx" (effects) switches. Start-up applies them to the audio
  // player; each toggle flips its switch and the channel with it.
  bool IsMuted() const;
  bool IsSFXMuted() const;
  void ToggleMuteMusic();
  void ToggleMuteSFX();
  long long SessionCount() const;

  // Every start-up step has run.
  bool IsReady() const { return isReady_; }
  // The attribution service was started (once the ad network had, with a token).
  bool IsAttributionInitialized() const { return isAttributionInitialized_; }
  // True once the remote tuning has been applied or given up; never false again.
  bool IsRemoteConfigReady() const { return isRemoteConfigReady_; }

  // Remote events: time windows whose start and end (seconds since UnixDate, UTC) are the
  // unlocked remote variables eventName + "Start" and eventName + "Finish".
  void ScheduleRemoteEvent(std::string_view eventName, int64_t startTest, int64_t finishTest);
  Platform::DateTime GetRemoteEventStartDate(std::string_view eventName) const;
  Platform::DateTime GetRemoteEventExpiredDate(std::string_view eventName) const;
  // Start <= now <= expiry, both ends counting.
  bool IsRemoteEventActive(std::string_view eventName) const;
  // Seconds from now to the expiry; 0 once it has passed.
  double GetRemoteEventDuration(std::string_view eventName) const;

  // Seconds of play left before the first interstitial of the install.
  // The store writes it back at every save.
  float InterstitialStartTimerCounter() const { return save_ ? save_->interstitialStartTimerCounter : 0; }

  // The full-screen fade: FadeIn covers the screen, FadeOut uncovers it.
  void SetFade(UI::FadeController* fade) { fade_ = fade; }
  bool HasFade() const { return fade_ != nullptr; }
  void FadeIn(std::function<void()> action, int delayInFrames = 0);
  void FadeOut(std::function<void()> action, int delayInFrames = 0);

  void SetClickSound(std::shared_ptr<Engine::AudioClip> clip) { soundClick_ = std::move(clip); }
  // The click on the effects channel, cutting a click still sounding.
  void PlayClickSound();
  // A haptic tap of the given strength; nothing when vibration is off or the power is 0.
  void TriggerTaptic(float power);

  bool IsVibrationEnabled() const;

  // Vibrates the device once, when vibration is on.
  void Vibrate();

  // A transparent cover over every screen takes every touch while input is disabled, so
  // nothing underneath (board, tray, HUD, popups) hears a press. Start-up enables input.
  bool IsInputEnabled() const;
  void EnableInput();
  void DisableInput();

  // A local reminder on the "default" channel, when notifications are switched on. A
  // badgeNumber below 0 leaves the app's icon without a number; subtitle, id and userData
  // have no place in the device's notifications and are not used.
  void ScheduleNotification(Platform::DateTime triggerDateTime, std::string_view title, std::string_view subtitle,
                            std::string_view text, int64_t id, std::string_view userData, std::string_view smallIcon,
                            std::string_view largeIcon, int badgeNumber);

  // The ad state and pacing; null without an ad network.
  DefaultAdProvider* AdProvider() const { return provider_.get(); }
  // Copies "interstitialStartLevel", "interstitialTimer" and "rvInterstitialTimer" into the
  // provider; at start-up, after a fetch and before every ad request.
  void ApplyDefaultAdProviderSettings();

  // Rewarded ads. onReward runs, on the main thread, only when a shown ad is watched to its
  // end; an ad that fails or is closed early runs nothing.
  bool IsRewardedAvailable() const;
  void ShowRewarded(std::string placement, std::function<void()> onReward);
  bool IsWatchingAd() const;

  // Interstitials: none while the start countdown runs or the spacing since the last one
  // (or the last rewarded or app-open ad) has not passed, nor before InterstitialStartLevel.
  bool IsInterstitialAdAvailable() const;
  void ShowInterstitialAd(int64_t level, std::string placement, std::function<void()> onDisplayed,
                          std::function<void()> onComplete);
  int InterstitialCounterForAudioAd() const { return interstitialCounterForAudioAd_; }
  // Seconds of game time between an interstitial's close and its audio-ad poll.
  static constexpr float kAudioAdPollDelay = 30;

  void ShowBanner(std::string_view placement);
  void HideBanner(std::string_view placement);
  // Screen pixels kept for the banner at the bottom (the banner height while one shows, an
  // audio ad plays or the banner is simulated; else 0), raised when it changes.
  float BannerReserve() const { return bannerReserve_; }
  Engine::Event<float> onBannerReserveChanged;
  Engine::Event<> onAdsSdkInitialized;

  // The per-frame service checks: ads readiness and the start countdown, then the banner
  // reserve.
  void Update() override;
  void OnApplicationPause(bool paused) override;

  OrvoController();
  ~OrvoController() override;
  // Calls action after delay seconds of game time (gone with the controller).
  void Invoke(std::function<void()> action, float delay);

  void VerboseLog(std::string_view message) const;
  void VerboseLogError(std::string_view message) const;

 private:
  void ApplySoundSwitches();
  void RegisterRemoteVars();
  // The remote-configuration cycle: the stored and default values are announced, then the
  // service is checked, fetched and activated, and the fetched values applied.
  void StartRemoteConfigCycle();
  void OnRemoteConfigActivated();
  void MarkRemoteConfigReady();
  // The start countdown from the store, seeded once per install from "interstitialStartTimer".
  void RefreshInterstitialStartCountdown();
  void CreateAdProvider();
  void OnInterstitialClosed(const std::function<void()>& onComplete);
  void UpdateBannerReserve();
  // The services that follow the ad network's start: the social network, then attribution.
  void StartAttributionAndSocial();
  void AssignPlayerId();
  void RegisterNotificationChannel();
  // The blocker among the controller's children, made there on first use.
  Engine::GameObject* InputBlocker();

  OrvoSave* save_ = nullptr;
  PlayerId playerId_;
  Engine::Weak<Engine::GameObject> inputBlocker_;
  bool isAttributionInitialized_ = false;
  UI::FadeController* fade_ = nullptr;
  std::shared_ptr<Engine::AudioClip> soundClick_;
  bool isRemoteConfigReady_ = false;
  bool isReady_ = false;

  std::unique_ptr<DefaultAdProvider> provider_;
  bool isMediationReady_ = false;
  bool isAnalyticsReady_ = false;
  int interstitialCounterForAudioAd_ = 0;
  float bannerReserve_ = 0;
  int64_t appPausedTimestamp_ = 0;
  double lastTaptic_ = -1000.0;
};

}  // namespace Orvo
