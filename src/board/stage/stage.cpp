/*
 * Turns the bytes of a stage file into live items under this stage, and turns the active items
 * back into bytes. Loading takes one record at a time from StageReader and passes it to SpawnItem,
 * which makes the object through the caller's function, places it, feeds each entry to the
 * component of that type name and indexes the item by id. Writing walks the tree below the stage
 * and collects the same fields again. The ready flag decides who tells a component that the stage
 * is ready: Ready() for items already there, SpawnItem for later ones.
 */
#include "board/stage/stage.h"

#include "board/stage/flow.h"
#include "board/stage/item.h"
#include "board/stage/number_culture.h"
#include "board/stage/serializable_item.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/json/content_warnings.h"

namespace Larrow {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;

bool Stage::Deserialize(std::string_view bytes, const InstantiateFunc& instantiate, std::string* error) {
  // Set before any entry text is parsed, since components read their numbers from text that uses
  // ".".
  NumberCulture::Apply();
  StageReader reader(bytes);
  while (auto record = reader.Next()) {
    Vector3 pos{record->position[0], record->position[1], record->position[2]};
    Quaternion rot{record->rotation[0], record->rotation[1], record->rotation[2], record->rotation[3]};
    Vector3 scale{record->scale[0], record->scale[1], record->scale[2]};
    std::string why;
    if (!SpawnItem(record->templateName, record->id, pos, rot, scale, record->entries, instantiate, &why)) {
      if (error) *error = why;
      return false;
    }
  }
  // Next() returns nullopt both at a clean end and on damage, so only failed() tells the two
  // apart. An empty file has no records and loads successfully.
  if (reader.failed()) {
    if (error) *error = "damaged stage file: " + reader.error();
    return false;
  }
  if (Flow* flow = GetFlow()) flow->OnDeserialized();
  return true;
}

Item* Stage::SpawnItem(const std::string& templateName, const std::string& id, Vector3 position, Quaternion rotation,
                       Vector3 scale, const std::vector<StageEntry>& itemData, const InstantiateFunc& instantiate,
                       std::string* error) {
  std::string why;
  Item* item = instantiate ? instantiate(templateName, transform(), &why) : nullptr;
  if (!item) {
    if (error) *error = why.empty() ? "no template named '" + templateName + "'" : why;
    return nullptr;
  }
  GameObject* go = item->gameObject();
  // The object is named after its template because Serialize() writes the object's name back as
  // the template name.
  go->SetName(templateName);
  item->SetId(id);
  Transform* t = go->transform();
  t->SetLocalPosition(position);
  t->SetLocalRotation(rotation);
  t->SetLocalScale(scale);
  for (const StageEntry& entry : itemData) {
    const Engine::ContentWarnings::Scope place("item '" + templateName + "' " + entry.key);
    Engine::Component* component = go->GetComponent(entry.key);
    // An entry for an absent component is skipped with a warning, while one for a component that
    // cannot take stage data fails the spawn.
    if (!component) {
      Engine::ContentWarnings::Report(Engine::ContentWarnings::Where() + ": the item has no such component; skipped");
      continue;
    }
    auto* serializable = dynamic_cast<ISerializableItem*>(component);
    if (!serializable) {
      if (error) *error = "component '" + entry.key + "' of '" + templateName + "' cannot be loaded from a stage";
      return nullptr;
    }
    // The stage is set first so that GetStage() already works inside Deserialize.
    serializable->SetStage(this);
    std::string bad;
    if (!serializable->Deserialize(entry.value, &bad)) {
      if (error) *error = "bad data for '" + entry.key + "' of '" + templateName + "': " + bad;
      return nullptr;
    }
    serializable->OnValidate();
    // Once Ready() has run it does not come round again, so a late item is told here.
    if (isReady_) serializable->OnStageReady();
  }
  // With a repeated id the later item replaces the earlier one in the lookup; an item with an
  // empty id cannot be looked up.
  if (!id.empty()) itemDict_[id] = Engine::Weak<Item>(item);
  if (Flow* flow = GetFlow()) flow->OnItemSpawned(item);
  return item;
}

Item* Stage::FindItemByID(const std::string& id) const {
  auto it = itemDict_.find(id);
  return it == itemDict_.end() ? nullptr : it->second.get();
}

void Stage::CollectItems(Transform* t, std::vector<Item*>& out) const {
  GameObject* go = t->gameObject();
  // An inactive object hides its whole subtree from the file, even children that are active
  // themselves.
  if (!go->activeSelf()) return;
  if (auto* item = go->GetComponent<Item>()) out.push_back(item);
  for (Transform* child : t->children()) CollectItems(child, out);
}

std::string Stage::Serialize() {
  NumberCulture::Apply();
  std::vector<Item*> items;
  for (Transform* child : transform()->children()) CollectItems(child, items);
  std::vector<StageRecord> records;
  for (Item* item : items) {
    // Comes before the name and id are read below, since the clean-up may change what is stored.
    item->OnValidate();
    GameObject* go = item->gameObject();
    Transform* t = go->transform();
    StageRecord r;
    r.templateName = go->name();
    r.id = item->id();
    Vector3 p = t->localPosition();
    Quaternion q = t->localRotation();
    Vector3 s = t->localScale();
    r.position = {p.x, p.y, p.z};
    r.rotation = {q.x, q.y, q.z, q.w};
    r.scale = {s.x, s.y, s.z};
    auto& registry = Engine::ComponentRegistry::Get();
    for (const auto& c : go->components()) {
      auto* serializable = dynamic_cast<ISerializableItem*>(c.get());
      if (!serializable || c->IsDestroyRequested()) continue;
      std::string_view typeName = registry.NameOf(*c);
      std::string data = serializable->Serialize();
      // The type name is the key SpawnItem finds the component by, so an entry without one could
      // not be loaded again.
      if (data.empty() || typeName.empty()) continue;
      r.entries.push_back({std::string(typeName), std::move(data)});
    }
    records.push_back(std::move(r));
  }
  return WriteStageFile(records);
}

void Stage::Initialize(Flow* flow) {
  flow_ = Engine::Weak<Flow>(flow);
  if (flow) flow->OnInitialized();
}

void Stage::Ready() {
  // Set before the flow is notified, so IsReady() is already true inside OnReady.
  isReady_ = true;
  if (Flow* flow = GetFlow()) flow->OnReady();
  for (Transform* child : transform()->children())
    for (const auto& c : child->gameObject()->components())
      if (auto* s = dynamic_cast<ISerializableItem*>(c.get())) s->OnStageReady();
}

void Stage::OnDestroy() {
  if (Flow* flow = GetFlow()) Engine::Destroy(flow->gameObject());
}

}  // namespace Larrow
