/*
 * Runs coroutines across frames. Starting one wraps its root frame in a task and runs it at once
 * to its first wait, whose awaiter writes onto the task what it waits for and which coroutine, the
 * leaf, to continue. ResumeFrameWaits and ResumeEndOfFrame later resume the tasks whose waits are
 * over. Stopping only marks a task done; Cleanup frees it once depth_ is back to 0, so tasks_
 * never shrinks while a pass walks it by index.
 */
#include "engine/core/sequence.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace Engine {

namespace {
// Set while the end-of-frame pass runs, so a wait started inside it waits for the next one.
bool gInEndOfFramePass = false;
}  // namespace

// A finished child hands control straight to the parent that awaited it. A root has no parent, so
// the no-op handle returns control to Resume, with the frame still suspended at its end so that
// done() can be read.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  if (h.promise().parent) return h.promise().parent;
  return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    // The old frame has to go before its handle is overwritten, or nothing could free it.
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// The child inherits the parent's task, so a wait inside it is recorded on the same task.
// Returning its handle starts the child at once, without going back through the sequencer.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
  handle_.promise().parent = parent;
  handle_.promise().task = parent.promise().task;
  return handle_;
}

void WaitAwaiterBase::await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
  detail::SequenceTask* t = h.promise().task;
  // However deep the nesting, the innermost waiting coroutine is the one to resume.
  t->leaf = h;
  t->wait = kind;
  t->frame = Time::frameCount();
  t->predicate = std::move(predicate);
  // Deadlines are absolute: WaitSeconds(0.5) begun at game time 10.0 gives 10.5. Waits without a
  // duration store 0.
  t->until = kind == detail::WaitKind::GameSeconds   ? Time::time() + seconds
             : kind == detail::WaitKind::RealSeconds ? Time::unscaledTime() + seconds
                                                     : 0;
  t->endPassStarted = gInEndOfFramePass;
}

bool SequenceHandle::IsRunning() const { return sequencer_ && sequencer_->IsRunning(id_); }

void SequenceHandle::Stop() {
  if (sequencer_) sequencer_->Stop(id_);
}

Sequencer::~Sequencer() { StopAll(); }

SequenceHandle Sequencer::Start(const Component* owner, Routine routine) {
  // A refused start destroys the routine before any of its body runs and returns an empty handle.
  if (!owner || owner->IsDestroyRequested() || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
    Log::Warning("A sequence cannot start on an inactive or destroyed owner.");
    return {};
  }
  return Launch(owner, owner->gameObject(), owner->LifeToken(), std::move(routine));
}

SequenceHandle Sequencer::Start(const GameObject* owner, Routine routine) {
  if (!owner || owner->IsDestroyRequested() || !owner->activeInHierarchy()) {
    Log::Warning("A sequence cannot start on an inactive or destroyed owner.");
    return {};
  }
  // No component is recorded here, so stopping a component's sequences leaves this one alone;
  // stopping by object catches both kinds.
  return Launch(nullptr, owner, owner->LifeToken(), std::move(routine));
}

SequenceHandle Sequencer::Launch(const Component* c, const GameObject* g, std::weak_ptr<const void> life,
                                 Routine r) {
  if (!r.valid()) return {};
  auto task = std::make_unique<detail::SequenceTask>();
  task->id = nextId_++;
  task->root = r.handle_;
  // The task owns the frame from here on; without this reset, r's destructor would destroy it too.
  r.handle_ = {};
  task->leaf = task->root;
  task->ownerComponent = c;
  task->ownerObject = g;
  task->ownerLife = std::move(life);
  // Must be set before the first resume, because the first wait reads the task from the promise.
  task->root.promise().task = task.get();
  detail::SequenceTask* raw = task.get();
  tasks_.push_back(std::move(task));
  // Copied now because a routine that never waits is already done after Resume, and Cleanup may
  // free its task before the handle is built.
  uint64_t id = raw->id;
  ++depth_;
  Resume(*raw);
  --depth_;
  if (depth_ == 0) Cleanup();
  return SequenceHandle(this, id);
}

bool Sequencer::OwnerGone(const detail::SequenceTask& t) const {
  // The life token is tested first: once it has expired, the owner pointers must not be
  // dereferenced.
  if (t.ownerLife.expired()) return true;
  if (t.ownerComponent && t.ownerComponent->IsDestroyRequested()) return true;
  return t.ownerObject && t.ownerObject->IsDestroyRequested();
}

void Sequencer::Resume(detail::SequenceTask& t) {
  // Cleared before resuming, since the coroutine may record its next wait during the call.
  t.wait = detail::WaitKind::None;
  t.predicate = nullptr;
  t.running = true;
  t.leaf.resume();
  t.running = false;
  // Ask the root, not the leaf: the leaf may be a child that finished and whose frame is already
  // destroyed.
  if (t.root.done()) t.done = true;
}

