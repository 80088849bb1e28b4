/*
 * Collects raw pointer events as they arrive and turns them into one steady picture per frame. The
 * Feed methods only queue; LatchFrame, hooked to the Input phase, runs Latch once per frame to
 * apply the queue to touches_ and derive the press, release, pinch and wheel values. Events that
 * would change a pointer's phase twice stay queued for the next frame.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/module_hook.h"

namespace Engine {

namespace {
ModuleHook gHook;

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
}  // namespace

void Input::EnsureHooked() {
  // A new world counts frames from 0 again, so an old latchedFrame_ could match one of its frames
  // and suppress the latch.
  if (gHook.Ensure(FramePhase::Input, [] { LatchFrame(); })) latchedFrame_ = -1;
}

void Input::Queue(Raw raw) {
  EnsureHooked();
  queue_.push_back(raw);
}

void Input::FeedPointerDown(int id, Vector2 screenPx) { Queue({Kind::Down, id, screenPx, 0}); }
void Input::FeedPointerMove(int id, Vector2 screenPx) { Queue({Kind::Move, id, screenPx, 0}); }
void Input::FeedPointerUp(int id, Vector2 screenPx) { Queue({Kind::Up, id, screenPx, 0}); }
void Input::FeedPointerCancel(int id) { Queue({Kind::Cancel, id, {}, 0}); }
void Input::FeedWheel(float delta, Vector2 at) { Queue({Kind::Wheel, 0, at, delta}); }

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount()) return {};
  return touches_[index];
}

Touch* Input::FindTouch(int id) {
  for (auto& t : touches_)
    if (t.fingerId == id) return &t;
  return nullptr;
}

void Input::LatchFrame() {
  EnsureHooked();
  int64_t frame = Time::frameCount();
  // A second latch in the same frame would drop the ended touches and clear the deltas before
  // gameplay saw them.
  if (frame == latchedFrame_) return;
  latchedFrame_ = frame;
  Latch();
}

void Input::Latch() {
  bool wasHeld = held_;
  // Ended and canceled touches stay visible for one frame, and leave here.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  // Distances before this frame's moves, for the pinch.
  bool pinchable = touches_.size() >= 2;
  float before = pinchable ? Vector2::Distance(touches_[0].position, touches_[1].position) : 0;
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  pinchDelta_ = 1;
  wheelDelta_ = 0;

  // A pointer changes phase at most once a frame; its later events wait for the next frame,
  // so a quick tap is a press on one frame and a release on the next, never lost.
  std::vector<int> began;
  std::vector<int> deferred;
  std::vector<Raw> keep;
  for (const Raw& e : queue_) {
    if (e.kind == Kind::Wheel) {
      wheelDelta_ += e.wheel;
      // Wheel steps multiply: at a factor of 1.1, two steps zoom by 1.21 and a step of -1 by about
      // 0.91.
      pinchDelta_ *= std::pow(wheelZoomFactor, e.wheel);
      pinchCenter_ = e.position;
      wheelPosition_ = e.position;
      continue;
    }
    // Once one event of a pointer waits, all its later ones must too, or they would overtake it.
    if (Contains(deferred, e.id)) {
      keep.push_back(e);
      continue;
    }
    Touch* t = FindTouch(e.id);
    bool ended = t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
    // With Down, Move and Up in one frame, Down is applied and Move is deferred, taking Up with
    // it; the next frame applies both.
    bool conflict = ended || (t && Contains(began, e.id) && e.kind != Kind::Down);
    if (conflict) {
      deferred.push_back(e.id);
      keep.push_back(e);
      continue;
    }
    switch (e.kind) {
      case Kind::Down:
        if (t || Contains(ignored_, e.id)) break;  // a repeated press of a held pointer
        if (!multiTouchEnabled && !touches_.empty()) {
          // The extra pointer stays ignored until its own Up or Cancel, even if the first is
          // lifted earlier.
          ignored_.push_back(e.id);
          break;
        }
        touches_.push_back({e.id, e.position, {}, TouchPhase::Began});
        mousePosition_ = e.position;
        began.push_back(e.id);
        break;
      case Kind::Move:
        if (!t) {
          if (!Contains(ignored_, e.id)) {
            hovering_ = true;
            mousePosition_ = e.position;
          }
          break;
        }
        // Adds up over the frame: moves from x 10 to 14 to 20 leave a delta of 10.
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        if (t->deltaPosition != Vector2{}) t->phase = TouchPhase::Moved;
        break;
      case Kind::Up:
      case Kind::Cancel:
        std::erase(ignored_, e.id);
        if (!t) break;
        // Cancel carries no position, so the touch keeps its last one.
        if (e.kind == Kind::Up) {
          t->deltaPosition += e.position - t->position;
          t->position = e.position;
        }
        t->phase = e.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        break;
      case Kind::Wheel:
        break;
    }
  }
  queue_ = std::move(keep);

  // Fingers moving from 100 to 150 px apart give a factor of 1.5, on top of any wheel zoom. A zero
  // starting distance is skipped, as it cannot be divided by.
  if (pinchable && touches_.size() >= 2 && before > 0 && !Contains(began, touches_[1].fingerId)) {
    float now = Vector2::Distance(touches_[0].position, touches_[1].position);
    pinchDelta_ *= now / before;
    pinchCenter_ = (touches_[0].position + touches_[1].position) * 0.5f;
  }

  held_ = std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) {
    return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
  });
  // Press and release describe the pointers as a group: a second finger raises no new press, and
  // release waits until the last one lifts.
  pressedThisFrame_ = !wasHeld && !began.empty();
  releasedThisFrame_ = wasHeld && !held_;
  if (!touches_.empty()) mousePosition_ = touches_.front().position;
}

void Input::Reset() {
  queue_.clear();
  touches_.clear();
  ignored_.clear();
  held_ = pressedThisFrame_ = releasedThisFrame_ = hovering_ = false;
  mousePosition_ = {};
  pinchDelta_ = 1;
  pinchCenter_ = {};
  wheelDelta_ = 0;
  wheelPosition_ = {};
  multiTouchEnabled = true;
  wheelZoomFactor = 1.1f;
  latchedFrame_ = -1;
  // Hooks into the current world at once, without waiting for the first event.
  EnsureHooked();
}

}  // namespace Engine
