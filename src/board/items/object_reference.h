#pragma once
#include <string>
#include <string_view>

namespace Engine {
class Transform;
}

namespace Larrow {
class Stage;
}

namespace Sticker::Items {

// How a stage entry names an object: a path of child names under the item that carries the
// entry ("Slot_3"), or under another item of the stage by its id ("@room/Slot_3"; "@room"
// alone is that item's own object).
class ObjectReference {
 public:
  static bool IsForeign(std::string_view reference) { return !reference.empty() && reference.front() == '@'; }
  // Null with the reason when nothing answers to the reference. Foreign references need the
  // stage.
  static Engine::Transform* Resolve(std::string_view reference, const Engine::Transform& owner,
                                    const Larrow::Stage* stage, std::string* error);
  // The reference that names `target` from `owner`; empty when the target lies in no item
  // with an id.
  static std::string Describe(const Engine::Transform& target, const Engine::Transform& owner);
};

}  // namespace Sticker::Items
