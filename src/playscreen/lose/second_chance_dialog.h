#pragma once
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "progression/ui/overlay_use.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
}  // namespace Engine

namespace Sticker::UI {

// The dialog a lost level asks through: the revive (another heart) or the retry (the level
// from its start), each for a rewarded ad, with a way back to the menu. It scales in over the
// dimmed board and takes no touch while hidden.
class SecondChanceDialog : public Engine::Component {
 public:
  static constexpr float ShowDelay = 0.15f;
  static constexpr float ShowDuration = 0.25f;
  static constexpr float HideDuration = 0.15f;
  static constexpr int SortOrder = 20020;

  struct Look {
    std::string name, title, message, acceptName, acceptCaption, declineName, declineCaption;
  };
  static const Look Revive;
  static const Look Retry;

  static SecondChanceDialog* Create(const Look& look);

  // Nothing while showing; accept or decline runs its callback, then hides the dialog.
  void Show(std::function<void()> onAccept, std::function<void()> onDecline);
  void Hide();
  bool IsShowing() const { return isShowing_; }

 private:
  void Build(const Look& look);
  void Answer(bool accepted);

  Engine::RectTransform* panel_ = nullptr;
  Engine::CanvasGroup* group_ = nullptr;
  OverlayUse overlay_;
  std::function<void()> onAccept_, onDecline_;
  bool isShowing_ = false;
};

}  // namespace Sticker::UI
