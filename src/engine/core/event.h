#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace Engine {

// Ends its subscription when dropped, so a listener can never be called after it is gone.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& o) noexcept : cancel_(std::move(o.cancel_)) { o.cancel_ = nullptr; }
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Reset();
      cancel_ = std::move(o.cancel_);
      o.cancel_ = nullptr;
    }
    return *this;
  }
  ~Subscription() { Reset(); }
  void Reset() {
    if (cancel_) {
      auto c = std::move(cancel_);
      cancel_ = nullptr;
      c();
    }
  }
  // Leaves the subscription in place for the event's lifetime.
  void Release() { cancel_ = nullptr; }

 private:
  std::function<void()> cancel_;
};

// Multicast callback. Listeners added during Invoke are called from the next Invoke on;
// listeners removed during Invoke are not called again.
template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  [[nodiscard]] Subscription Subscribe(Fn fn) { return Add(std::move(fn), {}, false); }
  // Lives as long as `owner`: nothing to keep, and never called after the owner is destroyed.
  void Subscribe(const Object* owner, Fn fn) { Add(std::move(fn), owner->LifeToken(), true).Release(); }

  void Invoke(Args... args) {
    auto state = state_;
    size_t n = state->listeners.size();
    ++state->depth;
    for (size_t i = 0; i < n && i < state->listeners.size(); ++i) {
      auto& l = state->listeners[i];
      if (!l.live) continue;
      if (l.owned && l.owner.expired()) {
        l.live = false;
        continue;
      }
      Fn fn = l.fn;  // the listener may unsubscribe itself while running
      fn(args...);
    }
    if (--state->depth == 0) Compact(*state);
  }
  void operator()(Args... args) { Invoke(args...); }
  void Clear() {
    for (auto& l : state_->listeners) l.live = false;
    if (state_->depth == 0) Compact(*state_);
  }
  size_t listenerCount() const {
    return std::count_if(state_->listeners.begin(), state_->listeners.end(),
                         [](const Listener& l) { return l.live && !(l.owned && l.owner.expired()); });
  }

 private:
  struct Listener {
    uint64_t id;
    Fn fn;
    std::weak_ptr<const void> owner;
    bool owned;
    bool live;
  };
  struct State {
    std::vector<Listener> listeners;
    uint64_t nextId = 1;
    int depth = 0;
  };
  static void Compact(State& s) {
    s.listeners.erase(std::remove_if(s.listeners.begin(), s.listeners.end(),
                                     [](const Listener& l) { return !l.live || (l.owned && l.owner.expired()); }),
                      s.listeners.end());
  }
  Subscription Add(Fn fn, std::weak_ptr<const void> owner, bool owned) {
    uint64_t id = state_->nextId++;
    state_->listeners.push_back({id, std::move(fn), std::move(owner), owned, true});
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, id] {
      if (auto s = weak.lock()) {
        for (auto& l : s->listeners)
          if (l.id == id) l.live = false;
        if (s->depth == 0) Compact(*s);
      }
    });
  }
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace Engine
