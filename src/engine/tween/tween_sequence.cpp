/*
 * Forwards each building call on a sequence handle to the SequenceTween it refers to and returns
 * the handle itself, so calls chain. The handle is locked anew for each call; if the sequence is
 * gone, the call does nothing and the chain carries on.
 */
#include "engine/tween/tween_sequence.h"

namespace Engine {

// The cast is unchecked: it relies on this handle having been built from a SequenceTween. An empty
// lock stays null.
std::shared_ptr<SequenceTween> TweenSequence::LockSequence() const {
  return std::static_pointer_cast<SequenceTween>(Lock());
}

TweenSequence& TweenSequence::Append(const TweenHandle& tween) {
  if (auto s = LockSequence()) s->Append(tween.Lock());
  return *this;
}

TweenSequence& TweenSequence::Join(const TweenHandle& tween) {
  if (auto s = LockSequence()) s->Join(tween.Lock());
  return *this;
}

TweenSequence& TweenSequence::Insert(float atTime, const TweenHandle& tween) {
  if (auto s = LockSequence()) s->Insert(atTime, tween.Lock());
  return *this;
}

TweenSequence& TweenSequence::Prepend(const TweenHandle& tween) {
  if (auto s = LockSequence()) s->Prepend(tween.Lock());
  return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
  if (auto s = LockSequence()) s->AppendInterval(seconds);
  return *this;
}

TweenSequence& TweenSequence::PrependInterval(float seconds) {
  if (auto s = LockSequence()) s->PrependInterval(seconds);
  return *this;
}

TweenSequence& TweenSequence::AppendCallback(TweenCallback fn) {
  if (auto s = LockSequence()) s->AppendCallback(std::move(fn));
  return *this;
}

TweenSequence& TweenSequence::InsertCallback(float atTime, TweenCallback fn) {
  if (auto s = LockSequence()) s->InsertCallback(atTime, std::move(fn));
  return *this;
}

TweenSequence& TweenSequence::JoinCallback(TweenCallback fn) {
  if (auto s = LockSequence()) s->JoinCallback(std::move(fn));
  return *this;
}

}  // namespace Engine
