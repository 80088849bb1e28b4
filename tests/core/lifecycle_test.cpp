/*
 * Drives components, events, scenes and time through whole World frames and checks which callbacks
 * ran and in what order. Probe components append their hook names to the shared gCalls log, and
 * the tests compare it with a written-out sequence after stepping. The fixture resets the engine
 * before and after each test and empties the log, so expectations start from nothing. Adding a
 * component to an active object acts at once, while destruction and scene loading finish inside a
 * step, so checks are made both before and after Step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_singleton.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/engine_reset.h"

using namespace Engine;

namespace {

// Shared by the probes of a test, so it holds the order across objects, not per object. The engine
// reset does not know of it, so SetUp clears it by hand.
std::vector<std::string> gCalls;

class Probe : public Component {
 public:
  // On an active object Awake and OnEnable run inside AddComponent, before the caller can set a
  // label. Those two are then logged as "p." and later hooks under the new label.
  std::string label = "p";
  std::function<void()> onUpdate;

 protected:
  void Awake() override { gCalls.push_back(label + ".Awake"); }
  void OnEnable() override { gCalls.push_back(label + ".OnEnable"); }
  void Start() override { gCalls.push_back(label + ".Start"); }
  void Update() override {
    gCalls.push_back(label + ".Update");
    // Called after the log entry, so a probe counts as updated even when its callback destroys
    // objects.
    if (onUpdate) onUpdate();
  }
  void OnDisable() override { gCalls.push_back(label + ".OnDisable"); }
  void OnDestroy() override { gCalls.push_back(label + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::ResetAll();
    // Cleared after the reset, so anything hooks might log during the reset is dropped as well.
    gCalls.clear();
  }
  void TearDown() override { Engine::ResetAll(); }
  void Step() { World::Get().Step(1.0f / 60); }
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossFrames) {
  auto* go = GameObject::Create("x");
  go->AddComponent<Probe>();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  Step();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update"}));
  gCalls.clear();
  go->SetActive(false);
  Step();
  go->SetActive(true);
  // The step taken while inactive adds no Update, and reactivation does not repeat Awake.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"p.OnDisable", "p.OnEnable"}));
  gCalls.clear();
  Destroy(go);
  EXPECT_TRUE(gCalls.empty()) << "destruction waits for the end of the frame";
  Step();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}))
      << "a destroy request stops updates at once";
}

TEST_F(LifecycleTest, InactiveObjectAwakensOnlyWhenActivated) {
  auto* parent = GameObject::Create("parent");
  parent->SetActive(false);
  auto* child = GameObject::Create("child", parent->transform());
  // The child is active itself but sits under an inactive parent, so adding the component runs no
  // hook yet, not even Awake.
  child->AddComponent<Probe>();
  Step();
  EXPECT_TRUE(gCalls.empty());
  parent->SetActive(true);
  Step();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update"}));
}

TEST_F(LifecycleTest, DestroyingOthersDuringUpdateIsDeferredAndSafe) {
  // Each probe destroys the next one's object during its update: a doomed object updates no
  // more, and everything requested goes at the end of the frame.
  std::vector<GameObject*> objects;
  for (int i = 0; i < 5; ++i) {
    auto* go = GameObject::Create("o" + std::to_string(i));
    auto* p = go->AddComponent<Probe>();
    p->label = std::to_string(i);
    objects.push_back(go);
  }
  // Gets Awake, OnEnable, Start and a first Update out of the way, so the counted frame holds only
  // what the callbacks cause.
  Step();
  gCalls.clear();
  for (int i = 0; i < 5; ++i) {
    auto* p = objects[i]->GetComponent<Probe>();
    // The five form a ring: object 4 targets object 0, which has already updated by then.
    GameObject* next = objects[(i + 1) % 5];
    // The pointer is captured by value because the loop variable is gone when the callback runs in
    // the next step.
    p->onUpdate = [next] {
      Destroy(next);
      GameObject::Create("spawned")->AddComponent<Probe>()->label = "s";
    };
  }
  Step();
  int updates = 0, destroys = 0, spawnedUpdates = 0;
  for (auto& c : gCalls) {
    // Spawned probes are kept out by the first letter of their label; the five originals are
    // labelled with digits.
    if (c.find(".Update") != std::string::npos && c[0] != 's') ++updates;
    if (c == "s.Update") ++spawnedUpdates;
    if (c.find(".OnDestroy") != std::string::npos) ++destroys;
  }
  EXPECT_EQ(updates, 3);  // 0 kills 1, 2 kills 3, 4 kills 0 after it ran
  EXPECT_EQ(destroys, 3);
  EXPECT_EQ(spawnedUpdates, 0) << "objects made during a frame start updating next frame";
  // Five originals, less three destroyed, plus one spawned by each of the three updates that ran:
  // 5 - 3 + 3 = 5.
  EXPECT_EQ(World::Get().scenes().activeScene()->GetRootGameObjects().size(), 5u);
}

TEST_F(LifecycleTest, DestroyParentTakesChildrenAndWeakRefsClear) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", parent->transform());
  auto* probe = child->AddComponent<Probe>();
  // One handle on the component and one on its object. The request names only the parent, so
  // clearing them proves that it reaches down the hierarchy.
  Weak<Probe> weak(probe);
  Weak<GameObject> weakChild(child);
  Destroy(parent);
  EXPECT_FALSE(weak) << "a destroy request already hides the object";
  Step();
  EXPECT_FALSE(weakChild);
  EXPECT_TRUE(World::Get().scenes().activeScene()->objects().empty());
}

TEST_F(LifecycleTest, ComponentDestroyLeavesObject) {
  auto* go = GameObject::Create("x");
  auto* p = go->AddComponent<Probe>();
  Destroy(p);
  // The lookup stops finding the component at the request, before the step that removes it.
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
  Step();
  EXPECT_EQ(go->components().size(), 1u);  // the transform remains
}

class Listener : public Component {
 public:
  int hits = 0;
};

TEST_F(LifecycleTest, OwnedSubscriptionEndsWithOwner) {
  Event<int> ev;
  auto* go = GameObject::Create("listener");
  auto* l = go->AddComponent<Listener>();
  // Passing the component as owner ties the subscription to its life, so no token has to be kept.
  ev.Subscribe(l, [l](int v) { l->hits += v; });
  ev.Invoke(2);
  EXPECT_EQ(l->hits, 2);
  Destroy(go);
  Step();
  ev.Invoke(5);  // would touch freed memory if still subscribed
  EXPECT_EQ(ev.listenerCount(), 0u);
}

TEST_F(LifecycleTest, TokenSubscriptionAndRemovalDuringInvoke) {
  Event<> ev;
  int a = 0, b = 0, late = 0;
  // Declared before the callbacks that capture them by reference. They are filled by the time the
  // first invoke reads them.
  Subscription sa, sb, sl;
  sa = ev.Subscribe([&] {
    ++a;
    sb.Reset();  // b must not run in this invoke
    sl = ev.Subscribe([&] { ++late; });
  });
  sb = ev.Subscribe([&] { ++b; });
  ev.Invoke();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(late, 0) << "listeners added during an invoke start with the next";
  // Otherwise the next invoke would run this callback again and raise a to 2, which would break
  // the last check.
  sa.Reset();
  ev.Invoke();
  EXPECT_EQ(late, 1);
  {
    // The token goes out of scope before the invoke, which ends its subscription, so a stays at 1.
    Subscription scoped = ev.Subscribe([&] { ++a; });
  }
  ev.Invoke();
  EXPECT_EQ(a, 1);
}

class Controller : public SceneSingleton<Controller> {};

TEST_F(LifecycleTest, SceneSingletonRegistersOnceAndClears) {
  // Has to exist before the second controller is added, since the message is logged then.
  Log::Capture log;
  auto* first = GameObject::Create("c1")->AddComponent<Controller>();
  auto* second = GameObject::Create("c2")->AddComponent<Controller>();
  EXPECT_EQ(Controller::Instance(), first);
  EXPECT_FALSE(second->IsRegisteredInstance());
  EXPECT_TRUE(log.Contains("Only one scene singleton instance can exist."));
  Destroy(first->gameObject());
  Step();
  // The second controller is still alive but does not move up into the free place.
  EXPECT_EQ(Controller::Instance(), nullptr);
}

TEST_F(LifecycleTest, ComponentsByRegisteredName) {
  ComponentRegistry::Get().Register<Listener>("Sticker.Test.Listener");
  auto* go = GameObject::Create("x");
  Component* c = go->AddComponent("Sticker.Test.Listener");
  ASSERT_NE(c, nullptr);
  // Lookup by name and by type must give the same component, whichever way it was added.
  EXPECT_EQ(go->GetComponent("Sticker.Test.Listener"), c);
  EXPECT_EQ(go->GetComponent<Listener>(), c);
  Log::Capture log;
  EXPECT_EQ(go->AddComponent("Sticker.Test.Missing"), nullptr);
  EXPECT_TRUE(log.Contains("Sticker.Test.Missing"));
}

TEST_F(LifecycleTest, ContentScenesLoadAndUnloadNextFrame) {
  auto& scenes = World::Get().scenes();
  int built = 0;
  // The builder runs during the load, not here. Objects it creates land in the scene being loaded,
  // which is why Find reaches menuRoot through "Menu".
  scenes.Register("Menu", [&](Scene&) {
    ++built;
    GameObject::Create("menuRoot")->AddComponent<Probe>()->label = "m";
  });
  scenes.Register("Game", [&](Scene&) { GameObject::Create("gameRoot"); });
  // Made before any load, so it belongs to the persistent scene and must outlive both content
  // scenes.
  auto* keeper = GameObject::Create("keeper");
  bool loaded = false;
  scenes.LoadSceneAsync("Menu", LoadSceneMode::Single, [&] { loaded = true; });
  EXPECT_FALSE(loaded);
  Step();
  EXPECT_TRUE(loaded);
  EXPECT_EQ(built, 1);
  ASSERT_NE(scenes.GetSceneByName("Menu"), nullptr);
  EXPECT_NE(scenes.GetSceneByName("Menu")->Find("menuRoot"), nullptr);
  gCalls.clear();
  // No mode is given, and the checks below show that the default replaces the loaded scene.
  scenes.LoadSceneAsync("Game");
  Step();
  EXPECT_EQ(scenes.GetSceneByName("Menu"), nullptr);
  EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "m.OnDestroy"), gCalls.end());
  EXPECT_TRUE(Weak<GameObject>(keeper)) << "the persistent scene survives";
  bool unloaded = false;
  scenes.UnloadSceneAsync("Game", [&] { unloaded = true; });
  Step();
  EXPECT_TRUE(unloaded);
  // With the last content scene gone, the persistent scene becomes the active one again.
  EXPECT_EQ(scenes.activeScene(), &scenes.persistentScene());
}

TEST_F(LifecycleTest, TimeScaleFreezesGameTimeOnly) {
  Time::SetTimeScale(0);
  World::Get().Step(0.5f);
  // At scale 0 the half second counts for unscaled time only. The next step adds 0.1 * 2 = 0.2 to
  // game time.
  EXPECT_EQ(Time::time(), 0);
  EXPECT_DOUBLE_EQ(Time::unscaledTime(), 0.5);
  Time::SetTimeScale(2);
  World::Get().Step(0.1f);
  EXPECT_NEAR(Time::time(), 0.2, 1e-6);
  EXPECT_NEAR(Time::deltaTime(), 0.2, 1e-6);
}

}  // namespace
