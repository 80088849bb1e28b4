#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "board/stage/flow.h"
#include "board/stage/stage_file.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Engine {
class Transform;
}

namespace Larrow {

class Item;

// The parent of a level's items: reads a stage file into items made from named templates,
// and writes the items back.
class Stage : public Engine::Component {
 public:
  // Makes the object of a template under `parent`; null (with the reason) when there is none.
  using InstantiateFunc =
      std::function<Item*(const std::string& templateName, Engine::Transform* parent, std::string* error)>;

  // Spawns every record in order. On damage or a failed spawn it stops, keeps what it
  // spawned, and returns false with the reason.
  bool Deserialize(std::string_view bytes, const InstantiateFunc& instantiate, std::string* error);
  std::string Serialize();
  Item* SpawnItem(const std::string& templateName, const std::string& id, Engine::Vector3 position,
                  Engine::Quaternion rotation, Engine::Vector3 scale, const std::vector<StageEntry>& itemData,
                  const InstantiateFunc& instantiate, std::string* error);
  Item* FindItemByID(const std::string& id) const;

  void Initialize(Flow* flow);
  void Ready();
  bool IsReady() const { return isReady_; }
  Flow* GetFlow() const { return flow_.get(); }

  // Authoring settings with no effect in play.
  std::string editorLevelType;
  Engine::Vector3 gridSize{1, 1, 1};

 protected:
  void OnDestroy() override;

 private:
  void CollectItems(Engine::Transform* t, std::vector<Item*>& out) const;
  std::map<std::string, Engine::Weak<Item>> itemDict_;
  Engine::Weak<Flow> flow_;
  bool isReady_ = false;
};

}  // namespace Larrow
