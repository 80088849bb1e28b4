/*
 * Polls the keyboard each frame and turns a press into quitting or one step back; quitting is
 * tested first and ends that frame's check.
 */
#include "app/keyboard_shortcuts.h"

#include "engine/input/keyboard.h"
#include "engine/ui/back_stack.h"
#include "platform/ads/simulated_ads.h"
#include "platform/dialogs.h"

namespace App {

using Engine::Key;
using Engine::Keyboard;

void KeyboardShortcuts::Update() {
  if (Keyboard::WasPressed(Key::Q, true)) {
    if (quit_) quit_();
    return;
  }
  if (Keyboard::WasPressed(Key::Escape) || Keyboard::WasPressed(Key::Backspace)) Back();
}

void KeyboardShortcuts::Back() {
  if (dialogs_ && dialogs_->IsOpen()) {
    dialogs_->Press(static_cast<int>(dialogs_->Current()->buttons.size()) - 1);
    return;
  }
  if (ads_ && ads_->IsShowing()) {
    ads_->Close();
    return;
  }
  if (busy_ && busy_()) return;
  // The back stack is tried first even without a dialog service. The lambda copies quit, so the
  // answer does not depend on this component still existing.
  if (Engine::BackStack::Get().Back() || !dialogs_) return;
  dialogs_->Show(QuitTitle, QuitText, {QuitButton, StayButton}, [quit = quit_](int index, const std::string&) {
    if (index == 0 && quit) quit();
  });
}

}  // namespace App
