#pragma once
#include <functional>
#include <optional>
#include <string>

#include "services/analytics/analytics_products.h"
#include "services/display_switches.h"

namespace Orvo {

// What the screens ask of the app, whichever screen they sit on: rewarded ads (with the
// app's fallback when there is none, and its milestone reports), the display switches,
// where a won level leads, and deleting the account. The app's controller is the one
// implementation and installs itself while it lives; screens reach it only through here,
// so they need nothing above the services.
class AppServices {
 public:
  // The installed app, or null (a screen built in a test without one shows no ad and keeps
  // the default switches).
  static AppServices* Current() { return current_; }
  // The switches in force: the installed app's, else the defaults.
  static DisplaySwitches CurrentDisplay();

  // onComplete runs only when a watched ad grants its reward and returns what it granted.
  virtual void ShowRewardedAd(std::string placement,
                              std::function<std::optional<Sticker::AnalyticsReward>()> onComplete) = 0;
  virtual DisplaySwitches Display() const = 0;
  // True when every win goes back to the menu instead of on to the next level.
  virtual bool ForceRedirectToMenu() const = 0;
  virtual void DeleteAccount() = 0;
  // Moves between the screens behind the page turn, saving first when the game screen is
  // left; false when refused because another move runs.
  virtual bool GoToMenu() = 0;
  // From the menu to the game screen on the selected level.
  virtual bool OpenGame() = 0;

 protected:
  AppServices() = default;
  ~AppServices();
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;
  // Only one app serves at a time; a second one is not installed.
  void Install();

 private:
  static inline AppServices* current_ = nullptr;
};

}  // namespace Orvo
