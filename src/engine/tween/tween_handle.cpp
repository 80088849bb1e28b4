/*
 * Forwards each handle call to the tween it watches, if that tween is still alive. Calls go
 * through Lock, which turns the weak reference into a temporary owning one, or null once the tween
 * is destroyed or killed. Setters then return the handle unchanged so chains keep working,
 * controls do nothing, and queries give false or zero. The template bodies live here, so the
 * instantiations near the end supply them to the rest of the program.
 */
#include "engine/tween/tween_handle.h"

#include "engine/tween/tween_sequence.h"
#include "engine/tween/value_tween.h"

namespace Engine {

// A killed tween can stay in memory until the manager compacts its list, so a successful lock is
// not enough and IsActive is checked too.
template <class Self>
std::shared_ptr<Tween> BasicTweenHandle<Self>::Lock() const {
  std::shared_ptr<Tween> t = tween_.lock();
  return t && t->IsActive() ? t : nullptr;
}

template <class Self>
Self& BasicTweenHandle<Self>::SetEase(Ease ease) {
  if (auto t = Lock()) t->SetEase(ease);
  return self();
}

// The period falls back to 0, the default in Tween::SetEase, replacing one set earlier.
template <class Self>
Self& BasicTweenHandle<Self>::SetEase(Ease ease, float overshootOrAmplitude) {
  if (auto t = Lock()) t->SetEase(ease, overshootOrAmplitude);
  return self();
}

template <class Self>
Self& BasicTweenHandle<Self>::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  if (auto t = Lock()) t->SetEase(ease, overshootOrAmplitude, period);
  return self();
}

// An empty curve brings back the named ease, which the tween keeps underneath.
template <class Self>
Self& BasicTweenHandle<Self>::SetEase(EaseCurve curve) {
  if (auto t = Lock()) t->SetEaseCurve(std::move(curve));
  return self();
}

// Negative delays become 0. Changing the delay after OnStart has run does not make the tween wait
// again in the current run.
template <class Self>
Self& BasicTweenHandle<Self>::SetDelay(float seconds) {
  if (auto t = Lock()) t->SetDelay(seconds);
  return self();
}

template <class Self>
Self& BasicTweenHandle<Self>::SetLoops(int loops, LoopType type) {
  if (auto t = Lock()) t->SetLoops(loops, type);
  return self();
}

template <class Self>
Self& BasicTweenHandle<Self>::SetRelative(bool relative) {
  if (auto t = Lock()) t->SetRelative(relative);
  return self();
}

// Acts at once through a virtual call whose base version is empty, so it affects just the tween
// types that override it.
template <class Self>
Self& BasicTweenHandle<Self>::From() {
  if (auto t = Lock()) t->ApplyFrom();
  return self();
}

// The flag is read after OnComplete returns, so that callback can still turn it off to keep the
// tween. Turning it on after the tween has finished does not kill it.
template <class Self>
Self& BasicTweenHandle<Self>::SetAutoKill(bool autoKill) {
  if (auto t = Lock()) t->SetAutoKill(autoKill);
  return self();
}

template <class Self>
Self& BasicTweenHandle<Self>::SetTarget(const void* target) {
  if (auto t = Lock()) t->SetTarget(target);
  return self();
}

// A tween holds one id, either a number or a string, so setting one kind replaces the other.
template <class Self>
Self& BasicTweenHandle<Self>::SetId(int id) {
  if (auto t = Lock()) t->SetId(id);
  return self();
}

template <class Self>
Self& BasicTweenHandle<Self>::SetId(std::string id) {
  if (auto t = Lock()) t->SetId(std::move(id));
  return self();
}

template <class Self>
Self& BasicTweenHandle<Self>::SetUpdate(bool realTime) {
  if (auto t = Lock()) t->SetRealTime(realTime);
  return self();
}

// An empty pointer counts as already expired, so passing one gets the tween killed on its next
// tick.
template <class Self>
Self& BasicTweenHandle<Self>::SetLink(std::weak_ptr<const void> lifetime) {
  if (auto t = Lock()) t->SetLink(std::move(lifetime));
  return self();
}

// Each callback slot holds one function: a second call replaces the first, and an empty function
// clears it.
template <class Self>
Self& BasicTweenHandle<Self>::OnStart(TweenCallback fn) {
  if (auto t = Lock()) t->SetOnStart(std::move(fn));
  return self();
}

