#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/scene_singleton.h"
#include "engine/core/sequence.h"
#include "progression/ui/overlay_use.h"
#include "rewards/ad_break/ad_break_countdown.h"
#include "rewards/ad_break/ad_break_rules.h"

namespace Engine {
class Json;
class RectTransform;
class Text;
}  // namespace Engine

namespace Sticker::UI {

// The only way gameplay interstitials reach the player. While a level is played a countdown
// of the interstitial spacing runs; when it is out and an interstitial may show, the panel
// covers the screen, 1.75 s later the interstitial is asked for, and 1 s after it closes the
// panel goes and the countdown starts again. A panel whose ad never appears goes after 3 s.
// The panel has no buttons: the ad's own close button is the way on.
class AdBreakUIController : public Engine::SceneSingleton<AdBreakUIController> {
 public:
  // The key amount on the panel's reward line, which stays hidden.
  static constexpr int keyRewardAmount = 0;
  static constexpr float ShowInterstitialAdDelay = 1.5f;
  static constexpr float ScaleInDuration = 0.25f;
  // Game time after the panel goes up without the ad appearing before the panel goes.
  static constexpr float DisplayTimeout = 3;
  // Game time between the ad's close and the panel going.
  static constexpr float HideDelay = 1;
  static constexpr float OverlayOpacity = 0.99f;
  static constexpr const char* Placement = "game";
  static constexpr const char* PanelName = "AdBreakPanel";
  static constexpr int CanvasSortingOrder = 20040;

  // What the controller needs from above the features: whether the loading page is up, and
  // who hears of each interstitial watched (with the player's new total).
  struct Hooks {
    std::function<bool()> isLoading;
    std::function<void(int64_t)> onInterstitialWatched;
  };

  // The game scene's controller with its panel, a root object of the active scene.
  static AdBreakUIController* Create(Hooks hooks);

  // The countdown: kept across the levels of one run.
  static const AdBreakCountdown& Countdown() { return showAdBreakTimer_; }
  // The countdown restarts from the ad pacing's interstitial spacing. The static one serves
  // where no game screen is up (the account's deletion).
  void Reset() { ResetAdBreak(); }
  static void ResetAdBreak();

  // Another window holds the countdown while it is open.
  void Pause() { isPaused_ = true; }
  void Unpause() { isPaused_ = false; }
  bool IsPaused() const { return isPaused_; }
  // The panel is up.
  bool IsShowing() const { return isShowing_; }
  bool CanShowAd() const;

 protected:
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  void Build();
  AdBreakMoment ReadMoment() const;
  void TryAdBreak();
  Engine::Routine RequestAfterDelay(int showing);
  Engine::Routine HideAfterClose(int showing);
  void OnAdClosed(int showing);
  void HidePanel();
  void FillState(Engine::Json& state) const;

  static inline AdBreakCountdown showAdBreakTimer_;
  Hooks hooks_;
  bool isShowing_ = false;
  bool isPaused_ = false;
  // The display timeout runs from adsTimeout_ (game time) until the ad shows.
  bool startTimer_ = false;
  double adsTimeout_ = 0;
  // Counts the panel's showings, so a late step of one does nothing to the next.
  int showing_ = 0;
  OverlayUse overlay_;
  Engine::SequenceHandle steps_;
  Engine::RectTransform* content_ = nullptr;
  Engine::RectTransform* rewardContent_ = nullptr;
  Engine::Text* textKeyAmount_ = nullptr;
  int stateProvider_ = -1;
};

}  // namespace Sticker::UI