void Sequencer::ResumeFrameWaits() {
  ++depth_;
  int64_t frame = Time::frameCount();
  // The count is fixed up front, so sequences started during the pass are not visited; they have
  // already run to their first wait. Tasks are reached by index because such a start can
  // reallocate tasks_.
  size_t n = tasks_.size();
  for (size_t i = 0; i < n; ++i) {
    detail::SequenceTask* t = tasks_[i].get();
    if (t->done) continue;
    if (OwnerGone(*t)) {
      t->done = true;
      continue;
    }
    // A wait begun in frame 7 is first considered in frame 8, even WaitSeconds(0).
    if (t->frame >= frame) continue;  // every wait lasts into a later frame
    bool ready = false;
    switch (t->wait) {
      case detail::WaitKind::NextFrame: ready = true; break;
      // The margin absorbs rounding in summed time: with a deadline of 0.5, a clock at 0.4999995
      // already counts as reached.
      case detail::WaitKind::GameSeconds: ready = Time::time() + 1e-6 >= t->until; break;
      case detail::WaitKind::RealSeconds: ready = Time::unscaledTime() + 1e-6 >= t->until; break;
      case detail::WaitKind::Until: ready = !t->predicate || t->predicate(); break;
      default: break;
    }
    // The predicate is user code and may have stopped this very sequence, so done is checked
    // again.
    if (ready && !t->done) Resume(*t);
  }
  --depth_;
  if (depth_ == 0) Cleanup();
}

void Sequencer::ResumeEndOfFrame() {
  ++depth_;
  gInEndOfFramePass = true;
  int64_t frame = Time::frameCount();
  size_t n = tasks_.size();
  for (size_t i = 0; i < n; ++i) {
    detail::SequenceTask* t = tasks_[i].get();
    if (t->done || t->wait != detail::WaitKind::EndOfFrame) continue;
    if (OwnerGone(*t)) {
      t->done = true;
      continue;
    }
    // A wait begun earlier in frame 5 resumes in frame 5's pass; one begun inside that pass is
    // held until frame 6.
    if (t->frame == frame && t->endPassStarted) continue;
    Resume(*t);
  }
  gInEndOfFramePass = false;
  --depth_;
  if (depth_ == 0) Cleanup();
}

void Sequencer::Cleanup() {
  for (size_t i = 0; i < tasks_.size(); ++i) {
    auto& t = tasks_[i];
    if (!t->done || t->running) continue;
    // Destroying a frame may run destructors that stop other sequences: detach first.
    auto owned = std::move(t);
    tasks_.erase(tasks_.begin() + static_cast<long>(i));
    // Stepping back revisits the slot the next task moved into. At index 0 the unsigned value
    // wraps and the loop's increment brings it back to 0.
    --i;
    // With the depth raised, a Stop called from a destructor only marks tasks instead of entering
    // a second Cleanup.
    ++depth_;
    owned->root.destroy();
    --depth_;
  }
}

// A sequence that stops itself keeps running to its next suspension and is then never resumed. An
// unknown id matches nothing.
void Sequencer::Stop(uint64_t id) {
  for (auto& t : tasks_)
    if (t->id == id) t->done = true;
  if (depth_ == 0) Cleanup();
}

void Sequencer::StopAll(const Component* owner) {
  for (auto& t : tasks_)
    if (t->ownerComponent == owner) t->done = true;
  if (depth_ == 0) Cleanup();
}

void Sequencer::StopAll(const GameObject* owner) {
  for (auto& t : tasks_)
    if (t->ownerObject == owner) t->done = true;
  if (depth_ == 0) Cleanup();
}

void Sequencer::StopAll() {
  for (auto& t : tasks_) t->done = true;
  if (depth_ == 0) Cleanup();
}

// Ids are not reused, so a handle to a removed task simply reads as not running.
bool Sequencer::IsRunning(uint64_t id) const {
  for (const auto& t : tasks_)
    if (t->id == id) return !t->done;
  return false;
}

size_t Sequencer::runningCount() const {
  return std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->done; });
}

// A task whose owner has gone still counts here until a pass marks it done.
bool Sequencer::AnyWaitingOnTime() const {
  const bool gameTimeRuns = Time::timeScale() > 0;
  return std::any_of(tasks_.begin(), tasks_.end(), [gameTimeRuns](const auto& t) {
    if (t->done) return false;
    switch (t->wait) {
      case detail::WaitKind::NextFrame:
      case detail::WaitKind::EndOfFrame:
      case detail::WaitKind::RealSeconds: return true;
      case detail::WaitKind::GameSeconds: return gameTimeRuns;
      case detail::WaitKind::None:
      case detail::WaitKind::Until: return false;
    }
    return false;
  });
}

SequenceHandle StartSequence(const Component* owner, Routine routine) {
  return World::Get().sequencer().Start(owner, std::move(routine));
}

SequenceHandle StartSequence(const GameObject* owner, Routine routine) {
  return World::Get().sequencer().Start(owner, std::move(routine));
}

void StopAllSequences(const Component* owner) { World::Get().sequencer().StopAll(owner); }

}  // namespace Engine
