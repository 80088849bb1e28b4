#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/tween.h"

namespace Engine {

// A timeline of tweens and callbacks that plays as one tween. It owns what it holds: the
// nested tweens are driven only by it. Contents can change until it first runs.
class SequenceTween : public Tween {
 public:
  SequenceTween() : Tween(0) { SetEase(Ease::Linear); }

  // Each returns false (and changes nothing) when the tween cannot be placed: it is dead,
  // already running or nested, or this sequence is running, nested or inside it.
  bool Append(const std::shared_ptr<Tween>& tween);
  bool Join(const std::shared_ptr<Tween>& tween);
  bool Insert(double at, const std::shared_ptr<Tween>& tween);
  bool Prepend(const std::shared_ptr<Tween>& tween);
  bool AppendInterval(double seconds);
  bool PrependInterval(double seconds);
  bool AppendCallback(TweenCallback fn);
  bool InsertCallback(double at, TweenCallback fn);
  bool JoinCallback(TweenCallback fn);

 protected:
  void Render(int pass, double passTime, bool entering) override;
  void RenderStart() override;
  void EnterPassBackward(int pass) override;
  void KillChildren(bool fireCallbacks) override;

 private:
  struct Item {
    double at = 0;
    double span = 0;
    std::shared_ptr<Tween> tween;  // or a callback
    std::shared_ptr<TweenCallback> callback;
    uint64_t firedPass = 0;  // the pass a callback last ran in
  };

  bool Editable() const;
  bool CanHold(const std::shared_ptr<Tween>& tween) const;
  void Place(double at, std::shared_ptr<Tween> tween);
  void PlaceCallback(double at, TweenCallback fn);
  void InsertSorted(Item item);
  void ShiftAll(double seconds);
  // Plays the timeline from `from` to `to` (seconds inside one pass), stopping at every
  // event between so callbacks and nested tweens happen in time order.
  void Move(double from, double to);
  void MoveStep(double from, double to, bool forward, uint64_t stamp);

  std::vector<Item> items_;
  double lastStart_ = 0;  // where Join places things
  double position_ = 0;   // timeline position last shown
  uint64_t passSerial_ = 1;
};

}  // namespace Engine
