#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/tween/ease.h"

namespace Engine {

class SequenceTween;
class TweenManager;

enum class LoopType {
  Restart,      // every loop plays from the start again
  Yoyo,         // odd loops play backwards
  Incremental,  // every loop continues from where the previous one ended
};

template <class T>
using TweenGetter = std::function<T()>;
template <class T>
using TweenSetter = std::function<void(T)>;
using TweenCallback = std::function<void()>;

// One animation. The manager (or the sequence it sits in) owns it; game code talks to it
// through a TweenHandle. Time inside a tween is its delay followed by `loops` passes of
// `duration` seconds each.
//
// Callbacks may do anything, including killing this tween, others, or all of them: every
// step checks after each callback whether it was killed or redirected and stops if so.
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Options. They are taken as set until a tween is placed in a sequence; after that the
  // sequence controls it and these calls are ignored.
  void SetEase(Ease ease);
  void SetEase(Ease ease, float overshootOrAmplitude, float period = 0);
  void SetEaseCurve(EaseCurve curve);
  void SetDelay(float seconds);
  // loops < 0 repeats forever; 0 counts as 1.
  void SetLoops(int loops, LoopType type);
  void SetRelative(bool relative);
  void SetAutoKill(bool autoKill);
  void SetTarget(const void* target);
  void SetId(int id);
  void SetId(std::string id);
  void SetRealTime(bool realTime);
  void SetLink(std::weak_ptr<const void> lifetime);
  void SetOnStart(TweenCallback fn);
  void SetOnUpdate(TweenCallback fn);
  void SetOnStepComplete(TweenCallback fn);
  void SetOnComplete(TweenCallback fn);
  void SetOnKill(TweenCallback fn);
  // Jumps to the start value now and plays towards the value read when created.
  virtual void ApplyFrom() {}

  // Control (top-level tweens only).
  void Play();
  void Pause();
  void PlayForward();
  void PlayBackwards();
  void Restart(bool includeDelay);
  void Rewind();
  void Complete();
  void Kill(bool complete);

  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return !killed_ && playing_ && !complete_; }
  bool IsComplete() const { return complete_; }
  bool IsNested() const { return parent_ != nullptr; }
  bool IsRealTime() const { return realTime_; }
  int CompletedLoops() const { return complete_ ? pass_ + 1 : pass_; }
  // Seconds played, excluding the delay.
  float Elapsed(bool includeLoops) const;
  // Seconds of one pass, or of all passes (infinite when looping forever).
  float Duration(bool includeLoops) const;
  const void* target() const { return target_; }
  bool HasId(int id) const;
  bool HasId(const std::string& id) const;

  // Advances a top-level tween; called by the manager.
  void Tick(double dt);

 protected:
  explicit Tween(double duration) : duration_(duration > 0 ? duration : 0) {}

  // Reads the start values; runs once, when the tween first starts (after its delay).
  virtual void CaptureStart() {}
  // Shows the state at `passTime` seconds into pass `pass`; `entering` marks the first
  // call of a pass.
  virtual void Render(int pass, double passTime, bool entering) = 0;
  // Shows the very start again (Rewind, and sequences restarting their children).
  virtual void RenderStart();
  // Playing backwards crossed from pass + 1 into the end of `pass`.
  virtual void EnterPassBackward(int pass) { (void)pass; }
  virtual void KillChildren(bool fireCallbacks) { (void)fireCallbacks; }

  // Position within the pass once yoyo is applied, and its eased progress.
  double LocalTime(int pass, double passTime) const;
  float EasedProgress(double localTime) const;
  bool IsLinear() const { return !curve_ && ease_ == Ease::Linear; }
  // How many whole pass offsets an incremental loop adds at this pass.
  int IncrementSteps(int pass) const { return loopType_ == LoopType::Incremental ? pass : 0; }
  bool LinkExpired() const { return linked_ && link_.expired(); }
  // Kills with no callbacks at all: the linked object is gone and they would touch it.
  void KillSilently();
  bool muted() const { return muted_; }
  // Bumped by every control call so a step in progress knows to stop.
  void Interrupt() { ++stamp_; }
  // Back to the first pass without waiting for the delay again or re-reading start values.
  void RestartPasses();

  double duration_ = 0;
  bool relative_ = false;
  bool started_ = false;  // start values have been read
  LoopType loopType_ = LoopType::Restart;

 private:
  friend class SequenceTween;
  friend class TweenManager;

  class MuteScope;

  void Forward(double dt);
  // Moves back to `position` (excluding the delay, >= 0) through earlier passes.
  void BackwardTo(double position);
  bool Fire(const std::shared_ptr<TweenCallback>& fn, uint64_t stamp);
  bool Interrupted(uint64_t stamp) const { return killed_ || stamp_ != stamp; }
  bool IsLastPass() const;
  double LoopPosition() const { return pass_ * duration_ + passTime_; }
  void ResetTime();
  void MarkKilled(bool fireCallbacks);

  // Used by a sequence on the tweens it owns.
  double Span() const;
  double NestedTime() const { return elapsedDelay_ + LoopPosition(); }
  void NestedSeek(double time, bool muted);
  void NestedSeekBefore(bool muted);
  void NestedRewind();

  Ease ease_ = Ease::OutQuad;
  std::optional<float> overshootOrAmplitude_;
  float period_ = 0;
  EaseCurve curve_;
  double delay_ = 0;
  int loops_ = 1;
  bool autoKill_ = true;
  bool realTime_ = false;
  const void* target_ = nullptr;
  std::variant<std::monostate, int, std::string> id_;
  std::weak_ptr<const void> link_;
  bool linked_ = false;
  std::shared_ptr<TweenCallback> onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;

  SequenceTween* parent_ = nullptr;
  double elapsedDelay_ = 0;
  int pass_ = 0;
  double passTime_ = 0;
  bool playing_ = true;
  bool backwards_ = false;
  bool complete_ = false;
  bool killed_ = false;
  bool startFired_ = false;  // OnStart ran for the current run from the start
  bool passPending_ = true;  // the next render is the first of its pass
  bool forceLastPass_ = false;
  bool everRan_ = false;     // locks a sequence's contents once it has started
  bool muted_ = false;
  uint64_t stamp_ = 0;
};

}  // namespace Engine
