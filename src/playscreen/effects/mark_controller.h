#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene_singleton.h"

namespace Engine {
class Sprite;
}

namespace Sticker {

// The marks that answer a drop: a red cross where a sticker was dropped wrongly, a green
// tick where one landed. The full bursts and flying stars come later; these stand in.
class MarkController : public Engine::SceneSingleton<MarkController> {
 public:
  static constexpr float correctMarkDuration = 0.4f;

  // The tick pops at the point; onComplete runs when it has finished.
  void SpawnCorrect(Engine::Vector3 worldPosition, std::function<void()> onComplete);
  void SpawnIncorrect(Engine::Vector3 worldPosition);
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  void UpdateSortingLayer(std::string sortingLayerName) { currentSortingLayerName_ = std::move(sortingLayerName); }
  int SortingOrder() const { return sortingOrder_; }
  // The correct-mark effects on the board; a pooled effect leaves the list when it goes back.
  const std::vector<Engine::GameObject*>& correctMarkList() const { return correctMarkList_; }
  void AddCorrectMark(Engine::GameObject* mark);
  void RemoveCorrectMark(Engine::GameObject* mark);
  const std::string& SortingLayerName() const { return currentSortingLayerName_; }

 protected:
  void Awake() override;

 private:
  Engine::GameObject* SpawnMark(const char* name, const std::shared_ptr<Engine::Sprite>& sprite,
                                Engine::Vector3 worldPosition);
  std::string currentSortingLayerName_ = "Default";
  int sortingOrder_ = 0;
  std::vector<Engine::GameObject*> correctMarkList_;
};

}  // namespace Sticker
