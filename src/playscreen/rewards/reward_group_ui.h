#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace Engine {
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

namespace Sticker {

class RewardSO;

// The result screen's list of what the level paid: one line per item (an icon and "x2"), a
// bundle's items side by side. The doubled amounts pop in one line after another; nothing is
// granted here.
class RewardGroupUI : public Engine::Component {
 public:
  static constexpr float LineStagger = 0.2f;
  static constexpr float LineScaleDuration = 0.325f;

  // The list's row, `width` wide, its centre `y` above the centre of `parent`.
  static RewardGroupUI* Create(Engine::Transform* parent, float width, float y);

  // A reward is required: the lines are made again from it.
  void SetupReward(std::shared_ptr<const RewardSO> reward);
  // Every line shows twice its amount; with animation the lines pop in in turn.
  void SetDoubleAmount(bool withAnim);
  const std::shared_ptr<const RewardSO>& Reward() const { return reward_; }
  // The lines' amounts as shown, in order.
  std::vector<std::string> AmountTexts() const;

 protected:
  void OnDestroy() override;

 private:
  struct Line {
    Engine::RectTransform* rect = nullptr;
    Engine::Text* amount = nullptr;
    int32_t baseAmount = 0;
  };
  Engine::Routine PopIn();
  void ClearLines();

  std::shared_ptr<const RewardSO> reward_;
  Engine::RectTransform* container_ = nullptr;
  // A soft band behind the lines, as wide as they are.
  Engine::RectTransform* pill_ = nullptr;
  std::vector<Line> lines_;
  Engine::SequenceHandle sequence_;
};

}  // namespace Sticker
