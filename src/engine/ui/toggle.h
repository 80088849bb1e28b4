#pragma once
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"

namespace Engine {

class Graphic;

// An on/off switch: a click flips it and shows or hides its check graphic.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  // Sets the value without raising onValueChanged (restoring saved settings).
  void SetIsOnWithoutNotify(bool on);
  Graphic* graphic() const;
  void SetGraphic(Graphic* g);

  Event<bool> onValueChanged;
  void OnPointerClick(PointerEventData& data) override;

 private:
  void ShowGraphic();
  bool isOn_ = true;
  Weak<Graphic> graphic_;
};

}  // namespace Engine
