/*
 * Plays nested tweens and callbacks on one timeline. The building methods keep items_ sorted by
 * start time and grow duration_; Render turns pass time into a timeline target, and Move takes
 * position_ there stop by stop while MoveStep seeks the tweens and fires the callbacks.
 * passSerial_ identifies the current pass, so a callback fires at most once in it. Any of these
 * calls may interrupt the sequence, so the stamp is checked after each one before more state is
 * touched.
 */
#include "engine/tween/sequence_tween.h"

#include <algorithm>

namespace Engine {

bool SequenceTween::Editable() const { return IsActive() && !IsNested() && !everRan_; }

bool SequenceTween::CanHold(const std::shared_ptr<Tween>& tween) const {
  // This sequence is not nested (Editable), so `tween` cannot contain it: no cycles.
  return Editable() && tween && tween.get() != this && tween->IsActive() && !tween->IsNested() &&
         !tween->everRan_;
}

// upper_bound puts a new item after those with the same time, so ties play in the order they were
// added.
void SequenceTween::InsertSorted(Item item) {
  auto at = std::upper_bound(items_.begin(), items_.end(), item.at,
                             [](double t, const Item& i) { return t < i.at; });
  items_.insert(at, std::move(item));
}

void SequenceTween::Place(double at, std::shared_ptr<Tween> tween) {
  tween->parent_ = this;
  // Nested tweens cannot loop forever: the sequence must know where they end.
  tween->loops_ = std::max(tween->loops_, 1);
  Item item;
  item.at = std::max(0.0, at);
  // Measured after the loop count is settled above, because the item keeps this span for all later
  // seeks.
  item.span = tween->Span();
  item.tween = std::move(tween);
  // A tween of span 2 inserted at 1 stretches a sequence of 2.5 to 3; one that ends earlier leaves
  // the length alone.
  duration_ = std::max(duration_, item.at + item.span);
  lastStart_ = item.at;
  InsertSorted(std::move(item));
}

void SequenceTween::PlaceCallback(double at, TweenCallback fn) {
  Item item;
  item.at = std::max(0.0, at);
  item.callback = std::make_shared<TweenCallback>(std::move(fn));
  duration_ = std::max(duration_, item.at);
  lastStart_ = item.at;
  InsertSorted(std::move(item));
}

// All items move by the same amount, so the sorted order holds without a new sort.
void SequenceTween::ShiftAll(double seconds) {
  for (Item& item : items_) item.at += seconds;
  duration_ += seconds;
  lastStart_ += seconds;
}

bool SequenceTween::Append(const std::shared_ptr<Tween>& tween) {
  if (!CanHold(tween)) return false;
  Place(duration_, tween);
  return true;
}

bool SequenceTween::Join(const std::shared_ptr<Tween>& tween) {
  if (!CanHold(tween)) return false;
  Place(lastStart_, tween);
  return true;
}

bool SequenceTween::Insert(double at, const std::shared_ptr<Tween>& tween) {
  if (!CanHold(tween)) return false;
  Place(at, tween);
  return true;
}

bool SequenceTween::Prepend(const std::shared_ptr<Tween>& tween) {
  if (!CanHold(tween)) return false;
  ShiftAll(tween->Span());
  tween->parent_ = this;
  tween->loops_ = std::max(tween->loops_, 1);
  Item item;
  item.span = tween->Span();
  item.tween = tween;
  // Goes in front even of items already at time 0, so it plays before them.
  items_.insert(items_.begin(), std::move(item));
  lastStart_ = 0;
  return true;
}

bool SequenceTween::AppendInterval(double seconds) {
  if (!Editable()) return false;
  // A Join after an interval starts with the interval, not after it: with length 2 and an interval
  // of 1, Join places at 2 and Append at 3.
  lastStart_ = duration_;
  duration_ += std::max(0.0, seconds);
  return true;
}

bool SequenceTween::PrependInterval(double seconds) {
  if (!Editable()) return false;
  ShiftAll(std::max(0.0, seconds));
  return true;
}

bool SequenceTween::AppendCallback(TweenCallback fn) {
  if (!Editable() || !fn) return false;
  PlaceCallback(duration_, std::move(fn));
  return true;
}

bool SequenceTween::InsertCallback(double at, TweenCallback fn) {
  if (!Editable() || !fn) return false;
  PlaceCallback(at, std::move(fn));
  return true;
}

bool SequenceTween::JoinCallback(TweenCallback fn) {
  if (!Editable() || !fn) return false;
  PlaceCallback(lastStart_, std::move(fn));
  return true;
}

void SequenceTween::Render(int pass, double passTime, bool entering) {
  double local = LocalTime(pass, passTime);
  double target = 0;
  if (local >= duration_) {
    target = duration_;
  } else if (IsLinear()) {
    // Kept in double: a float round trip would leave nested tweens a hair off their marks.
    target = std::max(local, 0.0);
  } else if (local > 0) {
    // The sequence's ease reshapes its own clock; the ends stay exact.
    target = std::clamp(static_cast<double>(EasedProgress(local)) * duration_, 0.0, duration_);
  }
  // A new serial lets callbacks fire again. Looping passes other than Yoyo also rewind the nested
  // tweens, last to first, and restart from 0; a Yoyo pass carries on from the position already
  // reached.
  if (entering) {
    ++passSerial_;
    if (pass > 0 && loopType_ != LoopType::Yoyo) {
      for (size_t i = items_.size(); i-- > 0;)
        if (items_[i].tween) items_[i].tween->NestedRewind();
      position_ = 0;
    }
  }
  Move(position_, target);
}

void SequenceTween::RenderStart() {
  for (size_t i = items_.size(); i-- > 0;)
    if (items_[i].tween) items_[i].tween->NestedRewind();
  position_ = 0;
}

// Puts the sequence at the end of the pass without going through Move, so its own callbacks do not
// fire on the way. The nested seeks are muted for the same reason.
void SequenceTween::EnterPassBackward(int) {
  ++passSerial_;
  if (loopType_ == LoopType::Yoyo) return;
  // The pass being entered ended with every nested tween at its end.
  for (Item& item : items_)
    if (item.tween) item.tween->NestedSeek(item.span, true);
  position_ = duration_;
}

void SequenceTween::KillChildren(bool fireCallbacks) {
  for (Item& item : items_)
    if (item.tween) {
      item.tween->Interrupt();
      item.tween->MarkKilled(fireCallbacks);
    }
}

// Splits the move at each start or end strictly between the two positions. With tweens at 0 to 1
// and 1 to 3, a move from 0.5 to 2 stops at 1, then at 2.
void SequenceTween::Move(double from, double to) {
  const uint64_t stamp = stamp_;
  const bool forward = to >= from;
  const double lo = std::min(from, to), hi = std::max(from, to);
  auto inside = [&](double t) { return t > lo && t < hi; };

  bool split = false;
  for (const Item& item : items_)
    if (inside(item.at) || (item.tween && inside(item.at + item.span))) {
      split = true;
      break;
    }
  // With no event in between, a single step does, and no list of stops has to be allocated.
  if (!split) {
    MoveStep(from, to, forward, stamp);
    if (!Interrupted(stamp)) position_ = to;
    return;
  }

  std::vector<double> stops;
  for (const Item& item : items_) {
    if (inside(item.at)) stops.push_back(item.at);
    if (item.tween && inside(item.at + item.span)) stops.push_back(item.at + item.span);
  }
  std::sort(stops.begin(), stops.end());
  // Items that share a time need one stop; the order is then flipped for backward play.
  stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
  if (!forward) std::reverse(stops.begin(), stops.end());
  stops.push_back(to);

  double last = from;
  for (double stop : stops) {
    MoveStep(last, stop, forward, stamp);
    // Leaves position_ alone, since whatever interrupted the move may have set it.
    if (Interrupted(stamp)) return;
    position_ = stop;
    last = stop;
  }
}

void SequenceTween::MoveStep(double from, double to, bool forward, uint64_t stamp) {
  const double lo = std::min(from, to), hi = std::max(from, to);
  const size_t n = items_.size();
  for (size_t k = 0; k < n; ++k) {
    // Backward play visits the items in reverse, mirroring the forward order.
    Item& item = items_[forward ? k : n - 1 - k];
    if (item.callback) {
      // The range includes both ends, so a callback on a stop lies in the steps before and after
      // it; firedPass keeps it from running twice. A muted callback is not marked as fired.
      if (muted() || item.at < lo || item.at > hi || item.firedPass == passSerial_) continue;
      item.firedPass = passSerial_;
      // This copy keeps the function alive while it runs, even if it drops the item that holds it.
      std::shared_ptr<TweenCallback> keep = item.callback;
      (*keep)();
    } else {
      double local = to - item.at;
      if (local < 0) {
        item.tween->NestedSeekBefore(muted());
      } else {
        // Capped at the span, so a finished tween stays at its end while the timeline goes on.
        item.tween->NestedSeek(std::min(local, item.span), muted());
      }
    }
    if (Interrupted(stamp)) return;
  }
}

}  // namespace Engine
