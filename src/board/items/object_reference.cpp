/*
 * Translates between objects and the text that names them in a stage entry. Resolve follows a
 * plain path down from the owner, or finds another item by id on the stage and follows the rest of
 * the path from there. Describe goes the other way: it climbs from the target until it meets the
 * owner or an item and writes the matching form.
 */
#include "board/items/object_reference.h"

#include "board/stage/item.h"
#include "board/stage/stage.h"
#include "engine/core/game_object.h"

namespace Sticker::Items {

Engine::Transform* ObjectReference::Resolve(std::string_view reference, const Engine::Transform& owner,
                                            const Larrow::Stage* stage, std::string* error) {
  auto fail = [&](std::string why) -> Engine::Transform* {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (reference.empty()) return fail("an empty reference");
  if (!IsForeign(reference)) {
    Engine::Transform* t = owner.Find(reference);
    return t ? t : fail("no object '" + std::string(reference) + "' under '" + owner.gameObject()->name() + "'");
  }
  const size_t slash = reference.find('/');
  // In "@room/Slot_3" the slash is at index 5, so the four characters after the "@" give "room"
  // and the path is "Slot_3"; "@room" leaves the path empty.
  const std::string id(reference.substr(1, slash == std::string_view::npos ? std::string_view::npos : slash - 1));
  const std::string_view path = slash == std::string_view::npos ? std::string_view{} : reference.substr(slash + 1);
  if (!stage) return fail("'" + std::string(reference) + "' names another item but the book is not on a stage");
  Larrow::Item* item = stage->FindItemByID(id);
  if (!item) return fail("no item with id '" + id + "' on the stage for '" + std::string(reference) + "'");
  Engine::Transform* t = item->transform()->Find(path);
  return t ? t : fail("no object '" + std::string(path) + "' under item '" + id + "'");
}

std::string ObjectReference::Describe(const Engine::Transform& target, const Engine::Transform& owner) {
  std::string path;
  for (const Engine::Transform* t = &target; t; t = t->parent()) {
    const Larrow::Item* item = t->gameObject()->GetComponent<Larrow::Item>();
    if (t == &owner || item) {
      // The owner is tested first, so its own objects get a plain path even when it is an item
      // itself.
      if (t == &owner) return path;
      if (item->id().empty()) return {};
      return "@" + item->id() + (path.empty() ? "" : "/" + path);
    }
    path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
  }
  return {};
}

}  // namespace Sticker::Items
