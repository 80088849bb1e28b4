/*
 * Runs the clock of one animation: a delay, then one or more passes, each shown through the
 * virtual Render. Tick drives a top-level tween through Forward or BackwardTo, and a sequence
 * reaches the same two functions through the Nested calls. Start values are captured once, guarded
 * by started_, while startFired_ and passPending_ are reset for each fresh run. Forward and
 * BackwardTo note stamp_ on entry; Rewind, Complete and Kill bump it, so a step that finds it
 * changed after a render or callback returns without touching the state again.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <limits>

namespace Engine {

namespace {
constexpr double kForever = std::numeric_limits<double>::infinity();

// An empty function becomes a null pointer, which Fire skips.
std::shared_ptr<TweenCallback> Wrap(TweenCallback fn) {
  return fn ? std::make_shared<TweenCallback>(std::move(fn)) : nullptr;
}
}  // namespace

// Puts back the previous flag instead of clearing it, so scopes can nest and early returns restore
// it too.
class Tween::MuteScope {
 public:
  MuteScope(Tween* t, bool muted) : t_(t), was_(t->muted_) { t->muted_ = muted; }
  ~MuteScope() { t_->muted_ = was_; }
  MuteScope(const MuteScope&) = delete;
  MuteScope& operator=(const MuteScope&) = delete;

 private:
  Tween* t_;
  bool was_;
};

// The curve has to go because EasedProgress prefers a curve over the named ease.
void Tween::SetEase(Ease ease) {
  if (parent_) return;
  ease_ = ease;
  overshootOrAmplitude_.reset();
  period_ = 0;
  curve_ = nullptr;
}

void Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  if (parent_) return;
  ease_ = ease;
  overshootOrAmplitude_ = overshootOrAmplitude;
  period_ = period;
  curve_ = nullptr;
}

void Tween::SetEaseCurve(EaseCurve curve) {
  if (parent_) return;
  curve_ = std::move(curve);
}

void Tween::SetDelay(float seconds) {
  if (parent_) return;
  delay_ = std::max(0.0, static_cast<double>(seconds));
  // A tween already past its delay does not wait again until it is restarted.
  if (startFired_) elapsedDelay_ = delay_;
}

void Tween::SetLoops(int loops, LoopType type) {
  if (parent_) return;
  loops_ = loops < 0 ? -1 : std::max(loops, 1);
  loopType_ = type;
}

// Refused once started_ is set, because the start values have been read by then.
void Tween::SetRelative(bool relative) {
  if (!parent_ && !started_) relative_ = relative;
}

void Tween::SetAutoKill(bool autoKill) {
  if (!parent_) autoKill_ = autoKill;
}

// Target, id, link and callbacks have no parent check, so they can still be changed inside a
// sequence.
void Tween::SetTarget(const void* target) { target_ = target; }
void Tween::SetId(int id) { id_ = id; }
void Tween::SetId(std::string id) { id_ = std::move(id); }

void Tween::SetRealTime(bool realTime) {
  if (!parent_) realTime_ = realTime;
}

void Tween::SetLink(std::weak_ptr<const void> lifetime) {
  link_ = std::move(lifetime);
  linked_ = true;
}

void Tween::SetOnStart(TweenCallback fn) { onStart_ = Wrap(std::move(fn)); }
void Tween::SetOnUpdate(TweenCallback fn) { onUpdate_ = Wrap(std::move(fn)); }
void Tween::SetOnStepComplete(TweenCallback fn) { onStepComplete_ = Wrap(std::move(fn)); }
void Tween::SetOnComplete(TweenCallback fn) { onComplete_ = Wrap(std::move(fn)); }
void Tween::SetOnKill(TweenCallback fn) { onKill_ = Wrap(std::move(fn)); }

bool Tween::HasId(int id) const {
  const int* mine = std::get_if<int>(&id_);
  return mine && *mine == id;
}

bool Tween::HasId(const std::string& id) const {
  const std::string* mine = std::get_if<std::string>(&id_);
  return mine && *mine == id;
}

float Tween::Elapsed(bool includeLoops) const {
  return static_cast<float>(includeLoops ? LoopPosition() : passTime_);
}

float Tween::Duration(bool includeLoops) const {
  if (!includeLoops) return static_cast<float>(duration_);
  if (loops_ < 0) return std::numeric_limits<float>::infinity();
  return static_cast<float>(duration_ * loops_);
}

// Mirrors odd yoyo passes: with a duration of 2, pass 1 at 0.5 gives 1.5.
double Tween::LocalTime(int pass, double passTime) const {
  bool mirrored = loopType_ == LoopType::Yoyo && pass % 2 == 1;
  return mirrored ? duration_ - passTime : passTime;
}

float Tween::EasedProgress(double localTime) const {
  // A zero duration would divide by zero below, so it counts as fully progressed.
  if (duration_ <= 0) return localTime < 0 ? 0.0f : 1.0f;
  float t = static_cast<float>(std::clamp(localTime / duration_, 0.0, 1.0));
  if (curve_) return curve_(t);
  return Evaluate(ease_, t, overshootOrAmplitude_.value_or(DefaultOvershootOrAmplitude(ease_)), period_);
}

// A false result means the tween was killed or redirected and the caller must return at once.
// Muting skips the callback but not that check.
bool Tween::Fire(const std::shared_ptr<TweenCallback>& fn, uint64_t stamp) {
  if (fn && !muted_) {
    // A local reference keeps the callback alive even if it replaces itself.
    std::shared_ptr<TweenCallback> keep = fn;
    (*keep)();
  }
  return !Interrupted(stamp);
}

bool Tween::IsLastPass() const {
  if (forceLastPass_) return true;
  // Looping forever over zero seconds would never end a frame; it plays once.
  if (loops_ < 0) return duration_ <= 0;
  return pass_ + 1 >= loops_;
}

void Tween::RenderStart() {
  if (started_) Render(0, 0, false);
}

// Spends dt on the remaining delay, then on passes, carrying the rest over. With a duration of 1
// and three loops, 0.5 seconds from 0.75 in pass 0 renders the end of pass 0, fires
// OnStepComplete, then renders pass 1 at 0.25. OnUpdate fires once per call, however many passes
// were crossed.
void Tween::Forward(double dt) {
  const uint64_t stamp = stamp_;
  everRan_ = true;
  if (elapsedDelay_ < delay_) {
    double room = delay_ - elapsedDelay_;
    if (dt < room) {
      elapsedDelay_ += dt;
      return;
    }
    dt -= room;
    elapsedDelay_ = delay_;
  }
  if (!startFired_) {
    startFired_ = true;
    if (!started_) {
      started_ = true;
      CaptureStart();
      if (Interrupted(stamp)) return;
    }
    if (!Fire(onStart_, stamp)) return;
  } else if (dt <= 0 && !passPending_) {
    return;
  }

  bool finished = false;
  while (true) {
    bool entering = passPending_;
    passPending_ = false;
    double room = duration_ - passTime_;
    if (dt < room) {
      passTime_ += dt;
      Render(pass_, passTime_, entering);
      if (Interrupted(stamp)) return;
      break;
    }
    dt -= room;
    passTime_ = duration_;
    Render(pass_, passTime_, entering);
    if (Interrupted(stamp)) return;
    if (IsLastPass()) {
      finished = true;
      complete_ = true;
      break;
    }
    if (!Fire(onStepComplete_, stamp)) return;
    ++pass_;
    passTime_ = 0;
    passPending_ = true;
  }

  if (!Fire(onUpdate_, stamp) || !finished) return;
  // Cleared before the callbacks so that a Restart from OnComplete keeps its playing state. That
  // Restart also changes the stamp, which skips the auto-kill below.
  if (!parent_) playing_ = false;
  if (!Fire(onStepComplete_, stamp) || !Fire(onComplete_, stamp)) return;
  if (autoKill_ && !parent_) Kill(false);
}

// Renders the start of each pass it leaves, so none is skipped. With a duration of 1, going from
// pass 2 to position 0.5 renders pass 2 at 0, pass 1 at 0, then pass 0 at 0.5. OnStepComplete does
// not fire in this direction.
void Tween::BackwardTo(double position) {
  if (!started_) return;
  const uint64_t stamp = stamp_;
  complete_ = false;
  while (true) {
    double passStart = pass_ * duration_;
    if (position >= passStart || pass_ == 0) {
      passTime_ = std::clamp(position - passStart, 0.0, duration_);
      Render(pass_, passTime_, false);
      if (Interrupted(stamp)) return;
      break;
    }
    passTime_ = 0;
    Render(pass_, 0, false);
    if (Interrupted(stamp)) return;
    --pass_;
    passTime_ = duration_;
    EnterPassBackward(pass_);
    if (Interrupted(stamp)) return;
  }
  if (pass_ == 0 && passTime_ <= 0) {
    // Back at the very start: playing forward again is a fresh run.
    startFired_ = false;
    passPending_ = true;
  }
  Fire(onUpdate_, stamp);
}

void Tween::Tick(double dt) {
  if (killed_ || !playing_ || parent_) return;
  // Holds a reference because a callback may drop the last outside one while this step is still
  // running.
  std::shared_ptr<Tween> keep = shared_from_this();
  if (LinkExpired()) {
    KillSilently();
    return;
  }
  dt = std::max(dt, 0.0);
  if (backwards_) {
    // The delay is not played in reverse: the tween stops on reaching position 0.
    double target = std::max(0.0, LoopPosition() - dt);
    const uint64_t stamp = stamp_;
    BackwardTo(target);
    if (!Interrupted(stamp) && target <= 0) playing_ = false;
    return;
  }
  // Play on a finished tween ends up here and stops again; it takes Restart or PlayBackwards to
  // move it.
  if (complete_) {
    playing_ = false;
    return;
  }
  Forward(dt);
}

void Tween::Play() {
  if (!killed_ && !parent_) playing_ = true;
}

void Tween::Pause() {
  if (!killed_ && !parent_) playing_ = false;
}

void Tween::PlayForward() {
  if (killed_ || parent_) return;
  backwards_ = false;
  playing_ = true;
}

void Tween::PlayBackwards() {
  if (killed_ || parent_) return;
  backwards_ = true;
  playing_ = true;
  complete_ = false;
}

void Tween::ResetTime() {
  elapsedDelay_ = 0;
  pass_ = 0;
  passTime_ = 0;
  complete_ = false;
  startFired_ = false;
  passPending_ = true;
  forceLastPass_ = false;
}

// Unlike ResetTime, leaves the delay and startFired_ alone, so OnStart does not run again.
void Tween::RestartPasses() {
  Interrupt();
  pass_ = 0;
  passTime_ = 0;
  complete_ = false;
  passPending_ = true;
  forceLastPass_ = false;
}

void Tween::Rewind() {
  if (killed_ || parent_) return;
  std::shared_ptr<Tween> keep = shared_from_this();
  if (LinkExpired()) {
    KillSilently();
    return;
  }
  Interrupt();
  {
    MuteScope mute(this, true);
    RenderStart();
  }
  if (killed_) return;
  ResetTime();
  playing_ = false;
  backwards_ = false;
}

void Tween::Restart(bool includeDelay) {
  if (killed_ || parent_) return;
  std::shared_ptr<Tween> keep = shared_from_this();
  Rewind();
  if (killed_) return;
  if (!includeDelay) elapsedDelay_ = delay_;
  playing_ = true;
}

// Infinite time carries Forward through the delay and every pass left, so a fresh tween of three
// loops fires OnStepComplete three times and OnComplete once. Auto-kill then applies as usual.
void Tween::Complete() {
  if (killed_ || parent_ || complete_) return;
  std::shared_ptr<Tween> keep = shared_from_this();
  if (LinkExpired()) {
    KillSilently();
    return;
  }
  Interrupt();
  backwards_ = false;
  // Looping forever, "the end" is the end of the pass being played.
  if (loops_ < 0) forceLastPass_ = true;
  Forward(kForever);
}

void Tween::Kill(bool complete) {
  if (killed_ || parent_) return;
  std::shared_ptr<Tween> keep = shared_from_this();
  if (complete) {
    Complete();
    if (killed_) return;
  }
  Interrupt();
  MarkKilled(true);
}

void Tween::KillSilently() {
  Interrupt();
  MarkKilled(false);
}

void Tween::MarkKilled(bool fireCallbacks) {
  if (killed_) return;
  // Set before any callback runs, so a Kill made from inside one returns immediately.
  killed_ = true;
  playing_ = false;
  KillChildren(fireCallbacks);
  if (fireCallbacks && onKill_ && !muted_) {
    std::shared_ptr<TweenCallback> keep = onKill_;
    (*keep)();
  }
}

// A delay of 0.5 and three passes of 2 seconds give 6.5.
double Tween::Span() const { return delay_ + duration_ * std::max(loops_, 1); }

// Moves a child to a time counted from its own beginning, delay included, in whichever direction
// is needed.
void Tween::NestedSeek(double time, bool muted) {
  if (killed_) return;
  if (LinkExpired()) {
    KillSilently();
    return;
  }
  MuteScope mute(this, muted);
  double span = Span();
  if (time >= span) {
    if (!complete_) Forward(kForever);
    return;
  }
  double now = NestedTime();
  // The equal case covers a child sitting exactly at the end of its delay: it still has to fire
  // OnStart and render its first frame, even with zero time to advance.
  if (time > now || (time == now && !startFired_ && time >= delay_)) {
    Forward(time - now);
  } else if (time < now) {
    BackwardTo(std::max(0.0, time - delay_));
    // BackwardTo knows nothing of the delay, so a time inside it is stored here. With a delay of
    // 1, seeking to 0.4 leaves NestedTime at 0.4.
    if (!killed_ && time < delay_) elapsedDelay_ = std::max(0.0, time);
  }
}

void Tween::NestedSeekBefore(bool muted) {
  // A completed child of zero length and no delay also has a NestedTime of 0, hence the extra test
  // of complete_.
  if (killed_ || (NestedTime() <= 0 && !complete_)) return;
  if (LinkExpired()) {
    KillSilently();
    return;
  }
  MuteScope mute(this, muted);
  BackwardTo(0);
  if (!killed_) elapsedDelay_ = 0;
}

void Tween::NestedRewind() {
  if (killed_) return;
  {
    MuteScope mute(this, true);
    // With the linked object gone, nothing is rendered, but the clock is still reset below.
    if (!LinkExpired()) RenderStart();
  }
  ResetTime();
}

}  // namespace Engine
