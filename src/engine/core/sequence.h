#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Component;
class GameObject;
class Sequencer;

namespace detail {
enum class WaitKind { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Until };
struct SequenceTask;
}  // namespace detail

// A frame-driven coroutine: `co_await` one of the waits below, or another Routine to run it
// to its end first. Created by calling a function that returns Routine; runs only once handed
// to StartSequence.
class Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    std::coroutine_handle<> parent;
    detail::SequenceTask* task = nullptr;
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  ~Routine();
  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a child routine runs it inside the parent.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
  void await_resume() noexcept {}

 private:
  friend class Sequencer;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

// Waits. `co_await NextFrame{}` resumes on the next frame; game-time waits resume on the
// first frame after that much scaled time has passed (never while timeScale is 0).
struct WaitAwaiterBase {
  explicit WaitAwaiterBase(detail::WaitKind k, double s = 0, std::function<bool()> p = {})
      : kind(k), seconds(s), predicate(std::move(p)) {}
  detail::WaitKind kind;
  double seconds = 0;
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept;
  void await_resume() noexcept {}
};
struct NextFrame : WaitAwaiterBase {
  NextFrame() : WaitAwaiterBase(detail::WaitKind::NextFrame) {}
};
struct EndOfFrame : WaitAwaiterBase {
  EndOfFrame() : WaitAwaiterBase(detail::WaitKind::EndOfFrame) {}
};
struct WaitSeconds : WaitAwaiterBase {
  explicit WaitSeconds(double s) : WaitAwaiterBase(detail::WaitKind::GameSeconds, s) {}
};
struct WaitRealSeconds : WaitAwaiterBase {
  explicit WaitRealSeconds(double s) : WaitAwaiterBase(detail::WaitKind::RealSeconds, s) {}
};
struct WaitUntil : WaitAwaiterBase {
  explicit WaitUntil(std::function<bool()> p) : WaitAwaiterBase(detail::WaitKind::Until, 0, std::move(p)) {}
};
struct WaitWhile : WaitAwaiterBase {
  explicit WaitWhile(std::function<bool()> p)
      : WaitAwaiterBase(detail::WaitKind::Until, 0, [p = std::move(p)] { return !p(); }) {}
};

class SequenceHandle {
 public:
  SequenceHandle() = default;
  bool IsRunning() const;
  void Stop();
  explicit operator bool() const { return IsRunning(); }

 private:
  friend class Sequencer;
  SequenceHandle(Sequencer* s, uint64_t id) : sequencer_(s), id_(id) {}
  Sequencer* sequencer_ = nullptr;
  uint64_t id_ = 0;
};

namespace detail {
struct SequenceTask {
  uint64_t id = 0;
  std::coroutine_handle<Routine::promise_type> root;
  std::coroutine_handle<Routine::promise_type> leaf;
  const Component* ownerComponent = nullptr;
  const GameObject* ownerObject = nullptr;
  std::weak_ptr<const void> ownerLife;
  WaitKind wait = WaitKind::None;
  double until = 0;
  int64_t frame = 0;
  std::function<bool()> predicate;
  bool endPassStarted = false;
  bool running = false;
  bool done = false;
};
}  // namespace detail

// Runs the started routines; owned by the world.
class Sequencer {
 public:
  ~Sequencer();
  // Starts at once and runs to the first wait. Stops with its owner: when the owner is
  // destroyed or its object is deactivated.
  SequenceHandle Start(const Component* owner, Routine routine);
  SequenceHandle Start(const GameObject* owner, Routine routine);
  void Stop(uint64_t id);
  void StopAll(const Component* owner);
  void StopAll(const GameObject* owner);
  bool IsRunning(uint64_t id) const;
  size_t runningCount() const;
  // A running routine will go on by itself as time passes: it waits for a frame or for
  // seconds (game seconds only while the game's time runs), not for a condition.
  bool AnyWaitingOnTime() const;

  // Called by the world at its sequence and end-of-frame points.
  void ResumeFrameWaits();
  void ResumeEndOfFrame();
  void StopAll();

 private:
  SequenceHandle Launch(const Component* c, const GameObject* g, std::weak_ptr<const void> life, Routine r);
  bool OwnerGone(const detail::SequenceTask& t) const;
  void Resume(detail::SequenceTask& t);
  void Cleanup();
  std::vector<std::unique_ptr<detail::SequenceTask>> tasks_;
  uint64_t nextId_ = 1;
  int depth_ = 0;  // inside a resume pass: finished tasks are removed when it ends
};

// Shorthands used across the game.
SequenceHandle StartSequence(const Component* owner, Routine routine);
SequenceHandle StartSequence(const GameObject* owner, Routine routine);
void StopAllSequences(const Component* owner);

}  // namespace Engine
