#pragma once
#include <memory>

#include "engine/tween/sequence_tween.h"
#include "engine/tween/tween_handle.h"

namespace Engine {

// Handle to a sequence: build it, then it plays like any tween. Building only works before
// it first runs (the frame after it is created); placed tweens belong to the sequence from
// then on. Times are seconds from the sequence's start.
class TweenSequence : public BasicTweenHandle<TweenSequence> {
 public:
  TweenSequence() = default;
  explicit TweenSequence(std::weak_ptr<SequenceTween> sequence) : BasicTweenHandle(std::move(sequence)) {}

  // At the end.
  TweenSequence& Append(const TweenHandle& tween);
  // At the start of the last thing placed.
  TweenSequence& Join(const TweenHandle& tween);
  TweenSequence& Insert(float atTime, const TweenHandle& tween);
  // At the start, pushing everything else later.
  TweenSequence& Prepend(const TweenHandle& tween);
  TweenSequence& AppendInterval(float seconds);
  TweenSequence& PrependInterval(float seconds);
  TweenSequence& AppendCallback(TweenCallback fn);
  TweenSequence& InsertCallback(float atTime, TweenCallback fn);
  TweenSequence& JoinCallback(TweenCallback fn);

  // For nesting a sequence in another, or keeping it with other handles.
  operator TweenHandle() const { return TweenHandle(Lock()); }

 private:
  std::shared_ptr<SequenceTween> LockSequence() const;
};

extern template class BasicTweenHandle<TweenSequence>;

}  // namespace Engine
