#pragma once
#include <string>

#include "engine/core/component.h"

namespace Larrow {

// The root component of everything a stage spawns; the id names it for FindItemByID.
class Item : public Engine::Component {
 public:
  const std::string& id() const { return id_; }
  // Authoring clean-up before the item is written: an editor's "Book (2)" is stored as "Book".
  virtual void OnValidate();

 private:
  friend class Stage;
  void SetId(std::string id) { id_ = std::move(id); }
  std::string id_;
};

}  // namespace Larrow
