#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/scene_singleton.h"
#include "progression/ui/overlay_use.h"

namespace Engine {
class GameObject;
class Text;
class Transform;
}  // namespace Engine

namespace Orvo::UI {
class ButtonEx;
}

namespace Sticker::UI {

enum class PremiumConfirmationType { PremiumChest = 0, PremiumLevel = 1 };

struct ConfirmationButtonSettings {
  // "Yes" when empty.
  std::string label;
  // When above 0 the button shows this price in keys (the number and the key icon) instead.
  int64_t keyPrice = 0;
  std::function<void()> buttonCallback;
};

// The popup that asks before keys are spent. Its confirm button ("PremiumConfirmButton")
// runs the caller's action, which closes the popup; "PremiumCloseButton" just closes it.
class PremiumConfirmationUIController : public Engine::SceneSingleton<PremiumConfirmationUIController> {
 public:
  static PremiumConfirmationUIController* Create(Engine::Transform* parent);

  // Ignored while another popup holds the overlay.
  void Show(const std::string& title, const std::string& description, PremiumConfirmationType type,
            ConfirmationButtonSettings settings);
  void Hide();
  bool IsShown() const;

 protected:
  void OnDestroy() override;

 private:
  Engine::GameObject* panel_ = nullptr;
  Engine::Text* title_ = nullptr;
  Engine::Text* description_ = nullptr;
  Engine::Text* confirmLabel_ = nullptr;
  Orvo::UI::ButtonEx* confirm_ = nullptr;
  Orvo::UI::ButtonEx* close_ = nullptr;
  std::function<void()> callback_;
  OverlayUse overlay_;
  // Held while shown: the back key presses the close button.
  Engine::Subscription back_;
  int stateProvider_ = -1;
};

}  // namespace Sticker::UI
