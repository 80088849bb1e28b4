/*
 * Checks the spawner, which keeps one pool of game objects per id and hands them out placed and
 * active. Pools come either from a factory or from a template object whose Spawnable holds the id
 * and a way to build copies. Spawn reuses an idle object or builds a new one; Unspawn reads the id
 * from the object's Spawnable, switches the object off and parks it under the spawner's root. One
 * spawner can be the shared default, and disposing or destroying it clears that. Wrong ids and
 * strays are answered with null or a log line, not a crash.
 */
#include "playscreen/pool/spawner.h"

#include <cmath>

#include "engine/core/log.h"
#include "pool_fixture.h"

namespace PoolTest {
namespace {

class SpawnerTest : public Fixture {
 protected:
  // A template object of the kind a feature registers: inactive, carrying its Spawnable.
  Spawnable* Template(const std::string& name) {
    GameObject* object = GameObject::Create(name);
    object->SetActive(false);
    auto* spawnable = object->AddComponent<Spawnable>();
    // The template is not itself handed out: copies come from this factory, which also raises the
    // built count.
    spawnable->SetFactory(Factory(name));
    return spawnable;
  }
};

TEST_F(SpawnerTest, ATemplateTakesItsObjectsNameAsPoolId) {
  Spawnable* xmark = Template("XMark");
  EXPECT_EQ(xmark->poolId(), "XMark");
  spawner->AddPool(xmark);
  EXPECT_TRUE(spawner->HasPool("XMark"));
  // The object's name is only the starting value of the id; one set explicitly takes its place.
  xmark->SetPoolId("cross");
  EXPECT_EQ(xmark->poolId(), "cross");
}

TEST_F(SpawnerTest, ATemplateWithoutAnIdIsAnErrorAndAddsNothing) {
  Spawnable* nameless = Template("XMark");
  nameless->SetPoolId("");
  Log::Capture capture;
  spawner->AddPool(nameless);
  EXPECT_TRUE(capture.Contains("ID is required for Spawn Info."));
  EXPECT_FALSE(spawner->HasPool(""));
  EXPECT_EQ(spawner->Spawn(""), nullptr);
}

TEST_F(SpawnerTest, ASecondPoolForAnIdKeepsTheFirst) {
  spawner->AddPool("mark", Factory("first"));
  // The second factory is ignored, so objects already out keep matching the pool they came from.
  spawner->AddPool("mark", Factory("second"));
  EXPECT_EQ(spawner->Spawn("mark")->name(), "first");
}

TEST_F(SpawnerTest, SpawningReusesAReturnedObject) {
  spawner->AddPool("mark", Factory("CorrectMark"));
  GameObject* first = spawner->Spawn("mark");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->activeSelf());
  spawner->Unspawn(first);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(spawner->IdleCount("mark"), 1u);
  EXPECT_EQ(spawner->Spawn("mark"), first);
  EXPECT_TRUE(first->activeSelf());
  // One build for two spawns proves that the second came from the pool.
  EXPECT_EQ(built, 1);
}

TEST_F(SpawnerTest, SpawnPlacesTheObjectInTheWorldUnderItsParent) {
  spawner->AddPool("mark", Factory("CorrectMark"));
  GameObject* board = GameObject::Create("Board");
  board->transform()->SetPosition({10, 0, 0});
  // The board's offset and scale make local and world positions differ: world (3, 4) is (-3.5, 2)
  // in the board's space. Storing the given position as a local one would put the mark at (16, 8).
  board->transform()->SetLocalScale({2, 2, 1});
  Quaternion turn = Quaternion::Euler(-90, 0, 0);

  GameObject* mark = spawner->Spawn("mark", {3, 4, 0}, turn, board->transform());
  EXPECT_EQ(mark->transform()->parent(), board->transform());
  Vector3 p = mark->transform()->position();
  EXPECT_NEAR(p.x, 3, 1e-4f);
  EXPECT_NEAR(p.y, 4, 1e-4f);
  EXPECT_NEAR(Quaternion::Angle(mark->transform()->rotation(), turn), 0, 0.01f);

  // Without a parent argument the object goes under the spawner's own root.
  GameObject* atRoot = spawner->Spawn("mark", {1, 2, 0}, Quaternion::identity());
  EXPECT_EQ(atRoot->transform()->parent(), rootObject->transform());
  GameObject* atOrigin = spawner->Spawn("mark", board->transform());
  EXPECT_EQ(atOrigin->transform()->parent(), board->transform());
  // With only a parent given, the object is placed at the world origin and not at the parent's,
  // which is at x = 10.
  EXPECT_NEAR(atOrigin->transform()->position().x, 0, 1e-4f);
}

TEST_F(SpawnerTest, TypedSpawnsHandBackTheComponent) {
  struct Burst : Component {};
  spawner->AddPool("burst", Factory<Burst>("Burst"));
  spawner->AddPool("plain", Factory("Plain"));
  EXPECT_NE(spawner->Spawn<Burst>("burst"), nullptr);
  EXPECT_NE(spawner->Spawn<Burst>("burst", Vector3{1, 1, 0}, Quaternion::identity()), nullptr);
  // A missing component and an unknown id both give null, so a caller cannot tell them apart from
  // the result.
  EXPECT_EQ(spawner->Spawn<Burst>("plain"), nullptr) << "no such component";
  EXPECT_EQ(spawner->Spawn<Burst>("unknown", rootObject->transform()), nullptr);
}

TEST_F(SpawnerTest, TheSpawnListenerHearsEverySpawnAndIsReplaced) {
  spawner->AddPool("mark", Factory("CorrectMark"));
  std::vector<std::string> heard;
  spawner->AddSpawnListener([&](GameObject* o) { heard.push_back("first " + o->name()); });
  // The spawner holds a single listener, so this call replaces the first instead of adding to it.
  spawner->AddSpawnListener([&](GameObject* o) { heard.push_back("second " + o->name()); });
  spawner->Spawn("mark");
  // A spawn that fails does not reach the listener, hence one entry for two calls.
  spawner->Spawn("nothing");
  EXPECT_EQ(heard, (std::vector<std::string>{"second CorrectMark"}));
}

TEST_F(SpawnerTest, SpawningAnUnknownIdGivesNothing) {
  EXPECT_EQ(spawner->Spawn("XMark"), nullptr);
  EXPECT_EQ(spawner->Spawn("XMark", {1, 2, 0}, Quaternion::identity(), nullptr), nullptr);
  EXPECT_EQ(built, 0);
}

TEST_F(SpawnerTest, ReturningAnObjectNoPoolOwnsDestroysItWithAWarning) {
  spawner->AddPool("mark", Factory("CorrectMark"));
  GameObject* stray = GameObject::Create("Stray");
  GameObject* orphan = GameObject::Create("Orphan");
  // This one carries a Spawnable, but no pool exists for its id, whereas the stray has no
  // Spawnable at all. Both end the same way.
  orphan->AddComponent<Spawnable>()->SetPoolId("retired");
  // The objects are destroyed below, so weak references are needed to ask about them without
  // touching freed memory.
  Weak<GameObject> strayRef = stray, orphanRef = orphan;
  {
    Log::Capture capture;
    spawner->Unspawn(stray);
    spawner->Unspawn(orphan->GetComponent<Spawnable>());
    // The cast picks one of the two pointer overloads, as a bare nullptr would be ambiguous. Null
    // is ignored silently, so the warning count stays at 2.
    spawner->Unspawn(static_cast<GameObject*>(nullptr));
    EXPECT_EQ(capture.Count("destroying it"), 2u);
  }
  // The references are already empty without a Step in between.
  EXPECT_FALSE(strayRef);
  EXPECT_FALSE(orphanRef);
  EXPECT_EQ(spawner->IdleCount("mark"), 0u);
  EXPECT_EQ(spawner->IdleCount("retired"), 0u);
}

TEST_F(SpawnerTest, ReturningTwiceDoesNotHandTheObjectOutTwice) {
  spawner->AddPool("mark", Factory("CorrectMark"));
  GameObject* mark = spawner->Spawn("mark");
  spawner->Unspawn(mark);
  // If the object were stored twice, the two spawns below would both receive it. With one idle
  // entry the first reuses it and the second builds another.
  spawner->Unspawn(mark);
  EXPECT_EQ(spawner->IdleCount("mark"), 1u);
  GameObject* a = spawner->Spawn("mark");
  GameObject* b = spawner->Spawn("mark");
  EXPECT_NE(a, b);
}

TEST_F(SpawnerTest, AnIdleObjectWaitsUnderTheRootSoItsSpawnParentCanGo) {
  spawner->AddPool("mark", Factory("CorrectMark"));
  GameObject* page = GameObject::Create("Page");
  GameObject* mark = spawner->Spawn("mark", page->transform());
  spawner->Unspawn(mark);
  EXPECT_EQ(mark->transform()->parent(), rootObject->transform());
  // Destroying a parent takes its children with it. The mark survives because Unspawn moved it
  // under the root first.
  Destroy(page);
  Step();
  EXPECT_EQ(spawner->Spawn("mark"), mark);
}

TEST_F(SpawnerTest, AnIdleObjectDestroyedFromOutsideIsReplaced) {
  spawner->AddPool("mark", Factory("CorrectMark"));
  GameObject* mark = spawner->Spawn("mark");
  spawner->Unspawn(mark);
  // The pool still has an entry for this object, so Spawn must recognise it as dead, skip it and
  // build a second one.
  Destroy(mark);
  Step();
  GameObject* fresh = spawner->Spawn("mark");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(built, 2);
  EXPECT_TRUE(fresh->activeSelf());
}

TEST_F(SpawnerTest, DisposingTheDefaultLeavesNoDefaultAndNoPools) {
  // AddPool returns the spawner, which lets the calls be chained.
  spawner->AddPool("mark", Factory("CorrectMark")).AddPool("cross", Factory("XMark")).SetAsDefault();
  ASSERT_EQ(Spawner::Default(), spawner.get());
  GameObject* out = spawner->Spawn("mark");
  spawner->Unspawn(spawner->Spawn("cross"));
  // The search goes by object name, "XMark" from the factory, not by the pool id "cross". It works
  // because the idle object is parked directly under the root.
  Weak<GameObject> idle = rootObject->transform()->Find("XMark")->gameObject();

  spawner->Dispose();
  EXPECT_EQ(Spawner::Default(), nullptr);
  EXPECT_FALSE(idle) << "idle objects are thrown away";
  EXPECT_TRUE(out->activeSelf()) << "objects that are out are left alone";
  for (const char* id : {"mark", "cross"}) EXPECT_EQ(spawner->Spawn(id), nullptr) << id;
}

TEST_F(SpawnerTest, DestroyingTheDefaultSpawnerClearsTheDefault) {
  spawner->SetAsDefault();
  // The default is a plain shared pointer to this spawner, so the destructor has to clear it or
  // later lookups would reach a destroyed object.
  spawner.reset();
  EXPECT_EQ(Spawner::Default(), nullptr);
}

TEST_F(SpawnerTest, EveryCopyCarriesItsPoolsIdWhateverTheTemplateCalledIt) {
  Spawnable* xmark = Template("XMark");
  xmark->SetPoolId("cross");
  spawner->AddPool(xmark);
  GameObject* copy = spawner->Spawn("cross");
  // The factory builds a plain object without a Spawnable, so the spawner has to add one and write
  // the pool's id into it. Otherwise Unspawn could not find the pool and would destroy the copy.
  ASSERT_NE(copy->GetComponent<Spawnable>(), nullptr);
  EXPECT_EQ(copy->GetComponent<Spawnable>()->poolId(), "cross");
  spawner->Unspawn(copy);
  EXPECT_EQ(spawner->IdleCount("cross"), 1u);
}

TEST_F(SpawnerTest, ATemplateThatCannotCopyItselfIsAnError) {
  // No factory is set on this template, so there would be nothing to build copies with. It is
  // refused when added, not at the first Spawn.
  auto* bare = GameObject::Create("Bare")->AddComponent<Spawnable>();
  Log::Capture capture;
  spawner->AddPool(bare);
  EXPECT_FALSE(spawner->HasPool("Bare"));
  EXPECT_EQ(capture.lines().size(), 1u);
}

}  // namespace
}  // namespace PoolTest
