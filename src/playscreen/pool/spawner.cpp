/*
 * Keeps one pool of objects per id and spawns from and returns to them. AddPool wraps a factory in
 * a pool whose actions switch objects on and off and park idle ones under the root. Spawn looks up
 * the pool by id and places the object, and Unspawn finds the way back through the id stored on
 * the object's Spawnable. One spawner at a time can be the default.
 */
#include "playscreen/pool/spawner.h"

#include "engine/core/log.h"

namespace Tamber {

using namespace Engine;

Spawner::Spawner(Transform* root) : root_(root) {}

Spawner::~Spawner() {
  // Another spawner may have become the default since, and that one must stay.
  if (default_ == this) default_ = nullptr;
}

Spawner& Spawner::SetAsDefault() {
  default_ = this;
  return *this;
}

Spawner& Spawner::AddPool(Spawnable* spawnable) {
  std::string id = spawnable ? spawnable->poolId() : std::string();
  if (id.empty()) {
    Log::Error("ID is required for Spawn Info.");
    return *this;
  }
  if (!spawnable->factory()) {
    Log::Error("The template of pool '" + id + "' cannot make copies of itself.");
    return *this;
  }
  return AddPool(id, spawnable->factory());
}

Spawner& Spawner::AddPool(const std::string& id, Factory factory) {
  if (id.empty()) {
    Log::Error("ID is required for Spawn Info.");
    return *this;
  }
  // The first pool for an id stays; adding the id again changes nothing and logs nothing.
  if (!factory || HasPool(id)) return *this;
  pools_.emplace(id, MakePool(id, std::move(factory)));
  return *this;
}

Spawner::ObjectPool Spawner::MakePool(const std::string& id, Factory factory) {
  // Holds weak references because a pooled object can be destroyed from outside, for example
  // together with its parent. The root is looked up at each call, not when the pool is made.
  auto make = [this, id, factory = std::move(factory)]() -> Weak<GameObject> {
    GameObject* object = factory(root_.get());
    if (!object) {
      Log::Error("The factory of pool '" + id + "' made nothing.");
      return {};
    }
    // Every copy carries its pool's id, whatever the template called it.
    auto* spawnable = object->GetComponent<Spawnable>();
    if (!spawnable) spawnable = object->AddComponent<Spawnable>();
    spawnable->SetPoolId(id);
    return object;
  };
  auto onGet = [](Weak<GameObject>& item) {
    GameObject* object = item.get();
    if (!object) return;
    if (auto* spawnable = object->GetComponent<Spawnable>()) spawnable->inPool_ = false;
    // The object is switched on here, before Spawn gives it its parent and position, so code that
    // runs on activation still sees the old place.
    if (!object->activeSelf()) object->SetActive(true);
  };
  auto onRecycle = [this](Weak<GameObject>& item) {
    GameObject* object = item.get();
    if (!object) return;
    // Marked before the object is switched off, so an Unspawn called from its disable code finds
    // it already in the pool and stops.
    if (auto* spawnable = object->GetComponent<Spawnable>()) spawnable->inPool_ = true;
    if (object->activeSelf()) object->SetActive(false);
    // Idle objects wait under the root, so whatever they were spawned under can go away.
    if (Transform* root = root_.get()) object->transform()->SetParent(root);
  };
  auto onDispose = [](Weak<GameObject>& item) {
    if (GameObject* object = item.get()) Destroy(object);
  };
  // An entry whose object was destroyed while idle is false here, and the pool then skips it and
  // tries the next.
  auto usable = [](const Weak<GameObject>& item) { return static_cast<bool>(item); };
  return ObjectPool(std::move(make), std::move(onGet), std::move(onRecycle), std::move(onDispose),
                    std::move(usable));
}

// There is one listener; a new one replaces the old.
Spawner& Spawner::AddSpawnListener(SpawnListener listener) {
  onSpawn_ = std::move(listener);
  return *this;
}

// Entries whose objects were destroyed while idle still count until the pool drops them.
size_t Spawner::IdleCount(const std::string& id) const {
  auto it = pools_.find(id);
  return it == pools_.end() ? 0 : it->second.Bin().size();
}

GameObject* Spawner::Spawn(const std::string& id, Vector3 position, Quaternion rotation, Transform* parent) {
  auto it = pools_.find(id);
  if (it == pools_.end()) return nullptr;
  GameObject* object = it->second.Get().get();
  // Null here means that the factory made nothing; an unknown id has already returned null above.
  if (!object) return nullptr;
  Transform* t = object->transform();
  t->SetParent(parent);
  t->SetPositionAndRotation(position, rotation);
  // Runs last, when the object is active and in place.
  if (onSpawn_) onSpawn_(object);
  return object;
}

GameObject* Spawner::Spawn(const std::string& id, Vector3 position, Quaternion rotation) {
  return Spawn(id, position, rotation, root_.get());
}

GameObject* Spawner::Spawn(const std::string& id, Transform* parent) {
  return Spawn(id, Vector3::zero(), Quaternion::identity(), parent);
}

GameObject* Spawner::Spawn(const std::string& id) { return Spawn(id, Vector3::zero(), Quaternion::identity(), root_.get()); }

void Spawner::Unspawn(GameObject* object) {
  // An object already on its way to destruction must not enter the bin, or it could be handed out
  // just before it vanishes.
  if (!object || object->IsDestroyRequested()) return;
  auto* spawnable = object->GetComponent<Spawnable>();
  if (!spawnable) {
    Log::Warning("'" + object->name() + "' was not spawned from a pool; destroying it.");
    Destroy(object);
    return;
  }
  std::string id = spawnable->poolId();
  auto it = pools_.find(id);
  if (it == pools_.end()) {
    Log::Warning("No pool '" + id + "' to return '" + object->name() + "' to; destroying it.");
    Destroy(object);
    return;
  }
  // A second return would put the object in the bin twice and hand it out twice.
  if (spawnable->IsInPool()) return;
  it->second.Recycle(object);
}

void Spawner::Unspawn(Spawnable* spawnable) {
  if (spawnable) Unspawn(spawnable->gameObject());
}

// Destroys only the idle objects. Those still out live on, and a later Unspawn finds no pool for
// them and destroys them with a warning.
void Spawner::Dispose() {
  for (auto& [id, pool] : pools_) pool.Dispose();
  pools_.clear();
  if (default_ == this) default_ = nullptr;
}

}  // namespace Tamber
