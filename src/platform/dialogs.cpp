/*
 * Keeps alerts in a first-in, first-out queue whose front is the open dialog. Show appends; both
 * Press forms validate the button before anything is removed, and the label form resolves to an
 * index.
 */
#include "platform/dialogs.h"

#include <algorithm>
#include <utility>

namespace Platform {

void Dialogs::Show(std::string title, std::string text, std::vector<std::string> buttons, Callback onPress) {
  if (buttons.empty()) buttons.emplace_back("OK");
  queue_.push_back({{std::move(title), std::move(text), std::move(buttons), nextSerial_++}, std::move(onPress)});
}

bool Dialogs::Press(int index) {
  if (queue_.empty() || index < 0 || static_cast<size_t>(index) >= queue_.front().dialog.buttons.size()) return false;
  // Take the entry out before calling back: the callback may show or press dialogs itself.
  Entry closed = std::move(queue_.front());
  queue_.pop_front();
  // The label passed on lives in `closed`, so it stays valid even if the callback changes the
  // queue.
  if (closed.onPress) closed.onPress(index, closed.dialog.buttons[static_cast<size_t>(index)]);
  return true;
}

bool Dialogs::Press(std::string_view label) {
  if (queue_.empty()) return false;
  const auto& buttons = queue_.front().dialog.buttons;
  const auto it = std::find(buttons.begin(), buttons.end(), label);
  if (it == buttons.end()) return false;
  return Press(static_cast<int>(it - buttons.begin()));
}

}  // namespace Platform
