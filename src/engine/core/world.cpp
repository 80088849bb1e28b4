/*
 * Holds the process's single world and drives its frames. Step moves the clock, then runs hooks,
 * starts, updates and sequences in a fixed order, and destroys last, so objects stay in memory
 * until the frame's own work is over. Components register in components_ and wait in pendingStart_
 * for RunStarts; destroy requests wait in two queues for FlushDestroyed. Hooks and components can
 * come and go during a pass, so removal leaves an empty entry that is swept up later.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/sequence.h"
#include "engine/core/time.h"

namespace Engine {

namespace {
// Never freed at exit: statics of other modules may still unhook from it while the process
// winds down.
World*& Slot() {
  static World* world = nullptr;
  return world;
}
// Hook ids are unique across worlds, so a hook kept from a reset world can never unhook a
// newer world's hook that happens to reuse its number.
uint64_t gNextHook = 1;
uint64_t gGeneration = 0;
}  // namespace

FrameHook& FrameHook::operator=(FrameHook&& o) noexcept {
  if (this != &o) {
    // The hook held so far is dropped before the new id is taken over.
    Reset();
    id_ = o.id_;
    o.id_ = 0;
  }
  return *this;
}

FrameHook::~FrameHook() { Reset(); }

void FrameHook::Reset() {
  // Slot() is checked directly because Get() would create a world just to unhook from it, and
  // because the slot is null while Reset() deletes the old one.
  if (id_ && Slot()) Slot()->Unhook(id_);
  id_ = 0;
}

World& World::Get() {
  auto& w = Slot();
  if (!w) w = new World();
  return *w;
}

uint64_t World::generation() { return gGeneration; }

void World::Reset() {
  auto& w = Slot();
  if (w) {
    // Run every OnDestroy while the world still answers, then drop it.
    w->sequencer_->StopAll();
    for (Scene* s : w->scenes_->loadedScenes())
      for (GameObject* root : s->GetRootGameObjects()) Destroy(root);
    w->FlushDestroyed();
    World* old = w;
    // Cleared before the delete, so a FrameHook dropped during teardown only forgets its id.
    w = nullptr;
    delete old;
  }
  Time::Reset();
  ++gGeneration;
  w = new World();
}

World::World() : scenes_(new SceneManager()), sequencer_(new Sequencer()) {}

// Left to the default order, components_ and the queues would be destroyed before the scenes; the
// explicit resets keep them alive until the scenes are gone.
World::~World() {
  sequencer_.reset();
  scenes_.reset();
}

FrameHook World::Hook(FramePhase phase, std::function<void()> fn) {
  uint64_t id = gNextHook++;
  hooks_[static_cast<int>(phase)].push_back({id, std::move(fn)});
  return FrameHook(id);
}

// Only empties the entry, because RunHooks may be walking this list by index; the sweep at the end
// of RunHooks erases it.
void World::Unhook(uint64_t id) {
  for (auto& list : hooks_)
    for (auto& h : list)
      if (h.id == id) h.fn = nullptr;
}

void World::RunHooks(FramePhase phase) {
  auto& list = hooks_[static_cast<int>(phase)];
  // The size is read again on each turn, so a hook added to the phase now running still runs in
  // this pass.
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i].fn) continue;
    auto fn = list[i].fn;  // a hook may add or drop hooks
    fn();
  }
  list.erase(std::remove_if(list.begin(), list.end(), [](const HookEntry& h) { return !h.fn; }), list.end());
}

void World::RegisterComponent(Component* c) {
  c->worldIndex_ = components_.size();
  components_.push_back(c);
}

void World::QueueStart(Component* c) { pendingStart_.push_back(c); }

void World::RunStarts() {
  // Start may queue further components, which then start in this same pass. Setting started_ first
  // makes a component queued twice start once, and one that is not live yet stays queued for a
  // later frame.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (!c || c->started_ || !c->live_ || c->IsDestroyRequested()) continue;
    c->started_ = true;
    c->Start();
  }
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                     [](Component* c) { return !c || c->started_ || c->IsDestroyRequested(); }),
                      pendingStart_.end());
}

void World::QueueDestroy(GameObject* go) { destroyObjects_.push_back(go); }
void World::QueueDestroy(Component* c) { destroyComponents_.push_back(c); }

void World::ForgetComponent(Component* c) {
  if (c->worldIndex_ < components_.size() && components_[c->worldIndex_] == c) {
    // Nulled rather than erased, so the other worldIndex_ values and the loops in Step keep their
    // positions.
    components_[c->worldIndex_] = nullptr;
    ++nullCount_;
  }
  for (auto& p : pendingStart_)
    if (p == c) p = nullptr;
  sequencer_->StopAll(c);
}

void World::FlushDestroyed() {
  // OnDisable and OnDestroy may request more destruction, so both queues are moved out and the
  // loop repeats until they stay empty.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (Component* c : components) {
      GameObject* go = c->gameObject();
      if (go->destroyRequested_) continue;  // goes with its object below
      if (c->live_) {
        c->live_ = false;
        c->OnDisable();
      }
      if (c->awoken_) c->OnDestroy();
      ForgetComponent(c);
      c->ExpireLife();
      auto& list = go->components_;
      // Comes last because ForgetComponent and ExpireLife still use c.
      list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }), list.end());
    }

    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    // Only the top of each destroyed subtree; its descendants go with it.
    std::vector<GameObject*> tops;
    for (GameObject* go : objects) {
      Transform* parent = go->transform()->parent();
      if (!parent || !parent->gameObject()->destroyRequested_) tops.push_back(go);
    }
    std::vector<GameObject*> doomed;
    for (GameObject* top : tops) {
      std::vector<GameObject*> stack{top};
      while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        doomed.push_back(g);
        for (Transform* child : g->transform()->children()) stack.push_back(child->gameObject());
      }
    }
    // The whole doomed set is disabled before the first OnDestroy, so no OnDestroy in it meets a
    // component that is still live.
    for (GameObject* g : doomed) {
      sequencer_->StopAll(g);
      for (auto& c : g->components_) {
        if (c->live_) {
          c->live_ = false;
          c->OnDisable();
        }
      }
    }
    for (GameObject* g : doomed)
      for (auto& c : g->components_) {
        if (c->awoken_) c->OnDestroy();
        ForgetComponent(c.get());
        c->ExpireLife();
      }
    for (GameObject* g : doomed) g->ExpireLife();
    for (GameObject* top : tops) {
      Transform* t = top->transform();
      if (t->parent_) {
        t->parent_->RemoveChild(t);
        t->parent_ = nullptr;
      }
    }
    // Links are cut before the first release: parents come ahead of their children in doomed, and
    // ~Transform would otherwise reach through pointers to freed transforms.
    for (GameObject* g : doomed) {
      g->transform()->parent_ = nullptr;
      g->transform()->children_.clear();
    }
    for (GameObject* g : doomed) {
      auto owned = g->scene_->Release(g);
      owned.reset();
    }
  }
  // Compacts only when nulls are both numerous and over half of the list: 100 among 150 entries
  // are swept, 100 among 300 are left. Each survivor needs its new worldIndex_, which
  // ForgetComponent uses to find it.
  if (nullCount_ > 64 && nullCount_ * 2 > components_.size()) {
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->worldIndex_ = i;
    nullCount_ = 0;
  }
}

void World::Step(float realDt) {
  insideFrame_ = true;
  Time::Advance(realDt);
  scenes_->ProcessPending();
  RunHooks(FramePhase::Input);
  RunStarts();
  RunHooks(FramePhase::Physics);
  // The count is fixed before the loop, so components registered during Update are left out.
  // Entries are fetched by index because the vector may grow and move meanwhile.
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->live_ && !c->IsDestroyRequested()) c->Update();
  }
  RunHooks(FramePhase::Update);
  sequencer_->ResumeFrameWaits();
  RunHooks(FramePhase::Sequences);
  RunHooks(FramePhase::Tweens);
  n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->live_ && !c->IsDestroyRequested()) c->LateUpdate();
  }
  RunHooks(FramePhase::LateUpdate);
  RunHooks(FramePhase::Render);
  sequencer_->ResumeEndOfFrame();
  RunHooks(FramePhase::EndOfFrame);
  FlushDestroyed();
  insideFrame_ = false;
}

// Unlike the update loops this does not ask for started_, so it reaches live components before
// their Start. It takes a plain function pointer, which cannot carry `paused`;
// SendApplicationPause therefore has its own loop.
void World::ForEachLive(void (*fn)(Component*)) {
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->live_ && !c->IsDestroyRequested()) fn(c);
  }
}

void World::SendApplicationPause(bool paused) {
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->live_ && !c->IsDestroyRequested()) c->OnApplicationPause(paused);
  }
}

void World::SendApplicationQuit() {
  ForEachLive([](Component* c) { c->OnApplicationQuit(); });
}

}  // namespace Engine
