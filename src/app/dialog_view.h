#pragma once
#include <cstdint>

#include "engine/core/component.h"

namespace Platform {
class Dialogs;
}

namespace App {

// Draws the open alert dialog over everything: a dimmed screen, a card with the title and
// the text, and one button per label (each named after its label, so scripts can press
// "Ok"). Rebuilt whenever another dialog opens.
class DialogView : public Engine::Component {
 public:
  explicit DialogView(Platform::Dialogs* dialogs) : dialogs_(dialogs) {}

 protected:
  void LateUpdate() override;

 private:
  void Build();
  Platform::Dialogs* dialogs_;
  uint64_t shownSerial_ = 0;
  Engine::GameObject* canvas_ = nullptr;
};

}  // namespace App
