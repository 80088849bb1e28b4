#pragma once
#include <functional>

#include "engine/core/component.h"

namespace Platform {
class Dialogs;
class SimulatedAds;
}  // namespace Platform

namespace App {

// The keys that work everywhere. Esc and Backspace go back, front first: the open alert
// dialog takes its last button (its "Cancel" or "OK"), a full-screen ad closes, then the
// newest popup or screen on the back stack answers (a popup closes, a level leaves for
// the menu), and with nothing left the game asks whether to quit. Ctrl+Q quits at once.
// Quitting is the runner's business: `quit` is called and the runner ends, saving.
class KeyboardShortcuts : public Engine::Component {
 public:
  static constexpr const char* QuitTitle = "Quit";
  static constexpr const char* QuitText = "Close the sticker book? Your stickers are kept.";
  static constexpr const char* QuitButton = "Quit";
  static constexpr const char* StayButton = "Play on";

  KeyboardShortcuts(Platform::Dialogs* dialogs, Platform::SimulatedAds* ads, std::function<bool()> busy,
                    std::function<void()> quit)
      : dialogs_(dialogs), ads_(ads), busy_(std::move(busy)), quit_(std::move(quit)) {}

  void Back();

 protected:
  void Update() override;

 private:
  Platform::Dialogs* dialogs_;
  Platform::SimulatedAds* ads_;
  // A scene change is under way: going back waits for it to end.
  std::function<bool()> busy_;
  std::function<void()> quit_;
};

}  // namespace App
