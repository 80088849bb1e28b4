#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/scene.h"

namespace Engine {

class Component;
class GameObject;
class Sequencer;

// The points of a frame where engine modules (input, physics, tweens, rendering) run,
// in the order they run.
enum class FramePhase { Input, Physics, Update, Sequences, Tweens, LateUpdate, Render, EndOfFrame, Count };

class FrameHook {
 public:
  FrameHook() = default;
  FrameHook(FrameHook&& o) noexcept : id_(o.id_) { o.id_ = 0; }
  FrameHook& operator=(FrameHook&& o) noexcept;
  ~FrameHook();
  void Reset();

 private:
  friend class World;
  explicit FrameHook(uint64_t id) : id_(id) {}
  uint64_t id_ = 0;
};

// Owns the scenes and runs frames. One per process; tests call Reset() for a clean slate.
class World {
 public:
  static World& Get();
  // Destroys every scene and object and starts again at frame 0 with a fresh persistent scene.
  static void Reset();
  // Bumped by every Reset(): process-wide modules compare it to know their hooks are gone.
  static uint64_t generation();
  ~World();

  SceneManager& scenes() { return *scenes_; }
  Sequencer& sequencer() { return *sequencer_; }

  // Runs one frame of `realDt` seconds.
  void Step(float realDt);
  // Runs fn every frame at `phase` until the returned hook is dropped.
  [[nodiscard]] FrameHook Hook(FramePhase phase, std::function<void()> fn);
  // Tells every live component the app went to the background or came back.
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();
  // Destroys everything requested so far (the end of a frame does this too).
  void FlushDestroyed();
  bool insideFrame() const { return insideFrame_; }

 private:
  friend class GameObject;
  friend class Transform;
  friend class Scene;
  friend class SceneManager;
  friend class FrameHook;
  friend class Component;
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);
  World();
  void RegisterComponent(Component* c);
  void QueueStart(Component* c);
  void QueueDestroy(GameObject* go);
  void QueueDestroy(Component* c);
  void RunStarts();
  void RunHooks(FramePhase phase);
  void ForEachLive(void (*fn)(Component*));
  void ForgetComponent(Component* c);
  void Unhook(uint64_t id);

  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Sequencer> sequencer_;
  std::vector<Component*> components_;  // creation order; null where destroyed
  size_t nullCount_ = 0;
  std::vector<Component*> pendingStart_;
  std::vector<GameObject*> destroyObjects_;
  std::vector<Component*> destroyComponents_;
  struct HookEntry {
    uint64_t id;
    std::function<void()> fn;
  };
  std::vector<HookEntry> hooks_[static_cast<int>(FramePhase::Count)];
  bool insideFrame_ = false;
};

}  // namespace Engine