template <class Self>
Self& BasicTweenHandle<Self>::OnUpdate(TweenCallback fn) {
  if (auto t = Lock()) t->SetOnUpdate(std::move(fn));
  return self();
}

template <class Self>
Self& BasicTweenHandle<Self>::OnStepComplete(TweenCallback fn) {
  if (auto t = Lock()) t->SetOnStepComplete(std::move(fn));
  return self();
}

template <class Self>
Self& BasicTweenHandle<Self>::OnComplete(TweenCallback fn) {
  if (auto t = Lock()) t->SetOnComplete(std::move(fn));
  return self();
}

template <class Self>
Self& BasicTweenHandle<Self>::OnKill(TweenCallback fn) {
  if (auto t = Lock()) t->SetOnKill(std::move(fn));
  return self();
}

template <class Self>
void BasicTweenHandle<Self>::Play() const {
  if (auto t = Lock()) t->Play();
}

template <class Self>
void BasicTweenHandle<Self>::Pause() const {
  if (auto t = Lock()) t->Pause();
}

template <class Self>
void BasicTweenHandle<Self>::PlayForward() const {
  if (auto t = Lock()) t->PlayForward();
}

template <class Self>
void BasicTweenHandle<Self>::PlayBackwards() const {
  if (auto t = Lock()) t->PlayBackwards();
}

template <class Self>
void BasicTweenHandle<Self>::Restart(bool includeDelay) const {
  if (auto t = Lock()) t->Restart(includeDelay);
}

template <class Self>
void BasicTweenHandle<Self>::Rewind() const {
  if (auto t = Lock()) t->Rewind();
}

template <class Self>
void BasicTweenHandle<Self>::Complete() const {
  if (auto t = Lock()) t->Complete();
}

// The local reference from Lock keeps the tween alive while its completion and kill callbacks run.
template <class Self>
void BasicTweenHandle<Self>::Kill(bool complete) const {
  if (auto t = Lock()) t->Kill(complete);
}

template <class Self>
bool BasicTweenHandle<Self>::IsActive() const {
  return Lock() != nullptr;
}

template <class Self>
bool BasicTweenHandle<Self>::IsPlaying() const {
  auto t = Lock();
  return t && t->IsPlaying();
}

// True inside OnComplete, but false afterwards if auto-kill removed the tween, so a false result
// does not prove that it is unfinished.
template <class Self>
bool BasicTweenHandle<Self>::IsComplete() const {
  auto t = Lock();
  return t && t->IsComplete();
}

template <class Self>
int BasicTweenHandle<Self>::CompletedLoops() const {
  auto t = Lock();
  return t ? t->CompletedLoops() : 0;
}

template <class Self>
float BasicTweenHandle<Self>::Elapsed(bool includeLoops) const {
  auto t = Lock();
  return t ? t->Elapsed(includeLoops) : 0.0f;
}

template <class Self>
float BasicTweenHandle<Self>::Duration(bool includeLoops) const {
  auto t = Lock();
  return t ? t->Duration(includeLoops) : 0.0f;
}

// A further handle type needs its own line here, below the member definitions, or its calls will
// not link.
template class BasicTweenHandle<TweenHandle>;
template class BasicTweenHandle<TweenSequence>;

// The cast succeeds just for a property tween of exactly this value type. Passing a Vector3 to a
// float tween, or calling through a null handle, gives null and changes nothing.
template <class T>
void TweenHandle::ChangeEnd(T endValue, bool snapStartValue) const {
  if (auto* t = dynamic_cast<ValueTween<T>*>(Lock().get())) t->ChangeEndValue(endValue, snapStartValue);
}

void TweenHandle::ChangeEndValue(float v, bool snap) const { ChangeEnd(v, snap); }
void TweenHandle::ChangeEndValue(Vector2 v, bool snap) const { ChangeEnd(v, snap); }
void TweenHandle::ChangeEndValue(Vector3 v, bool snap) const { ChangeEnd(v, snap); }
void TweenHandle::ChangeEndValue(Color v, bool snap) const { ChangeEnd(v, snap); }
void TweenHandle::ChangeEndValue(Quaternion v, bool snap) const { ChangeEnd(v, snap); }

}  // namespace Engine
