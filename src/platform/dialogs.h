#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// In-game modal alerts ("No connection", "Buy the album?"). This is only the model: the UI
// draws Current() and forwards button presses. One dialog is open at a time; later ones
// wait their turn in the order they were shown.
class Dialogs {
 public:
  // Gets the pressed button's index and label.
  using Callback = std::function<void(int index, const std::string& label)>;

  struct Dialog {
    std::string title;
    std::string text;
    std::vector<std::string> buttons;
    uint64_t serial = 0;  // tells two dialogs with the same words apart
  };

  // A dialog with no buttons gets a single "OK", so it can always be closed.
  void Show(std::string title, std::string text, std::vector<std::string> buttons, Callback onPress = {});

  // The open dialog, or null when none is.
  const Dialog* Current() const { return queue_.empty() ? nullptr : &queue_.front().dialog; }
  bool IsOpen() const { return !queue_.empty(); }
  // Dialogs shown but not open yet.
  size_t Waiting() const { return queue_.empty() ? 0 : queue_.size() - 1; }

  // Closes the open dialog, then runs its callback; the next dialog (including one the
  // callback shows) opens after it. False when nothing is open or there is no such button.
  bool Press(int index);
  // The first button with this label.
  bool Press(std::string_view label);

 private:
  struct Entry {
    Dialog dialog;
    Callback onPress;
  };
  std::deque<Entry> queue_;
  uint64_t nextSerial_ = 1;
};

}  // namespace Platform
